/*
 * Stands in for a lot by answering from public fields that a test writes directly and by noting
 * what the simulator does to it. Setters such as SetState and SetHasPower write the fields the
 * getters read, so a change made by the simulator shows in later answers. Other calls, such as
 * UpdateRoadAccess and SetPopulation, are only counted or listed. At its end the lot takes itself
 * out of its business unit.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMSim/BusinessUnit/cIVQMBusinessUnit.h"

#include <utility>
#include <vector>

// A lot of 16 m cells whose answers the test sets: its place, state,
// building, accesses and power, with real properties, the business unit it
// holds and the state changes and travel populations it was given.
class cScriptedLot : public cUncounted<cNullVQMLot>
{
public:
    static constexpr float kCellMetres = 16.0f;

    // The far corner is inclusive, hence the minus one: a lot at 5, 7 of width 2 and depth 3
    // covers x 5 to 6 and z 7 to 9.
    cScriptedLot(int x, int z, int width = 1, int depth = 1) : mCells{x, z, x + width - 1, z + depth - 1} {}
    // The unit keeps no pointer to a lot that has gone.
    ~cScriptedLot()
    {
        // The local reference keeps the unit alive until Remove returns, even if mpUnit is reset
        // meanwhile. In the destructor's body the lot is still whole, so virtual calls on it still
        // reach these overrides.
        if (cJXAutoRefCount<cIVQMBusinessUnit> unit = mpUnit)
            unit->Remove(this);
    }
    cScriptedLot(const cScriptedLot&) = delete;
    cScriptedLot& operator=(const cScriptedLot&) = delete;

    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    cIVQMLotConfiguration* GetLotConfiguration() const override { return mpConfiguration; }
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    void GetCenter(float* center) const override
    {
        // One is added because the far corner is inclusive: a single cell at x 5 gives (5 + 5 + 1)
        // * 16 / 2 = 88 metres, the middle of 80 to 96.
        center[0] = float(mCells.x1 + mCells.x2 + 1) * kCellMetres / 2.0f;
        center[1] = mAltitude;
        center[2] = float(mCells.z1 + mCells.z2 + 1) * kCellMetres / 2.0f;
    }
    void GetLocation(int& x, int& z) const override
    {
        // Counted even on a const lot, which is why the counter is mutable. GetBoundingRect and
        // GetSize leave it alone.
        ++mLocationAsked;
        x = mCells.x1;
        z = mCells.z1;
    }
    void GetSize(uint8& width, uint8& depth) const override
    {
        width = uint8(mCells.x2 - mCells.x1 + 1);
        depth = uint8(mCells.z2 - mCells.z1 + 1);
    }
    cIVQMBusinessUnit* GetUnit() const override { return mpUnit; }
    void SetUnit(cIVQMBusinessUnit* unit) override { mpUnit = unit; }
    bool HasJobAccess() override { return mbJobAccess; }
    bool HasRoadAccess() override { return mbRoadAccess; }
    // Shares its flag with HasRoadAccess and ignores the purpose, so a test cannot close the road
    // for one purpose alone.
    bool HasOrganicRoadAccess(PurposeType) override { return mbRoadAccess; }
    void UpdateRoadAccess() override { ++mRoadAccessUpdates; }
    int GetZoneType() const override { return mZone; }
    HabitationState GetState() const override { return mState; }
    // Every call is logged with its reason, even when the state stays the same. The wealth
    // replaces the stored one but is not logged, and mDaysInState keeps the value the test gave
    // it.
    void SetState(HabitationState state, WealthType wealth, VacateReason reason) override
    {
        mState = state;
        mOccupantWealth = wealth;
        mStateChanges.push_back({state, reason});
    }
    BuildingCondition GetCondition() const override { return mCondition; }
    void SetCondition(BuildingCondition condition) override { mCondition = condition; }
    bool IsInLivableState() const override { return mState == kOccupied || mState == kVacant; }
    int GetDaysSinceLastStateChange() const override { return mDaysInState; }
    WealthType GetOccupantWealth() const override { return mOccupantWealth; }
    bool IsHistorical() const override { return mbHistorical; }
    void SetHistorical(bool historical) override { mbHistorical = historical; }
    uint32 GetBuildingType(bool) const override { return mBuildingType; }
    cIVQMBuildingOccupant* GetBuilding() const override { return mpBuilding; }
    uint16 GetAvailableCapacity(uint32, bool) const override { return mAvailableCapacity; }
    // Appended, not summed or replaced: two calls for one developer type leave two entries, in
    // call order.
    bool SetPopulation(uint32 developerType, uint16 population) override
    {
        mPopulations.push_back({developerType, population});
        return true;
    }
    void ResetTravelPopulation() override { mTravellers.clear(); }
    void AddTravelPopulation(cIVQMLot* lot) override { mTravellers.push_back(lot); }
    cIVQMLot* GetTravelDesignate() const override { return mpDesignate; }
    void SetTravelDesignate(cIVQMLot* lot) override { mpDesignate = lot; }
    VQMPercentage GetOccupancy() override { return VQMPercentage(mOccupancy); }
    float GetTravelJobs(WealthType wealth) const override { return wealth == 1 ? mTravelJobs : 0.0f; }
    bool GetNeedsPower() const override { return mbNeedsPower; }
    bool GetHasPower() const override { return mbHasPower; }
    void SetHasPower(bool hasPower) override { mbHasPower = hasPower; }

    // A uint32 property, or missing.
    bool Find(uint32 id, uint32& value) const { return mProperties.GetProperty(id, value); }
    uint32 Property(uint32 id) const
    {
        uint32 value = 0;
        // The bool from Find is dropped, so a caller who must tell a missing property from a
        // stored 0 has to use Find itself.
        Find(id, value);
        return value;
    }

    VQMRect<int> mCells;
    float mAltitude = 0.0f;
    int mZone = 1;
    HabitationState mState = kOccupied;
    BuildingCondition mCondition = kNew;
    int mDaysInState = 0;
    WealthType mOccupantWealth = 1;
    bool mbHistorical = false;
    uint32 mBuildingType = 0;
    cIVQMBuildingOccupant* mpBuilding = nullptr;
    cIVQMLotConfiguration* mpConfiguration = nullptr;
    bool mbRoadAccess = true;
    bool mbJobAccess = true;
    float mTravelJobs = 0.0f;
    float mOccupancy = 1.0f;
    bool mbNeedsPower = true;
    bool mbHasPower = true;
    uint16 mAvailableCapacity = 0;
    cJXAutoRefCount<cIVQMBusinessUnit> mpUnit;
    cIVQMLot* mpDesignate = nullptr;
    std::vector<cIVQMLot*> mTravellers;
    std::vector<std::pair<HabitationState, VacateReason>> mStateChanges;
    std::vector<std::pair<uint32, uint16>> mPopulations;
    mutable int mLocationAsked = 0;
    int mRoadAccessUpdates = 0;
    cKZPropertyHolder mProperties;
};
