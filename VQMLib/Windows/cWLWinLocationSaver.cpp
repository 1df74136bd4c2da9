#include "VQMLib/Windows/cWLWinLocationSaver.h"

#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <limits>

namespace
{
// The table sits in the application's reserved block of the record.
constexpr uint32 kLocationTableSize = cWLWinLocationSaver::kTableEntries * cWLWinLocationSaver::kEntrySize;
static_assert(sizeof(VQMAppPreferences::mReserved) == kLocationTableSize);

bool IsWithinCoordinateRange(int64 value)
{
    return value >= std::numeric_limits<int32>::min() && value <= std::numeric_limits<int32>::max();
}

// Whether a span of the length starting at the position stays within the
// coordinate range, both in the parent and offset by the parent's origin.
bool SpanFits(int64 position, int64 parentOrigin, int64 length)
{
    for (int64 start : {position, parentOrigin + position})
    {
        if (!IsWithinCoordinateRange(start) || !IsWithinCoordinateRange(start + length))
            return false;
    }
    return true;
}

// Whether the window's edges, placed at (x, y) in its parent, stay within the
// coordinate range in the parent and on the screen. Stored points come from
// the preferences file, so any value may turn up.
bool FitsAt(cIHBWin& window, int64 x, int64 y)
{
    cJXRect parentArea;
    if (cIHBWin* parent = window.GetParentWin())
        parentArea = parent->GetAreaAbsolute();
    return SpanFits(x, parentArea.left, window.GetW()) && SpanFits(y, parentArea.top, window.GetH());
}

// At least the margin of the window stays inside the parent along each axis.
bool StaysVisibleIn(cIHBWin& parent, cIHBWin& window, int64 x, int64 y)
{
    constexpr int64 kMargin = cWLWinLocationSaver::kVisibleMargin;
    return x <= parent.GetW() - kMargin && x + window.GetW() >= kMargin && y <= parent.GetH() - kMargin &&
           y + window.GetH() >= kMargin;
}
} // namespace

cIHBWin* cWLWinLocationSaver::GetApplicationMainWindow()
{
    return WL::spVQM ? WL::spVQM->GetMainWindow() : nullptr;
}

VQMPreferences* cWLWinLocationSaver::GetApplicationPreferences()
{
    return WL::spVQM ? WL::spVQM->GetPreferences() : nullptr;
}

bool cWLWinLocationSaver::Init()
{
    if (mbInitialized)
        return true;
    mpMainWindow = GetApplicationMainWindow();
    if (const VQMPreferences* preferences = GetApplicationPreferences())
        ReadTable(*preferences);
    mbInitialized = true;
    return true;
}

void cWLWinLocationSaver::ReadTable(const VQMPreferences& preferences)
{
    cJXMemIStream table(preferences.mApp.mReserved, kLocationTableSize);
    for (uint32 entry = 0; entry < kTableEntries; ++entry)
    {
        uint32 id = 0;
        int32 x = 0;
        int32 y = 0;
        if (!table.GetUint32(id) || !table.GetSint32(x) || !table.GetSint32(y) || id == 0)
            return;
        SaveWindowLocation(id, x, y);
    }
}

bool cWLWinLocationSaver::Shutdown()
{
    if (!mbInitialized)
        return true;
    mpMainWindow = nullptr;
    if (WL::spPreferences)
        WriteTable(*WL::spPreferences);
    mbInitialized = false;
    return true;
}

// The lowest IDs fill the table in ascending order; zeros fill the rest.
void cWLWinLocationSaver::WriteTable(VQMPreferences& preferences) const
{
    cJXMemOStream table(true);
    uint32 written = 0;
    for (auto it = mLocations.begin(); it != mLocations.end() && written < kTableEntries; ++it, ++written)
    {
        table.SetUint32(it->first);
        table.SetSint32(it->second.x);
        table.SetSint32(it->second.y);
    }
    const std::vector<uint8>& bytes = table.GetBytes();
    uint8* stored = std::copy(bytes.begin(), bytes.end(), std::begin(preferences.mApp.mReserved));
    std::fill(stored, std::end(preferences.mApp.mReserved), uint8(0));
}

bool cWLWinLocationSaver::SaveWindowLocation(cIHBWin* window)
{
    return window && SaveWindowLocation(window->GetID(), window->GetL(), window->GetT());
}

bool cWLWinLocationSaver::SaveWindowLocation(uint32 id, int x, int y)
{
    if (id == 0)
        return false;
    mLocations[id] = {x, y};
    return true;
}

bool cWLWinLocationSaver::GetWindowRestoreLocation(cIHBWin* window, int& x, int& y, bool keepVisible)
{
    return window && GetWindowRestoreLocation(window->GetID(), x, y, keepVisible);
}

bool cWLWinLocationSaver::GetWindowRestoreLocation(uint32 id, int& x, int& y, bool)
{
    const auto found = id != 0 ? mLocations.find(id) : mLocations.end();
    if (found == mLocations.end())
        return false;
    x = found->second.x;
    y = found->second.y;
    return true;
}

bool cWLWinLocationSaver::RestoreWindowLocation(cIHBWin* window, bool keepVisible)
{
    int x = 0;
    int y = 0;
    if (!window || !GetWindowRestoreLocation(window->GetID(), x, y, keepVisible))
        return false;
    if (!keepVisible)
    {
        // A point where the window would leave the coordinate range is not
        // used: the window stays where it is.
        return FitsAt(*window, x, y) && window->HBWinMoveTo(x, y);
    }
    cIHBWin* parent = window->GetParentWin();
    if (!parent)
        return true;
    if (StaysVisibleIn(*parent, *window, x, y) && FitsAt(*window, x, y))
        window->HBWinMoveTo(x, y);
    else
        window->HBWinMoveTo(kVisibleMargin, kVisibleMargin);
    return true;
}

bool cWLWinLocationSaver::RestoreWindowLocation(uint32 id, bool keepVisible)
{
    // The application makes its main window after the saver, so a saver
    // initialised without one takes it when it is first needed.
    if (mbInitialized && !mpMainWindow)
        mpMainWindow = GetApplicationMainWindow();
    if (id == 0 || !mpMainWindow)
        return false;
    cIHBWin* window = mpMainWindow->GetChildWindowFromIDRecursive(id);
    return window && RestoreWindowLocation(window, keepVisible);
}
