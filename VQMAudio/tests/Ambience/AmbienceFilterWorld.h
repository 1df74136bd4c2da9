/*
 * Stands in for the game's services with small fakes that answer from one AmbienceState, so that a
 * test can state a situation as data and ask a filter about it. cAmbienceFilterWorld copies the
 * state, builds the fakes around that copy and publishes twelve of them through the WL pointers
 * until it is destroyed. The sampled occupant is not published; tests pass it to the filter
 * themselves. Some fields are read at each call and others only while a fake is built, so a later
 * change to mState reaches only the first kind.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Drawing/NullVQMViewUtilities.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/LotTestConfiguration.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMCrimeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLightingManager.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMSimGrid.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMLib/tests/Utility/UncountedLot.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/Zoning/cIVQMZoneDeveloper.h"

#include <optional>
#include <vector>

// What the ambience filters look at, in one place so that a table of cases
// can state it. The sampled occupant stands on the lot, and the sampled cell
// lies under it; every cell answers the same.
struct AmbienceState
{
    // The game.
    bool night = false;
    int zoom = 0;
    uint32 viewLevel = 1;
    bool paused = false;
    // Makes the simulator report a plain pause too, even when paused is false.
    bool emergencyPaused = false;
    int speed = 0;
    bool driving = false;

    // The sampled occupant.
    uint32 occupantType = cIVQMOccupant::kTypeOccupant;
    // Copied into the occupant when it is built; a test that changes them later has to change the
    // occupant's mGroups.
    std::vector<uint32> groups{};
    bool flora = false;
    std::optional<int32> buildingPurpose{}; // the occupant is a building
    // Unset leaves the property off the occupant altogether, which is a different case from a
    // property that is false.
    std::optional<bool> onFire{};
    // Lies inside the 8 by 8 city by default; rows that need an occupant off the map use -1 or 8.
    VQMRect<int> occupantCells{2, 2, 3, 3};

    // The lot under both.
    bool lot = false;
    int32 condition = 0;
    int32 lotState = 0;
    int32 wealth = 0;
    int32 lotZone = 0;
    // Unset gives a lot without a configuration, which is not the same as stage 0.
    std::optional<uint8> growthStage{}; // the lot's configuration
    // Either this or a group below is enough for the lot to have a building.
    std::optional<int32> lotBuilding{}; // its building's purpose
    std::vector<uint32> lotBuildingGroups{};
    std::optional<int32> buildingTypePurpose{}; // its building type's purpose

    // The sampled cell.
    int32 zoneType = 0;
    // A bit mask; a query holds when it shares at least one bit with it.
    uint32 networks = 0;
    bool water = false;
    uint8 crime = 0;
    uint8 landValue = 0;
    bool occupied = false;
};

class cStateLightingManager : public cUncounted<cNullVQMLightingManager>
{
public:
    explicit cStateLightingManager(const AmbienceState& state) : mState(state) {}
    bool IsNight() const override { return mState.night; }
    // A reference, as in the other fakes that keep the state: the state must outlive them, and a
    // change to it shows at the next call.
    const AmbienceState& mState;
};

class cStateViewUtilities : public cNullVQMViewUtilities
{
public:
    explicit cStateViewUtilities(const AmbienceState& state) : mState(state) {}
    // The rotation is fixed at 0, so only the zoom can vary between cases.
    void GetZoomAndRotation(int& zoom, int& rotation) const override
    {
        zoom = mState.zoom;
        rotation = 0;
    }
    const AmbienceState& mState;
};

class cStateView3DWin : public cUncounted<cNullView3DWin>
{
public:
    explicit cStateView3DWin(const AmbienceState& state) : mState(state) {}
    uint32 GetCurrentViewLevel() override { return mState.viewLevel; }
    const AmbienceState& mState;
};

class cStateSimulator : public cFakeSimulator
{
public:
    explicit cStateSimulator(const AmbienceState& state) : mState(state) {}
    // An emergency pause counts as a pause here, so a filter that wants only the ordinary pause
    // has to ask IsEmergencyPaused as well.
    bool IsPaused() override { return mState.paused || mState.emergencyPaused; }
    bool IsEmergencyPaused() override { return mState.emergencyPaused; }
    int GetSimSpeed() override { return mState.speed; }
    const AmbienceState& mState;
};

class cStateVehicleManager : public cUncounted<cNullVQMAutomataManager>
{
public:
    explicit cStateVehicleManager(const AmbienceState& state) : mState(state) {}
    bool IsDrivingMode() override { return mState.driving; }
    const AmbienceState& mState;
};

// A building standing for the occupant or on the lot.
class cStateBuilding : public cUncounted<cNullVQMBuildingOccupant>
{
public:
    cIVQMOccupant* AsOccupant() override { return &mOccupant; }
    cFilterTestOccupant mOccupant;
};

// The sampled occupant: a building, a flora occupant or neither.
class cStateOccupant : public cFilterTestOccupant
{
public:
    // Groups, fire and purpose are copied here once, while the flora flag, the cells and the
    // presence of a building are read from the state at each call.
    explicit cStateOccupant(const AmbienceState& state)
        : cFilterTestOccupant(state.occupantType), mState(state)
    {
        mGroups.insert(state.groups.begin(), state.groups.end());
        if (state.onFire)
            SetFlagProperty(0x69DBEBE1, *state.onFire);
        if (state.buildingPurpose)
            mBuilding.mProfile.mPurpose = *state.buildingPurpose;
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        // The occupant is a building only when the state gives a purpose. The building is a member
        // and lives as long as the occupant, so its pointer goes out without an AddRef.
        if (iid == cIVQMBuildingOccupant::kIID && mState.buildingPurpose)
        {
            *out = static_cast<cIVQMBuildingOccupant*>(&mBuilding);
            return true;
        }
        // Refused before the base class is asked, so an occupant that is not flora cannot answer
        // to this interface.
        if (iid == 0xC83DD057 && !mState.flora)
            return false;
        // Entered among the occupant's interfaces first, since the request itself is then left to
        // the base class.
        if (iid == 0xC83DD057)
            mInterfaces.insert(iid);
        return cFilterTestOccupant::QueryInterface(iid, out);
    }
    void GetBoundingCityCells(VQMRect<int>& cells) override { cells = mState.occupantCells; }

    const AmbienceState& mState;
    cStateBuilding mBuilding;
};

class cStateLot : public cUncountedLot
{
public:
    explicit cStateLot(const AmbienceState& state) : mState(state), mConfiguration(1)
    {
        if (state.growthStage)
            mConfiguration.mGrowthStage = *state.growthStage;
        if (state.lotBuilding)
            mBuilding.mProfile.mPurpose = *state.lotBuilding;
        mBuilding.mOccupant.mGroups.insert(state.lotBuildingGroups.begin(), state.lotBuildingGroups.end());
    }
    cIVQMLotConfiguration* GetLotConfiguration() const override
    {
        // The const_cast is needed because this const method has to return a pointer to a
        // non-const configuration.
        return mState.growthStage ? const_cast<cLotTestConfiguration*>(&mConfiguration) : nullptr;
    }
    int GetZoneType() const override { return mState.lotZone; }
    HabitationState GetState() const override { return HabitationState(mState.lotState); }
    BuildingCondition GetCondition() const override { return BuildingCondition(mState.condition); }
    WealthType GetOccupantWealth() const override { return mState.wealth; }
    // 0x1234 is merely a key shared with cStateBuildingDevelopmentSimulator, which returns its
    // profile for that type and null for others, including the 0 given here when no purpose is
    // set.
    uint32 GetBuildingType(bool) const override { return mState.buildingTypePurpose ? 0x1234 : 0; }
    cIVQMBuildingOccupant* GetBuilding() const override
    {
        // A state with lotBuildingGroups = {0x1702} and no lotBuilding still gets a building,
        // whose purpose then stays at the profile's default.
        return mState.lotBuilding || !mState.lotBuildingGroups.empty()
                   ? const_cast<cStateBuilding*>(&mBuilding)
                   : nullptr;
    }

    const AmbienceState& mState;
    cLotTestConfiguration mConfiguration;
    cStateBuilding mBuilding;
};

class cStateLotManager : public cUncounted<cNullVQMLotManager>
{
public:
    explicit cStateLotManager(const AmbienceState& state) : mState(state), mLot(state) {}
    // Ignores the cell, so a filter's own check against the city bounds is what must reject an
    // occupant off the map.
    cIVQMLot* GetLot(int, int, bool) override { return mState.lot ? &mLot : nullptr; }
    cIVQMLot* GetOccupantLot(cIVQMOccupant*) override { return mState.lot ? &mLot : nullptr; }
    const AmbienceState& mState;
    cStateLot mLot;
};

class cStateBuildingDevelopmentSimulator : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    explicit cStateBuildingDevelopmentSimulator(const AmbienceState& state)
    {
        // Copied at construction; changing the state afterwards does not alter the profile.
        if (state.buildingTypePurpose)
            mProfile.mPurpose = *state.buildingTypePurpose;
    }
    const cIVQMBuildingOccupant::BuildingProfile* GetBuildingProfilePtr(uint32 type) override
    {
        return type == 0x1234 ? &mProfile : nullptr;
    }
    cIVQMBuildingOccupant::BuildingProfile mProfile;
};

class cStateZoneManager : public cUncounted<cNullVQMZoneManager>
{
public:
    explicit cStateZoneManager(const AmbienceState& state) : mState(state) {}
    ZoneType GetZoneType(int, int) override { return mState.zoneType; }
    const AmbienceState& mState;
};

class cStateZoneDeveloper : public cUncounted<cIVQMZoneDeveloper>
{
public:
    explicit cStateZoneDeveloper(const AmbienceState& state) : mState(state) {}
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void HighlightParcels(const VQMCellRegion<int>&, int32, const VQMPoint<int>*,
                          VQMCellRegion<int>**) override
    {
    }
    void DoParcellization(const VQMCellRegion<int>&, int32, bool) override {}
    void SetOptions(bool, bool, bool) override {}
    // One shared bit is enough: networks = 0x40 asked with flags 0x48 gives true, and networks =
    // 0x01 gives false.
    bool ExistsNetworkOfType(int, int, uint32 flags) const override { return (mState.networks & flags) != 0; }
    bool IsCellWater(int, int) const override { return mState.water; }
    const AmbienceState& mState;
};

class cStateCrimeSimulator : public cUncounted<cNullVQMCrimeSimulator>
{
public:
    // The value is copied into the grid, so a test that wants another crime value later must set
    // mGrid.mValue and not the state.
    explicit cStateCrimeSimulator(const AmbienceState& state) { mGrid.mValue = state.crime; }
    cIVQMSimGrid<uint8>* GetCrimeGrid() override { return &mGrid; }
    cUncounted<cNullVQMSimGrid<uint8>> mGrid;
};

class cStateLandValueSimulator : public cUncounted<cIVQMLandValueSimulator>
{
public:
    explicit cStateLandValueSimulator(const AmbienceState& state) { mGrid.mValue = state.landValue; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    int32 GetLandValueType(int, int) override { return 0; }
    // Fixed at 0 whatever the state says; the state's land value is found only through the total
    // map below.
    uint8 GetLandValue(int, int) override { return 0; }
    cIVQMSimGrid<uint8>* GetIntrinsicLandValueMap() override { return nullptr; }
    // The only map that exists here; the intrinsic and slope maps are null.
    cIVQMSimGrid<uint8>* GetTotalLandValueMap() override { return &mGrid; }
    cIVQMSimGrid<float>* GetSlopeMap() override { return nullptr; }
    uint8 GetAverageLandValue() const override { return 0; }
    float GetModeAltitude() const override { return 0.0f; }
    cUncounted<cNullVQMSimGrid<uint8>> mGrid;
};

// Finds the lot's building at every cell when the cell is occupied.
class cStateOccupantManager : public cUncounted<cNullVQMOccupantManager>
{
public:
    explicit cStateOccupantManager(const AmbienceState& state) : mState(state) {}
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int, int, uint32) override
    {
        // On an empty cell out is left as the caller set it.
        if (!mState.occupied)
            return false;
        out = &mOccupant;
        // The occupant goes out with a reference of its own, which the caller has to release.
        mOccupant.AddRef();
        return true;
    }
    const AmbienceState& mState;
    cFilterTestOccupant mOccupant;
};

// The game's services answering one state, published through the global
// accessors for as long as the world lives.
class cAmbienceFilterWorld
{
public:
    // The fakes are given the member mState and not the argument, which may be a temporary that is
    // gone while they still refer to it.
    explicit cAmbienceFilterWorld(const AmbienceState& state)
        : mState(state), mLighting(mState), mViewUtilities(mState), mView(mState), mSimulator(mState),
          mVehicles(mState), mLots(mState), mBuildingTypes(mState), mZones(mState), mZoneDeveloper(mState),
          mCrime(mState), mLandValue(mState), mOccupants(mState), mOccupant(mState)
    {
        // The accessors are global, so two worlds must not live at once: the later one takes over
        // the pointers, and whichever dies first clears them for both.
        WL::spLightingManager = &mLighting;
        WL::spViewUtilities = &mViewUtilities;
        WL::spView3D = &mView;
        WL::spSimulator = &mSimulator;
        WL::spVehicleManager = &mVehicles;
        WL::spLotManager = &mLots;
        WL::spBuildingDevelopmentSim = &mBuildingTypes;
        WL::spZoneManager = &mZones;
        WL::spZoneDeveloper = &mZoneDeveloper;
        WL::spCrimeSim = &mCrime;
        WL::spLandValueSim = &mLandValue;
        WL::spOccupantManager = &mOccupants;
    }
    ~cAmbienceFilterWorld()
    {
        // Cleared so that no later test reaches a destroyed fake, and so that a test without a
        // world finds no services.
        WL::spLightingManager = nullptr;
        WL::spViewUtilities = nullptr;
        WL::spView3D = nullptr;
        WL::spSimulator = nullptr;
        WL::spVehicleManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spZoneManager = nullptr;
        WL::spZoneDeveloper = nullptr;
        WL::spCrimeSim = nullptr;
        WL::spLandValueSim = nullptr;
        WL::spOccupantManager = nullptr;
    }
    // A copied fake would still refer to the first world's state, and the copy's destructor would
    // clear the pointers while the first world was in use.
    cAmbienceFilterWorld(const cAmbienceFilterWorld&) = delete;
    cAmbienceFilterWorld& operator=(const cAmbienceFilterWorld&) = delete;

    // Must stay ahead of the fakes: members are built in the order of declaration, and several
    // fakes read the state in their constructors.
    AmbienceState mState;
    cSizedCity mCity{8, 8};
    cStateLightingManager mLighting;
    cStateViewUtilities mViewUtilities;
    cStateView3DWin mView;
    cStateSimulator mSimulator;
    cStateVehicleManager mVehicles;
    cStateLotManager mLots;
    cStateBuildingDevelopmentSimulator mBuildingTypes;
    cStateZoneManager mZones;
    cStateZoneDeveloper mZoneDeveloper;
    cStateCrimeSimulator mCrime;
    cStateLandValueSimulator mLandValue;
    cStateOccupantManager mOccupants;
    cStateOccupant mOccupant;
};
