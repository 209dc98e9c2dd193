/*
 * Sets Qt's rounding of screen scales: 1.5 becomes 1, 1.75 becomes 2.
 */
#include "WholeDeviceScale.h"

#include <QGuiApplication>

namespace pelmora::platform {

void useWholeDeviceScale()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

} // namespace pelmora::platform
