// The captions of both windows for OCR to read (tests/ocr/caption_ocr.sh):
// a screenshot of each window as the program starts it, and the same
// captions drawn by the platform itself in the same font at the same size in
// device pixels: Windows' GDI there, Qt's plain QPainter text at scale 1 on
// Linux. OCR misreads some words of its own; read against the platform's
// drawing, only the program's own faults remain.
//
// PELMORA_CAPTION_SHEETS names the folder it writes into: per window
// (by the window's name) <window>-shot.png, <window>-reference.png and
// <window>-captions.txt, a caption a line: the control's name, where the
// screenshot shows it and where the drawing has it (x, y, width and height
// in pixels), and its text, separated by tabs.

#include "AboutDesign.h"
#include "AboutWindow.h"
#include "ChildWidget.h"
#include "ControlTable.h"
#include "MainWindow.h"
#include "MenuDriving.h"
#include "TestSystem.h"
#include "WholeDeviceScale.h"
#include "WholeGlyphs.h"
#include "WindowStyle.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextStream>
#include <QtTest>

#ifdef _WIN32
#include <windows.h>
#endif

#include <span>

namespace {

using pelmora::platform::ControlRow;

// A caption as the control shows it, without the marks of mnemonics the
// program never shows.
QString shownText(const QWidget* widget)
{
    QString text;
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget))
        text = frame->title();
    else if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (const auto* box = qobject_cast<const QLineEdit*>(widget))
        text = box->text();
    else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        text = combo->currentText();
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))).simplified();
}

struct Caption {
    QString name;
    QString text;
    QFont font;
    qreal devicePixelSize = 0;
    QRect shown;   // where the window shows it, in the screenshot's pixels
    QRect drawn{}; // where the platform's drawing has it
};

// Where a control shows its caption: a frame's title where its style draws
// it, a button's caption across its width only, clear of the focus mark's
// sides, a little beyond both, every other control's text within the control.
QRect captionArea(const QWidget* widget, const QWidget& window, qreal ratio)
{
    QRect area(QPoint(0, 0), widget->size());
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QRect text = button->style()->itemTextRect(button->fontMetrics(), contents,
                                                         Qt::AlignCenter | Qt::TextShowMnemonic,
                                                         true, button->text());
        area = QRect(text.left() - 2, 0, text.width() + 4, widget->height());
    } else if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.lineWidth = 1;
        option.textAlignment = frame->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        area = frame->style()
                   ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame)
                   .adjusted(-2, -2, 2, 2);
    }
    area.translate(widget->mapTo(&window, QPoint(0, 0)));
    return QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toAlignedRect();
}

std::vector<Caption> captionsOf(const QWidget& window, std::span<const ControlRow> table)
{
    std::vector<Caption> result;
    const qreal ratio = window.devicePixelRatioF();
    for (const ControlRow& row : table) {
        const QWidget* widget = childWidget(window, QString::fromLatin1(row.name));
        const QString text = shownText(widget);
        if (text.isEmpty())
            continue;
        const QFont font = widget->font();
        const qreal logical = font.pixelSize() > 0
                                  ? qreal(font.pixelSize())
                                  : font.pointSizeF() * widget->logicalDpiY() / 72.0;
        result.push_back({QString::fromLatin1(row.name), text, font, logical * ratio,
                          captionArea(widget, window, ratio)});
    }
    return result;
}

