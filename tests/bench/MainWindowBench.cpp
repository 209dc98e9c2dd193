// Times every editing command and verdict of both sides of the main window
// through its real buttons, at several list sizes. Each measured step is the
// click, the event loop run until nothing is pending, and a forced repaint of
// the side's list, so relayout and painting count. Each step is timed again,
// right after, on a reference: the same controls in plain Qt Widgets at the
// same geometry, under Qt's own Fusion style, with the same opaque buttons and
// the same list work behind the same clicks, but none of this program's
// drawing, focus mark or speech. The counters give both medians and their ratio.

#include "ChildWidget.h"
#include "ControlTable.h"
#include "EntryOrder.h"
#include "MainWindow.h"
#include "SideDesign.h"
#include "TestSystem.h"
#include "Twips.h"
#include "Verdict.h"
#include "WindowStyle.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStringListModel>
#include <QStyleFactory>
#include <QThread>
#include <QtTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Words in no particular order, so that adds land all over the list.
QString word(quint32 number)
{
    QString text;
    quint32 state = number * 2654435761u + 12345u;
    const int length = 4 + static_cast<int>(state % 5);
    for (int i = 0; i < length; ++i) {
        state = state * 1103515245u + 12345u;
        text.append(QChar(u'a' + static_cast<char16_t>((state >> 16) % 26)));
    }
    return text;
}

struct Side {
    const char* input;
    const char* add;
    const char* remove;
    const char* deleteAll;
    const char* refresh;
};

Side sideOf(const pelmora::app::SideDesign& design)
{
    return {design.input, design.add, design.remove, design.deleteEverything, design.refresh};
}

const Side comboSide = sideOf(pelmora::app::comboSideDesign);
const Side listSide = sideOf(pelmora::app::listSideDesign);
const pelmora::app::SideDesign& comboDesign = pelmora::app::comboSideDesign;
const pelmora::app::SideDesign& listDesign = pelmora::app::listSideDesign;

// The reference window: the main window's controls from its table, as plain
// Qt widgets in a scroll area under a menu bar, each click bound to the same
// work on the list and the result box as the program's (the same sorted
// insertion, the same verdict shown from its start), with no status spoken.
class PlainWindow final : public QMainWindow {
public:
    PlainWindow()
    {
        menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("exit"));
        menuBar()->addAction(QStringLiteral("About"));
        auto* scroll = new QScrollArea(this);
        // Framed, it would show scroll bars over a client cut short, where
        // the program's window shows the whole client and none.
        scroll->setFrameShape(QFrame::NoFrame);
        auto* client = new QWidget;
        client->resize(pelmora::platform::fontScaledPixels(pelmora::app::mainWindowWidth),
                       pelmora::platform::fontScaledPixels(pelmora::app::mainWindowHeight) -
                           menuBar()->sizeHint().height());
        scroll->setWidget(client);
        setCentralWidget(scroll);
        for (const pelmora::platform::ControlRow& row : pelmora::app::controlTable)
            make(row, client);
        const pelmora::platform::LineRow& line = pelmora::app::dividingLine;
        auto* divider = new QFrame(client);
        divider->setFrameShape(QFrame::VLine);
        divider->setLineWidth(line.pixels);
        divider->setGeometry(
            QRect(pelmora::platform::twipsPoint(line.fromX, line.fromY),
                  pelmora::platform::twipsPoint(line.toX, line.toY) + QPoint(line.pixels - 1, 0)));
        bind();
        resize(client->width(), client->height() + menuBar()->sizeHint().height());
        // Qt's own style on every widget, however the application is styled.
        static QStyle* const fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        setStyle(fusion);
        for (QWidget* child : findChildren<QWidget*>())
            child->setStyle(fusion);
    }

