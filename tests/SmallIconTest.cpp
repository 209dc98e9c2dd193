#include "Contrast.h"

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QtTest>

namespace {

// PELMORA_ICON_DIR must be defined as a quoted literal, since it is joined to the slash at compile
// time.
QString iconFile(const QString& name)
{
    return QStringLiteral(PELMORA_ICON_DIR "/") + name;
}

QImage smallIcon(int size)
{
    // ARGB32 keeps colour unmultiplied by alpha, which the blending in over() relies on.
    return QImage(iconFile(QStringLiteral("pelmora-%1.png").arg(size)))
        .convertToFormat(QImage::Format_ARGB32);
}

// What shrinking the large icon gives, as a window system does for a size it lacks.
QImage plainDownscale(int size)
{
    return QImage(iconFile(QStringLiteral("pelmora-256.png")))
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

QColor over(QRgb pixel, const QColor& background)
{
    // Half-covered black over white: alpha 128 / 255 is about 0.502, so a channel becomes 0.502 *
    // 0 + 0.498 * 255 = 127.
    const double alpha = qAlpha(pixel) / 255.0;
    const auto mix = [alpha](int top, int bottom) {
        return qRound(alpha * top + (1 - alpha) * bottom);
    };
    return QColor(mix(qRed(pixel), background.red()), mix(qGreen(pixel), background.green()),
                  mix(qBlue(pixel), background.blue()));
}

bool isTransparentAt(const QImage& image, int x, int y)
{
    // Outside the picture counts as transparent, so a drawn pixel at x = 0 belongs to the outline.
    // The bounds test must come first, as pixel() may not be asked for a point outside.
    return !image.rect().contains(x, y) || qAlpha(image.pixel(x, y)) == 0;
}

// The outline: every pixel that shows, with a neighbour that does not.
QList<QPoint> outline(const QImage& image)
{
    // Four neighbours are looked at; a pixel that touches transparency only at a corner is not
    // outline.
    QList<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isTransparentAt(image, x, y) &&
                (isTransparentAt(image, x - 1, y) || isTransparentAt(image, x + 1, y) ||
                 isTransparentAt(image, x, y - 1) || isTransparentAt(image, x, y + 1)))
                points.append({x, y});
    return points;
}

// The small icon at 100, 125 and 150 % of Windows, the panels' 22 px and
// 200 %.
constexpr int drawnSizes[] = {16, 20, 22, 24, 32};

void addSizes()
{
    QTest::addColumn<int>("size");
    for (const int size : drawnSizes)
        QTest::addRow("%d px", size) << size;
}

// Each image of the Windows icon, by its size.
QMap<int, QImage> windowsIconImages()
{
    QImageReader reader(iconFile(QStringLiteral("pelmora.ico")), "ico");
    QMap<int, QImage> images;
    for (int index = 0; index < reader.imageCount(); ++index) {
        if (!reader.jumpToImage(index))
            break;
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        images.insert(image.width(), image);
    }
    return images;
}

} // namespace

class SmallIconTest : public QObject {
    Q_OBJECT

private slots:
    void edgesLieOnWholePixels_data() { addSizes(); }
    void edgesLieOnWholePixels()
    {
        QFETCH(int, size);
        const QImage icon = smallIcon(size);
        // A failed comparison leaves the slot, so the loops below read within the picture.
        QCOMPARE(icon.size(), QSize(size, size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int alpha = qAlpha(icon.pixel(x, y));
                // Partial alpha would mean an edge that runs through a pixel instead of along its
                // border.
                QVERIFY2(alpha == 0 || alpha == 255,
                         qPrintable(QStringLiteral("alpha %1 at %2,%3").arg(alpha).arg(x).arg(y)));
            }
    }

    // Shrunk, the large icon's thin lines blur into pale half-covered pixels.
    void isDrawnNotShrunk_data() { addSizes(); }
    void isDrawnNotShrunk()
    {
        QFETCH(int, size);
        const QImage icon = smallIcon(size);
        const QImage shrunk = plainDownscale(size);
        int differing = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Blending both over the same gray makes two fully transparent pixels equal
                // whatever colour they store, and turns a difference in coverage into a difference
                // in colour.
                const QColor drawn = over(icon.pixel(x, y), Qt::gray);
                const QColor plain = over(shrunk.pixel(x, y), Qt::gray);
                const int difference = std::max({std::abs(drawn.red() - plain.red()),
                                                 std::abs(drawn.green() - plain.green()),
                                                 std::abs(drawn.blue() - plain.blue())});
                // The largest channel difference decides, and exactly 48 does not count.
                if (difference > 48)
                    ++differing;
            }
        // At least a fifth of the pixels must differ, in whole numbers: 52 of 256 at 16 px (51 * 5
        // = 255 falls short), 97 of 484 at 22 px.
        QVERIFY2(differing * 5 >= size * size,
                 qPrintable(QStringLiteral("only %1 of %2 pixels differ from a plain downscale")
                                .arg(differing)
                                .arg(size * size)));
    }

    void outlineShowsOnWhiteAndOnBlack_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QColor>("background");
        for (const int size : drawnSizes) {
            QTest::addRow("%d px on white", size) << size << QColor(Qt::white);
            QTest::addRow("%d px on black", size) << size << QColor(Qt::black);
        }
    }
    void outlineShowsOnWhiteAndOnBlack()
    {
        QFETCH(int, size);
        QFETCH(QColor, background);
        const QImage icon = smallIcon(size);
        const QList<QPoint> points = outline(icon);
        QVERIFY(points.size() >= 3 * size);
        for (const QPoint& point : points) {
            const QColor shown = over(icon.pixel(point), background);
            const double ratio = pelmora::platform::contrastRatio(shown, background);
            QVERIFY2(ratio >= pelmora::platform::visibleContrast,
                     qPrintable(QStringLiteral("%1 at %2,%3: %4:1")
                                    .arg(shown.name())
                                    .arg(point.x())
                                    .arg(point.y())
                                    .arg(ratio, 0, 'f', 2)));
        }
    }

    // Windows takes each size it shows from the .ico: the small ones must be
    // these drawings, and no size may be missing, or Windows shrinks another.
    void windowsIconHasEverySize()
    {
        QCOMPARE(windowsIconImages().keys(), QList<int>({16, 20, 24, 32, 48, 64, 128, 256}));
    }

    void windowsIconCarriesTheDrawing_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {16, 20, 24, 32})
            QTest::addRow("%d px", size) << size;
    }
    void windowsIconCarriesTheDrawing()
    {
        QFETCH(int, size);
        const QImage found = windowsIconImages().value(size);
        QVERIFY2(!found.isNull(),
                 qPrintable(QStringLiteral("pelmora.ico has no %1 px image").arg(size)));
        QCOMPARE(found, smallIcon(size));
    }
};

QTEST_MAIN(SmallIconTest)
#include "SmallIconTest.moc"
