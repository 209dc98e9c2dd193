#include "WindowStyle.h"

#include "Contrast.h"
#include "FocusMarkStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace pelmora::platform {

namespace {

// A line's height for a button's caption, centred in the button, where the
// style leaves it less.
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

// The buttons are one line of the design high. The native Windows style
// keeps a frame and the theme's content margins free of the caption, which
// leaves a short button's caption a few pixels where it needs a line.
class CaptionRoomStyle final : public QProxyStyle {
public:
    explicit CaptionRoomStyle(QStyle* base)
        : QProxyStyle(base)
    {
    }

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override
    {
        const QRect rect = QProxyStyle::subElementRect(element, option, widget);
        if (element != SE_PushButtonContents || !option)
            return rect;
        return captionRoom(rect, option->rect, option->fontMetrics.height());
    }

    // A style draws its buttons with its own contents rectangle, not this
    // one, and clips the caption to it: so the caption gets its room here too.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* label = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButtonLabel || !label || !widget) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionButton roomy = *label;
        roomy.rect = captionRoom(label->rect, widget->rect(), label->fontMetrics.height());
        QProxyStyle::drawControl(element, &roomy, painter, widget);
    }
};

// The style the platform gives, as it was before this program set one.
const QString& platformStyleName()
{
    static const QString name = QApplication::style()->name();
    return name;
}

} // namespace

void useWindowStyle()
{
    const bool darkPalette =
        contrastRatio(Qt::black, QApplication::palette().color(QPalette::Window)) <
        readableContrast;
    const bool nativeWindows =
        platformStyleName().compare(QLatin1String("windowsvista"), Qt::CaseInsensitive) == 0;
    const QString base =
        darkPalette && nativeWindows ? QStringLiteral("Fusion") : platformStyleName();
    QApplication::setStyle(new FocusMarkStyle(new CaptionRoomStyle(QStyleFactory::create(base))));
}

} // namespace pelmora::platform
