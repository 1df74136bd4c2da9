/*
 * Runs the lot developer's construction against a small city whose building types, standing
 * occupants, ground and construction sites belong to the test. A test adds types and occupants,
 * makes lots, calls the builder, and then reads what was placed, inserted or given a foundation.
 * The fixture puts its own services over those of the base fixture before the builder is
 * initialised, and takes them away after the builder is released. Occupant boxes are in metres and
 * lots in cells, with 16 m to a cell.
 */
#pragma once
#include "VQMLib/Occupants/cIVQMConstructionOccupant.h"
#include "VQMSim/tests/LotDevelopment/ConstructionTestLot.h"
#include "VQMSim/tests/LotDevelopment/GroundConfiguration.h"
#include "VQMSim/tests/LotDevelopment/LotCornerPosition.h"
#include "VQMSim/tests/LotDevelopment/LotDeveloperFixture.h"
#include "VQMSim/tests/LotDevelopment/LotGroundDemolition.h"
#include "VQMSim/tests/LotDevelopment/LotGroundTerrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <vector>

// A city with ground under its lots, building types to build and occupants
// standing on them, for the lot developer's construction and its questions
// about the ground.
namespace LotConstructionTesting
{
using namespace LotDeveloperTesting;
constexpr int kGroundCells = 16;
constexpr float kGroundCellSize = 16.0f;
constexpr uint32 kSiteOccupantType = 0x096E763C;

// Building types with a purpose, a footprint in cells and a family; a new
// building's box starts at the position it is given.
class cPlacingBuildings : public cStandIn<cNullVQMBuildingDevelopmentSimulator>
{
public:
    struct Type
    {
        cIVQMBuildingOccupant::BuildingProfile profile;
        int width = 1;
        int depth = 1;
        uint32 family = 0;
    };

    void AddType(uint32 type, int32 purpose, int width, int depth, uint32 family = 0)
    {
        // Adding a type again overwrites its entry in place.
        Type& added = mTypes[type];
        added.profile.mPurpose = purpose;
        added.width = width;
        added.depth = depth;
        added.family = family;
    }

    bool IsBuildingTypeValid(uint32 type) override { return mTypes.count(type) != 0; }
    uint32 GetBuildingTypesByFamily(std::set<uint32>& types, uint32 family) override
    {
        uint32 found = 0;
        for (const auto& [type, known] : mTypes)
            if (known.family == family && family != 0)
                found += types.insert(type).second ? 1 : 0;
        return found;
    }
    const cIVQMBuildingOccupant::BuildingProfile& GetBuildingProfile(uint32 type) override
    {
        const auto found = mTypes.find(type);
        // An unknown type gets the empty profile, a member, because the reference returned must
        // outlive the call.
        return found == mTypes.end() ? mNoProfile : found->second.profile;
    }
    cIVQMBuildingOccupant* AddNewBuildingOccupant(uint32 type, float* position, int) override
    {
        const auto found = mTypes.find(type);
        if (found == mTypes.end())
            return nullptr;
        // The list holds the reference, so the pointer returned is borrowed. The local refers to
        // the building and not to its slot, and stays good when the vector grows.
        cLitBuilding& building = *mPlaced.emplace_back(new cLitBuilding(type));
        building.mType = cIVQMOccupant::kTypeBuilding;
        // Both corners start at the position and the far one is then pushed out: two cells wide at
        // x = 32 spans 32 to 64. The orientation is ignored, so the width runs along x even for a
        // turned building.
        std::copy(position, position + 3, building.mMin);
        std::copy(position, position + 3, building.mMax);
        building.mMax[0] += float(found->second.width) * kGroundCellSize;
        building.mMax[1] += 10.0f;
        building.mMax[2] += float(found->second.depth) * kGroundCellSize;
        return &building;
    }

