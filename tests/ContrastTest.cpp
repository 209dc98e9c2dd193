#include "Contrast.h"
#include "BothWindows.h"
#include "DrawnLine.h"
#include "SideDesign.h"
#include "TestPalettes.h"
#include "WindowStyle.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QtTest>

#include <memory>

namespace {

QString ratioText(const QColor& first, const QColor& second)
{
    return QStringLiteral("%1 on %2: %3:1")
        .arg(first.name(), second.name())
        .arg(pelmora::platform::contrastRatio(first, second), 0, 'f', 2);
}

// Points are in logical pixels but a grabbed image is in device pixels, so the point is scaled and
// rounded: (3, 5) at a ratio of 1.5 reads pixel (5, 8).
QColor drawnAt(const QImage& image, QPoint point, qreal ratio)
{
    return image.pixelColor(point * ratio);
}

// What lies under a widget that paints no background of its own.
QColor paletteBackground(const QWidget* widget)
{
    // Climbs to the nearest ancestor that fills its own background. The window ends the search at
    // the latest, so parentWidget() is not followed past the top.
    while (!widget->isWindow() && !widget->autoFillBackground())
        widget = widget->parentWidget();
    return widget->palette().color(widget->backgroundRole());
}

struct Colours {
    QColor text;
    QColor background;
};

// Picks the pair of palette colours that a widget of this kind draws its text with. The order of
// the checks matters only in that the last line takes whatever is left, such as labels.
Colours colours(const QWidget* widget)
{
    const QPalette& palette = widget->palette();
    if (auto* frame = qobject_cast<const QGroupBox*>(widget)) {
        // The style may give frame titles a colour of their own.
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        const QColor hinted = QColor::fromRgba(static_cast<QRgb>(
            frame->style()->styleHint(QStyle::SH_GroupBox_TextLabelColor, &option, frame)));
        // A style without a hint returns 0, which still converts to a valid colour, though a fully
        // transparent one. The alpha test is therefore what sends such a style to the palette's
        // WindowText.
        return {hinted.isValid() && hinted.alpha() > 0 ? hinted
                                                       : palette.color(QPalette::WindowText),
                paletteBackground(frame)};
    }
    if (qobject_cast<const QPushButton*>(widget))
        return {palette.color(QPalette::ButtonText), palette.color(QPalette::Button)};
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget))
        return {palette.color(QPalette::Text), palette.color(QPalette::Base)};
    // The text shown belongs to the combo box's line edit, so that is measured instead. lineEdit()
    // is null unless the combo box is editable, so this needs an editable one.
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return colours(combo->lineEdit());
    return {palette.color(widget->foregroundRole()), paletteBackground(widget)};
}

} // namespace

class ContrastTest : public QObject {
    Q_OBJECT

private:
    QPalette startingPalette_;

private slots:
    void initTestCase()
    {
        // Saved before useWindowStyle() and before any test sets a palette, so that cleanup() has
        // the untouched one to return to.
        startingPalette_ = QApplication::palette();
        pelmora::platform::useWindowStyle();
    }
    void cleanup() { QApplication::setPalette(startingPalette_); }

