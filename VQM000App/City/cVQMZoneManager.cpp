/*
 * Sets up and tears down the city's zoning state, answers questions about it and clears the zones
 * under newly laid network pieces. Init reads the tuning, takes the services, subscribes to
 * messages and sizes the zone grid; Shutdown drops the subscription, services and grid. Answers
 * about a zone type come from mSaved, while the zone of a cell comes from the grid. An inserted
 * occupant arrives through DoMessage, and a qualifying network piece ends in a PlaceZone call that
 * unzones its cells.
 */
#include "VQM000App/City/cVQMZoneManager.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/App/VQMTuningExemplar.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMSafeListIterator.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"

#include <algorithm>
#include <vector>

namespace
{
// Init subscribes and Shutdown unsubscribes with this one list, so the two stay matched; an added
// message also needs a branch in DoMessage.
constexpr uint32 kZoneManagerMessages[] = {cIVQMOccupant::kMsgInserted};

// A tuning array replaces the values it has; a short one leaves the rest
// of the zone types at what they were.
template <class T, size_t N>
void ReadZoneTuningArray(const cIKZPropertyHolder* tuning, uint32 id, std::array<T, N>& into)
{
    std::vector<T> values;
    if (cKZPropertyHelp::GetPropertyValue(tuning, id, values))
        std::copy_n(values.begin(), std::min(values.size(), N), into.begin());
}

// A reference already held wins over the current global, so a service set before Init is not
// replaced.
template <class I> void TakeIfMissing(cJXAutoRefCount<I>& held, I* current)
{
    if (!held)
        held = current;
}
} // namespace

// Indexed by zone type, so the order must follow the ZoneType values. A list shorter than
// kZoneTypeCount would still compile and leave null pointers at its end.
const char* const cVQMZoneManager::kZoneTypeName[kZoneTypeCount] = {
    "Unzoned",
    "Low Density Residential",
    "Medium Density Residential",
    "High Density Residential",
    "Low Density Commercial",
    "Medium Density Commercial",
    "High Density Commercial",
    "Resource Industrial",
    "Light Industrial",
    "Heavy Industrial",
    "Military",
    "Airport",
    "Seaport",
    "Spaceport",
    "Landfill",
    "Plopped Building",
};

cVQMZoneManager::cVQMZoneManager() = default;

cVQMZoneManager::~cVQMZoneManager() = default;

// Each interface is a separate base, so the casts must stay to give the right address. An unknown
// iid leaves out untouched; a match adds a reference that the caller must release.
bool cVQMZoneManager::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case cIHBUnknown::kIID:
    case cIVQMZoneManager::kIID:
        *out = static_cast<cIVQMZoneManager*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    default:
        return false;
    }
    AddRef();
    return true;
}

uint32 cVQMZoneManager::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMZoneManager::Release()
{
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
    {
        Shutdown();
        delete this;
    }
    return remaining;
}

// TakeServices must come before SetNewCityCounts, which needs the city. A repeated call returns
// true and does nothing until Shutdown has run.
bool cVQMZoneManager::Init()
{
    if (mbInitialised)
        return true;
    ReadTuning();
    TakeServices();
    if (mpMessageServer)
        HBSetNotifications(*mpMessageServer, static_cast<cIHBMessageTarget2*>(this), kZoneManagerMessages,
                           true);
    // With mbLoaded set, the counts already in mSaved are kept instead of being reset to an
    // unzoned city.
    if (!mbLoaded)
        SetNewCityCounts();
    CreateZoneGrid();
    mbInitialised = true;
    return true;
}

bool cVQMZoneManager::Shutdown()
{
    if (!mbInitialised)
        return true;
    // Unsubscribing comes first, since ReleaseServices clears the message server it goes through.
    if (mpMessageServer)
        HBSetNotifications(*mpMessageServer, static_cast<cIHBMessageTarget2*>(this), kZoneManagerMessages,
                           false);
    ReleaseServices();
    if (mpZoneGrid)
        mpZoneGrid->Shutdown();
    mpZoneGrid = nullptr;
    mbInitialised = false;
    return true;
}