    std::map<uint32, Type> mTypes;
    std::vector<cJXAutoRefCount<cLitBuilding>> mPlaced;

private:
    cIVQMBuildingOccupant::BuildingProfile mNoProfile;
};

// An occupant of a type and box that the test owns.
class cStandingOccupant : public cUncounted<cFakeOccupant>
{
public:
    cStandingOccupant(uint32 type, const VQMRect<float>& area)
    {
        mType = type;
        mMin[0] = area.x1;
        mMin[2] = area.z1;
        mMax[0] = area.x2;
        mMax[1] = 5.0f;
        mMax[2] = area.z2;
    }
};

// The occupants a test puts down, found by box and by city cells; what is
// inserted is kept.
class cStandingOccupants : public cStandInOccupants
{
public:
    bool InsertOccupant(cIVQMOccupant* occupant, uint32 extra) override
    {
        // Inserted occupants are kept apart from mStanding, so the searches below do not find
        // them. The extras run parallel to them, index for index.
        mInserted.emplace_back(occupant);
        mInsertExtras.push_back(extra);
        return true;
    }
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const* min, float const* max,
                            cIVQMOccupantFilter* filter, uint32) override
    {
        for (cIVQMOccupant* occupant : mStanding)
            if (filter->IsOccupantIncluded(occupant) && Overlaps(occupant, min, max))
                Add(list, occupant);
        return true;
    }
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         uint32 type, uint32 maxCount) override
    {
        // The second entry of min and max is z. The last cell is included, hence the 1 added to
        // max: cells 2 to 3 cover 32 to 64 m. The huge height range keeps altitude from ruling
        // anything out.
        const float low[3] = {float(min[0]) * kGroundCellSize, -1.0e6f, float(min[1]) * kGroundCellSize};
        const float high[3] = {float(max[0] + 1) * kGroundCellSize, 1.0e6f,
                               float(max[1] + 1) * kGroundCellSize};
        for (cIVQMOccupant* occupant : mStanding)
            if (list.size() < maxCount && occupant->GetType() == type && Overlaps(occupant, low, high))
                Add(list, occupant);
        return true;
    }
    void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) override
    {
        // Gives back the reference that Add took for each entry, so a list from either search must
        // be returned here once.
        for (cIVQMOccupant* occupant : list)
            occupant->Release();
        list.clear();
    }

    // Borrowed pointers: the test owns these occupants and must keep them alive while searches
    // run.
    std::vector<cIVQMOccupant*> mStanding;
    std::vector<cJXAutoRefCount<cIVQMOccupant>> mInserted;
    std::vector<uint32> mInsertExtras;

private:
    static bool Overlaps(cIVQMOccupant* occupant, float const* min, float const* max)
    {
        float low[3];
        float high[3];
        occupant->GetBoundingBox(low, high);
        // The comparisons are strict, so boxes that merely touch do not overlap: one that ends at
        // x = 32 misses one that starts there.
        return low[0] < max[0] && min[0] < high[0] && low[1] < max[1] && min[1] < high[1] &&
               low[2] < max[2] && min[2] < high[2];
    }
    static void Add(ilist<cIVQMOccupant*>& list, cIVQMOccupant* occupant)
    {
        occupant->AddRef();
        list.push_back(occupant);
    }
};

// The construction site the registry makes; it keeps the lot it is given.
class cRecordingSite : public cFakeOccupant, public cIVQMConstructionOccupant, public cJXRefCount
{
public:
    cRecordingSite() { mType = kSiteOccupantType; }

    bool QueryInterface(uint32 iid, void** out) override
    {
        // Each interface is a different base at its own address, so the cast must name the one
        // asked for. The unknown interface goes through the occupant base, which gives the same
        // identity whichever way it is reached.
        if (iid == cIVQMConstructionOccupant::kIID)
            *out = static_cast<cIVQMConstructionOccupant*>(this);
        else if (iid == cIVQMOccupant::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIVQMOccupant*>(this);
        else
            return false;
        // Reached for a known interface alone; on failure neither the count nor the out pointer
        // changes.
        AddRef();
        return true;
    }
    // One count serves both interface bases, so a reference taken through one may be released
    // through the other.
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }
    cIVQMOccupant* AsOccupant() override { return this; }
    // Keeps the pointer without a reference, for the test to compare.
    void SetLot(cIVQMLot* lot) override { mpLot = lot; }
    int8 GetState() const override { return 0; }

    cIVQMLot* mpLot = nullptr;
};

// Supplies a recording site when construction asks the registry for the occupant by class ID,
// which lets the test see the lot handed to it.
class cSiteDirector : public cJXCOMDllDirector
{
public:
    cSiteDirector()
    {
        AddCls(cIVQMConstructionOccupant::kClassID,
               []() -> cIHBUnknown* { return static_cast<cIVQMOccupant*>(new cRecordingSite); });
    }
    uint32 GetDirectorID() const override { return 0x7E5A0C02; }
};

// Cells and positions at 16 m a cell from the origin.
class cGroundCity : public cCountedCity
{
public:
    cGroundCity() { mCells = kGroundCells; }
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        // The cast drops the fraction, so 47 m falls in cell 2. Nothing is clamped: 256 m gives
        // 16, one past the last cell.
        cellX = int(x / kGroundCellSize);
        cellZ = int(z / kGroundCellSize);
    }
};

