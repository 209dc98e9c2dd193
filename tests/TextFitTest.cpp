#include "BothWindows.h"
#include "ComboDriving.h"
#include "DesignRow.h"
#include "SideDesign.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

using pelmora::platform::ControlKind;

namespace {

// Qt keeps this many pixels free on either side of a line edit's text, and a
// text box scrolls its text as soon as the text and the one-pixel cursor
// after it need more than the rest.
constexpr int lineEditInnerMargin = 2;
constexpr int cursorWidth = 1;

QString shortBy(const char* what, int needed, int available)
{
    return QStringLiteral("%1 needs %2 px, has %3")
        .arg(QLatin1String(what))
        .arg(needed)
        .arg(available);
}

// Each check returns what does not fit, or nothing.
std::optional<QString> labelFits(const QLabel* label)
{
    const QFontMetrics metrics(label->font());
    const QRect box = label->contentsRect();
    if (label->wordWrap()) {
        // boundingRect wraps at the box's width but does not cut: too many lines, or one word
        // wider than the box, give a rectangle that sticks out. The alignment has to go in because
        // it decides where that rectangle lies, and so whether contains() holds.
        const QRect wrapped = metrics.boundingRect(
            box, static_cast<int>(label->alignment()) | Qt::TextWordWrap, label->text());
        if (!box.contains(wrapped))
            return QStringLiteral("wrapped text %1 leaves the label %2")
                .arg(QDebug::toString(wrapped), QDebug::toString(box));
        return std::nullopt;
    }
    if (metrics.horizontalAdvance(label->text()) > box.width())
        return shortBy("width", metrics.horizontalAdvance(label->text()), box.width());
    if (metrics.height() > box.height())
        return shortBy("height", metrics.height(), box.height());
    return std::nullopt;
}

std::optional<QString> buttonFits(const QPushButton* button)
{
    // Filled in by hand because QPushButton's initStyleOption is protected. initFrom sets only
    // what all widgets share, such as state, palette and rectangle; text and features are the
    // button's own.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.rect = button->rect();
    // A style can keep extra room for the default-button frame; without these flags it could
    // report more height for the text than the real button has.
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    // The style's own size for this text: the text and the margins around it.
    const int neededWidth = button->sizeHint().width();
    if (neededWidth > button->width())
        return shortBy("width", neededWidth, button->width());
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int neededHeight = QFontMetrics(button->font()).height();
    if (neededHeight > contents.height())
        return shortBy("text height", neededHeight, contents.height());
    return std::nullopt;
}

std::optional<QString> frameTitleFits(const QGroupBox* frame)
{
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.textAlignment = frame->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.rect = frame->rect();
    const QStyle* style = frame->style();
    const QRect title =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    // QRect::right() is the last column inside the rectangle: for a border from 0 that is 200 px
    // wide it is 199. A title ending at 198 passes; one ending at 199 is reported as needing 200
    // px and having 199.
    const QRect border =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, frame);
    const QFontMetrics metrics(frame->font());
    // A trailing blank shows nothing, and the style leaves it out of the title's box.
    const int needed = metrics.size(Qt::TextShowMnemonic, frame->title().trimmed()).width();
    if (needed > title.width())
        return shortBy("title", needed, title.width());
    // The title sits in the top border line: it must end before the right one.
    if (title.right() >= border.right())
        return shortBy("title with its margin", title.right() + 1, border.right());
    return std::nullopt;
}

// The part of a text box that shows text without scrolling it.
QRect textArea(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = edit->textMargins();
    // Frame first, then text margins, then the inner margin. In a box 100 px wide, with 2 px of
    // frame on each side and no text margins, 96 px are left after the frame and 92 after the
    // inner margin.
    return edit->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
        .marginsRemoved(margins)
        .adjusted(lineEditInnerMargin, 0, -lineEditInnerMargin, 0);
}

std::optional<QString> textFits(const QLineEdit* edit)
{
    const QFontMetrics metrics(edit->font());
    const QRect area = textArea(edit);
    const int needed = metrics.horizontalAdvance(edit->text()) + cursorWidth;
    if (needed > area.width())
        return shortBy("text", needed, area.width());
    if (metrics.height() > area.height())
        return shortBy("text height", metrics.height(), area.height());
    return std::nullopt;
}

