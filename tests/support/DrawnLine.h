#pragma once

#include <QFrame>
#include <QImage>
#include <QList>

// The lines named `name` that a window draws itself, in the order it makes
// them, which is that of its control list. The design names the main
// window's line and both of the About window's Line1; the About window is the
// main window's child, so its lines must not count as the main window's.
inline QList<QFrame*> windowLines(const QWidget& window, const char* name)
{
    QList<QFrame*> lines;
    for (QFrame* line : window.findChildren<QFrame*>(QString::fromLatin1(name))) {
        if (line->window() == &window)
            lines.append(line);
    }
    return lines;
}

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
