// The lot's identity, life, geometry and flags.
#include "VQMSim/Lots/cVQMLot.h"

#include "HBFrame/Jaxell/Time/cIHBDate.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cVQMInsideLotOccupantFilter.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <cmath>

namespace
{
constexpr float kLotCellMetres = 16.0f;
constexpr float kSmallestAltitudeChange = 0.001f;
constexpr float kSameObjectPlace = 0.1f;
// Corners are stored as uint8, so 255 is the last cell index that fits.
constexpr int kLargestCell = 255;

// Where a lot's origin lies and how its size turns with the facing.
struct FacingLayout
{
    bool bMaxX;
    bool bMaxZ;
    bool bTurned;
};
// Indexed by facing. A lot on cells (10, 20) to (12, 21) with facing 1 has its location at (12,
// 21), and its 3 × 2 cells are stored as size 2 × 3, because the configuration lies turned.
constexpr FacingLayout kFacingLayouts[4] = {
    {true, false, false},
    {true, true, true},
    {false, true, false},
    {false, false, true},
};
} // namespace

cJXRandomSuper& cVQMLot::Random()
{
    // One generator serves all lots. The reseeder's callback seeds it from the day number and the
    // class ID, so the draws depend on the day and on how many came before.
    static cJXRandomSuper sRandom;
    static const cVQMDailyReseed sDailyReseed([](uint32 day)
                                              { sRandom.Seed(cVQMDailyReseed::SeedFor(day, kCLSID)); });
    return sRandom;
}

cVQMLot::cVQMLot() = default;

cVQMLot::cVQMLot(int x, int z, int width, int depth, int facing)
{
    const int x1 = x + width - 1;
    const int z1 = z + depth - 1;
    // Checked in int before the corners are narrowed: x = 250 with width 10 ends at 259, which
    // would wrap to 3 as a uint8 and look like a valid cell.
    mbOutsideCity = x < 0 || z < 0 || width < 1 || depth < 1 || x1 > kLargestCell || z1 > kLargestCell;
    if (mbOutsideCity)
        return;
    mCells[0] = uint8(x);
    mCells[1] = uint8(z);
    mCells[2] = uint8(x1);
    mCells[3] = uint8(z1);
    // IsInsideCity reads mCells, so this second check has to follow the corners. It adds the real
    // city size to the 255 limit.
    mbOutsideCity = !IsInsideCity();
    mFacing = uint8(facing);
    // Any other facing leaves mLocation and mSize as they were initialised.
    if (facing >= 0 && facing < 4)
    {
        const FacingLayout& layout = kFacingLayouts[facing];
        mLocation[0] = layout.bMaxX ? mCells[2] : mCells[0];
        mLocation[1] = layout.bMaxZ ? mCells[3] : mCells[1];
        mSize[0] = uint8(layout.bTurned ? depth : width);
        mSize[1] = uint8(layout.bTurned ? width : depth);
    }
    // Has to come last, since the zone is read at mLocation.
    UpdateZoneType();
}

// mpUnit and mpTravelDesignate are not taken over, so the copy does not carry on the lot's ties to
// its business unit or to another lot. A new member has to be added here by hand, or copies will
// lack its value.
cVQMLot::cVQMLot(const cVQMLot& other)
    : cJXCountedObject(other), mfAltitude(other.mfAltitude), mfSlope(other.mfSlope),
      mfSlopeAtConstruction(other.mfSlopeAtConstruction),
      mnSavedConfigurationID(other.mnSavedConfigurationID), mpConfiguration(other.mpConfiguration),
      mnLastStateChangeDay(other.mnLastStateChangeDay), mnBuildingType(other.mnBuildingType),
      mPopulations(other.mPopulations), mTravelPopulations(other.mTravelPopulations),
      mbInitialized(other.mbInitialized), mbOutsideCity(other.mbOutsideCity), mFlags(other.mFlags),
      mFacing(other.mFacing), mState(other.mState), mCondition(other.mCondition), mZoneType(other.mZoneType),
      mOccupantWealth(other.mOccupantWealth), mVacateReason(other.mVacateReason),
      mRandomNumber(other.mRandomNumber)
{
    std::copy(std::begin(other.mCells), std::end(other.mCells), mCells);
    std::copy(std::begin(other.mTravelJobs), std::end(other.mTravelJobs), mTravelJobs);
    std::copy(std::begin(other.mLocation), std::end(other.mLocation), mLocation);
    std::copy(std::begin(other.mSize), std::end(other.mSize), mSize);
}

cVQMLot::~cVQMLot() = default;

bool cVQMLot::IsInsideCity() const
{
    const cIVQMCity* city = WL::City();
    // Without a city only the order of the corners is tested; the corners are inclusive, so the
    // maximum must stay below the cell count.
    return mCells[0] <= mCells[2] && mCells[1] <= mCells[3] &&
           (!city || (mCells[2] < city->CellCountX() && mCells[3] < city->CellCountZ()));
}

