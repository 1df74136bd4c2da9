// Arbitrary bytes as the preferences record's window-location table, read by
// the location saver, restored into windows of arbitrary sizes with and
// without keeping them visible, and written back. A restore that keeps the
// window visible leaves it at its stored point with 8 pixels inside the
// parent, or at (8, 8); the table written back reads as the same locations.
//
// Input: 20 bytes of placement (the main window's left, top, width and height
// as 16-bit values, then two windows of one ID pick, one flag byte, width and
// height each), then the table's bytes, zero-filled to the table's size.
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/tests/FakeWinMgr.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Windows/StandInLocationSaver.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

namespace fuzz_winlocations
{
namespace
{
constexpr size_t kPlacementBytes = 20;
constexpr uint8_t kWindowHasParent = 0x01;
constexpr uint8_t kRestoreKeepsVisible = 0x02;

struct cPlacementReader
{
    const uint8_t* bytes;

    uint8_t Byte() { return *bytes++; }
    uint16_t Word()
    {
        const uint16_t low = Byte();
        return uint16_t(low | (Byte() << 8));
    }
};

using tLocationMap = std::map<uint32, cWLWinLocationSaver::WindowLocationData>;

bool SameLocations(const tLocationMap& a, const tLocationMap& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y)
                      { return x.first == y.first && x.second.x == y.second.x && x.second.y == y.second.y; });
}

void RestoreOneWindow(FakeWinMgr& manager, cIHBWin* main, cWLWinLocationSaver& saver, cPlacementReader& in)
{
    const uint8_t pick = in.Byte();
    const uint8_t flags = in.Byte();
    const int32 width = in.Word();
    const int32 height = in.Word();

    const tLocationMap& locations = saver.GetLocations();
    uint32 id = pick;
    if (!locations.empty())
        id = std::next(locations.begin(), pick % locations.size())->first;

    cJXAutoRefCount<cIHBWin> window(new cHBWin(&manager, nullptr));
    window->SetID(id);
    window->SetArea(1, 2, 1 + width, 2 + height);
    if (flags & kWindowHasParent)
        FuzzRequire(main->ChildAdd(window));

    const bool keepVisible = flags & kRestoreKeepsVisible;
    const bool restored = saver.RestoreWindowLocation(window, keepVisible);
    const auto found = locations.find(id);
    const bool stored = found != locations.end() && id != 0;
    FuzzRequire(restored == stored || (stored && !keepVisible));
    FuzzRequire(window->GetW() == width && window->GetH() == height);
    if (!restored || (keepVisible && !window->GetParentWin()))
    {
        FuzzRequire(window->GetL() == 1 && window->GetT() == 2);
    }
    else
    {
        const bool atStoredPoint = window->GetL() == found->second.x && window->GetT() == found->second.y;
        const bool atCorner = window->GetL() == cWLWinLocationSaver::kVisibleMargin &&
                              window->GetT() == cWLWinLocationSaver::kVisibleMargin;
        FuzzRequire(atStoredPoint || (keepVisible && atCorner));
        if (keepVisible && !atCorner)
        {
            FuzzRequire(window->GetL() <= main->GetW() - 8 && window->GetR() >= 8);
            FuzzRequire(window->GetT() <= main->GetH() - 8 && window->GetB() >= 8);
        }
    }
    if (flags & kWindowHasParent)
        main->ChildRemove(window);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (size < kPlacementBytes)
        return 0;
    auto preferences = std::make_unique<VQMPreferences>();
    const size_t tableBytes = std::min(size - kPlacementBytes, sizeof(preferences->mApp.mReserved));
    std::memcpy(preferences->mApp.mReserved, data + kPlacementBytes, tableBytes);

    FakeWinMgr manager;
    cPlacementReader in{data};
    cJXAutoRefCount<cIHBWin> main(new cHBWin(&manager, nullptr));
    const int32 left = int16_t(in.Word());
    const int32 top = int16_t(in.Word());
    main->SetArea(left, top, left + in.Word(), top + in.Word());

    cJXAutoRefCount<cStandInLocationSaver> saver(new cStandInLocationSaver(main, preferences.get()));
    FuzzRequire(saver->Init());
    FuzzRequire(saver->GetLocations().size() <= cWLWinLocationSaver::kTableEntries);
    RestoreOneWindow(manager, main, *saver, in);
    RestoreOneWindow(manager, main, *saver, in);

    const tLocationMap read = saver->GetLocations();
    WL::spPreferences = preferences.get();
    FuzzRequire(saver->Shutdown());
    WL::spPreferences = nullptr;
    cJXAutoRefCount<cStandInLocationSaver> again(new cStandInLocationSaver(nullptr, preferences.get()));
    FuzzRequire(again->Init());
    FuzzRequire(SameLocations(again->GetLocations(), read));
    return 0;
}
} // namespace fuzz_winlocations

QM_FUZZ_ENTRY(winlocations)
