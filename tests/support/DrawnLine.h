#pragma once

#include <QFrame>
#include <QImage>

// The colour a line is drawn in, if it fills its whole box with that one
// colour; an invalid colour where any pixel differs.
inline QColor drawnLineColour(QFrame* line)
{
    const QImage drawn = line->grab().toImage();
    const QColor first = drawn.pixelColor(0, 0);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixelColor(x, y) != first)
                return {};
        }
    }
    return first;
}