private:
    template <typename Widget> Widget* named(const char* name) const
    {
        return childWidget<Widget>(*this, QString::fromLatin1(name));
    }

    void make(const pelmora::platform::ControlRow& row, QWidget* client)
    {
        using pelmora::platform::ControlKind;
        QWidget* parent = row.frame ? named<QWidget>(row.frame) : client;
        const QString caption = QString::fromUtf8(row.caption);
        QWidget* made = nullptr;
        switch (row.kind) {
        case ControlKind::Frame:
            made = new QGroupBox(caption, parent);
            break;
        case ControlKind::TextBox:
            made = new QLineEdit(caption, parent);
            break;
        case ControlKind::Button: {
            auto* button = new QPushButton(caption, parent);
            button->setAutoDefault(true);
            button->setBackgroundRole(QPalette::Window);
            button->setAutoFillBackground(true);
            made = button;
            break;
        }
        case ControlKind::Label:
            made = new QLabel(caption, parent);
            break;
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            combo->setModel(new QStringListModel(combo));
            made = combo;
            break;
        }
        case ControlKind::ListBox: {
            auto* list = new QListView(parent);
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list->setUniformItemSizes(true);
            list->setAutoFillBackground(true);
            list->setModel(new QStringListModel(list));
            made = list;
            break;
        }
        }
        made->setObjectName(QString::fromLatin1(row.name));
        made->setGeometry(pelmora::platform::twipsRect(row.left, row.top, row.width, row.height));
    }

    void bind()
    {
        auto* combo = named<QComboBox>(comboDesign.list);
        auto* list = named<QListView>(listDesign.list);
        auto* entries = static_cast<QStringListModel*>(list->model());
        const auto on = [this](const char* button, auto action) {
            connect(named<QPushButton>(button), &QPushButton::clicked, this, action);
        };
        // As the program shows a verdict: from its start.
        const auto showVerdict = [this](const char* box, const QString& word,
                                        const pelmora::app::VerdictEndings& endings) {
            auto* result = named<QLineEdit>(box);
            result->setText(pelmora::app::verdictText(word, endings));
            result->setCursorPosition(0);
        };
        on(comboDesign.add, [this, combo] {
            const QString text = named<QLineEdit>(comboDesign.input)->text();
            combo->insertItem(order_.insertionRow(*combo->model(), text), text);
        });
        on(comboDesign.remove, [combo] {
            if (combo->currentIndex() >= 0)
                combo->removeItem(combo->currentIndex());
        });
        on(comboDesign.deleteEverything, [combo] { combo->clear(); });
        on(comboDesign.refresh, [combo] { combo->repaint(); });
        on(comboDesign.check, [combo, showVerdict] {
            showVerdict(comboDesign.result, combo->currentText(),
                        pelmora::app::comboVerdictEndings);
        });
        on(listDesign.add, [this, entries] {
            const QString text = named<QLineEdit>(listDesign.input)->text();
            const int row = order_.insertionRow(*entries, text);
            entries->insertRows(row, 1);
            entries->setData(entries->index(row), text);
        });
        on(listDesign.remove, [list, entries] {
            const QModelIndexList selected = list->selectionModel()->selectedRows();
            if (!selected.isEmpty())
                entries->removeRows(selected.first().row(), 1);
        });
        on(listDesign.deleteEverything, [entries] { entries->setStringList({}); });
        on(listDesign.refresh, [list] { list->viewport()->repaint(); });
        connect(list, &QAbstractItemView::clicked, this, [showVerdict](const QModelIndex& index) {
            showVerdict(listDesign.result, index.data().toString(),
                        pelmora::app::listVerdictEndings);
        });
    }

    pelmora::platform::EntryOrder order_;
};

class Window {
public:
    explicit Window(bool plain)
        : form_(plain ? std::unique_ptr<QWidget>(std::make_unique<PlainWindow>())
                      : std::make_unique<pelmora::app::MainWindow>(system_.parts()))
    {
        form_->show();
        settle(true);
    }