std::optional<QString> fits(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return labelFits(label);
    if (auto* button = qobject_cast<const QPushButton*>(widget))
        return buttonFits(button);
    if (auto* frame = qobject_cast<const QGroupBox*>(widget))
        return frameTitleFits(frame);
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return textFits(edit);
    // An unknown widget class ends here as a problem, not as a pass, and so does a null pointer,
    // since qobject_cast gives null for null.
    return QStringLiteral("nothing to measure");
}

// Every caption, label and frame title of both windows, and the starting texts
// of the result boxes.
std::vector<DesignedControl> captioned()
{
    std::vector<DesignedControl> controls;
    for (const DesignedControl& control : designedControls()) {
        const ControlKind kind = control.row->kind;
        // A text box counts only if its caption has a first character, so boxes that start empty
        // get no data row. The caption pointer of a text box row must not be null.
        if (kind == ControlKind::Frame || kind == ControlKind::Label ||
            kind == ControlKind::Button || (kind == ControlKind::TextBox && *control.row->caption))
            controls.push_back(control);
    }
    return controls;
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private:
    // Set only while a test function runs: QtTest calls the _data functions before init(), so
    // those must take their rows from captioned() or from literals, not from here.
    std::unique_ptr<BothWindows> windows_;

    template <typename Widget = QWidget> Widget* find(const char* name) const
    {
        return childWidget<Widget>(*windows_->form(), QString::fromLatin1(name));
    }

    void clickListEntry(const QString& text) const
    {
        auto* list = find<QAbstractItemView>(pelmora::app::listSideDesign.list);
        const QModelIndex index =
            list->model()
                ->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly)
                .value(0);
        QVERIFY(index.isValid());
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }

