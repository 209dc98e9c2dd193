#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace pelmora::platform {

// A ring around whichever of a window's controls holds the keyboard focus,
// drawn on the window just outside the control, at least two pixels wide in
// whole device pixels, as the style draws a focus frame (WindowStyle: at 3:1
// or more against the window and the edges). Styles mark the focus inside a
// control, faintly or under the edge drawn there; outside it the ring covers
// nothing of the control. It follows the focus among the controls, and is
// gone while the focus is elsewhere or in another window.
class FocusRing final : public QWidget {
    Q_OBJECT

public:
    FocusRing(std::vector<QWidget*> controls, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(QWidget* focused);
    void place();

    std::vector<QWidget*> controls_;
    QPointer<QWidget> control_;
};

} // namespace pelmora::platform
