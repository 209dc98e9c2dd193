// What a keyboard user sees of the focus: every control of both windows that
// takes the focus, reached by Tab, read from a screenshot with it focused and
// again once Tab has moved on. Along the control's whole perimeter, the
// pixels that changed between the two, on the control and just around it,
// must make a band at least two pixels thick at 3:1 or more against what was
// there before. In light, dark and high-contrast palettes, at every font size,
// scale and dpi the build's tests set.

#include "BothWindows.h"
#include "Contrast.h"
#include "TestPalettes.h"
#include "WholeDeviceScale.h"
#include "WindowPixels.h"

#include <QtTest>

#include <algorithm>
#include <functional>
#include <vector>

using pelmora::platform::contrastRatio;
using pelmora::platform::ControlKind;
using pelmora::platform::visibleContrast;

namespace {

bool takesFocus(const DesignedControl& control)
{
    return control.row->kind != ControlKind::Frame && control.row->kind != ControlKind::Label;
}

// Tab, as a person presses it, to wherever the focus is in `window`: to the
// window itself while it has the keyboard but no focused control yet, as
// for a moment after its activation under the sanitizers.
void pressTab(QWidget* window)
{
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused && focused->window() == window ? focused : window, Qt::Key_Tab);
}

// How the focus shows along one side: at each place along it, the ratio that
// the thickest band's thinnest pixel reaches, `thickness` pixels across.
struct SideReading {
    const char* side;
    double worst = 1e9; // the lowest along the side
    int at = 0;         // where, in screenshot pixels
};

// The pixels across the perimeter at one place: from `outside` pixels
// outside the control to `inside` pixels in.
SideReading readSide(const char* name, int from, int to, int outside, int inside, int thickness,
                     const std::function<QPoint(int along, int depth)>& pixelAt,
                     const QImage& focused, const QImage& unfocused)
{
    SideReading reading{name};
    for (int along = from; along <= to; ++along) {
        std::vector<double> changes;
        for (int depth = -outside; depth < inside; ++depth) {
            const QPoint at = pixelAt(along, depth);
            if (focused.valid(at))
                changes.push_back(contrastRatio(focused.pixelColor(at), unfocused.pixelColor(at)));
        }
        std::ranges::sort(changes, std::greater<>());
        const double band =
            changes.size() >= std::size_t(thickness) ? changes[std::size_t(thickness) - 1] : 1.0;
        if (band < reading.worst)
            reading = {name, band, along};
    }
    return reading;
}

// The window has the keyboard. The window manager gives it; on a loaded
// machine that may take longer than QTest's five seconds, and once the About
// window closes openbox at times gives the focus to no window: then the
// window asks for it, as a click on its title bar would.
bool activated(QWidget* window)
{
    if (QTest::qWaitForWindowActive(window, 10000))
        return true;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, 10000);
}

} // namespace

class FocusPixelTest : public QObject {
    Q_OBJECT

    QPalette startingPalette_;

public:
    // As the program starts.
    static void initMain() { pelmora::platform::useWholeDeviceScale(); }

private slots:
    void initTestCase() { startingPalette_ = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(startingPalette_); }

    void focusShows_data() { addPaletteControlRows(takesFocus); }

    void focusShows()
    {
        QFETCH(int, scheme);
        QFETCH(QString, window);
        QFETCH(QString, name);
        usePalette(Scheme(scheme));
        const BothWindows windows;
        QWidget* top = windows.window(window);
        QWidget* control = childWidget(*top, name);
        // The main window's controls once the About window is closed by Escape.
        if (top == windows.form()) {
            QVERIFY(activated(windows.about()));
            QTest::keyClick(windows.about()->focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(!windows.about(), 20000);
        }
        QVERIFY(activated(top));

        // From where the focus starts, on to the control by Tab alone, in
        // the window that has the keyboard.
        pressTab(top);
        for (int presses = 0; !control->hasFocus() && presses < 40; ++presses) {
            QVERIFY(activated(top));
            pressTab(top);
        }
        QVERIFY2(control->hasFocus(), "Tab never reached it");
        const QImage focused = settledScreenshot(top);
        // To look at what was read: PELMORA_SCREENSHOT_DIR names a folder.
        if (const QString folder = qEnvironmentVariable("PELMORA_SCREENSHOT_DIR");
            !folder.isEmpty())
            focused.save(folder + QLatin1Char('/') + QLatin1String(QTest::currentDataTag()) +
                         QStringLiteral(".png"));
        pressTab(top);
        QVERIFY(!control->hasFocus());
        const QImage unfocused = settledScreenshot(top);

        const qreal ratio = top->devicePixelRatioF();
        const QRect rect = devicePixels(control, top, ratio);
        // Two pixels of the desktop's scale in whole device pixels.
        const int thickness = qCeil(2 * ratio);
        const int outside = qCeil(4 * ratio);
        const int inside = qCeil(4 * ratio);
        const SideReading sides[] = {
            readSide(
                "top", rect.left(), rect.right(), outside, inside, thickness,
                [&](int x, int depth) { return QPoint(x, rect.top() + depth); }, focused,
                unfocused),
            readSide(
                "bottom", rect.left(), rect.right(), outside, inside, thickness,
                [&](int x, int depth) { return QPoint(x, rect.bottom() - depth); }, focused,
                unfocused),
            readSide(
                "left", rect.top(), rect.bottom(), outside, inside, thickness,
                [&](int y, int depth) { return QPoint(rect.left() + depth, y); }, focused,
                unfocused),
            readSide(
                "right", rect.top(), rect.bottom(), outside, inside, thickness,
                [&](int y, int depth) { return QPoint(rect.right() - depth, y); }, focused,
                unfocused),
        };
        // The figures, for the record: the lowest ratio of a band two pixels
        // thick along each side, and the strongest change of any one pixel.
        double strongest = 1;
        const QRect around = rect.adjusted(-outside, -outside, outside, outside) & focused.rect();
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x)
                strongest = std::max(
                    strongest, contrastRatio(focused.pixelColor(x, y), unfocused.pixelColor(x, y)));
        qInfo("focus change along a %d px band: top %.2f, bottom %.2f, left %.2f, right %.2f; "
              "strongest %.2f",
              thickness, sides[0].worst, sides[1].worst, sides[2].worst, sides[3].worst, strongest);
        QStringList faint;
        for (const SideReading& side : sides)
            if (side.worst < visibleContrast)
                faint.append(QStringLiteral("%1 side at best %2:1 at %3")
                                 .arg(QLatin1String(side.side))
                                 .arg(side.worst, 0, 'f', 2)
                                 .arg(side.at));
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join("; ")));
    }
};

QTEST_MAIN(FocusPixelTest)
#include "FocusPixelTest.moc"
