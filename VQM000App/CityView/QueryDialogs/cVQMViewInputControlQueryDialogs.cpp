/*
 * Opens the query dialogs and decides which one a click on the city gets. DescribePick finds the
 * occupant or cell under the cursor and chooses between a neighbor connection dialog, the
 * occupant's own dialog, a zone dialog or just a sound. Each dialog describes itself in a
 * tDialogSteps, and RunDialog does the rest in a fixed order: attach the helpers, publish the
 * shared state, fill, run modally, clear the state, read back, destroy. That state lives in static
 * members of the query tool, so it describes one dialog at a time.
 */
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/City/cVQMQueriableOccupantFilter.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryStatistics.h"
#include "VQM000App/CityView/QueryDialogs/cVQMQueryDialogWinProc.h"
#include "VQM000App/CityView/QueryDialogs/cVQMQueryMessageFilter.h"
#include "VQM000App/CityView/QueryReport/VQMQueryReport.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cVQMCoverageRadiusEffectHelper.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/PowerLines/cIVQMPowerPoleOccupant.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"

#include <functional>
#include <memory>
#include <vector>

namespace
{
using cQuery = cVQMViewInputControlQuery;
using tCellInfo = cQuery::tCellInfo;

constexpr uint32 kBuildingType = 0x278128A0;
constexpr uint32 kNetworkPieceType = 0xC772BF98;
constexpr uint32 kAirportZone = 11;
constexpr uint32 kSeaportZone = 12;
constexpr uint32 kLandfillZone = 14;
// One bit per zone type that has its own dialog: bits 11, 12 and 14, which are the airport,
// seaport and landfill zones above.
constexpr uint32 kZoneDialogZones = 0x5800;
constexpr uint32 kAirportLayout = 0x6A561B3A;
constexpr uint32 kSeaportLayout = 0x4A562DA5;
constexpr uint32 kLandfillLayout = 0xAA561F93;
constexpr uint32 kNoQuerySound = 0xAA62C9D5;
constexpr uint32 kLandfillSound = 0x2A62C927;
constexpr uint32 kSoundEvent = 1;
constexpr int32 kZoneControlOffset = 0x200;
constexpr int32 kConnectionControlStep = 512;
constexpr unsigned kCoverageRingPeriod = 330;
constexpr int32 kPowerConnection = 4;
constexpr int32 kOtherRoadConnection = 10;
// Read as pairs with kZOffsets, these give the four cells that share an edge with a cell.
constexpr int kXOffsets[4] = {-1, 1, 0, 0};
constexpr int kZOffsets[4] = {0, 0, -1, 1};

using tNetwork = cIVQMNetworkManager::eNetworkType;
struct tConnectionKind
{
    tNetwork network;
    int32 connection;
};
// The first of these that a piece is names its connection.
constexpr tConnectionKind kConnectionKinds[] = {
    {cIVQMNetworkManager::kPipe, 5},           {cIVQMNetworkManager::kRail, 1},
    {cIVQMNetworkManager::kMonorail, 11},      {cIVQMNetworkManager::kLightRail, 7},
    {cIVQMNetworkManager::kSubway, 6},         {cIVQMNetworkManager::kHighway, 3},
    {cIVQMNetworkManager::kGroundHighway, 12}, {cIVQMNetworkManager::kAvenue, 8},
    {cIVQMNetworkManager::kRoad, 2},
};

void PostSound(uint32 sound)
{
    if (cIHBSndSys* system = WL::spSS)
        system->PostEvent(kSoundEvent, sound, 0, 0, 0);
}

uint32 ZoneTypeAt(int x, int z)
{
    cIVQMZoneManager* zones = WL::spZoneManager;
    // Without a zone manager the answer is 0, a zone that OpensZoneDialog refuses.
    return zones ? uint32(zones->GetZoneType(x, z)) : 0;
}

bool OpensZoneDialog(uint32 zone)
{
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined.
    return zone < 32 && ((kZoneDialogZones >> zone) & 1) != 0;
}

// True only when the object exists, accepts the query and really handed out a pointer, so out may
// be used without another test.
template <class T> bool Answers(cIHBUnknown* object, uint32 iid, cJXAutoRefCount<T>& out)
{
    return object && object->QueryInterface(iid, out.AsPPVoidParam()) && out;
}

int32 ConnectionTypeOf(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    // An occupant that is no network piece counts as a power connection, which is how power poles
    // get their type.
    if (!Answers(occupant, cIVQMNetworkOccupant::kIID, piece))
        return kPowerConnection;
    for (const tConnectionKind& kind : kConnectionKinds)
        if (piece->IsOfType(kind.network))
            return kind.connection;
    return kOtherRoadConnection;
}

uint32 NeighborLayout(int32 type, size_t count)
{
    // The caller lets through one or two connections only, so anything other than two means one.
    const bool two = count == 2;
    switch (type)
    {
    case 1:
    case 6:
    case 7:
    case 11:
        return two ? 0x4A5E7ED3 : 0xEA566A49;
    case kPowerConnection:
        return two ? 0x8A5E7BD2 : 0x4A566C14;
    case 5:
        return two ? 0x2A5E7490 : 0x4A566D6E;
    default:
        return two ? 0xAA5E14CC : 0xCA566F94;
    }
}

// The per-dialog steps of the common run.
struct tDialogSteps
{
    uint32 layout = 0;
    cIVQMOccupant* occupant = nullptr;
    cIHBWin::tEnumChildrenCallback update = nullptr;
    void* context1 = nullptr;
    void* context2 = nullptr;
    // Both functions must be set even when they have nothing to do: RunDialog calls them
    // unchecked, and calling an empty std::function throws.
    std::function<void(cIHBWin*)> fill;
    std::function<void(cIHBWin*, uint64)> readBack;
};

cJXAutoRefCount<cIHBWin> CreateDialog(uint32 layout)
{
    cJXAutoRefCount<cIHBWin> window;
    VQMCreateWindowFromScript(cHBPersistResourceKey(0, cQuery::kLayoutGroup, layout), nullptr,
                              cQuery::kDialogWindowID, cIHBWin::kIID, window.AsPPVoidParam());
    return window;
}

void SetDialogState(cIHBWin* window, const tDialogSteps& steps)
{
    cQuery::mpWinQueryDialog = window;
    // The static members are raw pointers, so the references on the window and the occupant are
    // taken by hand. ClearDialogState gives them back and must get the same steps.
    window->AddRef();
    cQuery::mpEnumSetFunction = steps.update;
    cQuery::mpEnumContext1 = steps.context1;
    cQuery::mpEnumContext2 = steps.context2;
    if (steps.occupant)
        steps.occupant->AddRef();
}

void ClearDialogState(const tDialogSteps& steps)
{
    if (steps.occupant)
        steps.occupant->Release();
    // The static pointer is emptied before the release, so code that runs during the release does
    // not find the old window.
    if (cIHBWin* window = std::exchange(cQuery::mpWinQueryDialog, nullptr))
        window->Release();
    cQuery::mpEnumSetFunction = nullptr;
    cQuery::mpEnumContext1 = nullptr;
    cQuery::mpEnumContext2 = nullptr;
}

uint64 RunModal(cIHBWin* window)
{
    cIWLWinLocationSaver* locations = WL::spWinLocationSaver;
    if (locations)
        locations->RestoreWindowLocation(window, true);
    cIHBWinMgr* manager = window->GetWindowManager();
    // Without a window manager the run counts as 1, the discard result, so no values are read
    // back.
    const uint64 result = manager ? manager->DoModalWin(window) : 1;
    if (locations)
        locations->SaveWindowLocation(window);
    return result;
}

// Steps 2 to 13 of every dialog, on a window already made.
uint64 RunDialog(cIHBWin* window, const tDialogSteps& steps)
{
    window->PullToFront();
    cJXAutoRefCount<cVQMQueryDialogWinProc> procedure;
    cJXAutoRefCount<cIHBWinGen> general;
    // A window that is no cIHBWinGen still runs, but without a procedure to handle its sliders and
    // buttons.
    if (Answers(window, cIHBWinGen::kIID, general))
    {
        procedure = new cVQMQueryDialogWinProc(general);
        procedure->SetOccupant(steps.occupant);
        general->SetWinProc(procedure);
    }
    cJXAutoRefCount<cVQMQueryMessageFilter> filter(new cVQMQueryMessageFilter);
    window->EnumChildren(cIHBWin::kIID, cQuery::EnumFuncSetFilter,
                         static_cast<cIHBWinMessageFilter*>(filter));
    // The update function and its contexts are in place before the controls are filled and stay so
    // for the whole modal run.
    SetDialogState(window, steps);
    steps.fill(window);
    const uint64 result = RunModal(window);
    ClearDialogState(steps);
    // Read back while the controls still exist, as the window is destroyed further down. The
    // shared state is already cleared, and the caller's reference keeps the window alive.
    steps.readBack(window, result);
    window->EnumChildren(cIHBWin::kIID, cQuery::EnumFuncClearFilter,
                         static_cast<cIHBWinMessageFilter*>(filter));
    // A run that ended some other way still lets go of the window and the
    // occupant.
    if (procedure)
        procedure->Detach();
    // The window lets go of the procedure before it is destroyed, so messages sent during the
    // destruction no longer reach it.
    if (general)
        general->SetWinProc(nullptr);
    cIHBWinMgr* manager = window->GetWindowManager();
    if (manager)
        manager->DestroyWindow(window);
    cIVQMView3DWin* view = WL::spView3D;
    // Gives the keyboard focus back to the city view once the dialog is gone.
    if (manager && view)
        manager->HBSetFocus(view->AsIHBWin());
    return result;
}

bool RunCreated(const tDialogSteps& steps)
{
    cJXAutoRefCount<cIHBWin> window = CreateDialog(steps.layout);
    // Result 0 is the accept button. A discarded dialog and a layout that could not be created
    // both give false.
    return window && RunDialog(window, steps) == 0;
}

// Shows the occupant's coverage rings while its dialog is open.
class tCoverageRings
{
public:
    explicit tCoverageRings(cIVQMOccupant* occupant)
    {
        cIVQMView3DWin* view = WL::spView3D;
        mpHelper = view ? view->GetCoverageHelper() : nullptr;
        mCategories = mpHelper ? mpHelper->GetCategoriesForOccupant(occupant) : 0;
        // Zero categories means there is nothing to show: the view's own categories stay as they
        // are and no timer is made.
        if (mCategories == 0)
            return;
        // The current categories must be saved before they are replaced, since the destructor
        // restores them.
        mRemembered = mpHelper->GetCategories();
        mpHelper->SetCategories(mCategories);
        mpHelper->RecalcCoverage();
        mpTimer = HBWinCallbackTimers::Make();
        mpTimer->SetCallbackFunction(cQuery::CoverageRingCallback, nullptr);
        mpTimer->StartPeriodic(kCoverageRingPeriod, nullptr);
    }
    ~tCoverageRings()
    {
        // The same test as in the constructor; past it the helper and the timer are known to
        // exist.
        if (mCategories == 0)
            return;
        mpHelper->SetCategories(mRemembered);
        mpHelper->RecalcCoverage();
        mpTimer->Stop();
    }
    tCoverageRings(const tCoverageRings&) = delete;
    tCoverageRings& operator=(const tCoverageRings&) = delete;

private:
    cVQMCoverageRadiusEffectHelper* mpHelper = nullptr;
    uint32 mCategories = 0;
    uint32 mRemembered = 0;
    std::unique_ptr<cJXCallbackTimer> mpTimer;
};

bool LayoutOf(cIVQMOccupant* occupant, uint32& layout)
{
    const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    // Whether this property is present decides if an occupant has a dialog of its own;
    // DescribePick relies on that too.
    return holder && holder->GetProperty(cQuery::kDialogLayoutProperty, layout);
}

// The lot's building stands for what stands on its lot.
cJXAutoRefCount<cIVQMOccupant> LotBuilding(cIVQMLot* lot)
{
    // Stays null for a missing lot or one without a building, so callers can tell that there is
    // nothing to use instead.
    cJXAutoRefCount<cIVQMOccupant> building;
    if (lot && lot->GetBuilding())
        building = lot->GetBuilding()->AsOccupant();
    return building;
}
} // namespace

