/*
 * Supplies the occupants, lots, developers, zones and response curves that the query tests share.
 * Each class answers from public fields that a test sets directly, with defaults that describe a
 * plain, powered lot and no demand. The development simulator links the rest: it finds developers
 * by type and building profiles by the building type that a lot reports.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryLotHeadlines.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMSim/tests/Growth/NullVQMGrowthDeveloper.h"

#include <map>
#include <memory>

// An occupant with properties on one cell.
class cQueryTipsOccupant : public cUncounted<cFakeOccupant>
{
public:
    cQueryTipsOccupant(int cellX = 0, int cellZ = 0)
    {
        // The holder is a member, not a heap object, so this first reference is never given back.
        // It keeps balanced AddRef and Release pairs from bringing the count to zero.
        mProperties.AddRef();
        // Cells are 16 units wide and the occupant is a point at the cell's centre: cell 2 gives
        // 40, cell 3 gives 56. The height at index 1 is left alone.
        mMin[0] = mMax[0] = 16.0f * float(cellX) + 8.0f;
        mMin[2] = mMax[2] = 16.0f * float(cellZ) + 8.0f;
    }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    cKZPropertyHolder mProperties;
};

// A lot whose answers a test sets; its centre stands on one cell.
class cQueryTipsLot : public cUncounted<cNullVQMLot>
{
public:
    cQueryTipsLot() { mProperties.AddRef(); }
    // Moves the centre alone. A test that also needs the lot's cells has to supply them by
    // overriding GetBoundingRect, as a derived lot can.
    void PlaceAt(int cellX, int cellZ)
    {
        mCenter[0] = 16.0f * float(cellX) + 8.0f;
        mCenter[2] = 16.0f * float(cellZ) + 8.0f;
    }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    void GetCenter(float* center) const override
    {
        for (int i = 0; i < 3; ++i)
            center[i] = mCenter[i];
    }
    HabitationState GetState() const override { return mState; }
    WealthType GetOccupantWealth() const override { return mOccupantWealth; }
    VacateReason GetVacateReason() const override { return mVacateReason; }
    uint32 GetBuildingType(bool) const override { return mBuildingType; }
    bool GetNeedsPower() const override { return mbNeedsPower; }
    bool GetHasPower() const override { return mbHasPower; }

    cKZPropertyHolder mProperties;
    float mCenter[3] = {};
    HabitationState mState = kCreated;
    WealthType mOccupantWealth = 0;
    VacateReason mVacateReason = kUnknownCause;
    uint32 mBuildingType = 0;
    bool mbNeedsPower = false;
    bool mbHasPower = true;
};

// A developer that estimates every cell alike and grows by a demand a test
// sets.
class cQueryTipsDeveloper : public cUncounted<cNullVQMGrowthDeveloper>
{
public:
    explicit cQueryTipsDeveloper(uint32 type) : mType(type) {}
    ~cQueryTipsDeveloper() { mpDemand->Release(); }
    uint32 GetSubType() override { return mType; }
    int16 EstimateDesirability(int, int) override { return mEstimate; }
    // Gives null until SetDemand has been called, so a developer without a source demand can be
    // tested too.
    cIVQMDemand* GetSourceDemand() override { return mbHasDemand ? mpDemand : nullptr; }
    // Both bounds get the same figure, which leaves no range between them, and EndOfCycle comes
    // last so that the cycle it ends already has both.
    void SetDemand(float active)
    {
        mbHasDemand = true;
        mpDemand->SetActiveDemandMin(active);
        mpDemand->SetActiveDemandMax(active);
        mpDemand->EndOfCycle();
    }

    uint32 mType;
    int16 mEstimate = 0;
    bool mbHasDemand = false;
    // Counted from its creation: the lambda takes the one reference that the destructor gives
    // back.
    cVQMDemand* mpDemand = []
    {
        auto* demand = new cVQMDemand;
        demand->AddRef();
        return demand;
    }();
};

// Developers by type, building profiles by building type, and developer
// types made of purpose and wealth as purpose × 0x10 + wealth.
class cQueryTipsDevelopment : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    // Adding a type again destroys its former developer, so a reference from the earlier call no
    // longer holds. Adding other types leaves it valid, as each developer has its own allocation.
    cQueryTipsDeveloper& Add(uint32 type)
    {
        auto& slot = mDevelopers[type];
        slot = std::make_unique<cQueryTipsDeveloper>(type);
        return *slot;
    }
    cIVQMGrowthDeveloper* GetDeveloper(DeveloperType type) override
    {
        auto found = mDevelopers.find(type);
        return found == mDevelopers.end() ? nullptr : found->second.get();
    }
    // Purpose 2 and wealth 3 make 0x23. The two stay apart as long as the wealth is below 0x10.
    DeveloperType GetDeveloperType(PurposeType purpose, WealthType wealth) override
    {
        return uint32(purpose) * 0x10 + uint32(wealth);
    }
    // A type without a profile gets a default one on first use, so the reference always has an
    // object behind it. It stays valid while more types are added, as map entries do not move.
    const cIVQMBuildingOccupant::BuildingProfile& GetBuildingProfile(uint32 type) override
    {
        return mProfiles[type];
    }

    std::map<uint32, std::unique_ptr<cQueryTipsDeveloper>> mDevelopers;
    std::map<uint32, cIVQMBuildingOccupant::BuildingProfile> mProfiles;
};

// One zone type everywhere.
class cQueryTipsZones : public cUncounted<cNullVQMZoneManager>
{
public:
    ZoneType GetZoneType(int, int) override { return mZoneType; }
    ZoneType mZoneType = kUnzoned;
};

// Curves that answer one value, or pass the input through.
inline std::unique_ptr<cVQMResponseCurve> QueryTipsFlatCurve(float output)
{
    auto curve = std::make_unique<cVQMResponseCurve>();
    // Two points of equal height make the curve flat, so inputs from −1000 to 1000 all give the
    // same output.
    curve->SetResponseCurveData({{-1000.0f, output}, {1000.0f, output}});
    return curve;
}
inline std::unique_ptr<cVQMResponseCurve> QueryTipsIdentityCurve()
{
    auto curve = std::make_unique<cVQMResponseCurve>();
    // Input equals output along this line from −1000 to 1000, so a test can read a curve's input
    // from its result.
    curve->SetResponseCurveData({{-1000.0f, -1000.0f}, {1000.0f, 1000.0f}});
    return curve;
}