bool cVQMLot::Init()
{
    if (mbOutsideCity)
        return false;
    // Altitude and travel jobs are set only on the first pass; a lot already marked initialised
    // keeps its own altitude instead of taking the terrain's again.
    if (!mbInitialized)
    {
        mTravelJobs[0] = mTravelJobs[1] = mTravelJobs[2] = 0.0f;
        if (cITRNTerrain* terrain = WL::Terrain())
        {
            float center[3];
            GetCenter(center);
            // Only x and z of the centre are used, as its height is still the old mfAltitude.
            // SetAltitude also takes the slopes when the change is large enough.
            SetAltitude(terrain->GetAltitude(center[0], center[2]));
        }
        mbInitialized = true;
    }
    // Drawn once per lot: further Init calls and copies keep the number.
    if (mRandomNumber == kRandomNumberNotDrawn)
        mRandomNumber = uint8(Random().RandomUint32Uniform(100));
    mpConfiguration = nullptr;
    if (mnSavedConfigurationID != 0 && WL::spLotConfigurationManager)
        mpConfiguration = WL::spLotConfigurationManager->GetLotConfiguration(mnSavedConfigurationID);
    // The saved ID serves for a single lookup. Calling Init again without a new ID leaves the lot
    // without a configuration.
    mnSavedConfigurationID = 0;
    return true;
}

bool cVQMLot::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    mPopulations.clear();
    mTravelPopulations.clear();
    mpConfiguration = nullptr;
    mpTravelDesignate = nullptr;
    // The local reference keeps the unit alive through Remove, even if that call makes the lot
    // drop its own.
    if (cJXAutoRefCount<cIVQMBusinessUnit> unit = mpUnit)
    {
        unit->Remove(this);
        mpUnit = nullptr;
    }
    return true;
}

void cVQMLot::PostCityInit()
{
    const int flags = mFlags;
    // Clearing first makes SetFlags see the levelled bit as changed. With stored flags 0x09, 0 ^
    // 0x09 contains 0x01 and the cells are levelled; comparing 0x09 with itself would do nothing.
    mFlags = 0;
    SetFlags(flags);
}

cVQMLotConfigurationObject* cVQMLot::GetLotConfigurationObject(cIVQMOccupant* occupant)
{
    cIVQMLotDeveloper* developer = WL::spLotDeveloper;
    if (!mpConfiguration || !occupant || !developer)
        return nullptr;
    float at[3];
    occupant->GetPosition(at);
    for (cVQMLotConfigurationObject& object : mpConfiguration->GetLotConfigurationObjectArray())
    {
        float position[3] = {0.0f, 0.0f, 0.0f};
        int orientation = 0;
        // Matches on x and z within 0.1 m and ignores height; the first match in array order wins.
        // The result points into the configuration's array, so it lasts only as long as that
        // element stays in place.
        if (developer->GetPositionForLotConfigurationObject(this, mpConfiguration, &object, position,
                                                            orientation) &&
            std::fabs(position[0] - at[0]) < kSameObjectPlace &&
            std::fabs(position[2] - at[2]) < kSameObjectPlace)
            return &object;
    }
    return nullptr;
}

void cVQMLot::SetFlags(int flags)
{
    // Compared before mFlags is overwritten, so that setting the same levelled bit again does not
    // touch the terrain view.
    const bool levelChanged = ((mFlags ^ flags) & kFlagLevelled) != 0;
    mFlags = uint8(flags);
    if (levelChanged)
        LevelCells((flags & kFlagLevelled) != 0);
}

// Does not inform the terrain view, so a change of kFlagLevelled has to go through SetFlags
// instead.
void cVQMLot::SetFlagBit(int bit, bool on)
{
    mFlags = uint8(on ? (mFlags | bit) : (mFlags & ~bit));
}

void cVQMLot::LevelCells(bool level)
{
    cITRNTerrainView* view = WL::TerrainView();
    if (!view)
        return;
    for (int z = mCells[1]; z <= mCells[3]; ++z)
    {
        for (int x = mCells[0]; x <= mCells[2]; ++x)
        {
            // Uses the altitude held at this moment; SetAltitude does not call LevelCells itself.
            if (level)
                view->LevelCell(x, z, mfAltitude);
            else
                view->RemoveCellLevelling(x, z);
        }
    }
}

void cVQMLot::GetBoundingRect(VQMRect<int>& cells) const
{
    cells = {mCells[0], mCells[1], mCells[2], mCells[3]};
}

VQMRect<int> cVQMLot::GetSourceCells()
{
    VQMRect<int> cells;
    GetBoundingRect(cells);
    return cells;
}

void cVQMLot::GetCenter(float* center) const
{
    // The extra cell width accounts for the inclusive maximum: cells 2 to 4 span 32 m to 80 m, and
    // (32 + 64 + 16) / 2 gives the middle, 56 m.
    center[0] = (kLotCellMetres * mCells[0] + kLotCellMetres * mCells[2] + kLotCellMetres) / 2;
    center[1] = mfAltitude;
    center[2] = (kLotCellMetres * mCells[1] + kLotCellMetres * mCells[3] + kLotCellMetres) / 2;
}