bool cVQMViewInputControlQuery::DoQueryDialog(cIVQMOccupant* occupant)
{
    uint32 layout = 0;
    if (!LayoutOf(occupant, layout))
        return false;
    cJXAutoRefCount<cIHBWin> window = CreateDialog(layout);
    if (!window)
        return false;
    // Made after the window, so a layout that fails to load does not touch the rings. The object
    // lives until the return, so the old rings come back after the dialog has closed.
    tCoverageRings rings(occupant);
    tDialogSteps steps;
    steps.layout = layout;
    steps.occupant = occupant;
    steps.update = EnumFuncUpdateValue;
    steps.context1 = occupant;
    steps.fill = [occupant](cIHBWin* dialog)
    { dialog->EnumChildren(cIHBWin::kIID, EnumFuncSetValue, occupant); };
    steps.readBack = [occupant](cIHBWin* dialog, uint64 result)
    {
        // The controls are read back into the occupant only after accept.
        if (result == 0)
            dialog->EnumChildren(cIHBWin::kIID, EnumFuncGetValue, occupant);
    };
    return RunDialog(window, steps) == 0;
}

bool cVQMViewInputControlQuery::DoZoneBasedQueryDialog(uint32 zoneType, uint32 x, uint32 z)
{
    if (zoneType == kLandfillZone)
        PostSound(kLandfillSound);
    tCellInfo cell{int32(x), int32(z), kZoneControlOffset, 0};
    tDialogSteps steps;
    // Any zone other than landfill and seaport gets the airport layout, so callers check with
    // OpensZoneDialog first.
    steps.layout = zoneType == kLandfillZone  ? kLandfillLayout
                   : zoneType == kSeaportZone ? kSeaportLayout
                                              : kAirportLayout;
    steps.update = EnumFuncNeighborDialogSetValue;
    // A pointer to a local is enough here, because RunCreated returns only after the run has ended
    // and the shared contexts were cleared.
    steps.context1 = &cell;
    steps.fill = [&cell](cIHBWin* dialog)
    { dialog->EnumChildren(cIHBWin::kIID, EnumFuncNeighborDialogSetValue, &cell); };
    steps.readBack = [&cell](cIHBWin* dialog, uint64 result)
    {
        if (result == 0)
            dialog->EnumChildren(cIHBWin::kIID, EnumFuncNeighborDialogGetValue, &cell);
    };
    return RunCreated(steps);
}