    template <typename Widget = QWidget> Widget* find(const char* name) const
    {
        return childWidget<Widget>(*form_, QString::fromLatin1(name));
    }

    QComboBox* combo() const { return find<QComboBox>(pelmora::app::comboSideDesign.list); }
    QAbstractItemView* lijst() const
    {
        return find<QAbstractItemView>(pelmora::app::listSideDesign.list);
    }

    int count(bool onCombo) const
    {
        return onCombo ? combo()->count() : lijst()->model()->rowCount();
    }

    // Adds entries through the add button until the side holds `size` of them;
    // clicked by signal rather than by mouse, which only makes filling quicker.
    void fill(const Side& side, bool onCombo, int size)
    {
        auto* input = find<QLineEdit>(side.input);
        auto* add = find<QPushButton>(side.add);
        for (quint32 number = 0; count(onCombo) < size; ++number) {
            input->setText(word(number));
            add->click();
        }
        settle(onCombo);
    }

    // Makes the window the active one, as the window a person clicks in is,
    // so that its focus shows, and waits until it is.
    void activate() const
    {
        form_->activateWindow();
        while (!form_->isActiveWindow())
            QCoreApplication::processEvents();
    }

    void click(const char* button) const
    {
        QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
    }

    // Clicks the entry at the top of the visible part of lijst.
    void clickListEntry() const
    {
        QAbstractItemView* view = lijst();
        const QModelIndex top = view->indexAt(QPoint(2, 2));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(top).center());
    }

    // Picks the next entry in the combo box by keyboard, so it counts as selected.
    void pickNextComboEntry() const
    {
        QComboBox* box = combo();
        if (box->currentIndex() + 1 >= box->count())
            box->setCurrentIndex(-1);
        QTest::keyClick(box, Qt::Key_Down);
    }

    // Runs the event loop until it finds nothing more to do, timers that are
    // due included, then repaints the side's list at once, so any layout
    // still owed is done too.
    void settle(bool onCombo) const
    {
        QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
        while (dispatcher->processEvents(QEventLoop::AllEvents)) {
        }
        if (onCombo)
            combo()->repaint();
        else
            lijst()->viewport()->repaint();
    }

private:
    TestSystem system_;
    std::unique_ptr<QWidget> form_;
};

enum class Command { Add, RemoveSelected, DeleteEverything, Refresh, Verdict };

// The windows, the program's and the reference, that the benchmarks of one
// side and list size share, closed before the next side or size is filled, so
// that no other full list shares the heap and the caches; closed before the
// application ends.
struct SharedWindows {
    bool onCombo = false;
    int size = 0;
    std::unique_ptr<Window> ours;
    std::unique_ptr<Window> plain;
};
SharedWindows shared;

