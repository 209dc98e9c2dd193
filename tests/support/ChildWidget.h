#pragma once

#include <QWidget>

// A window's widget by its object name; a test cannot go on without it.
template <typename Widget = QWidget> Widget* childWidget(const QWidget& window, const QString& name)
{
    auto* widget = window.findChild<Widget*>(name);
    if (!widget)
        qFatal("no widget %s in %s", qPrintable(name), qPrintable(window.objectName()));
    return widget;
}
