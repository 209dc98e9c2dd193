#pragma once

#include <QApplication>
#include <QPalette>

// The palettes the look is checked in, besides the desktop's light one.

// A dark desktop palette as dark themes set it: light text on dark grey.
inline QPalette darkPalette()
{
    const QColor window(53, 53, 53);
    QPalette palette(Qt::white, window, window.lighter(150), window.darker(200), window.darker(150),
                     Qt::white, Qt::white, QColor(25, 25, 25), window);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

// A high-contrast palette as such desktop themes set it: white on black, a
// cyan highlight with black text on it.
inline QPalette highContrastPalette()
{
    QPalette palette(Qt::white, Qt::black, Qt::white, QColor(128, 128, 128), QColor(96, 96, 96),
                     Qt::white, Qt::white, Qt::black, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0x1a, 0xeb, 0xff));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

enum class Scheme { Light, Dark, HighContrast };

inline void usePalette(Scheme scheme)
{
    if (scheme == Scheme::Dark)
        QApplication::setPalette(darkPalette());
    else if (scheme == Scheme::HighContrast)
        QApplication::setPalette(highContrastPalette());
}

inline const char* schemeName(Scheme scheme)
{
    switch (scheme) {
    case Scheme::Light:
        return "light";
    case Scheme::Dark:
        return "dark";
    case Scheme::HighContrast:
        return "high contrast";
    }
    return "";
}
