#pragma once

class QListView;

namespace pelmora::platform {

// Makes a list view as high as the whole rows its height holds, at least one,
// so that no part of a further row shows (a list box's integral height). Its
// top edge stays; its rows are as high as its first.
void showWholeRows(QListView* list);

} // namespace pelmora::platform
