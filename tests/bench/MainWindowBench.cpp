// Times every editing command and verdict of both sides of the main window
// through its real buttons, at several list sizes. Each measured step is the
// click, the event loop run until nothing is pending, and a forced repaint of
// the side's list, so relayout and painting count.

#include "ChildWidget.h"
#include "MainWindow.h"
#include "SideDesign.h"
#include "TestSystem.h"
#include "WindowStyle.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QtTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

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

class Window {
public:
    Window()
        : form_(std::make_unique<pelmora::app::MainWindow>(system_.parts()))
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
    std::unique_ptr<pelmora::app::MainWindow> form_;
};

enum class Command { Add, RemoveSelected, DeleteEverything, Refresh, Verdict };

// The window the benchmarks of one side and list size share, closed before
// the next side or size is filled, so that no other full list shares the heap
// and the caches; closed before the application ends.
struct SharedWindow {
    bool onCombo = false;
    int size = 0;
    std::unique_ptr<Window> window;
};
SharedWindow shared;

Window& windowFor(bool onCombo, int size)
{
    if (!shared.window || shared.onCombo != onCombo || shared.size != size) {
        shared.window.reset();
        shared = {onCombo, size, std::make_unique<Window>()};
        shared.window->fill(onCombo ? comboSide : listSide, onCombo, size);
    }
    return *shared.window;
}

// The step that is timed. Kept out of line, so that a profiler can be told to
// count this function alone (callgrind's --toggle-collect).
[[gnu::noinline]] void measuredStep(const Window& window, const Side& side, bool onCombo,
                                    Command command)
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

void timeCommand(benchmark::State& state, bool onCombo, Command command)
{
    const int size = static_cast<int>(state.range(0));
    const Side& side = onCombo ? comboSide : listSide;
    Window& window = windowFor(onCombo, size);
    window.find<QLineEdit>(side.input)->setText(QStringLiteral("hello"));
    quint32 extra = 1u << 30;

    for (auto _ : state) {
        // Set-up that the command needs, outside the timing.
        if (command == Command::RemoveSelected) {
            window.find<QLineEdit>(side.input)->setText(word(extra++));
            window.find<QPushButton>(side.add)->click();
            if (onCombo)
                window.pickNextComboEntry();
            else
                window.clickListEntry();
        } else if (command == Command::DeleteEverything) {
            window.fill(side, onCombo, size);
        }
        window.settle(onCombo);

        const auto start = Clock::now();
        measuredStep(window, side, onCombo, command);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    if (command == Command::DeleteEverything)
        window.fill(side, onCombo, size);
    state.counters["entries"] = window.count(onCombo);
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
    shared.window.reset();
    return 0;
}
