#include "WindowStyle.h"

#include "Contrast.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <array>
#include <initializer_list>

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

// A pixel of edge and one clear of it, on each side of a caption.
constexpr int edgeAndSpare = 2;

// A short button's caption, centred by its line, can reach the button's
// edge: a line holds room above and below the letters that the letters of
// one caption do not all use ("delete everything" has descenders but no
// accents). So the letters drawn are centred between the edges instead.
// Under Wine the glyph boxes the letters are measured by can fall a pixel
// short of the ascenders drawn (Tahoma at 11 px): the ink is taken to reach a
// pixel higher.
QRect inkCentred(const QRect& room, const QRect& button, const QStyleOptionButton& label,
                 const QRect& measured)
{
    const QFontMetrics& metrics = label.fontMetrics;
    const QRect ink = measured.adjusted(0, -1, 0, 0);
    const int inkTop = button.top() + (button.height() - ink.height()) / 2;
    // A line exactly as high as the style centres it in: its baseline lies
    // its ascent below its top.
    const int baseline = inkTop - ink.top();
    return QRect(room.left(), baseline - metrics.ascent(), room.width(), metrics.height());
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

// The colour between `from` and `to` nearest to `from` that reaches 3:1
// against every one of `against`; `to` where none does.
QColor nearestVisible(const QColor& from, const QColor& to, std::initializer_list<QColor> against)
{
    constexpr int steps = 64;
    for (int step = 0; step < steps; ++step) {
        const auto mix = [step](int start, int end) {
            return start + (end - start) * step / steps;
        };
        const QColor colour(mix(from.red(), to.red()), mix(from.green(), to.green()),
                            mix(from.blue(), to.blue()));
        if (std::ranges::all_of(against, [&colour](const QColor& other) {
                return contrastRatio(colour, other) >= visibleContrast;
            }))
            return colour;
    }
    return to;
}

// Styles draw edges in a darker shade of the window, which stands out from it
// less than 3:1 (Fusion's buttons and frames 1.97:1 on its light grey) and
// vanishes on a black window. The edge here is the colour between the window
// and its text nearest to the window that reaches 3:1 against it.
QColor visibleEdge(const QColor& window, const QColor& text)
{
    return nearestVisible(window, text, {window});
}

// The focus ring lies on the window around the control, and where controls
// stand close, on a neighbouring frame's edge: the colour between the
// highlight and the text nearest to the highlight that reaches 3:1 against
// both, so that it stands out from whatever it covers.
QColor focusRing(const QColor& window, const QColor& text, const QColor& highlight)
{
    return nearestVisible(highlight, text, {window, visibleEdge(window, text)});
}

void fillOutline(QPainter* painter, const QRect& pixels, int line, const QColor& colour)
{
    painter->fillRect(QRect(pixels.left(), pixels.top(), pixels.width(), line), colour);
    painter->fillRect(QRect(pixels.left(), pixels.bottom() - line + 1, pixels.width(), line),
                      colour);
    painter->fillRect(QRect(pixels.left(), pixels.top(), line, pixels.height()), colour);
    painter->fillRect(QRect(pixels.right() - line + 1, pixels.top(), line, pixels.height()),
                      colour);
}

// The edge in whole device pixels: the rectangle's sides rounded to the
// nearest, as a widget's own device rectangle is, and as thick as a logical
// pixel's whole device pixels. At a fractional scale a logical pixel's line
// lands between device pixels, where it is clipped away on the rounded
// rectangle or drawn a pixel in, leaving the style's lighter line outside it.
void drawOutline(QPainter* painter, const QRect& rect, const QColor& colour)
{
    const QTransform toDevice = painter->deviceTransform();
    // Unscaled, a logical pixel is a device pixel: drawn as it is.
    if (toDevice.type() <= QTransform::TxTranslate) {
        fillOutline(painter, rect, 1, colour);
        return;
    }
    const QRectF onDevice = toDevice.mapRect(QRectF(rect));
    const QRect pixels(QPoint(qRound(onDevice.left()), qRound(onDevice.top())),
                       QPoint(qRound(onDevice.right()) - 1, qRound(onDevice.bottom()) - 1));
    painter->save();
    painter->setWorldTransform(toDevice.inverted() * painter->worldTransform());
    fillOutline(painter, pixels, std::max(1, qFloor(toDevice.m22())), colour);
    painter->restore();
}

// Fusion draws a frame's edge below its title, a line and a margin lower.
QRect groupBoxEdge(bool fusionFrames, const QStyle& base, const QStyleOption& option)
{
    if (!fusionFrames)
        return option.rect;
    constexpr int fusionTitleMargin = 3;
    const int title = std::max(base.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option),
                               option.fontMetrics.height()) +
                      fusionTitleMargin;
    return option.rect.adjusted(0, title, 0, 0);
}

// The style that does the drawing: a desktop's own style may be a proxy over
// another (qt6ct's wraps the one its settings name), whose look is the inner one's.
const QStyle& drawingStyle(const QStyle& style)
{
    const QStyle* inner = &style;
    // A proxy without a style of its own hands out the application's.
    for (int depth = 0; depth < 8; ++depth) {
        const auto* proxy = qobject_cast<const QProxyStyle*>(inner);
        if (!proxy || proxy->baseStyle() == QApplication::style())
            break;
        inner = proxy->baseStyle();
    }
    return *inner;
}

