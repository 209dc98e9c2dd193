#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>

class QScrollArea;
class QWidget;

namespace pelmora::platform {

// Keeps a top-level window within the work area of its screen. The window's
// controls go on content(), which scrollArea() shows and the window places as
// its client area; `natural` is the window's size at which nothing scrolls.
// When that fits the work area, the window keeps it, fixed; when not, it opens
// as large as the area lets it with scroll bars over the unchanged layout,
// and can be enlarged up to the layout's size (fitWindow). Fitted before the
// window shows, as if it had no frame, and again whenever the window
// manager's frame around it changes, first when the window is mapped; then
// the frame is moved into the area where it lies outside. The focused
// control is scrolled into view, the first one as the window opens too.
class WorkAreaFit final : public QObject {
    Q_OBJECT

public:
    WorkAreaFit(QWidget* window, QSize natural, QSize contentSize);

    QWidget* content() const { return content_; }
    QScrollArea* scrollArea() const { return scrollArea_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QWidget* window_;
    QSize natural_;
    QScrollArea* scrollArea_;
    QWidget* content_;
    QMargins fittedFrame_;
    bool watchingFrame_ = false;
    bool fittedMapped_ = false;
};

} // namespace pelmora::platform
