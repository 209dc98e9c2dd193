// What a person sees of each button, frame, text box and list: read from the
// window's own pixels, every edge is drawn along its whole length, where this
// program chooses the drawing at 3:1 or more against the colour outside it,
// each button's caption keeps a pixel clear inside the edge, and each frame's
// title a pixel clear of the frame's edge lines. Run at every
// desktop font size and scale the build's tests set, in light, dark and
// high-contrast palettes.

#include "BothWindows.h"
#include "Contrast.h"
#include "TestPalettes.h"
#include "WholeDeviceScale.h"
#include "WindowPixels.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionGroupBox>
#include <QtTest>

#include <algorithm>
#include <optional>

using pelmora::platform::contrastRatio;

namespace {

enum class Side { Top, Bottom, Left, Right };

const char* sideName(Side side)
{
    switch (side) {
    case Side::Top:
        return "top";
    case Side::Bottom:
        return "bottom";
    case Side::Left:
        return "left";
    case Side::Right:
        return "right";
    }
    return "";
}

struct Line {
    int at = 0;       // the row or column
    double worst = 0; // the lowest ratio along it against the colour outside
};

// A pixel row or column of the rectangle's side, from the outermost inwards,
// along its length less the corners, which styles round.
class EdgeScan {
public:
    EdgeScan(const QImage& image, const QRect& rect, Side side, int corner, int from, int to,
             int adjoining)
        : image_(image)
        , rect_(rect)
        , side_(side)
        , corner_(corner)
        , from_(from)
        , to_(to)
        , adjoining_(adjoining)
    {
    }

    // The line `depth` pixels inside the side, and how it stands out from
    // the pixel just outside it at each place. Where a line of the same
    // colour lies right against it outside (a frame's line along the top of
    // the list inside it), the two read as one thicker line, seen against
    // what lies beyond; only a line that thin is looked past.
    Line line(int depth) const
    {
        Line result{depth, 1e9};
        for (int along = from_ + corner_; along <= to_ - corner_; ++along) {
            const QColor drawn = pixel(depth, along);
            int beyond = depth - 1;
            QColor outside = pixel(beyond, along);
            while (outside == drawn && beyond > depth - 1 - adjoining_ &&
                   image_.valid(at(beyond - 1, along))) {
                --beyond;
                outside = pixel(beyond, along);
            }
            result.worst = std::min(result.worst, contrastRatio(drawn, outside));
        }
        return result;
    }

private:
    QColor pixel(int depth, int along) const { return image_.pixelColor(at(depth, along)); }

    QPoint at(int depth, int along) const
    {
        switch (side_) {
        case Side::Top:
            return {along, rect_.top() + depth};
        case Side::Bottom:
            return {along, rect_.bottom() - depth};
        case Side::Left:
            return {rect_.left() + depth, along};
        case Side::Right:
            return {rect_.right() - depth, along};
        }
        return {};
    }

    const QImage& image_;
    QRect rect_;
    Side side_;
    int corner_;
    int from_;
    int to_;
    int adjoining_; // the thickest line outside that is taken as one with the edge
};

bool horizontal(Side side)
{
    return side == Side::Top || side == Side::Bottom;
}

// Where the native Windows style draws, the look is the platform's: there an
// edge need only be seen, drawn apart from what is outside it.
bool nativeLook()
{
    const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
    const QStyle* base = proxy ? proxy->baseStyle() : QApplication::style();
    return base->name().compare(QLatin1String("windowsvista"), Qt::CaseInsensitive) == 0;
}

double edgeContrast()
{
    return nativeLook() ? 1.5 : pelmora::platform::visibleContrast;
}

QColor commonestColour(const QImage& image, const QRect& inside, int y)
{
    QHash<QRgb, int> counts;
    for (int x = inside.left(); x <= inside.right(); ++x)
        ++counts[image.pixel(x, y)];
    return QColor::fromRgb(std::max_element(counts.cbegin(), counts.cend()).key());
}

// Every control drawn with an edge: all but the labels.
bool hasEdge(const DesignedControl& control)
{
    return control.row->kind != pelmora::platform::ControlKind::Label;
}

} // namespace

class EdgePixelTest : public QObject {
    Q_OBJECT

private:
    QPalette startingPalette_;