void cVQMZoneManager::TakeServices()
{
    TakeIfMissing(mpMessageServer, WL::spMS2);
    TakeIfMissing(mReferences.city, WL::spCity);
    TakeIfMissing(mReferences.occupantManager, WL::spOccupantManager);
    TakeIfMissing(mReferences.terrain, WL::spTerrain);
    TakeIfMissing(mReferences.pollutionSim, WL::spPollutionSim);
    TakeIfMissing(mReferences.budgetSim, WL::spBudgetSim);
}

void cVQMZoneManager::ReleaseServices()
{
    mpMessageServer = nullptr;
    mReferences.budgetSim = nullptr;
    mReferences.pollutionSim = nullptr;
    mReferences.terrain = nullptr;
    mReferences.city = nullptr;
    mReferences.occupantManager = nullptr;
}

void cVQMZoneManager::ReadTuning()
{
    // Only the costs are cleared, so a type the tuning leaves out costs 0, while the other arrays
    // keep their earlier values.
    mSaved.zoningCost.fill(0);
    mSaved.dezoningCost.fill(0);
    VQMReadTuningExemplar(WL::spRM, kTuningGroup, kTuningInstance,
                          [this](const cIKZPropertyHolder* tuning) { ReadTuningProperties(tuning); });
}

void cVQMZoneManager::ReadTuningProperties(const cIKZPropertyHolder* tuning)
{
    if (!tuning)
        return;
    ReadZoneTuningArray(tuning, kMinZoneSizeProperty, mSaved.minZoneSize);
    ReadZoneTuningArray(tuning, kMaxZoneSizeProperty, mSaved.maxZoneSize);
    ReadZoneTuningArray(tuning, kMaxSlopeProperty, mMaxSlope);
    ReadZoneTuningArray(tuning, kZoningCostProperty, mSaved.zoningCost);
    ReadZoneTuningArray(tuning, kDezoningCostProperty, mSaved.dezoningCost);
    ReadZoneTuningArray(tuning, kZoneTextureProperty, mSaved.textureInstance);
    ReadZoneTuningArray(tuning, kDragColorProperty, mSaved.dragColor);
    // The default follows the tuning only; SetZoneDisplayAlpha changes the current alpha and
    // leaves the default alone.
    if (cKZPropertyHelp::GetPropertyValue(tuning, kDisplayAlphaProperty, mSaved.displayAlpha))
        mDefaultDisplayAlpha = mSaved.displayAlpha;
}

// A 64 by 64 city gives 4096 cells: zoneCounts holds 4096 for kUnzoned and 0 for the rest, and
// each undeveloped count and the total start at 4096. Without a city all are 0.
void cVQMZoneManager::SetNewCityCounts()
{
    const int32 cells =
        mReferences.city ? mReferences.city->CellCountX() * mReferences.city->CellCountZ() : 0;
    mSaved.zoneCounts.fill(0);
    mSaved.zoneCounts[kUnzoned] = cells;
    mSaved.undevelopedCounts.fill(cells);
    mSaved.undevelopedCountsAgain.fill(cells);
    mSaved.totalUndeveloped = cells;
}

// Tracts of one cell give a shift of 0, so cell (5, 9) is read straight from row 5, entry 9.
void cVQMZoneManager::CreateZoneGrid()
{
    if (!mpZoneGrid)
    {
        mpZoneGrid = new cVQMSimGrid<int8>();
        mpZoneGrid->Init();
    }
    // A loaded grid too is brought to the open city's size.
    mpZoneGrid->SetTractSize(1);
}

cIVQMSimGrid<signed char>* cVQMZoneManager::GetZoneGrid()
{
    return mpZoneGrid;
}

int32 cVQMZoneManager::GetZoneCount(ZoneType type)
{
    return IsZoneType(type) ? mSaved.zoneCounts[type] : 0;
}

int32 cVQMZoneManager::GetUndevelopedTileCount()
{
    return mSaved.totalUndeveloped;
}

int32 cVQMZoneManager::GetUndevelopedTileCount(ZoneType type)
{
    return IsZoneType(type) ? mSaved.undevelopedCounts[type] : 0;
}

uint32 cVQMZoneManager::GetDevelopmentFailureCount(ZoneType type, int result)
{
    if (!IsZoneType(type) || result < 0 || result >= kDevelopmentResultCount)
        return 0;
    // The range checks above also keep both numbers within int8, the key's type. A pair without an
    // entry is added with 0 by the map's operator, so a query can grow the saved table.
    return mSaved.developmentResults[0][{int8(type), int8(result)}];
}

