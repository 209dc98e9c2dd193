/*
 * Checks the rules that need no window: the verdict sentences, the contrast ratio, the collating
 * order of entries and the wording of the editing statuses. Most tests come in pairs, where a slot
 * ending in _data builds a table of named rows and its namesake runs once for each row, fetching
 * the columns by name. The two order tests without a table loop over their own words and locales.
 * Each order test builds its own EntryOrder, so no state passes between tests.
 */
#include "Contrast.h"
#include "EditingStatus.h"
#include "EntryOrder.h"
#include "SideDesign.h"
#include "StartingEntries.h"
#include "Verdict.h"

#include <QStringListModel>
#include <QtTest>

#include <cmath>

using pelmora::app::addedStatus;
using pelmora::app::comboVerdictEndings;
using pelmora::app::deletedStatus;
using pelmora::app::listVerdictEndings;
using pelmora::app::nothingRemovedStatus;
using pelmora::app::removedStatus;
using pelmora::app::repaintedStatus;
using pelmora::app::verdictText;
using pelmora::platform::contrastRatio;
using pelmora::platform::EntryOrder;

// QTest finds tests through the private slots, so the class needs Q_OBJECT and a new test must be
// a slot. A _data slot is matched to its test by name alone, so the two must be renamed together.
class RulesTest : public QObject {
    Q_OBJECT

private slots:
    // Of the words listed, both sides accept only hello and Hello. The sentence repeats the word
    // just as given: "hello " keeps its trailing blank, which leaves two blanks before "that".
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
        // comboSide chooses nothing but the endings passed in; both sides go through the same
        // function.
        QCOMPARE(verdictText(word, comboSide ? comboVerdictEndings : listVerdictEndings), expected);
    }

    // Figures from WCAG 2's own definition: sRGB channels linearised, the
    // lighter luminance plus 0.05 over the darker plus 0.05.
    void contrast_data()
    {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("expected");

        // These two rows swap the colours and expect one ratio, so the order of the arguments must
        // not matter: (1 + 0.05) / (0 + 0.05) = 21.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("the same colour")
            << QColor(0x35, 0x35, 0x35) << QColor(0x35, 0x35, 0x35) << 1.0;
        // One step of grey, from 0x77 to 0x76, crosses the 4.5 that level AA asks of normal text.
        QTest::newRow("grey just short of AA on white")
            << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.478;
        QTest::newRow("grey just past AA on white")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.542;
        QTest::newRow("black on a dark window") << QColor(Qt::black) << QColor(53, 53, 53) << 1.712;
        QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 3.998;
        // 10 / 255 is about 0.0392, just inside the straight part of the sRGB curve, so the
        // channel is divided by 12.92: (0.00304 + 0.05) / 0.05 gives 1.061.
        QTest::newRow("a channel in the linear segment")
            << QColor(10, 10, 10) << QColor(Qt::black) << 1.061;
    }

    void contrast()
    {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, expected);
        const double ratio = contrastRatio(first, second);
        // The tolerance is a tenth of a percent of the expected ratio, about 0.0045 at 4.478. It
        // absorbs the rounding in the table yet keeps 4.478 and 4.542 apart.
        QVERIFY2(std::abs(ratio - expected) < 0.001 * expected,
                 qPrintable(QString::number(ratio, 'f', 4)));
    }

    // Every case of the editing commands' order, and the locale's collation
    // beneath it. The C locale names no language and gets Unicode's order.
    void sortedPosition_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");

        const QStringList lijst{"hella", "hello", "holloa"};
        QTest::newRow("before all") << "C" << lijst << "check" << 0;
        QTest::newRow("after all") << "C" << lijst << "list" << 3;
        QTest::newRow("between") << "C" << lijst << "helo" << 2;
        // A text goes in after entries equal to it: hello lands at 2, behind the hello at row 1.
        QTest::newRow("after its equal") << "C" << lijst << "hello" << 2;
        QTest::newRow("empty text first") << "C" << lijst << "" << 0;
        QTest::newRow("empty list") << "C" << QStringList{} << "x" << 0;
        // Case decides only between words with the same letters: Hello still follows hella but
        // precedes hello, hence row 1.
        QTest::newRow("capital sorts with its letter") << "C" << lijst << "Hello" << 1;
        QTest::newRow("capital before its lower case")
            << "C" << QStringList{"Hello", "hello"} << "HELLO" << 0;
        QTest::newRow("lower case after its capital")
            << "C" << QStringList{"Hello", "hello"} << "hello" << 2;
        QTest::newRow("capital word after a lower one")
            << "C" << QStringList{"apple", "cherry"} << "Banana" << 1;
        QTest::newRow("after equal empties") << "C" << QStringList{"", "", "a"} << "" << 2;

        const QStringList fruit{"Apfel", "Banane", "zebra"};
        QTest::newRow("C: umlaut beside its letter") << "C" << fruit << "Äpfel" << 1;
        QTest::newRow("German: umlaut beside its letter") << "de_DE" << fruit << "Äpfel" << 1;
        QTest::newRow("English: umlaut beside its letter") << "en_US" << fruit << "äpfel" << 1;
        // The same list and word give 1 in German but 3 in Swedish, where Ä is a letter of its own
        // after z, so the locale has to reach the collation.
        QTest::newRow("Swedish: Ä after z") << "sv_SE" << fruit << "Äpfel" << 3;
        QTest::newRow("accent after the plain letter")
            << "de_DE" << QStringList{"Äpfel"} << "Apfel" << 0;
        QTest::newRow("accented capital before its lower case")
            << "de_DE" << QStringList{"äpfel"} << "Äpfel" << 0;
        QTest::newRow("French: accents with their letters")
            << "fr_FR" << QStringList{"cote", "côte", "coter"} << "côté" << 2;
        QTest::newRow("Greek among Latin") << "C" << QStringList{"alpha", "zeta"} << "Ωmega" << 2;
        QTest::newRow("symbol outside the Basic Multilingual Plane before letters")
            << "C" << QStringList{"a", "b"} << "😀" << 0;
    }

    void sortedPosition()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, entries);
        QFETCH(QString, text);
        QFETCH(int, position);