bool cVQMViewInputControlQuery::DoNeighborConnectionQueryDialog(cIVQMOccupant* occupant)
{
    cIVQMCity* city = WL::City();
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    int x = 0;
    int z = 0;
    if (!city || !neighbors || !VQMQueryStatistics::OccupantCell(occupant, x, z))
        return false;
    // Goes on only for a cell on the city's border. In a city 64 cells wide, x = 0 and x = 63 pass
    // with any z, while x = 5 needs z on the border.
    if (x != 0 && z != 0 && x != city->CellCountX() - 1 && z != city->CellCountZ() - 1)
        return false;
    const int32 type = ConnectionTypeOf(occupant);
    std::vector<tCellInfo> cells;
    for (size_t i = 0; i < std::size(kXOffsets); ++i)
    {
        const int cx = x + kXOffsets[i];
        const int cz = z + kZOffsets[i];
        // Connections are looked up at the neighboring cells, not at the piece's own. The first
        // one found gets control offset 0 and the second 512, so each fills its own set of
        // controls in the two-connection layout.
        if (cVQMNeighborsSimulator::IsValidConnectionCell(cx, cz, nullptr) &&
            neighbors->FindConnection(type, cx, cz))
            cells.push_back({cx, cz, int32(cells.size()) * kConnectionControlStep, type});
    }
    if (cells.empty() || cells.size() > 2)
        return false;
    tDialogSteps steps;
    steps.layout = NeighborLayout(type, cells.size());
    steps.update = EnumFuncNeighborDialogSetValue;
    // Pointers into the vector are taken only now that it is complete, as a later push_back could
    // move its cells.
    steps.context1 = &cells[0];
    steps.context2 = cells.size() == 2 ? &cells[1] : nullptr;
    steps.fill = [&cells](cIHBWin* dialog)
    {
        for (tCellInfo& cell : cells)
            dialog->EnumChildren(cIHBWin::kIID, EnumFuncNeighborDialogSetValue, &cell);
    };
    // These dialogs only show data, so there is nothing to read back.
    steps.readBack = [](cIHBWin*, uint64) {};
    return RunCreated(steps);
}