int32 cVQMZoneManager::GetAbandonedTileCount()
{
    return mSaved.abandonedCount;
}

// GetCellValue indexes its rows unchecked, so x and z must lie within the grid. With no grid, as
// after Shutdown, every cell reads as unzoned.
cIVQMZoneManager::ZoneType cVQMZoneManager::GetZoneType(int x, int z)
{
    return mpZoneGrid ? ZoneType(mpZoneGrid->GetCellValue(x, z)) : ZoneType(kUnzoned);
}

// Works by range, so the residential, commercial and industrial types must stay consecutive in
// ZoneType; a new type placed among them would count as one.
bool cVQMZoneManager::IsRCIZone(ZoneType type)
{
    return type >= kLowDensityResidential && type <= kHeavyIndustrial;
}

bool cVQMZoneManager::GetTextureForZone(ZoneType type, cHBPersistResourceKey& key)
{
    if (!IsZoneType(type))
        return false;
    key = {kZoneTextureType, kZoneTextureGroup, mSaved.textureInstance[type]};
    return true;
}

uint32 cVQMZoneManager::GetZoneDragColor(ZoneType type)
{
    return IsZoneType(type) ? mSaved.dragColor[type] : 0;
}

uint8 cVQMZoneManager::GetZoneDisplayAlpha()
{
    return mSaved.displayAlpha;
}

uint8 cVQMZoneManager::GetDefaultZoneDisplayAlpha()
{
    return mDefaultDisplayAlpha;
}

void cVQMZoneManager::SetZoneDisplayAlpha(uint8 alpha)
{
    if (alpha == mSaved.displayAlpha)
        return;
    // Stored before the walk, so code that asks for the alpha while a lot is retextured gets the
    // new one, and kept even when no walk is possible.
    mSaved.displayAlpha = alpha;
    // Empty lots show the zone colour through their base texture.
    cIVQMLotDeveloper* developer = LotDeveloper();
    cIVQMLotManager* lots = WL::spLotManager;
    cVQMSafeListIterator<cIVQMLot*>* iterator = developer && lots ? lots->GetSafeLotIterator() : nullptr;
    if (!iterator)
        return;
    cIVQMLot* lot = nullptr;
    while (iterator->GetNext(lot))
        if (lot && lot->GetState() == cIVQMLot::kEmpty)
            developer->SetEmptyLotBaseTexture(lot);
    iterator->Release();
}

int32 cVQMZoneManager::GetMinZoneSize(ZoneType type)
{
    return IsZoneType(type) ? mSaved.minZoneSize[type] : 0;
}

int32 cVQMZoneManager::GetMaxZoneSize(ZoneType type)
{
    return IsZoneType(type) ? mSaved.maxZoneSize[type] : 0;
}

cIVQMLotDeveloper* cVQMZoneManager::LotDeveloper()
{
    cIVQMBuildingDevelopmentSimulator* buildings = WL::spBuildingDevelopmentSim;
    return buildings ? buildings->GetLotDeveloper() : nullptr;
}

// Answers true for every message, handled or not.
bool cVQMZoneManager::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (message && message->GetType() == cIVQMOccupant::kMsgInserted &&
        message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        OnOccupantInserted(*standard);
    return true;
}

void cVQMZoneManager::OnOccupantInserted(cIHBMessage2Standard& message)
{
    cIHBUnknown* object = message.GetIHBUnknown();
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    // Data3 carries the occupant type, so anything but a network piece is turned away before the
    // interface query. The tests run in order, and piece is used only after that query has
    // succeeded.
    if (message.GetData3() != cIVQMOccupant::kTypeNetwork || !object ||
        !object->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) ||
        piece->HasAnyNetworkFlag(kKeepsZonesNetworkFlags))
        return;
    // A new road takes the zones under it, at no cost.
    VQMRect<int> cells;
    piece->AsOccupant()->GetBoundingCityCells(cells);
    VQMCellRegion<int> region(cells);
    region.SetRectInclusion(cells, true);
    // The flags say commit, free, not the player's, ignore size and whole lots, in that order. The
    // nulls stand for cost, result and lots, which are not wanted here.
    PlaceZone(region, kUnzoned, true, true, false, true, true, nullptr, nullptr, nullptr);
}
