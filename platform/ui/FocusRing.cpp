#include "FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QRegion>
#include <QStyleOption>
#include <QStylePainter>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace pelmora::platform {

namespace {

// Two pixels in whole device pixels, in logical pixels: three at 1.25, where
// two would be two and a half device pixels.
int ringWidth(qreal devicePixelRatio)
{
    return qCeil(qCeil(2 * devicePixelRatio) / devicePixelRatio);
}

} // namespace

FocusRing::FocusRing(std::vector<QWidget*> controls, QWidget* parent)
    : QWidget(parent)
    , controls_(std::move(controls))
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* focused) { follow(focused); });
    follow(QApplication::focusWidget());
}

// The control the focus is in: the focused widget or the control it belongs
// to (a combo box's edit, a list's viewport).
void FocusRing::follow(QWidget* focused)
{
    QWidget* control = focused;
    while (control && std::ranges::find(controls_, control) == controls_.end())
        control = control->parentWidget();
    if (control == control_)
        return;
    if (control_)
        control_->removeEventFilter(this);
    control_ = control;
    if (!control) {
        hide();
        return;
    }
    control->installEventFilter(this);
    setParent(control->parentWidget());
    place();
}

void FocusRing::place()
{
    const int width = ringWidth(control_->devicePixelRatioF());
    setGeometry(control_->geometry().adjusted(-width, -width, width, width));
    setMask(QRegion(rect()) - QRegion(rect().adjusted(width, width, -width, -width)));
    raise();
    setVisible(control_->isVisible());
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == control_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            place();
            break;
        default:
            break;
        }
    }
    return false;
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    painter.drawControl(QStyle::CE_FocusFrame, option);
}

} // namespace pelmora::platform
