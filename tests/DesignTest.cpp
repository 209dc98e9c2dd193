// The windows' tables against the design, written out here once: every other
// test reads the tables.

#include "AboutDesign.h"
#include "ControlTable.h"
#include "SideDesign.h"

#include <QtTest>

#include <array>
#include <span>

using pelmora::platform::ControlKind;
using pelmora::platform::ControlRow;
using pelmora::platform::LineRow;

namespace {

constexpr ControlRow mainWindowDesign[] = {
    {"Frame6", ControlKind::Frame, nullptr, "Main listbox", 5520, 360, 4935, 2055, 20},
    {"lijst", ControlKind::ListBox, "Frame6", "", 120, 240, 3375, 255, 22},
    {"Text3", ControlKind::TextBox, "Frame6", "You have selected.......", 120, 1200, 2895, 285, 21},
    {"Label2", ControlKind::Label, "Frame6", "This tells you what you have selected", 240, 720,
     3015, 255, 23},
    {"Frame7", ControlKind::Frame, nullptr, "Frame7", 5520, 2760, 4935, 1815, 17},
    {"Text4", ControlKind::TextBox, "Frame7", "", 1200, 480, 2295, 285, 19},
    {"Command5", ControlKind::Button, "Frame7", "add", 1200, 1320, 2295, 195, 18},
    {"Frame8", ControlKind::Frame, nullptr, "Listbox remove, delete everything, refresh list", 5640,
     5040, 4815, 2175, 13},
    {"Command6", ControlKind::Button, "Frame8", "remove selected item", 960, 480, 2415, 195, 16},
    {"Command7", ControlKind::Button, "Frame8", "delete everything", 960, 840, 2415, 195, 15},
    {"Command8", ControlKind::Button, "Frame8", "refresh list", 960, 1320, 2415, 195, 14},
    {"Frame1", ControlKind::Frame, nullptr, "main Combobox ", 240, 240, 4695, 2415, 7},
    {"Text1", ControlKind::TextBox, "Frame1", "You have selected......", 240, 1440, 3615, 285, 10},
    {"Combo1", ControlKind::ComboBox, "Frame1", "list", 240, 480, 3615, 315, 9},
    {"Command9", ControlKind::Button, "Frame1", "check", 1080, 2040, 1935, 255, 8},
    {"Label3", ControlKind::Label, "Frame1", "Main ", 360, 240, 2415, 255, 12},
    {"Label1", ControlKind::Label, "Frame1", "This tells you what you have selected", 240, 960,
     3015, 255, 11},
    {"Frame3", ControlKind::Frame, nullptr, "Combo remove, delete everything, refresh list", 240,
     4680, 4695, 2295, 3},
    {"Command4", ControlKind::Button, "Frame3", "refresh list", 1080, 1440, 2175, 195, 6},
    {"Command3", ControlKind::Button, "Frame3", "delete everything", 1080, 960, 2175, 195, 5},
    {"Command2", ControlKind::Button, "Frame3", "remove selected item", 1080, 600, 2175, 195, 4},
    {"Frame2", ControlKind::Frame, nullptr, "Combo add item", 240, 2640, 4695, 1815, 0},
    {"Text2", ControlKind::TextBox, "Frame2", "", 1200, 600, 2415, 285, 2},
    {"Command1", ControlKind::Button, "Frame2", "add", 1200, 1320, 2415, 195, 1},
};

// The About window's labels get their texts as it loads.
constexpr ControlRow aboutWindowDesign[] = {
    {"cmdOK", ControlKind::Button, nullptr, "OK", 4245, 2625, 1260, 345, 0},
    {"cmdSysInfo", ControlKind::Button, nullptr, "&System Info...", 4260, 3075, 1245, 345, 1},
    {"lblDescription", ControlKind::Label, nullptr, "", 1050, 1125, 3885, 1170, 2},
    {"lblTitle", ControlKind::Label, nullptr, "", 1050, 240, 3885, 480, 4},
    {"lblVersion", ControlKind::Label, nullptr, "", 1050, 780, 3885, 225, 5},
    {"lblDisclaimer", ControlKind::Label, nullptr, "Warning: use it on your own risk", 255, 2625,
     3870, 825, 3},
};

constexpr LineRow linesDesign[] = {
    {"Line1", 5280, 120, 5280, 7800, 2},
    {"Line1", 90, 2445, 5654, 2445, 1},
    {"Line1", 105, 2460, 5654, 2460, 2},
};

// The names of each side's controls, by what they do on that side.
struct SideNames {
    const char* list;
    const char* input;
    const char* result;
    const char* resultLabel;
    const char* add;
    const char* remove;
    const char* deleteEverything;
    const char* refresh;
    const char* check;
};

constexpr SideNames comboSideNames{"Combo1",   "Text2",    "Text1",    "Label1",  "Command1",
                                   "Command2", "Command3", "Command4", "Command9"};
constexpr SideNames listSideNames{"lijst",    "Text4",    "Text3",    "Label2", "Command5",
                                  "Command6", "Command7", "Command8", nullptr};

QString text(const char* field)
{
    return field ? QString::fromUtf8(field) : QStringLiteral("(none)");
}

} // namespace

Q_DECLARE_METATYPE(const ControlRow*)
Q_DECLARE_METATYPE(const LineRow*)
Q_DECLARE_METATYPE(const pelmora::app::SideDesign*)
Q_DECLARE_METATYPE(const SideNames*)
Q_DECLARE_METATYPE(const pelmora::app::MenuItem*)