// A long caption in lines of a few words, so the drawing stays small.
QStringList lines(const QString& text)
{
    QStringList result;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        if (!line.isEmpty() && line.size() + word.size() >= 40) {
            result.append(line);
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    result.append(line);
    return result;
}

int lineCount(const std::vector<Caption>& all)
{
    int count = 0;
    for (const Caption& caption : all)
        count += int(lines(caption.text).size());
    return count;
}

#ifdef _WIN32
// Windows' GDI draws each caption in the same face at the same pixel height,
// black on white, with the system's own quality.
QImage platformDrawing(std::vector<Caption>& all)
{
    qreal largest = 0;
    for (const Caption& caption : all)
        largest = std::max(largest, caption.devicePixelSize);
    const int step = qCeil(largest * 2);
    const int width = qCeil(largest * 40);
    const int height = step * (lineCount(all) + 1);
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const RECT all_area{0, 0, width, height};
    FillRect(dc, &all_area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    int y = step / 2;
    for (Caption& caption : all) {
        caption.drawn = QRect(0, y - step / 4, width, 0);
        LOGFONTW logFont{};
        logFont.lfHeight = -qRound(caption.devicePixelSize);
        logFont.lfWeight = caption.font.bold() ? FW_BOLD : FW_NORMAL;
        logFont.lfCharSet = DEFAULT_CHARSET;
        logFont.lfQuality = DEFAULT_QUALITY;
        const QString face = QFontInfo(caption.font).family().left(LF_FACESIZE - 1);
        face.toWCharArray(logFont.lfFaceName);
        HFONT font = CreateFontIndirectW(&logFont);
        HGDIOBJ oldFont = SelectObject(dc, font);
        for (const QString& line : lines(caption.text)) {
            const std::wstring text = line.toStdWString();
            TextOutW(dc, step / 2, y, text.c_str(), int(text.size()));
            y += step;
        }
        caption.drawn.setBottom(y - step / 4);
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    GdiFlush();
    QImage image =
        QImage(static_cast<const uchar*>(bits), width, height, QImage::Format_RGB32).copy();
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return image;
}
#else
// Qt's own text at scale 1: each caption in the same font at the same pixel
// size, black on white.
QImage platformDrawing(std::vector<Caption>& all)
{
    qreal largest = 0;
    for (const Caption& caption : all)
        largest = std::max(largest, caption.devicePixelSize);
    const int step = qCeil(largest * 2);
    const int width = qCeil(largest * 40);
    QImage image(width, step * (lineCount(all) + 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    int y = step / 2;
    for (Caption& caption : all) {
        caption.drawn = QRect(0, y - step / 4, width, 0);
        QFont font = caption.font;
        font.setPointSizeF(caption.devicePixelSize * 72.0 / image.logicalDpiY());
        painter.setFont(font);
        for (const QString& line : lines(caption.text)) {
            painter.drawText(QRect(step / 2, y, width - step, step), Qt::AlignLeft | Qt::AlignTop,
                             line);
            y += step;
        }
        caption.drawn.setBottom(y - step / 4);
    }
    return image;
}
#endif

// The window as the screen shows it, in device pixels.
QImage screenshot(QWidget* window)
{
    window->repaint();
    QCoreApplication::processEvents();
    return window->screen()->grabWindow(window->winId()).toImage();
}

} // namespace

class CaptionSheet : public QObject {
    Q_OBJECT

public:
    // As the program starts.
    static void initMain() { pelmora::platform::useWholeDeviceScale(); }

private slots:
    void initTestCase()
    {
        folder_ = qEnvironmentVariable("PELMORA_CAPTION_SHEETS");
        QVERIFY2(!folder_.isEmpty(), "PELMORA_CAPTION_SHEETS names no folder");
        QVERIFY(QDir().mkpath(folder_));
        pelmora::platform::keepGlyphsWhole();
        pelmora::platform::useWindowStyle();
    }

    // The main window first, alone, then the About window over it, each
    // shot while nothing covers it.
    void bothWindows()
    {
        TestSystem system;
        pelmora::app::MainWindow form(system.parts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        write(form, pelmora::app::controlTable);
        clickMenuBarItem(&form, QStringLiteral("About"));
        auto* about = form.findChild<pelmora::about::AboutWindow*>();
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        write(*about, pelmora::about::aboutControlTable);
    }

private:
    void write(QWidget& window, std::span<const ControlRow> table) const
    {
        const QString base = QDir(folder_).filePath(window.objectName());
        std::vector<Caption> all = captionsOf(window, table);
        QVERIFY(!all.empty());
        QVERIFY(screenshot(&window).save(base + QStringLiteral("-shot.png")));
        QVERIFY(platformDrawing(all).save(base + QStringLiteral("-reference.png")));
        QFile file(base + QStringLiteral("-captions.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&file);
        const auto place = [](const QRect& rect) {
            return QStringLiteral("%1 %2 %3 %4")
                .arg(rect.x())
                .arg(rect.y())
                .arg(rect.width())
                .arg(rect.height());
        };
        for (const Caption& caption : all)
            out << caption.name << '\t' << place(caption.shown) << '\t' << place(caption.drawn)
                << '\t' << caption.text << '\n';
    }

    QString folder_;
};

QTEST_MAIN(CaptionSheet)
#include "CaptionSheet.moc"