bool cVQMViewInputControlQuery::DescribePick(int32 x, int32 z, bool debug)
{
    // A city closing inside the modal run pops the tool; it stays alive
    // until the click is done.
    const cJXAutoRefCount<cVQMViewInputControlQuery> self(this);
    cIVQMCity* city = WL::City();
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMView3DWin* view = GetView();
    cJXAutoRefCount<cIVQMOccupant> occupant;
    cJXAutoRefCount<cVQMQueriableOccupantFilter> filter(new cVQMQueriableOccupantFilter);
    if (PickQueriableOccupant(x, z, reinterpret_cast<cIVQMOccupant**>(occupant.AsPPVoidParam()), filter))
    {
        // When the picked occupant stands on a lot with a building, the building is queried in its
        // place; otherwise the pick itself is kept.
        if (cJXAutoRefCount<cIVQMOccupant> building =
                LotBuilding(lots ? lots->GetOccupantLot(occupant) : nullptr))
            occupant = building;
    }
    float point[3] = {};
    // A click that hit no occupant can still land on a lot, so the lot under the terrain point is
    // tried next.
    if (!occupant && view && city && view->PickTerrain(x, z, point, false))
    {
        int cx = 0;
        int cz = 0;
        city->PositionToCell(point[0], point[2], cx, cz);
        occupant = LotBuilding(lots ? lots->GetLot(cx, cz, false) : nullptr);
    }
    bool answered = false;
    const uint32 type = occupant ? occupant->GetType() : 0;
    if (occupant)
    {
        PlayOccupantQuerySound(occupant);
        cJXAutoRefCount<cIHBUnknown> asked;
        // A network piece leaves answered unset, so its own layout, its zone or the fallback sound
        // is still tried after the connection dialog. A power pole ends the search even when no
        // connection dialog could open.
        if (occupant->QueryInterface(cIVQMNetworkOccupant::kIID, asked.AsPPVoidParam()))
            DoNeighborConnectionQueryDialog(occupant);
        else if (occupant->QueryInterface(cIVQMPowerPoleOccupant::kIID, asked.AsPPVoidParam()))
        {
            DoNeighborConnectionQueryDialog(occupant);
            answered = true;
        }
        uint32 layout = 0;
        int ox = 0;
        int oz = 0;
        // The occupant's own layout goes before the dialog of the zone it stands in.
        if (!answered && LayoutOf(occupant, layout))
        {
            DoQueryDialog(occupant);
            answered = true;
        }
        else if (!answered && VQMQueryStatistics::OccupantCell(occupant, ox, oz) &&
                 OpensZoneDialog(ZoneTypeAt(ox, oz)))
        {
            DoZoneBasedQueryDialog(ZoneTypeAt(ox, oz), uint32(ox), uint32(oz));
            // Leaves at once, so the zone is not asked about a second time below and no debug
            // report is written.
            return true;
        }
        else if (!answered)
            PostSound(kNoQuerySound);
    }
    int cx = 0;
    int cz = 0;
    // Buildings and network pieces are described by their own cell. For anything else, bare ground
    // included, the cell under the cursor is used, and a click that misses the terrain ends here.
    if (type == kBuildingType || type == kNetworkPieceType)
        VQMQueryStatistics::OccupantCell(occupant, cx, cz);
    else if (city && view && view->PickTerrain(x, z, point, false))
        city->PositionToCell(point[0], point[2], cx, cz);
    else
        return true;
    // Reached unanswered by a click on bare ground, for example; an empty seaport cell opens the
    // seaport dialog this way.
    if (!answered && OpensZoneDialog(ZoneTypeAt(cx, cz)))
        DoZoneBasedQueryDialog(ZoneTypeAt(cx, cz), uint32(cx), uint32(cz));
    // Written after any dialog has closed, for the cell worked out above.
    if (debug)
        VQMQueryReport::WriteDetailedDebugInfo(cx, cz);
    return true;
}
