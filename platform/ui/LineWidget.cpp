#include "LineWidget.h"

#include <QPainter>

namespace pelmora::platform {

LineWidget::LineWidget(QPoint from, QPoint to, int width, QColor colour, QWidget* parent)
    : QWidget(parent)
    , from_(from)
    , to_(to)
    , width_(width)
    , colour_(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The pen grows right and down from the given points, so the whole width
    // lies inside the box spanned by the two points.
    setGeometry(QRect(from_, to_).normalized().adjusted(0, 0, width_ - 1, width_ - 1));
}

void LineWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    const QPoint origin = geometry().topLeft();
    painter.drawRect(
        QRect(from_ - origin, to_ - origin).normalized().adjusted(0, 0, width_ - 1, width_ - 1));
}

} // namespace pelmora::platform