    // The line drawn as the side's edge: the first of the rows or columns
    // inside that stands out enough, looked for from the outermost inwards
    // (or, for a frame's top, from the deepest outwards, past the title and
    // whatever overlaps the frame above), else the best of them.
    static Line edgeLine(const EdgeScan& scan, int depth, bool fromInside)
    {
        Line best;
        for (int step = 0; step < depth; ++step) {
            const Line line = scan.line(fromInside ? depth - 1 - step : step);
            if (line.worst >= edgeContrast())
                return line;
            if (line.worst > best.worst)
                best = line;
        }
        return best;
    }

    // A frame's title keeps a pixel clear of the frame's top and left edge
    // lines: no pixel of its ink, whatever stands 2:1 from the window within
    // the title's place, lies beside a pixel of those lines (a style may
    // break the top line for the title). Empty when clear, else where.
    static QString captionTouchingEdge(const QImage& image, const QRect& title, const QRect& rect,
                                       int topRow, int leftColumn, const QColor& window)
    {
        // The lines' own colours, far from the title.
        const QColor top = image.pixelColor(rect.right() - rect.width() / 8, topRow);
        const QColor left = image.pixelColor(leftColumn, rect.bottom() - rect.height() / 4);
        const auto onEdge = [&](int x, int y) {
            if (!image.valid(x, y))
                return false;
            const QColor drawn = image.pixelColor(x, y);
            return (y == topRow && x >= rect.left() && contrastRatio(drawn, top) < 1.2) ||
                   (x == leftColumn && y >= topRow && contrastRatio(drawn, left) < 1.2);
        };
        for (int y = title.top(); y <= title.bottom(); ++y) {
            for (int x = title.left(); x <= title.right(); ++x) {
                if (onEdge(x, y) || contrastRatio(image.pixelColor(x, y), window) < 2.0)
                    continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (onEdge(x + dx, y + dy))
                            return QStringLiteral("the title's ink at %1,%2 touches the edge "
                                                  "line at %3,%4 (top row %5, left column %6)")
                                .arg(x)
                                .arg(y)
                                .arg(x + dx)
                                .arg(y + dy)
                                .arg(topRow)
                                .arg(leftColumn);
            }
        }
        return {};
    }

    // Where the style puts a frame's title, in the window's device pixels.
    static QRect titlePlace(const QGroupBox& frame, const QWidget& window, qreal ratio)
    {
        QStyleOptionGroupBox option;
        option.initFrom(&frame);
        option.text = frame.title();
        option.textAlignment = frame.alignment();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = frame.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                          QStyle::SC_GroupBoxLabel, &frame);
        const QRectF logical(frame.mapTo(&window, label.topLeft()), label.size());
        return QRectF(logical.topLeft() * ratio, logical.size() * ratio).toAlignedRect();
    }

public:
    // As the program starts.
    static void initMain() { pelmora::platform::useWholeDeviceScale(); }

