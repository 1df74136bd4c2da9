/*
 * Moves a panel by the offset between its marker child and a destination, so the marker, not the
 * panel's own corner, lands there. The ID version looks up the windows, reads the marker's caption
 * when no target ID is given, and passes on either to AlignToMainWindow or to the pointer version.
 * The set version does this for several panels with one shared marker ID.
 */
#include "VQMUI/Windows/VQMWindowAlignment.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"

#include <charconv>
#include <string_view>

namespace
{
cIHBWin* MainWindow()
{
    cIHBWinMgr* manager = JX::WM();
    return manager ? manager->GetMainWindow() : nullptr;
}

// "-" then a row of "tmb" and a column of "lcr": the marker's corner goes
// to that place on the main window. Unknown letters move nothing.
void AlignToMainWindow(cIHBWin& window, cIHBWin& marker, std::string_view place)
{
    // The place must have at least three characters, which the caller checks. The index found, 0,
    // 1 or 2, counts halves of the free space in the formulas below.
    const size_t row = std::string_view("tmb").find(place[1]);
    const size_t column = std::string_view("lcr").find(place[2]);
    cIHBWin* main = MainWindow();
    if (row == std::string_view::npos || column == std::string_view::npos || !main)
        return;
    const cJXRect& screen = main->GetAreaAbsolute();
    const cJXRect& mark = marker.GetAreaAbsolute();
    const int64 width = int64(screen.right) - screen.left;
    const int64 height = int64(screen.bottom) - screen.top;
    // With a main window 800 wide and a marker from 100 to 150, "r" gives (800 - 50) * 2 / 2 - 100
    // = 650, which puts the marker's left at 750 and its right at 800. The 64-bit type keeps the
    // doubling from overflowing.
    const int64 dx = ((width + mark.left - mark.right) * int64(column)) / 2 - mark.left;
    const int64 dy = ((height + mark.top - mark.bottom) * int64(row)) / 2 - mark.top;
    window.HBWinOffset(int32(dx), int32(dy));
}

constexpr uint32 kSetMarkerID = 0xAAAA;

uint32 HexID(std::string_view text)
{
    // Stays 0 when nothing parses or the number exceeds 32 bits. "2A" gives 42, but "0x2A" gives
    // 0, because from_chars takes no prefix and stops at the x.
    uint32 id = 0;
    std::from_chars(text.data(), text.data() + text.size(), id, 16);
    return id;
}
} // namespace

namespace nVQMUI
{
bool AlignWindowToWindow(uint32 windowID, uint32 markerID, uint32 targetID, cIHBWin* root)
{
    if (!root)
        root = MainWindow();
    cIHBWin* window = root ? root->GetChildWindowFromIDRecursive(windowID) : nullptr;
    // Searched below the panel only, so different panels can use the same marker ID.
    cIHBWin* marker = window ? window->GetChildWindowFromIDRecursive(markerID) : nullptr;
    if (!marker)
        return false;
    if (targetID == 0)
    {
        const cIHBString& caption = marker->GetCaption();
        const std::string_view text(caption.Data() ? caption.Data() : "", caption.Strlen());
        if (text.size() >= 3 && text[0] == '-')
        {
            // The result is true even when the letters are unknown and nothing has moved.
            AlignToMainWindow(*window, *marker, text);
            return true;
        }
        targetID = HexID(text);
        if (targetID == 0)
            return false;
    }
    cIHBWin* target = root->GetChildWindowFromIDRecursive(targetID);
    return target && AlignWindowToWindow(window, marker, target);
}

bool AlignWindowToWindow(cIHBWin* window, cIHBWin* marker, cIHBWin* target)
{
    if (!window || !marker || !target)
        return false;
    int32 targetX = 0;
    int32 targetY = 0;
    int32 markerX = 0;
    int32 markerY = 0;
    target->WindowToScreenCoordinates(targetX, targetY);
    marker->WindowToScreenCoordinates(markerX, markerY);
    // A target at (300, 200) and a marker at (120, 50) move the window by (180, 150).
    window->HBWinOffset(targetX - markerX, targetY - markerY);
    return true;
}

bool AlignWindowSetToWindow(const std::set<cIHBWin*>& windows, cIHBWin* root)
{
    // Each window is looked up again by its ID below root, and one that cannot be aligned is
    // passed over. The set runs in pointer order, so no panel may rely on another having moved
    // first.
    for (cIHBWin* window : windows)
        if (window)
            AlignWindowToWindow(window->GetID(), kSetMarkerID, 0, root);
    return true;
}
} // namespace nVQMUI