#ifdef Q_OS_WIN
        // The skip depends on how the row's name begins, so renaming that row would bring it back
        // on Windows. QSKIP leaves the current row only, not the rest of the table.
        if (QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("symbol")))
            QSKIP("Windows' own collation, not ICU's, places symbols among the letters");
#endif
        // With parentheses in place of the braces this line would declare a function.
        const EntryOrder order{QLocale(locale)};
        const QStringListModel model(entries);
        QCOMPARE(order.insertionRow(model, text), position);
        // The model holds its own list, so only the local copy grows. No entry may now sort before
        // its predecessor; equal neighbours pass, because less() is false for them both ways.
        entries.insert(position, text);
        for (qsizetype row = 1; row < entries.size(); ++row)
            QVERIFY2(!order.less(entries.at(row), entries.at(row - 1)),
                     qPrintable(entries.join(" | ")));
    }

    void orderIsStrictAndTotal()
    {
        const EntryOrder order;
        // Unicode collation ignores the soft hyphen, U+00AD, so "a" with and without it collates
        // alike although the strings differ. Exactly one of the two must still be less, which
        // takes a tie-break beyond the collation.
        const QStringList words{"",      "a",     "A",       "b",     "B",     "hello",
                                "Hello", "HELLO", "helo",    "hella", "Äpfel", "äpfel",
                                "Apfel", "apfel", "a\u00ad", "\u00ad"};
        for (const QString& left : words) {
            QVERIFY2(!order.less(left, left), qPrintable(left));
            for (const QString& right : words) {
                if (left != right)
                    QVERIFY2(order.less(left, right) != order.less(right, left),
                             qPrintable(left + " / " + right));
            }
        }
    }

    // The starting words are placed without collating them; in every locale
    // Qt knows, that must be the order its collation gives.
    void startingEntriesFollowEveryLocale()
    {
        using pelmora::app::startingEntries;
        const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                      QLocale::AnyTerritory);
        // Too short a list of locales would let the loops below pass having checked little.
        QVERIFY(locales.size() > 100);
        for (const auto* design : {&pelmora::app::comboSideDesign, &pelmora::app::listSideDesign}) {
            QStringList words;
            for (const char* word : design->startingWords)
                words.append(QString::fromUtf8(word));
            // Sorting this list and a copy of the entries by plain code units compares their
            // contents whatever their order: startingEntries() may rearrange the words, but not
            // lose, add or repeat one. The collation check then uses the entries as returned.
            words.sort();
            for (const QLocale& locale : locales) {
                const QStringList entries = startingEntries(design->startingWords, locale);
                QStringList sorted = entries;
                sorted.sort();
                QCOMPARE(sorted, words);
                const EntryOrder order(locale);
                for (qsizetype row = 1; row < entries.size(); ++row)
                    QVERIFY2(!order.less(entries.at(row), entries.at(row - 1)),
                             qPrintable(locale.name() + ": " + entries.join(" | ")));
            }
        }
    }

    void editingStatus_data()
    {
        // The status functions are called while the table is built, so the test only compares two
        // strings. The count passed is the one after the command: removing the last entry passes 0
        // and expects "no entries", while 1 expects the singular.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("expected");
        QTest::newRow("added") << addedStatus("hello", 4) << "hello added, 4 entries";
        QTest::newRow("added the first") << addedStatus("x", 1) << "x added, 1 entry";
        QTest::newRow("added empty") << addedStatus("", 2) << "empty entry added, 2 entries";
        QTest::newRow("removed") << removedStatus("helo", 2) << "helo removed, 2 entries";
        QTest::newRow("removed the last") << removedStatus("helo", 0) << "helo removed, no entries";
        QTest::newRow("removed empty") << removedStatus("", 1) << "empty entry removed, 1 entry";
        QTest::newRow("nothing removed")
            << nothingRemovedStatus() << "nothing selected, nothing removed";
        QTest::newRow("deleted") << deletedStatus() << "all entries deleted";
        QTest::newRow("repainted") << repaintedStatus(3) << "list repainted, 3 entries";
        QTest::newRow("repainted empty") << repaintedStatus(0) << "list repainted, no entries";
    }

    void editingStatus()
    {
        QFETCH(QString, status);
        QFETCH(QString, expected);
        QCOMPARE(status, expected);
    }
};

// These rules need no application object, so this main creates none; a test with widgets would
// need QTEST_MAIN. The moc file is included last because it uses the class defined above.
QTEST_APPLESS_MAIN(RulesTest)
#include "RulesTest.moc"
