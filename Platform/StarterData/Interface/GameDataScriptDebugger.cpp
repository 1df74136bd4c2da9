/*
 * Produces the script debugger's window layouts as text and writes a small Lua script to disk. The
 * console and the view have their own builders, while the three panes come from one table and one
 * builder, since each is just a window around a grid. Grid, ButtonRow and Window supply the shared
 * pieces, and the IDs in the constants tie the controls to the code that looks them up. Layouts go
 * into the package; the script goes into the data folder by a separate call.
 */
#include "Platform/StarterData/Interface/GameDataScriptDebugger.h"

#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataDialogs.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"

#include <fstream>
#include <initializer_list>
#include <utility>

namespace GameDataFolder
{
namespace
{
// These go into the clsid attribute as numbers, where plain windows and controls use a class name
// such as HBWinGrid.
constexpr uint32 kConsoleClass = 0xEBA2BE1A;
constexpr uint32 kViewClass = 0x6BA6CD0C;

// The console's list and buttons.
constexpr uint32 kConsoleGridID = 0x4BA2B021;
constexpr uint32 kOpenButtonID = 0x2BA2AFF7;
constexpr uint32 kViewButtonID = 0xABA2B006;
constexpr uint32 kConsolePauseButtonID = 0x0BAAE182;
constexpr uint32 kKillButtonID = 0x8BA2B013;

// The view's controls.
constexpr uint32 kViewLayout = 0xCBA9EF16;
constexpr uint32 kViewWindowID = 0xCBA7FFBD;
constexpr uint32 kStatusTextID = 0x8BAB0311;
constexpr uint32 kFoldersID = 0x6BD68D89;
constexpr uint32 kTemplateGridID = 0x2BA7FFCE;
constexpr uint32 kStepButtonID = 0x2BAB2175;
constexpr uint32 kViewPauseButtonID = 0xCBAB2176;
constexpr uint32 kViewKillButtonID = 0x8BAB2178;
constexpr uint32 kCallStackButtonID = 0x6BD6762F;
constexpr uint32 kVariablesButtonID = 0xABD67630;
constexpr uint32 kBreakpointsButtonID = 0x6BD67632;
constexpr uint32 kFollowBoxID = 0x4BA9F3E0;

struct sPane
{
    // The instance the layout is stored under, distinct from windowID, which names the window
    // inside it.
    uint32 layout;
    uint32 paneClass;
    uint32 windowID;
    uint32 gridID;
    const char* title;
    // The pane's place on the screen side of the layout. The grid inside is sized from its width
    // and height, so moving a pane needs no other change.
    cJXRect area;
};
constexpr sPane kPanes[] = {
    {0xEBD5251B, 0xABD63ED3, 0x2BD64135, 0x8BD64143, "Call Stack", {20, 380, 380, 560}},
    {0xCBD5251D, 0x6BD941EB, 0x8BD941F4, 0x2BD9420D, "Variables", {400, 520, 1000, 700}},
    {0x6BD5251E, 0xEBD9423C, 0x0BD94245, 0x6BD9424B, "Breakpoints", {20, 570, 380, 720}},
};

constexpr int32 kConsoleWidth = 360;
constexpr uint32 kWindowGreyRGB = 0xE0E0E0;
constexpr int32 kViewWidth = 600;
constexpr int32 kButtonHeight = 24;

// The console's grid keeps the layout's font; the others get the
// debugger's fixed-pitch font from their windows.
std::string Grid(uint32 id, const cJXRect& area, const std::string& rest = "")
{
    // The extra attributes are appended directly, so rest must be empty or begin with a space.
    return LegacyTag("HBWinGrid", id, area, " fdefault=yes" + rest);
}

// Opaque on the window's own grey: an empty caption then clears what the
// last one showed.
std::string StatusText()
{
    return LegacyTag("HBWinText", kStatusTextID, {10, 30, 200, 50},
                     " caption=\"\" opaque=yes fillcolor=" + Colour(kWindowGreyRGB));
}

// Children must be whole tags. The title goes between quotes unchanged, so it may not contain one.
std::string Window(uint32 windowClass, uint32 id, const cJXRect& area, const char* title,
                   const std::string& children)
{
    return "<LEGACY clsid=" + Hex(windowClass) + " id=" + Hex(id) + " caption=\"" + title + "\" " +
           Area(area) + ">\n<children>\n" + children + "</children>\n";
}

// Starts at 10 and steps by the width plus a gap of 4. Four console buttons 80 wide begin at 10,
// 94, 178 and 262 and end at 342, inside the grid's right edge of 350.
std::string ButtonRow(int32 top, std::initializer_list<std::pair<uint32, const char*>> buttons, int32 width)
{
    std::string row;
    int32 left = 10;
    for (const auto& [id, caption] : buttons)
    {
        row += DialogButton(id, {left, top, left + width, top + kButtonHeight}, caption);
        left += width + 4;
    }
    return row;
}

std::string ConsoleLayoutText()
{
    const std::string children =
        Grid(kConsoleGridID, {10, 30, kConsoleWidth - 10, 210}) + ButtonRow(220,
                                                                            {{kOpenButtonID, "Open"},
                                                                             {kViewButtonID, "View"},
                                                                             {kConsolePauseButtonID, "Pause"},
                                                                             {kKillButtonID, "Kill"}},
                                                                            80);
    // Right and bottom are written as origin plus size: the window is 360 by 256, and its buttons
    // end at 244.
    return Window(kConsoleClass, kScriptConsoleWindowID, {20, 80, 20 + kConsoleWidth, 80 + 256},
                  "Lua Script Console", children);
}

std::string ViewLayoutText()
{
    // Line numbers, breakpoint marks and the source; a tab's grid copies
    // these widths.
    const std::string columns = " wingridcol=\"0,0,40\" wingridcol=\"1,0,16\" wingridcol=\"2,0,1000\"";
    // Six buttons 76 wide with gaps of 4 take 80 each, so the row ends at 486 and the Follow box
    // starts at 10 + 6 * 80 = 490. Adding a button or changing the width means changing that sum
    // as well, or they overlap.
    const std::string children =
        StatusText() + LegacyTag("HBWinFolders", kFoldersID, {10, 52, kViewWidth - 10, 74}) +
        Grid(kTemplateGridID, {10, 76, kViewWidth - 10, 380}, columns) +
        ButtonRow(390,
                  {{kStepButtonID, "Step"},
                   {kViewPauseButtonID, "Pause"},
                   {kViewKillButtonID, "Kill"},
                   {kCallStackButtonID, "Stack"},
                   {kVariablesButtonID, "Variables"},
                   {kBreakpointsButtonID, "Breaks"}},
                  76) +
        DialogButton(kFollowBoxID, {10 + 6 * 80, 390, kViewWidth - 10, 390 + kButtonHeight}, "Follow",
                     "checkbox");
    // The view spans 400 to 1000 across and ends at 504, which leaves the Variables pane room to
    // open below it at 520.
    return Window(kViewClass, kViewWindowID, {400, 80, 400 + kViewWidth, 80 + 424}, "Script View", children);
}

// The grid keeps 10 from the sides and bottom and 30 from the top. The Call Stack pane is 360 by
// 180, so its grid runs from 10, 30 to 350, 170.
std::string PaneLayoutText(const sPane& pane)
{
    return Window(pane.paneClass, pane.windowID, pane.area, pane.title,
                  Grid(pane.gridID, {10, 30, pane.area.Width() - 10, pane.area.Height() - 10}));
}

// Counts its passes, one a tick, until it is killed.
constexpr const char* kLoopingScriptText = "while true do\n"
                                           "  coroutine.yield()\n"
                                           "  passes = (passes or 0) + 1\n"
                                           "end\n";
} // namespace

bool WriteScriptDebuggerLayouts(cPackageWriter& package, std::string& error)
{
    bool written = package.Raw({0, kLayoutGroup, kScriptConsoleLayout}, ConsoleLayoutText()) &&
                   package.Raw({0, kLayoutGroup, kViewLayout}, ViewLayoutText());
    // The loop runs through every pane, but once written is false the package is not called again.
    for (const sPane& pane : kPanes)
        written = written && package.Raw({0, kLayoutGroup, pane.layout}, PaneLayoutText(pane));
    return written || (error = "cannot write the script debugger's layouts", false);
}

bool WriteTestScripts(const std::filesystem::path& folder, std::string& error)
{
    const std::filesystem::path scripts = folder / "Scripts" / "TestScripts";
    // Taking an error code keeps create_directories from throwing. The code itself is not read: if
    // the folder is missing, the file below does not open and the stream reports it.
    std::error_code made;
    std::filesystem::create_directories(scripts, made);
    // Binary mode keeps the script's line breaks as they are on every platform.
    std::ofstream file(scripts / kLoopingTestScript, std::ios::binary);
    file << kLoopingScriptText;
    return bool(file) || (error = "cannot write the looping test script", false);
}
} // namespace GameDataFolder
