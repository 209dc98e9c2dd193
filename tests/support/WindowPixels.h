#pragma once

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QRectF>
#include <QScreen>
#include <QThread>
#include <QWidget>

// The window as the screen shows it, in device pixels: a screenshot of the
// screen where there is one. Qt's offscreen platform grabs its screen at the
// logical size, cut off at a fractional scale, and a Wayland client cannot
// grab the screen at all; there the window's own rendering is read: the
// pixels the compositor shows as they are at a whole scale.
inline QImage screenshot(QWidget* window)
{
    window->repaint();
    if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
        QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return window->grab().toImage();
    return window->screen()->grabWindow(window->winId()).toImage();
}

// The screenshot once the screen has stopped changing: two grabs in a row
// alike, a few milliseconds apart, within five seconds. A busy X server may
// show the last paint only some time after it was sent.
inline QImage settledScreenshot(QWidget* window)
{
    QImage last = screenshot(window);
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
        QImage next = screenshot(window);
        if (next == last)
            break;
        last = std::move(next);
    }
    return last;
}

// A widget's rectangle in the screenshot's device pixels.
inline QRect devicePixels(const QWidget* widget, const QWidget* window, qreal ratio)
{
    const QPoint topLeft = widget->mapTo(window, QPoint(0, 0));
    const QRectF logical(topLeft, widget->size());
    return QRectF(logical.topLeft() * ratio, logical.size() * ratio).toAlignedRect();
}