void cVQMLot::SetAltitude(float altitude)
{
    if (std::fabs(altitude - mfAltitude) <= kSmallestAltitudeChange)
        return;
    mfAltitude = altitude;
    // A new altitude resets the slope at construction as well, while UpdateSlope refreshes only
    // the current one.
    if (cIVQMLotDeveloper* developer = WL::spLotDeveloper)
        mfSlope = mfSlopeAtConstruction = developer->GetLotSlope(this, false);
}

void cVQMLot::UpdateSlope()
{
    if (cIVQMLotDeveloper* developer = WL::spLotDeveloper)
        mfSlope = developer->GetLotSlope(this, false);
}

void cVQMLot::GetLocation(int& x, int& z) const
{
    x = mLocation[0];
    z = mLocation[1];
}

void cVQMLot::GetSize(uint8& width, uint8& depth) const
{
    width = mSize[0];
    depth = mSize[1];
}

void cVQMLot::UpdateZoneType()
{
    // The location cell alone decides the zone of the whole lot; without a zone manager the old
    // value stays.
    if (cIVQMZoneManager* zones = WL::spZoneManager)
        mZoneType = uint8(zones->GetZoneType(mLocation[0], mLocation[1]));
}

bool cVQMLot::IsInDemolishableState() const
{
    // A destroyed lot can still be cleared away, but one in kDestructing is left out, as are
    // created and empty lots.
    return mState == kConstructing || mState == kOccupied || mState == kVacant || mState == kDestroyed;
}

uint32 cVQMLot::Today() const
{
    cIVQMSimulator* simulator = WL::spSimulator;
    const cIHBDate* date = simulator ? simulator->GetSimDate() : nullptr;
    return date ? date->DayNumber() : 0;
}

int cVQMLot::GetDaysSinceLastStateChange() const
{
    // Day 0 stands for no recorded change. A change on day 1000 gives 7 on day 1007.
    return mnLastStateChangeDay == 0 ? 0 : int(Today() - mnLastStateChangeDay);
}

int cVQMLot::GetLandValue() const
{
    cIVQMLandValueSimulator* values = WL::spLandValueSim;
    int sum = 0;
    // The null test sits in the loop condition, so without a land value simulator the sum stays 0.
    for (int z = mCells[1]; values && z <= mCells[3]; ++z)
    {
        for (int x = mCells[0]; x <= mCells[2]; ++x)
            sum += values->GetLandValue(x, z);
    }
    return sum;
}

uint32 cVQMLot::GetBuildingType(bool fallBack) const
{
    if (mnBuildingType == 0 && fallBack && mpConfiguration && mState != kDestroyed)
        return mpConfiguration->GetID();
    return mnBuildingType;
}

void cVQMLot::SetBuildingType(uint32 buildingType)
{
    mnBuildingType = buildingType;
    // The stored wealth belonged to the previous building, so it is dropped even when the same
    // type is set again.
    mOccupantWealth = 0;
}

cIVQMBuildingOccupant* cVQMLot::GetBuilding() const
{
    cIVQMOccupantManager* occupants = WL::OccupantManager();
    if (mnBuildingType == 0 || !occupants)
        return nullptr;
    const int min[2] = {mCells[0], mCells[1]};
    const int max[2] = {mCells[2], mCells[3]};
    cIVQMOccupant* found = nullptr;
    // Finds the first building occupant on the lot's cells; its type is not compared with
    // mnBuildingType, which only tells whether a search is worthwhile.
    if (!occupants->GetFirstOccupantByStandardCityCells(found, min, max, cIVQMOccupant::kTypeBuilding) ||
        !found)
        return nullptr;
    cIVQMBuildingOccupant* building = nullptr;
    found->QueryInterface(cIVQMBuildingOccupant::kIID, reinterpret_cast<void**>(&building));
    // QueryInterface added its own reference on success, so the one from the search can go. If the
    // interface is not supported, building stays null.
    found->Release();
    // The occupant manager keeps the building alive; the caller gets no
    // reference.
    if (building)
        building->Release();
    return building;
}

void cVQMLot::GetLotOccupants(ilist<cIVQMOccupant*>& occupants)
{
    cIVQMOccupantManager* manager = WL::OccupantManager();
    if (!manager)
        return;
    cJXAutoRefCount<cVQMInsideLotOccupantFilter> filter(new cVQMInsideLotOccupantFilter);
    // The filter needs its lot before the query, because the cell rectangle only narrows the
    // search and the filter then tests each position.
    filter->SetLot(this);
    const int min[2] = {mCells[0], mCells[1]};
    const int max[2] = {mCells[2], mCells[3]};
    manager->GetOccupantsByStandardCityCells(occupants, min, max, filter, 0xFFFFFFFF);
}

void cVQMLot::PostCopy(uint32 type, uint32 data1, uint32 data2, uint32 data3, uint32 data4)
{
    // Receivers get a snapshot, so later changes to this lot do not alter the state, populations
    // or flags they read. The configuration is still the same shared object.
    cJXAutoRefCount<cIVQMLot> copy(new cVQMLot(*this));
    VQMPostMessage2(type, data1, data2, data3, data4, copy);
}
