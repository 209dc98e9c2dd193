#include "Contrast.h"
#include "SortedPosition.h"
#include "Verdict.h"
#include "WordListModel.h"

#include <QtTest>

#include <cmath>

using pelmora::app::comboVerdictEndings;
using pelmora::app::listVerdictEndings;
using pelmora::app::verdictText;
using pelmora::platform::contrastRatio;
using pelmora::platform::entryLess;
using pelmora::platform::WordListModel;

class RulesTest : public QObject {
    Q_OBJECT

private slots:
    void verdict_data()
    {
        QTest::addColumn<bool>("comboSide");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("expected");

        QTest::newRow("combo hello") << true << "hello"
                                     << "you have selected hello that is correct";
        QTest::newRow("combo Hello") << true << "Hello"
                                     << "you have selected Hello that is correct";
        QTest::newRow("combo list") << true << "list"
                                    << "you have selected list that is wrong";
        QTest::newRow("combo empty") << true << ""
                                     << "you have selected  that is wrong";
        QTest::newRow("combo capitals") << true << "HELLO"
                                        << "you have selected HELLO that is wrong";
        QTest::newRow("combo trailing blank") << true << "hello "
                                              << "you have selected hello  that is wrong";
        QTest::newRow("combo leading blank") << true << " hello"
                                             << "you have selected  hello that is wrong";
        QTest::newRow("combo number") << true << "007"
                                      << "you have selected 007 that is wrong";
        QTest::newRow("list hello") << false << "hello"
                                    << "you have selected hello good choice";
        QTest::newRow("list Hello") << false << "Hello"
                                    << "you have selected Hello good choice";
        QTest::newRow("list holloa") << false << "holloa"
                                     << "you have selected holloa wrong choice";
        QTest::newRow("list helo") << false << "helo"
                                   << "you have selected helo wrong choice";
        QTest::newRow("list hella") << false << "hella"
                                    << "you have selected hella wrong choice";
        QTest::newRow("list empty") << false << ""
                                    << "you have selected  wrong choice";
        QTest::newRow("list hElLo") << false << "hElLo"
                                    << "you have selected hElLo wrong choice";
    }

    void verdict()
    {
        QFETCH(bool, comboSide);
        QFETCH(QString, word);
        QFETCH(QString, expected);
        QCOMPARE(verdictText(word, comboSide ? comboVerdictEndings : listVerdictEndings), expected);
    }

    // Figures from WCAG 2's own definition: sRGB channels linearised, the
    // lighter luminance plus 0.05 over the darker plus 0.05.
    void contrast_data()
    {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("expected");

        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("the same colour")
            << QColor(0x35, 0x35, 0x35) << QColor(0x35, 0x35, 0x35) << 1.0;
        QTest::newRow("grey just short of AA on white")
            << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.478;
        QTest::newRow("grey just past AA on white")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.542;
        QTest::newRow("black on a dark window") << QColor(Qt::black) << QColor(53, 53, 53) << 1.712;
        QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 3.998;
        QTest::newRow("a channel in the linear segment")
            << QColor(10, 10, 10) << QColor(Qt::black) << 1.061;
    }

    void contrast()
    {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, expected);
        const double ratio = contrastRatio(first, second);
        QVERIFY2(std::abs(ratio - expected) < 0.001 * expected,
                 qPrintable(QString::number(ratio, 'f', 4)));
    }

    void sortedPosition_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("position");

        const QStringList lijst{"hella", "hello", "holloa"};
        QTest::newRow("before all") << lijst << "check" << qsizetype(0);
        QTest::newRow("after all") << lijst << "list" << qsizetype(3);
        QTest::newRow("between") << lijst << "helo" << qsizetype(2);
        QTest::newRow("after its equal") << lijst << "hello" << qsizetype(2);
        QTest::newRow("empty text first") << lijst << "" << qsizetype(0);
        QTest::newRow("empty list") << QStringList{} << "x" << qsizetype(0);
        QTest::newRow("capital sorts with its letter") << lijst << "Hello" << qsizetype(1);
        QTest::newRow("capital before its lower case")
            << QStringList{"Hello", "hello"} << "HELLO" << qsizetype(0);
        QTest::newRow("lower case after its capital")
            << QStringList{"Hello", "hello"} << "hello" << qsizetype(2);
        QTest::newRow("capital word after a lower one")
            << QStringList{"apple", "cherry"} << "Banana" << qsizetype(1);
        QTest::newRow("after equal empties") << QStringList{"", "", "a"} << "" << qsizetype(2);
    }

    void sortedPosition()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, text);
        QFETCH(qsizetype, position);
        WordListModel list;
        for (const QString& entry : entries)
            list.insertSorted(entry);
        QCOMPARE(list.insertSorted(text), position);
        entries.insert(position, text);
        QStringList held;
        for (int row = 0; row < list.rowCount(); ++row)
            held.append(list.text(row));
        QCOMPARE(held, entries);
    }

    // Enough removals that the list drops the characters of removed entries.
    void removalsKeepTheOtherEntries()
    {
        WordListModel list;
        QStringList expected;
        for (int number = 0; number < 3000; ++number) {
            const QString word = QString::number(number * 7919 % 3001).repeated(2);
            list.insertSorted(word);
            expected.append(word);
        }
        std::sort(expected.begin(), expected.end(), entryLess);
        // Two of every three go, more than half of all characters.
        for (int row = 0; row < list.rowCount(); ++row) {
            for (int twice = 0; twice < 2 && row < list.rowCount(); ++twice) {
                list.removeAt(row);
                expected.removeAt(row);
            }
        }
        list.removeAt(-1);
        list.removeAt(list.rowCount());
        QCOMPARE(list.rowCount(), expected.size());
        for (int row = 0; row < list.rowCount(); ++row)
            QCOMPARE(list.text(row), expected.at(row));
        list.clear();
        QCOMPARE(list.rowCount(), 0);
        QCOMPARE(list.insertSorted("again"), 0);
        QCOMPARE(list.text(0), "again");
    }

    void orderIsStrictAndTotal()
    {
        const QStringList words{"", "a", "A", "b", "B", "hello", "Hello", "HELLO", "helo", "hella"};
        for (const QString& left : words) {
            QVERIFY2(!entryLess(left, left), qPrintable(left));
            for (const QString& right : words) {
                if (left != right)
                    QVERIFY2(entryLess(left, right) != entryLess(right, left),
                             qPrintable(left + " / " + right));
            }
        }
    }
};

QTEST_APPLESS_MAIN(RulesTest)
#include "RulesTest.moc"
