#include "WholeRows.h"

#include <QFontMetrics>
#include <QListView>

#include <algorithm>

namespace pelmora::platform {

void showWholeRows(QListView* list)
{
    const int firstRow = list->sizeHintForRow(0);
    // With no row yet, one line of the list's font.
    const int rowHeight = firstRow > 0 ? firstRow : QFontMetrics(list->font()).height();
    const int frame = 2 * list->frameWidth();
    const int rows = std::max(1, (list->height() - frame) / rowHeight);
    list->resize(list->width(), rows * rowHeight + frame);
}

} // namespace pelmora::platform
