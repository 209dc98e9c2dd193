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
        QRect rect = QProxyStyle::subElementRect(element, option, widget);
        if (element != SE_PushButtonContents || !option)
            return rect;
        const int line = option->fontMetrics.height();
        if (rect.height() >= line)
            return rect;
        const int height = std::min(line, option->rect.height());
        rect.setTop(option->rect.top() + (option->rect.height() - height) / 2);
        rect.setHeight(height);
        return rect;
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
