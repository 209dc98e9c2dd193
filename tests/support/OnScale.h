#pragma once

#include "ControlRow.h"

#include <QDebug>
#include <QRect>
#include <QString>

#include <cmath>

// How a control's place differs from its row's twips on the scale a window
// sets, `pixelsPerTwip` being its width in pixels over the design's width in
// twips; empty when every edge lies within a pixel of it (each length is
// rounded on its own). A list box may keep a height of whole rows.
inline QString offScale(const QRect& actual, const pelmora::platform::ControlRow& row,
                        double pixelsPerTwip, bool checkHeight = true)
{
    const QRectF expected(row.left * pixelsPerTwip, row.top * pixelsPerTwip,
                          row.width * pixelsPerTwip, row.height * pixelsPerTwip);
    const bool within = std::abs(actual.left() - expected.left()) <= 1 &&
                        std::abs(actual.top() - expected.top()) <= 1 &&
                        std::abs(actual.width() - expected.width()) <= 1 &&
                        (!checkHeight || std::abs(actual.height() - expected.height()) <= 1);
    if (within)
        return {};
    return QStringLiteral("%1 is %2, not %3 on a scale of %4 px a twip")
        .arg(QLatin1String(row.name), QDebug::toString(actual), QDebug::toString(expected))
        .arg(pixelsPerTwip);
}
