// Writes what the shell tests need of the design, a NAME=VALUE line each, from
// the same tables and build identity the program is built from, so that no
// script keeps a copy of its own.

#include "AboutDesign.h"
#include "ControlTable.h"
#include "DesignRow.h"
#include "SideDesign.h"
#include "SysInfoLauncher.h"

#include <BuildInfo.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

namespace {

using pelmora::platform::ControlKind;
using pelmora::platform::ControlRow;

long takingFocus(std::span<const ControlRow> table)
{
    return std::ranges::count_if(table, [](const ControlRow& row) {
        return row.kind != ControlKind::Frame && row.kind != ControlKind::Label;
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "w");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    namespace app = pelmora::app;
    namespace about = pelmora::about;
    namespace build = pelmora::build;
    namespace platform = pelmora::platform;
    namespace sysinfo = pelmora::sysinfo;
    const auto assign = [file](const char* name, const std::string& value) {
        std::fprintf(file, "%s=%s\n", name, value.c_str());
    };
    assign("application_title", build::applicationTitle);
    assign("application_version", build::versionText);
    assign("main_caption", app::mainWindowCaption);
    assign("main_width_twips", std::to_string(app::mainWindowWidth));
    assign("main_height_twips", std::to_string(app::mainWindowHeight));
    assign("main_taking_focus", std::to_string(takingFocus(app::controlTable)));
    const platform::ControlRow& list = designRow(app::controlTable, app::listSideDesign.list);
    const platform::ControlRow& listFrame = designRow(app::controlTable, list.frame);
    assign("list_left_twips", std::to_string(list.left));
    assign("list_top_twips", std::to_string(list.top));
    assign("list_width_twips", std::to_string(list.width));
    assign("list_height_twips", std::to_string(list.height));
    assign("list_frame_left_twips", std::to_string(listFrame.left));
    assign("list_frame_top_twips", std::to_string(listFrame.top));
    // The words a session judges in turn: the combo box's own caption and
    // first word, the list box's first two, and how each side's verdict ends.
    const app::SideDesign& combo = app::comboSideDesign;
    const app::SideDesign& listSide = app::listSideDesign;
    assign("combo_caption", designRow(app::controlTable, combo.list).caption);
    assign("combo_first_word", combo.startingWords[0]);
    assign("list_first_word", listSide.startingWords[0]);
    assign("list_second_word", listSide.startingWords[1]);
    assign("combo_wrong_ending", combo.endings->wrong.toStdString());
    assign("combo_right_ending", combo.endings->right.toStdString());
    assign("list_wrong_ending", listSide.endings->wrong.toStdString());
    assign("list_right_ending", listSide.endings->right.toStdString());
    assign("unavailable_message", sysinfo::unavailableMessage);
    assign("about_width_twips", std::to_string(about::aboutWidth));
    assign("about_height_twips", std::to_string(about::aboutHeight));
    assign("about_left_twips", std::to_string(about::aboutLeft));
    assign("about_top_twips", std::to_string(about::aboutTop));
    assign("about_taking_focus", std::to_string(takingFocus(about::aboutControlTable)));
    const bool written = std::fclose(file) == 0;
    if (!written)
        std::perror(argv[1]);
    return written ? 0 : 1;
}
