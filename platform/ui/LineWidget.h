#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

namespace pelmora::platform {

// A straight line between two points of its parent, drawn in a given colour
// and width; it takes no input, so clicks fall through to what lies beneath.
class LineWidget final : public QWidget {
public:
    LineWidget(QPoint from, QPoint to, int width, QColor colour, QWidget* parent);

    QPoint from() const { return from_; }
    QPoint to() const { return to_; }
    int lineWidth() const { return width_; }
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint from_;
    QPoint to_;
    int width_;
    QColor colour_;
};

} // namespace pelmora::platform