// The developer whose foundations are kept and whose buildings stand at the
// lot's origin corner; a lot foundation takes unless a test says otherwise.
class cBuildingDeveloper : public cTestLotDeveloper
{
public:
    using cVQMLotDeveloper::ClearLotBlockingObjects;
    using cVQMLotDeveloper::GetCornerAltitudes;
    using cVQMLotDeveloper::mbCutInterior;
    using cVQMLotDeveloper::mbLevelBeforeFoundation;
    using cVQMLotDeveloper::mDevelopmentCostCurve;
    using cVQMLotDeveloper::mFoundationSlope;
    using cVQMLotDeveloper::mInteriorCutHeight;
    using cVQMLotDeveloper::mLevellingSlopeLimit;

    bool AddLotFoundation(cIVQMLot* lot, cIVQMLotConfiguration*, bool, bool, bool) override
    {
        // The lot is noted before the answer is given, so a refused foundation shows up in the
        // list as well.
        mLotFoundations.push_back(lot);
        return mbLotFoundationTakes;
    }
    bool AddBuildingFoundation(cIVQMBuildingOccupant* building, cIVQMLotConfiguration*) override
    {
        mBuildingFoundations.push_back(building);
        return true;
    }
    bool GetPositionForBuilding(cIVQMLot* lot, float* position, int& orientation) override
    {
        PlaceAtLotCorner(lot, position, orientation);
        return true;
    }

    bool mbLotFoundationTakes = true;
    std::vector<cIVQMLot*> mLotFoundations;
    std::vector<cIVQMBuildingOccupant*> mBuildingFoundations;
};

class LotConstructionTest : public LotDeveloperTest
{
protected:
    void SetUp() override
    {
        // The base comes first, because the assignments below replace some of its own, such as the
        // city.
        LotDeveloperTest::SetUp();
        JXGetCOMDllDirector()->AddDirector(&mSiteDirector);
        mGroundCity.mpSimulator = &mSimulator;
        WL::spCity = &mGroundCity;
        WL::spTerrain = &mGround;
        WL::spDemolition = &mDemolition;
        WL::spBuildingDevelopmentSim = &mBuildingTypes;
        WL::spOccupantManager = &mStanding;
        mBuilder = new cBuildingDeveloper;
        mBuilder->AddRef();
        // Comes after the globals are set, so that the builder starts with this fixture's
        // services.
        ASSERT_TRUE(mBuilder->Init());
    }
    void TearDown() override
    {
        // Released while the city and demolition are still in place. The base's city is then put
        // back for its own teardown, and the director leaves the registry before the fixture that
        // contains it is destroyed.
        mBuilder->Release();
        WL::spDemolition = nullptr;
        WL::spCity = &mCity;
        JXGetCOMDllDirector()->RemoveDirector(&mSiteDirector);
        LotDeveloperTest::TearDown();
    }

    cConstructionTestLot& Lot(int x1, int z1, int x2, int z2)
    {
        cConstructionTestLot& lot = mLotStore.emplace_back(VQMRect<int>{x1, z1, x2, z2});
        return lot;
    }
    // Ground rising by the step per vertex along x.
    void Ramp(float step)
    {
        // Sixteen cells have seventeen vertices along a side, hence the inclusive end. With a step
        // of 2, vertex 3 is raised by 6 and vertex 16 by 32.
        for (int x = 0; x <= kGroundCells; ++x)
            mGround.Raise(x, 0, x, kGroundCells, step * float(x));
    }
    size_t InteriorChanges() const
    {
        // Counts changes whose rectangle is a single point; those that span more than one along x
        // or z are left out.
        return size_t(std::count_if(mDemolition.mTerrainChanges.begin(), mDemolition.mTerrainChanges.end(),
                                    [](const auto& change)
                                    { return change.x1 == change.x2 && change.z1 == change.z2; }));
    }

    cSiteDirector mSiteDirector;
    cGroundCity mGroundCity;
    cLotGroundTerrain mGround{kGroundCells};
    // Built from mGround and so declared after it, as members are constructed in the order of
    // declaration.
    cLotGroundDemolition mDemolition{mGround};
    cPlacingBuildings mBuildingTypes;
    cStandingOccupants mStanding;
    cGroundConfiguration mConfiguration;
    // A deque, so that references returned by Lot stay valid as more lots are added.
    std::deque<cConstructionTestLot> mLotStore;
    cBuildingDeveloper* mBuilder = nullptr;
};
} // namespace LotConstructionTesting
