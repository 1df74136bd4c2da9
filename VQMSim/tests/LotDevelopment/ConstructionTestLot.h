/*
 * Stores what construction sets on a lot in public fields, which a test can fill beforehand and
 * read afterwards. States are appended to a list instead, and its last entry is the current one.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"

#include <vector>

// A lot that keeps what construction gives it; every state it passes
// through is kept in order.
class cConstructionTestLot : public cUncounted<cNullVQMLot>
{
public:
    explicit cConstructionTestLot(const VQMRect<int>& cells) : mCells(cells) {}

    cIVQMLotConfiguration* GetLotConfiguration() const override { return mpConfiguration; }
    void SetLotConfiguration(cIVQMLotConfiguration* configuration) override
    {
        // Borrowed without a reference, so the configuration must outlive its use by the lot.
        mpConfiguration = configuration;
    }
    int GetFlags() const override { return mFlags; }
    void SetFlags(int flags) override { mFlags = flags; }
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    // Reports kCreated before any state is set, yet leaves the list empty, so the list holds just
    // the states that were passed in.
    HabitationState GetState() const override { return mStates.empty() ? kCreated : mStates.back(); }
    // Repeated states are appended too; the wealth and the reason are dropped.
    void SetState(HabitationState state, WealthType, VacateReason) override { mStates.push_back(state); }
    BuildingCondition GetCondition() const override { return mCondition; }
    void SetCondition(BuildingCondition condition) override { mCondition = condition; }
    uint32 GetBuildingType(bool) const override { return mBuildingType; }
    void SetBuildingType(uint32 buildingType) override { mBuildingType = buildingType; }
    bool GetVerticesAreLocked() const override { return mbVerticesLocked; }
    void SetVerticesAreLocked(bool locked) override { mbVerticesLocked = locked; }

    VQMRect<int> mCells;
    cIVQMLotConfiguration* mpConfiguration = nullptr;
    int mFlags = 0;
    std::vector<HabitationState> mStates;
    BuildingCondition mCondition = kNew;
    uint32 mBuildingType = 0;
    bool mbVerticesLocked = false;
};
