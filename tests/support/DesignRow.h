#pragma once

#include "ControlRow.h"

#include <QtGlobal>

#include <cstring>
#include <span>

// A control's row in its window's table, by its name; a test cannot go on
// without it.
inline const pelmora::platform::ControlRow&
designRow(std::span<const pelmora::platform::ControlRow> table, const char* name)
{
    for (const pelmora::platform::ControlRow& row : table) {
        if (std::strcmp(row.name, name) == 0)
            return row;
    }
    qFatal("no control %s in the table", name);
}