bool named(const QStyle& style, const char* name)
{
    return drawingStyle(style).name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The style the platform gives, as it was before this program set one.
struct PlatformStyle {
    QString name;
    bool nativeWindows;
};

const PlatformStyle& platformStyle()
{
    static const PlatformStyle style{QApplication::style()->name(),
                                     named(*QApplication::style(), "windowsvista")};
    return style;
}

} // namespace

WindowStyle::WindowStyle(QStyle* base)
    : QProxyStyle(base)
    // The native Windows style draws controls as the system's theme does,
    // which is the platform's look, left as it is.
    , ownEdges_(!named(*baseStyle(), "windowsvista"))
    , fusionFrames_(named(*baseStyle(), "fusion"))
{
}

const WindowStyle::Colours& WindowStyle::colours(const QPalette& palette) const
{
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    const QColor highlight = palette.color(QPalette::Highlight);
    const std::array key{window.rgba(), text.rgba(), highlight.rgba()};
    const auto found = std::ranges::find(colours_, key, &Colours::key);
    if (found != colours_.end())
        return *found;
    return colours_.emplace_back(
        Colours{key, visibleEdge(window, text), focusRing(window, text, highlight)});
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
    if (!ownEdges_)
        return;
    if (element == PE_PanelButtonCommand || element == PE_FrameLineEdit ||
        (element == PE_Frame && qobject_cast<const QAbstractItemView*>(widget)))
        drawOutline(painter, option->rect, colours(option->palette).edge);
    else if (element == PE_FrameGroupBox)
        drawOutline(painter, groupBoxEdge(fusionFrames_, *baseStyle(), *option),
                    colours(option->palette).edge);
}

void WindowStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    if (element == CE_FocusFrame) {
        painter->fillRect(option->rect, colours(option->palette).ring);
        return;
    }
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
            if (widget->height() < label->fontMetrics.height() + 2 * edgeAndSpare)
                roomy.rect = inkCentred(roomy.rect, widget->rect(), *label, inkOf(*label));
            QProxyStyle::drawControl(element, &roomy, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// The letters' bounds take shaping the caption: worked out once for each
// caption and font, as the colours are for each palette.
QRect WindowStyle::inkOf(const QStyleOptionButton& label) const
{
    const auto found = std::ranges::find_if(inks_, [&label](const Ink& ink) {
        return ink.text == label.text && ink.metrics == label.fontMetrics;
    });
    if (found != inks_.end())
        return found->bounds;
    // Captions are few; a program that keeps changing them starts afresh.
    constexpr std::size_t mostCaptions = 64;
    if (inks_.size() == mostCaptions)
        inks_.clear();
    return inks_
        .emplace_back(
            Ink{label.text, label.fontMetrics, label.fontMetrics.tightBoundingRect(label.text)})
        .bounds;
}

QRect WindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl subControl, const QWidget* widget) const
{
    if (control == CC_GroupBox) {
        if (const auto* frame = qstyleoption_cast<const QStyleOptionGroupBox*>(option))
            return framePart(*frame, subControl, widget);
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

// A frame's title and frame are placed by the title's width, which takes
// shaping the title: every time a frame is drawn, which the frame behind a
// control is each time the control is. Worked out once for each frame's
// size, title and font.
QRect WindowStyle::framePart(const QStyleOptionGroupBox& frame, SubControl part,
                             const QWidget* widget) const
{
    const int alignment = static_cast<int>(frame.textAlignment);
    const int features = static_cast<int>(frame.features);
    const int subControls = static_cast<int>(frame.subControls);
    const int state = static_cast<int>(frame.state);
    const auto found = std::ranges::find_if(frameParts_, [&](const FramePart& known) {
        return known.widget == widget && known.part == part && known.rect == frame.rect &&
               known.title == frame.text && known.metrics == frame.fontMetrics &&
               known.alignment == alignment && known.features == features &&
               known.lineWidth == frame.lineWidth && known.midLineWidth == frame.midLineWidth &&
               known.subControls == subControls && known.state == state &&
               known.direction == frame.direction;
    });
    if (found != frameParts_.end())
        return found->placed;
    // Frames are few; a program that keeps changing them starts afresh.
    constexpr std::size_t mostParts = 256;
    if (frameParts_.size() == mostParts)
        frameParts_.clear();
    return frameParts_
        .emplace_back(FramePart{widget, part, frame.rect, frame.text, frame.fontMetrics, alignment,
                                features, frame.lineWidth, frame.midLineWidth, subControls, state,
                                frame.direction,
                                QProxyStyle::subControlRect(CC_GroupBox, &frame, part, widget)})
        .placed;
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
    if (control == CC_ComboBox && ownEdges_)
        drawOutline(painter, option->rect, colours(option->palette).edge);
}

void useWindowStyle()
{
    const bool darkPalette =
        contrastRatio(Qt::black, QApplication::palette().color(QPalette::Window)) <
        readableContrast;
    const QString base = darkPalette && platformStyle().nativeWindows ? QStringLiteral("Fusion")
                                                                      : platformStyle().name;
    QApplication::setStyle(new WindowStyle(QStyleFactory::create(base)));
}

} // namespace pelmora::platform
