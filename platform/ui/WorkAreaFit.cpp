#include "WorkAreaFit.h"

#include "WindowFit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>

namespace pelmora::platform {

namespace {

// The place nearest to `frame` at which it lies in `area`, as much as it can.
QPoint placedWithin(const QRect& frame, const QRect& area)
{
    return {std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())),
            std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()))};
}

} // namespace

WorkAreaFit::WorkAreaFit(QWidget* window, QSize natural, QSize contentSize)
    : QObject(window)
    , window_(window)
    , natural_(natural)
    , scrollArea_(new QScrollArea(window))
    , content_(new QWidget)
{
    scrollArea_->setFrameShape(QFrame::NoFrame);
    // Only the controls take the focus; Tab scrolls to each.
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    content_->resize(contentSize);
    scrollArea_->setWidget(content_);
    window_->installEventFilter(this);
    fit();
    // Wherever the focus goes, by Tab, a click or as the window opens.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* focused) {
        if (focused && content_->isAncestorOf(focused))
            scrollArea_->ensureWidgetVisible(focused);
    });
}

bool WorkAreaFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Show && !watchingFrame_) {
        // The native window exists from here on.
        window_->windowHandle()->installEventFilter(this);
        watchingFrame_ = true;
    } else if (watched == window_->windowHandle() &&
               (event->type() == QEvent::Expose || event->type() == QEvent::Move ||
                event->type() == QEvent::Resize)) {
        // The window manager tells its frame once the window is mapped, and
        // changes it when the window's resizability does.
        const QWindow* native = window_->windowHandle();
        if (native->isExposed() && (!fittedMapped_ || native->frameMargins() != fittedFrame_)) {
            fittedMapped_ = true;
            fit();
        }
    }
    return false;
}

void WorkAreaFit::fit()
{
    const QWindow* native = window_->windowHandle();
    fittedFrame_ = native ? native->frameMargins() : QMargins();
    const QRect area = window_->screen()->availableGeometry();
    const QSize scrollBars(scrollArea_->verticalScrollBar()->sizeHint().width(),
                           scrollArea_->horizontalScrollBar()->sizeHint().height());
    // Wayland tells a client no work area, and no title bar the compositor draws.
    const bool toldWorkArea = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const QSize room = roomOnScreen(area.size(), fittedFrame_, toldWorkArea);
    const WindowFit fit = fitWindow(natural_, room, scrollBars);
    if (fit.fixed) {
        window_->setFixedSize(fit.size);
    } else {
        // Nothing left to mark the border fixed where that is a window style.
        if (!native)
            window_->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
        const int slack = sizeStepSlack(window_->devicePixelRatioF());
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(fit.maximum + QSize(slack, slack));
        window_->resize((fit.size + QSize(slack, slack)).boundedTo(room));
    }
    // A top-level window's position is its frame's.
    const QRect frame(window_->pos(), fit.size.grownBy(fittedFrame_));
    if (!area.contains(frame))
        window_->move(placedWithin(frame, area));
}

} // namespace pelmora::platform