SharedWindows& windowsFor(bool onCombo, int size)
{
    if (!shared.ours || shared.onCombo != onCombo || shared.size != size) {
        shared.ours.reset();
        shared.plain.reset();
        shared = {onCombo, size, std::make_unique<Window>(false), std::make_unique<Window>(true)};
        for (Window* window : {shared.ours.get(), shared.plain.get()})
            window->fill(onCombo ? comboSide : listSide, onCombo, size);
    }
    return shared;
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// The step that is timed.
void runStep(const Window& window, const Side& side, bool onCombo, Command command)
{
    switch (command) {
    case Command::Add:
        window.click(side.add);
        break;
    case Command::RemoveSelected:
        window.click(side.remove);
        break;
    case Command::DeleteEverything:
        window.click(side.deleteAll);
        break;
    case Command::Refresh:
        window.click(side.refresh);
        break;
    case Command::Verdict:
        if (onCombo)
            window.click(pelmora::app::comboSideDesign.check);
        else
            window.clickListEntry();
        break;
    }
    window.settle(onCombo);
}

// The step on the program's window and on the reference, each kept out of
// line, so that a profiler can be told to count one of them alone
// (callgrind's --toggle-collect).
[[gnu::noinline]] void measuredStep(const Window& window, const Side& side, bool onCombo,
                                    Command command)
{
    runStep(window, side, onCombo, command);
}

[[gnu::noinline]] void referenceStep(const Window& window, const Side& side, bool onCombo,
                                     Command command)
{
    runStep(window, side, onCombo, command);
}

// Set-up that the command needs, outside the timing.
void prepare(Window& window, const Side& side, bool onCombo, int size, Command command,
             quint32 extra)
{
    if (command == Command::RemoveSelected) {
        window.find<QLineEdit>(side.input)->setText(word(extra));
        window.find<QPushButton>(side.add)->click();
        if (onCombo)
            window.pickNextComboEntry();
        else
            window.clickListEntry();
    } else if (command == Command::DeleteEverything) {
        window.fill(side, onCombo, size);
    }
    window.activate();
    window.settle(onCombo);
}

double secondsOf(void (*step)(const Window&, const Side&, bool, Command), const Window& window,
                 const Side& side, bool onCombo, Command command)
{
    const auto start = Clock::now();
    step(window, side, onCombo, command);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void timeCommand(benchmark::State& state, bool onCombo, Command command)
{
    const int size = static_cast<int>(state.range(0));
    const Side& side = onCombo ? comboSide : listSide;
    SharedWindows& windows = windowsFor(onCombo, size);
    for (Window* window : {windows.ours.get(), windows.plain.get()})
        window->find<QLineEdit>(side.input)->setText(QStringLiteral("hello"));
    quint32 extra = 1u << 30;
    std::vector<double> ours;
    std::vector<double> plain;

    for (auto _ : state) {
        prepare(*windows.ours, side, onCombo, size, command, extra);
        ours.push_back(secondsOf(measuredStep, *windows.ours, side, onCombo, command));
        state.SetIterationTime(ours.back());
        prepare(*windows.plain, side, onCombo, size, command, extra);
        plain.push_back(secondsOf(referenceStep, *windows.plain, side, onCombo, command));
        ++extra;
    }
    if (command == Command::DeleteEverything) {
        for (Window* window : {windows.ours.get(), windows.plain.get()})
            window->fill(side, onCombo, size);
    }
    state.counters["entries"] = windows.ours->count(onCombo);
    state.counters["ours_us"] = median(ours) * 1e6;
    state.counters["plain_us"] = median(plain) * 1e6;
    state.counters["to_plain"] = median(ours) / median(plain);
}

void registerAll()
{
    struct Named {
        const char* name;
        Command command;
    };
    // "Add" last, as it alone leaves the list longer than it found it.
    const Named commands[] = {{"remove_selected", Command::RemoveSelected},
                              {"delete_everything", Command::DeleteEverything},
                              {"refresh", Command::Refresh},
                              {"verdict", Command::Verdict},
                              {"add", Command::Add}};
    // By side and size first, so that each filled window serves all five commands.
    for (const bool onCombo : {true, false}) {
        for (const int size : {1'000, 10'000, 100'000}) {
            for (const Named& named : commands) {
                const std::string name = std::string(onCombo ? "combo/" : "list/") + named.name;
                const Command command = named.command;
                // Enough steps for a steady median without refilling too often.
                const int iterations =
                    command == Command::DeleteEverything ? 5 : std::max(20, 200'000 / size);
                benchmark::RegisterBenchmark(name.c_str(),
                                             [onCombo, command](benchmark::State& state) {
                                                 timeCommand(state, onCombo, command);
                                             })
                    ->Arg(size)
                    ->UseManualTime()
                    ->Unit(benchmark::kMicrosecond)
                    ->Iterations(iterations)
                    ->Repetitions(5)
                    ->ReportAggregatesOnly(true);
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Painted as the program paints.
    pelmora::platform::useWindowStyle();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shared.ours.reset();
    shared.plain.reset();
    return 0;
}