    void textStandsOutFromItsBackground_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        // Every designed control of both windows is checked twice, once in each palette; the
        // window's name is part of the row because it selects the window to search.
        for (const bool dark : {false, true})
            for (const DesignedControl& control : designedControls())
                QTest::addRow("%s %s %s", dark ? "dark" : "light", control.window,
                              control.row->name)
                    << dark << control.window << control.row->name;
    }

    void textStandsOutFromItsBackground()
    {
        QFETCH(bool, dark);
        QFETCH(QString, window);
        QFETCH(QString, name);
        // Light rows simply keep the palette that cleanup() restored.
        if (dark)
            QApplication::setPalette(darkPalette());
        const BothWindows windows;
        QWidget* widget = childWidget(*windows.window(window), name);
        const auto [text, background] = colours(widget);
        const double ratio = pelmora::platform::contrastRatio(text, background);
        QVERIFY2(ratio >= pelmora::platform::readableContrast,
                 qPrintable(QStringLiteral("%1 on %2: %3:1")
                                .arg(text.name(), background.name())
                                .arg(ratio, 0, 'f', 2)));
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // Where the label's text does not reach, the grab shows what is
            // really drawn beneath it, frames and all. (Its bottom row is
            // where "Main " lies over the combo box's border.)
            const QImage drawn = windows.window(window)->grab().toImage();
            // The whole window is grabbed and not just the label, so that whatever lies beneath it
            // is in the picture; the corner has to be mapped to the window's coordinates to match.
            const QPoint corner = label->mapTo(windows.window(window), label->rect().topRight());
            const QColor beneath = drawn.pixelColor(corner);
            const double drawnRatio = pelmora::platform::contrastRatio(text, beneath);
            QVERIFY2(drawnRatio >= pelmora::platform::readableContrast,
                     qPrintable(QStringLiteral("%1 on drawn %2: %3:1")
                                    .arg(text.name(), beneath.name())
                                    .arg(drawnRatio, 0, 'f', 2)));
        }
    }

    // The focus mark on lijst's current entry, before anything is selected
    // and on the selected entry, against the list's background.
    void focusMarkStandsOut_data()
    {
        QTest::addColumn<Scheme>("scheme");
        QTest::addColumn<bool>("selected");
        for (const Scheme scheme : {Scheme::Light, Scheme::Dark, Scheme::HighContrast}) {
            QTest::addRow("%s, nothing selected", schemeName(scheme)) << scheme << false;
            QTest::addRow("%s, selected", schemeName(scheme)) << scheme << true;
        }
    }

    void focusMarkStandsOut()
    {
        QFETCH(Scheme, scheme);
        QFETCH(bool, selected);
        usePalette(scheme);
        TestSystem system;
        pelmora::app::MainWindow form(system.parts());
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* list = childWidget<QAbstractItemView>(form, pelmora::app::listSideDesign.list);
        list->setFocus(Qt::TabFocusReason);
        if (selected)
            QTest::keyClick(list, Qt::Key_Down);
        const QModelIndex current = list->currentIndex();
        QVERIFY(current.isValid());
        QCOMPARE(list->selectionModel()->isSelected(current), selected);

        const QImage drawn = list->viewport()->grab().toImage();
        const qreal ratio = list->viewport()->devicePixelRatioF();
        const QColor background = list->palette().color(QPalette::Base);
        const QRect row = list->visualRect(current);
        // The mark's edges, and on a selected entry its fill beside the text.
        QList<QPoint> marks{{row.left(), row.center().y()}, {row.center().x(), row.top()}};
        if (selected)
            marks.append({row.right() - 2, row.center().y()});
        for (const QPoint& point : marks) {
            const QColor mark = drawnAt(drawn, point, ratio);
            QVERIFY2(pelmora::platform::contrastRatio(mark, background) >=
                         pelmora::platform::visibleContrast,
                     qPrintable(ratioText(mark, background)));
        }
    }

    // On a dark window the styles' own borders, darker shades of the window,
    // vanish; each box's left and right edge must stand out from the window
    // around it and the background inside.
    void bordersStandOutOnADarkWindow_data()
    {
        QTest::addColumn<Scheme>("scheme");
        QTest::addColumn<QString>("name");
        for (const Scheme scheme : {Scheme::Dark, Scheme::HighContrast})
            for (const pelmora::platform::ControlRow& row : pelmora::app::controlTable)
                if (row.kind == pelmora::platform::ControlKind::TextBox ||
                    row.kind == pelmora::platform::ControlKind::ComboBox ||
                    row.kind == pelmora::platform::ControlKind::ListBox)
                    QTest::addRow("%s %s", schemeName(scheme), row.name) << scheme << row.name;
    }

    void bordersStandOutOnADarkWindow()
    {
        QFETCH(Scheme, scheme);
        QFETCH(QString, name);
        usePalette(scheme);
        const BothWindows windows;
        QWidget* widget = childWidget(*windows.window(pelmora::app::mainWindowName), name);
        const QImage drawn = widget->grab().toImage();
        const qreal ratio = widget->devicePixelRatioF();
        const QColor window = widget->palette().color(QPalette::Window);
        const QColor base = widget->palette().color(QPalette::Base);
        const int middle = widget->height() / 2;
        for (const QPoint& edge : {QPoint(0, middle), QPoint(widget->width() - 1, middle)}) {
            const QColor border = drawnAt(drawn, edge, ratio);
            for (const QColor& beside : {window, base})
                QVERIFY2(pelmora::platform::contrastRatio(border, beside) >=
                             pelmora::platform::visibleContrast,
                         qPrintable(ratioText(border, beside)));
        }
    }

    // White over grey was an etched rule for a light window; on a dark one it
    // glares, so the rule takes the palette's own shades there.
    void etchedRuleFollowsADarkPalette()
    {
        const QPalette dark = darkPalette();
        QApplication::setPalette(dark);
        const BothWindows windows;
        const auto lines = windowLines(*windows.about(), pelmora::about::aboutEtchedRule[0].name);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(drawnLineColour(lines[0]).rgba(), dark.color(QPalette::Dark).rgba());
        QCOMPARE(drawnLineColour(lines[1]).rgba(), dark.color(QPalette::Light).rgba());
    }
};

QTEST_MAIN(ContrastTest)
#include "ContrastTest.moc"