class DesignTest : public QObject {
    Q_OBJECT

private slots:
    void controlsAsDesigned_data()
    {
        QTest::addColumn<const ControlRow*>("row");
        QTest::addColumn<const ControlRow*>("designed");
        const auto add = [](const char* window, std::span<const ControlRow> table,
                            std::span<const ControlRow> design) {
            QCOMPARE(table.size(), design.size());
            for (std::size_t i = 0; i < table.size(); ++i)
                QTest::addRow("%s %s", window, design[i].name) << &table[i] << &design[i];
        };
        add("Form1", pelmora::app::controlTable, mainWindowDesign);
        add("frmAbout", pelmora::about::aboutControlTable, aboutWindowDesign);
    }

    void controlsAsDesigned()
    {
        QFETCH(const ControlRow*, row);
        QFETCH(const ControlRow*, designed);
        QCOMPARE(text(row->name), text(designed->name));
        QCOMPARE(row->kind, designed->kind);
        QCOMPARE(text(row->frame), text(designed->frame));
        QCOMPARE(text(row->caption), text(designed->caption));
        QCOMPARE(QRect(row->left, row->top, row->width, row->height),
                 QRect(designed->left, designed->top, designed->width, designed->height));
        QCOMPARE(row->tabIndex, designed->tabIndex);
    }

    void linesAsDesigned_data()
    {
        QTest::addColumn<const LineRow*>("row");
        QTest::addColumn<const LineRow*>("designed");
        QTest::newRow("Form1 Line1") << &pelmora::app::dividingLine << &linesDesign[0];
        QTest::newRow("frmAbout Line1 (first)")
            << &pelmora::about::aboutEtchedRule[0] << &linesDesign[1];
        QTest::newRow("frmAbout Line1 (second)")
            << &pelmora::about::aboutEtchedRule[1] << &linesDesign[2];
    }

    void linesAsDesigned()
    {
        QFETCH(const LineRow*, row);
        QFETCH(const LineRow*, designed);
        QCOMPARE(text(row->name), text(designed->name));
        QCOMPARE(QLine(row->fromX, row->fromY, row->toX, row->toY),
                 QLine(designed->fromX, designed->fromY, designed->toX, designed->toY));
        QCOMPARE(row->pixels, designed->pixels);
    }

    void sidesAsDesigned_data()
    {
        QTest::addColumn<const pelmora::app::SideDesign*>("side");
        QTest::addColumn<const SideNames*>("names");
        QTest::addColumn<QStringList>("startingWords");
        QTest::addColumn<QString>("wrongEnding");
        QTest::addColumn<QString>("rightEnding");
        QTest::newRow("combo") << &pelmora::app::comboSideDesign << &comboSideNames
                               << QStringList{"hello", "helo", "holle"} << " that is wrong"
                               << " that is correct";
        QTest::newRow("list") << &pelmora::app::listSideDesign << &listSideNames
                              << QStringList{"hella", "hello", "holloa"} << " wrong choice"
                              << " good choice";
    }

    void sidesAsDesigned()
    {
        QFETCH(const pelmora::app::SideDesign*, side);
        QFETCH(const SideNames*, names);
        QFETCH(QStringList, startingWords);
        QFETCH(QString, wrongEnding);
        QFETCH(QString, rightEnding);
        const auto fields = [](const auto& design) {
            return QStringList{text(design.list),
                               text(design.input),
                               text(design.result),
                               text(design.resultLabel),
                               text(design.add),
                               text(design.remove),
                               text(design.deleteEverything),
                               text(design.refresh),
                               text(design.check)};
        };
        QCOMPARE(fields(*side), fields(*names));
        QStringList words;
        for (const char* word : side->startingWords)
            words.append(text(word));
        QCOMPARE(words, startingWords);
        QCOMPARE(side->endings->wrong, wrongEnding);
        QCOMPARE(side->endings->right, rightEnding);
    }

    void menuAsDesigned_data()
    {
        QTest::addColumn<const pelmora::app::MenuItem*>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("File") << &pelmora::app::fileMenu << "CmdFile"
                              << "File";
        QTest::newRow("exit") << &pelmora::app::exitItem << "CmdExit"
                              << "exit";
        QTest::newRow("About") << &pelmora::app::aboutItem << "CmdAbout"
                               << "About";
    }

    void menuAsDesigned()
    {
        QFETCH(const pelmora::app::MenuItem*, item);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QCOMPARE(text(item->name), name);
        QCOMPARE(text(item->caption), caption);
    }

    void windowsAsDesigned()
    {
        QCOMPARE(text(pelmora::app::mainWindowName), "Form1");
        QCOMPARE(text(pelmora::app::mainWindowCaption),
                 "Pelmora everything you need to know made by Dravik");
        QCOMPARE(text(pelmora::about::aboutWindowName), "frmAbout");
        QCOMPARE(QSize(pelmora::app::mainWindowWidth, pelmora::app::mainWindowHeight),
                 QSize(10860, 7785));
        using namespace pelmora::about;
        QCOMPARE(QSize(aboutWidth, aboutHeight), QSize(5730, 3555));
        QCOMPARE(QPoint(aboutLeft, aboutTop), QPoint(2340, 1935));
    }
};

QTEST_APPLESS_MAIN(DesignTest)
#include "DesignTest.moc"
