#include "FocusMarkStyle.h"

#include "Contrast.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOption>

#include <optional>

namespace pelmora::platform {

namespace {

// The palette's highlight where it stands out from the list, else its text.
// A selected entry is filled with the highlight, so there the mark merges
// with the fill, or shows in the text colour on it.
QColor focusMarkColour(const QStyleOption& option)
{
    const QPalette& palette = option.palette;
    const QColor highlight = palette.color(QPalette::Highlight);
    return contrastRatio(highlight, palette.color(QPalette::Base)) >= visibleContrast
               ? highlight
               : palette.color(QPalette::Text);
}

// Styles draw borders in darker shades of the window, which vanish where black
// itself does not stand out from it (a dark or high-contrast palette). There a
// border halfway between the window and its text takes their place.
std::optional<QColor> darkWindowBorder(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    if (contrastRatio(Qt::black, window) >= readableContrast)
        return std::nullopt;
    const QColor text = palette.color(QPalette::WindowText);
    return QColor((window.red() + text.red()) / 2, (window.green() + text.green()) / 2,
                  (window.blue() + text.blue()) / 2);
}

void drawOutline(QPainter* painter, const QRect& rect, const QColor& colour)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(colour, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void drawDarkWindowBorder(QPainter* painter, const QStyleOption& option)
{
    if (const auto border = darkWindowBorder(option.palette))
        drawOutline(painter, option.rect, *border);
}

} // namespace

FocusMarkStyle::FocusMarkStyle(QStyle* base)
    : QProxyStyle(base)
{
}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const
{
    if (element == PE_FrameFocusRect && (option->state & State_Item)) {
        drawOutline(painter, option->rect, focusMarkColour(*option));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_FrameLineEdit ||
        (element == PE_Frame && qobject_cast<const QAbstractItemView*>(widget)))
        drawDarkWindowBorder(painter, *option);
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const
{
    // While the keyboard moves through the menu bar, the bar holds the focus
    // and its current item is selected; styles highlight it only once its
    // menu is open, drawn pressed.
    if (element == CE_MenuBarItem && (option->state & State_Selected) && widget &&
        widget->hasFocus()) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            QStyleOptionMenuItem pressed = *item;
            pressed.state |= State_Sunken;
            QProxyStyle::drawControl(element, &pressed, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void FocusMarkStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox)
        drawDarkWindowBorder(painter, *option);
}

} // namespace pelmora::platform