private slots:
    void initTestCase() { startingPalette_ = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(startingPalette_); }

    void edgesAndCaptions_data() { addPaletteControlRows(hasEdge); }

    void edgesAndCaptions()
    {
        QFETCH(int, scheme);
        QFETCH(QString, window);
        QFETCH(QString, name);
        usePalette(Scheme(scheme));
        const BothWindows windows;
        QWidget* top = windows.window(window);
        QWidget* widget = childWidget(*top, name);
        const QImage image = screenshot(top);
        const qreal ratio = top->devicePixelRatioF();
        // A screen's dpi between whole scales keeps a device pixel to a
        // logical one: scaled by the fraction, Windows' hinted text loses
        // strokes ("Compooox", "retresn" at 144 dpi). Only a scale asked for
        // by QT_SCALE_FACTOR is fractional.
        if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(ratio, qreal(qRound(ratio)));
        const QRect rect = devicePixels(widget, top, ratio);
        const int corner = qCeil(3 * ratio);
        const int depth = qCeil(2 * ratio);
        const int adjoining = qCeil(ratio);

        // A frame's top edge runs beside its title, which starts at the left:
        // it is looked for in the frame's right quarter, a title's height down.
        auto* frame = qobject_cast<QGroupBox*>(widget);
        int topFrom = rect.left();
        int topDepth = depth;
        if (frame) {
            topFrom = rect.right() - rect.width() / 4;
            topDepth = qCeil((frame->fontMetrics().height() + 6) * ratio);
        }

        QStringList missing;
        std::optional<Line> lines[4];
        // The top first: a frame's sides run down from its top edge.
        int sidesFrom = rect.top();
        for (const Side side : {Side::Top, Side::Bottom, Side::Left, Side::Right}) {
            const bool across = horizontal(side);
            const int from = side == Side::Top ? topFrom : (across ? rect.left() : sidesFrom);
            const int to = across ? rect.right() : rect.bottom();
            const bool frameTop = frame && side == Side::Top;
            const Line line = edgeLine(EdgeScan(image, rect, side, corner, from, to, adjoining),
                                       frameTop ? topDepth : depth, frameTop);
            if (line.worst < edgeContrast())
                missing.append(QStringLiteral("%1 edge at best %2:1 (row or column %3 inside)")
                                   .arg(QLatin1String(sideName(side)))
                                   .arg(line.worst, 0, 'f', 2)
                                   .arg(line.at));
            lines[int(side)] = line;
            if (side == Side::Top && frame)
                sidesFrom = rect.top() + line.at;
        }
        // The figures, for the record: the lowest ratio along each edge.
        qInfo("edges (lowest ratio to the colour outside): top %.2f, bottom %.2f, left %.2f, "
              "right %.2f",
              lines[int(Side::Top)]->worst, lines[int(Side::Bottom)]->worst,
              lines[int(Side::Left)]->worst, lines[int(Side::Right)]->worst);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join("; ")));

        // The native Windows style breaks the line for the title as the
        // system's theme does, right beside its first letter.
        if (frame && !nativeLook()) {
            const QString touching = captionTouchingEdge(
                image, titlePlace(*frame, *top, ratio), rect,
                rect.top() + lines[int(Side::Top)]->at, rect.left() + lines[int(Side::Left)]->at,
                top->palette().color(QPalette::Window));
            QVERIFY2(touching.isEmpty(), qPrintable(touching));
        }
        if (frame)
            return;

        auto* button = qobject_cast<QPushButton*>(widget);
        if (!button)
            return;
        // The caption's ink: what stands apart from the face beside it, one
        // pixel row or column in from each edge line and beyond.
        const QRect inside(QPoint(rect.left() + lines[int(Side::Left)]->at + 1,
                                  rect.top() + lines[int(Side::Top)]->at + 1),
                           QPoint(rect.right() - lines[int(Side::Right)]->at - 1,
                                  rect.bottom() - lines[int(Side::Bottom)]->at - 1));
        // Rows and columns drawn nearly across the whole face are a style's
        // own lines inside its edge, not a caption.
        QList<QPoint> marked;
        QList<int> perRow(inside.height()), perColumn(inside.width());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            // The face: the colour just inside the edge, and the row's
            // commonest, where the first is a style's own inner line (the
            // default button's highlight at a fractional scale).
            const QColor face = image.pixelColor(inside.left(), y);
            const QColor commonest = commonestColour(image, inside, y);
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QColor drawn = image.pixelColor(x, y);
                if (contrastRatio(drawn, face) >= 2.0 && contrastRatio(drawn, commonest) >= 2.0) {
                    marked.append({x, y});
                    ++perRow[y - inside.top()];
                    ++perColumn[x - inside.left()];
                }
            }
        }
        QRect ink;
        for (const QPoint& at : std::as_const(marked)) {
            if (perRow[at.y() - inside.top()] < inside.width() * 8 / 10 &&
                perColumn[at.x() - inside.left()] < inside.height() * 8 / 10)
                ink |= QRect(at, QSize(1, 1));
        }
        QVERIFY2(!ink.isEmpty(), "no caption drawn");
        const QRect clear = inside.adjusted(1, 1, -1, -1);
        QVERIFY2(clear.contains(ink),
                 qPrintable(QStringLiteral("caption ink %1,%2 to %3,%4; room with a pixel "
                                           "to spare %5,%6 to %7,%8")
                                .arg(ink.left())
                                .arg(ink.top())
                                .arg(ink.right())
                                .arg(ink.bottom())
                                .arg(clear.left())
                                .arg(clear.top())
                                .arg(clear.right())
                                .arg(clear.bottom())));
    }
};

QTEST_MAIN(EdgePixelTest)
#include "EdgePixelTest.moc"
