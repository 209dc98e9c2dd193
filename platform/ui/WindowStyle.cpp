#include "WindowStyle.h"

#include "Contrast.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <optional>

namespace pelmora::platform {

namespace {

// A line's height for a button's caption, centred in the button, where the
// style leaves it less. The buttons are one line of the design high, and the
// native Windows style keeps a frame and the theme's content margins free of
// the caption, which leaves a short button's caption a few pixels.
QRect captionRoom(const QRect& contents, const QRect& button, int line)
{
    if (contents.height() >= line)
        return contents;
    const int height = std::min(line, button.height());
    QRect rect = contents;
    rect.setTop(button.top() + (button.height() - height) / 2);
    rect.setHeight(height);
    return rect;
}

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

// The style the platform gives, as it was before this program set one.
const QString& platformStyleName()
{
    static const QString name = QApplication::style()->name();
    return name;
}

} // namespace

WindowStyle::WindowStyle(QStyle* base)
    : QProxyStyle(base)
{
}

QRect WindowStyle::subElementRect(SubElement element, const QStyleOption* option,
                                  const QWidget* widget) const
{
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if (element != SE_PushButtonContents || !option)
        return rect;
    return captionRoom(rect, option->rect, option->fontMetrics.height());
}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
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

void WindowStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    // While the keyboard moves through the menu bar, the bar holds the focus
    // and its current item is selected; styles highlight it only once its
    // menu is open, and the Windows styles then only with a sunken outline.
    // Either way it is filled with the highlight here, as a menu's item is.
    if (element == CE_MenuBarItem && (option->state & State_Selected) &&
        ((option->state & State_Sunken) || (widget && widget->hasFocus()))) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            drawHighlightedMenuBarItem(*item, painter, widget);
            return;
        }
    }
    // A style draws its buttons with its own contents rectangle, not the one
    // above, and clips the caption to it: so the caption gets its room here too.
    if (element == CE_PushButtonLabel && widget) {
        if (const auto* label = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            QStyleOptionButton roomy = *label;
            roomy.rect = captionRoom(label->rect, widget->rect(), label->fontMetrics.height());
            QProxyStyle::drawControl(element, &roomy, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void WindowStyle::drawHighlightedMenuBarItem(const QStyleOptionMenuItem& item, QPainter* painter,
                                             const QWidget* widget) const
{
    painter->fillRect(item.rect, item.palette.color(QPalette::Highlight));
    int alignment = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    if (!proxy()->styleHint(SH_UnderlineShortcut, &item, widget))
        alignment |= Qt::TextHideMnemonic;
    proxy()->drawItemText(painter, item.rect, alignment, item.palette, item.state & State_Enabled,
                          item.text, QPalette::HighlightedText);
}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox)
        drawDarkWindowBorder(painter, *option);
}

void useWindowStyle()
{
    const bool darkPalette =
        contrastRatio(Qt::black, QApplication::palette().color(QPalette::Window)) <
        readableContrast;
    const bool nativeWindows =
        platformStyleName().compare(QLatin1String("windowsvista"), Qt::CaseInsensitive) == 0;
    const QString base =
        darkPalette && nativeWindows ? QStringLiteral("Fusion") : platformStyleName();
    QApplication::setStyle(new WindowStyle(QStyleFactory::create(base)));
}

} // namespace pelmora::platform