private slots:
    void init() { windows_ = std::make_unique<BothWindows>(); }
    void cleanup() { windows_.reset(); }

    void everyCaptionIsInTheTable()
    {
        // A control added later without a row here would go unmeasured.
        for (const char* windowName :
             {pelmora::app::mainWindowName, pelmora::about::aboutWindowName}) {
            QWidget* window = windows_->window(QString::fromLatin1(windowName));
            QStringList found;
            for (QWidget* widget : window->findChildren<QWidget*>()) {
                const bool captionedKind = qobject_cast<QLabel*>(widget) ||
                                           qobject_cast<QPushButton*>(widget) ||
                                           qobject_cast<QGroupBox*>(widget);
                if (captionedKind && widget->window() == window)
                    found.append(widget->objectName());
            }
            QStringList listed;
            for (const DesignedControl& control : captioned())
                if (qstrcmp(control.window, windowName) == 0 &&
                    control.row->kind != ControlKind::TextBox)
                    listed.append(QString::fromLatin1(control.row->name));
            found.sort();
            listed.sort();
            QCOMPARE(found, listed);
        }
    }

    void captionFitsItsBox_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        for (const DesignedControl& control : captioned())
            QTest::addRow("%s %s", control.window, control.row->name)
                << control.window << control.row->name;
    }

    void captionFitsItsBox()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        const std::optional<QString> problem = fits(childWidget(*windows_->window(window), name));
        QVERIFY2(!problem, qPrintable(problem.value_or(QString())));
    }

    // A frame's title is placed anew after whatever moves it: drawn once
    // before the change, the frame then looks as one made with it does.
    void frameTitleFollowsEachChange_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("longer title") << 0;
        QTest::newRow("shorter title") << 1;
        QTest::newRow("wider frame") << 2;
        QTest::newRow("larger font") << 3;
        QTest::newRow("right to left") << 4;
        QTest::newRow("centred title") << 5;
        QTest::newRow("checkable") << 6;
    }

    void frameTitleFollowsEachChange()
    {
        QFETCH(int, change);
        const auto start = [](QGroupBox& frame) {
            frame.setTitle(QStringLiteral("main Combobox "));
            frame.resize(240, 90);
        };
        const auto apply = [change](QGroupBox& frame) {
            switch (change) {
            case 0:
                frame.setTitle(QStringLiteral("main Combobox and a good deal more"));
                break;
            case 1:
                frame.setTitle(QStringLiteral("main"));
                break;
            case 2:
                frame.resize(300, 90);
                break;
            case 3: {
                QFont larger = frame.font();
                larger.setPointSizeF(larger.pointSizeF() * 1.5);
                frame.setFont(larger);
                break;
            }
            case 4:
                frame.setLayoutDirection(Qt::RightToLeft);
                break;
            case 5:
                frame.setAlignment(Qt::AlignHCenter);
                break;
            case 6:
                frame.setCheckable(true);
                break;
            }
        };
        QGroupBox changed;
        start(changed);
        const QImage before = changed.grab().toImage();
        apply(changed);
        QGroupBox fresh;
        start(fresh);
        apply(fresh);
        const QImage after = changed.grab().toImage();
        QVERIFY2(after != before, "the frame is drawn as before the change");
        QVERIFY2(after == fresh.grab().toImage(),
                 "the frame is drawn with its title placed as before");
    }

    // What the style draws, not only the room it reports: each button's
    // caption has as much ink as in a button three times as high, where
    // nothing can clip it.
    void buttonCaptionIsDrawnWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        for (const DesignedControl& control : captioned()) {
            if (control.row->kind == ControlKind::Button)
                QTest::addRow("%s %s", control.window, control.row->name)
                    << control.window << control.row->name;
        }
    }

    void buttonCaptionIsDrawnWhole()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        const auto* button =
            qobject_cast<QPushButton*>(childWidget(*windows_->window(window), name));
        QVERIFY(button);
        // Renders an unshown copy with the same text, font and width, so that only the height
        // differs between the two calls, and counts the dark pixels in the caption's columns.
        const auto ink = [button](int height) {
            QPushButton copy(button->text());
            copy.setFont(button->font());
            copy.setAutoDefault(button->autoDefault());
            copy.resize(button->width(), height);
            const QImage image = copy.grab().toImage();
            const int advance = QFontMetrics(button->font()).horizontalAdvance(button->text());
            // The caption is taken as centred, and 2 px are cut from each end to stay clear of the
            // side borders. For an image 100 px wide and an advance of 40, columns 32 to 67 are
            // counted. Every row is scanned, so dark top and bottom edges count at both heights
            // alike.
            const int left = std::max(0, (image.width() - advance) / 2 + 2);
            const int right = std::min(image.width(), (image.width() + advance) / 2 - 2);
            int dark = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = left; x < right; ++x)
                    dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
            return dark;
        };
        // A pixel either way is the rounding of where the caption stands;
        // a clipped caption loses rows of it.
        const int drawn = ink(button->height());
        const int whole = ink(3 * button->height());
        // Whole numbers avoid a division: of 200 dark pixels in the high copy, at least 190 must
        // remain at the real height.
        QVERIFY2(drawn * 100 >= whole * 95,
                 qPrintable(QStringLiteral("%1 dark pixels of %2").arg(drawn).arg(whole)));
    }

    void verdictFitsItsBox_data()
    {
        QTest::addColumn<bool>("comboSide");
        QTest::addColumn<QString>("word");
        using pelmora::app::comboSideDesign;
        const char* startingText =
            designRow(pelmora::app::controlTable, comboSideDesign.list).caption;
        QTest::addRow("combo, starting text %s", startingText) << true << startingText;
        for (const char* word : comboSideDesign.startingWords)
            QTest::addRow("combo, %s", word) << true << word;
        for (const char* word : pelmora::app::listSideDesign.startingWords)
            QTest::addRow("list, %s", word) << false << word;
    }

    void verdictFitsItsBox()
    {
        QFETCH(bool, comboSide);
        QFETCH(QString, word);
        using pelmora::app::comboSideDesign;
        auto* result = find<QLineEdit>(comboSide ? comboSideDesign.result
                                                 : pelmora::app::listSideDesign.result);
        if (comboSide) {
            auto* combo = find<QComboBox>(comboSideDesign.list);
            if (word != combo->currentText())
                pickComboEntry(combo, word);
            QTest::mouseClick(find<QPushButton>(comboSideDesign.check), Qt::LeftButton);
        } else {
            clickListEntry(word);
        }
        QVERIFY(result->text().contains(word));
        const std::optional<QString> problem = textFits(result);
        QVERIFY2(!problem, qPrintable(result->text() + ": " + problem.value_or(QString())));
    }
};

QTEST_MAIN(TextFitTest)
#include "TextFitTest.moc"
