/*
 * Surrounds a cVQMTractDeveloper with test doubles, so that a test can run its growth steps one at
 * a time and read the results. cTractTestCity points the WL accessors at its own members, and
 * calls made through them land in plain public fields. cTractTestComponents fills further
 * accessors and must exist before the developer's Init, which the city leaves to the test. A
 * typical test adds lots, templates and buildings, opens a pass with TractDeveloperProbe::Begin,
 * calls a step and checks the records. Lots and templates pass around as raw pointers, so their
 * owners must outlive the pass.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/ListingResourceManager.h"
#include "VQMLib/tests/Utility/LotTestConfiguration.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotConfigurationManager.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Growth/cVQMTractDeveloper.h"
#include "VQMSim/Lots/cIVQMLotConfigurationFilter.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"
#include "VQMSim/tests/Growth/GrowthClasses.h"
#include "VQMSim/tests/Lots/LotWorld.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"
#include "VQMSim/tests/Simulator/NullVQMLandValueSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPowerSimulator.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// A lot whose place, state and capacity a test sets.
class cTractTestLot : public cUncounted<cNullVQMLot>
{
public:
    // x is the lot's highest column, not its lowest; z is its lowest row. Facing is stored but
    // does not turn the footprint: width runs along x and depth along z whatever its value.
    cTractTestLot(int x, int z, uint8 width, uint8 depth, int facing = 0)
        : mX(x), mZ(z), mWidth(width), mDepth(depth), mFacing(facing)
    {
    }
    // Counted but never freed by a release: the test owns the lot and reads
    // the references others still hold.
    uint32 AddRef() override { return uint32(++mReferences); }
    // The count is a signed int, so one release too many shows as -1 in mReferences, while the
    // caller gets it converted to uint32. Zero triggers nothing.
    uint32 Release() override { return uint32(--mReferences); }
    // Facing 0: the location is the lot's corner of highest x, lowest z.
    void GetBoundingRect(VQMRect<int>& cells) const override
    {
        // Both corners are inclusive. A lot at x 5, z 3 of width 2 and depth 3 gives x 4 to 5 and
        // z 3 to 5.
        cells = {mX - mWidth + 1, mZ, mX, mZ + mDepth - 1};
    }
    void GetLocation(int& x, int& z) const override { x = mX, z = mZ; }
    void GetSize(uint8& width, uint8& depth) const override { width = mWidth, depth = mDepth; }
    int GetFacing() const override { return mFacing; }
    void SetFacing(int facing) override { mFacing = facing; }
    float GetSlope() const override { return mSlope; }
    int GetZoneType() const override { return mZone; }
    HabitationState GetState() const override { return mState; }
    // Wealth and reason are dropped: mOccupantWealth keeps what the test set, and mDays does not
    // restart at the change.
    void SetState(HabitationState state, WealthType, VacateReason) override { mState = state; }
    // Livable means exactly kOccupied, so a new lot, which starts as kCreated, is not livable
    // until its state is set.
    bool IsInLivableState() const override { return mState == kOccupied; }
    bool HasCapacity() const override { return mCapacity != 0; }
    int GetDaysSinceLastStateChange() const override { return mDays; }
    WealthType GetOccupantWealth() const override { return mOccupantWealth; }
    bool IsHistorical() const override { return mbHistorical; }
    uint32 GetBuildingType(bool) const override { return mBuildingType; }
    // The same mCapacity answers here, in GetAvailableCapacity and in HasCapacity, for any type
    // asked. A lot with capacity thus looks wholly vacant, and 0 means it has none.
    uint16 GetCapacity(uint32, bool) const override { return mCapacity; }
    uint16 GetAvailableCapacity(uint32, bool) const override { return mCapacity; }
    cIVQMLotConfiguration* GetLotConfiguration() const override { return mpConfiguration; }
    bool HasRoadAccess() override { return true; }
    bool HasOrganicRoadAccess(PurposeType) override { return true; }
    bool SetPopulation(uint32 type, uint16 population) override
    {
        // Keeps the latest call and overwrites the one before. A pair of zeros means no call yet,
        // or one that passed zeros.
        mPopulation = {type, population};
        return true;
    }

    int mReferences = 0;
    int mX, mZ;
    uint8 mWidth, mDepth;
    int mFacing;
    float mSlope = 0.0f;
    // Equals the default of cTractTestZones::mZone and the zone type cTractTestDeveloper reports,
    // so an untouched lot agrees with both. A test of a zone mismatch changes one of them.
    int mZone = 1;
    HabitationState mState = kCreated;
    uint16 mCapacity = 0;
    int mDays = 1000;
    WealthType mOccupantWealth = 0;
    bool mbHistorical = false;
    uint32 mBuildingType = 0;
    // Not owned. Null stands for a lot without a template, so a test that needs one sets it,
    // usually to a result of cTractTestCity::AddConfiguration.
    cIVQMLotConfiguration* mpConfiguration = nullptr;
    std::pair<uint32, uint16> mPopulation{};
};

// A lot template of a size and capacities that takes any purpose, wealth,
// zone and style, with one building family.
class cTractTestConfiguration : public cLotTestConfiguration
{
public:
    // The family becomes the only ID of the building object. It yields building types once
    // cTractTestBuildings::AddBuilding has filed some under the same family.
    cTractTestConfiguration(uint32 id, uint32 width, uint32 depth, uint32 family)
        : cLotTestConfiguration(id), mWidth(width), mDepth(depth)
    {
        mGrowthStage = 1;
        mBuilding.mIDs = {family};
    }
    void GetSize(uint32& x, uint32& z) const override { x = mWidth, z = mDepth; }
    float GetMaximumSlope() const override { return 10.0f; }
    uint16 GetMinBuildingCapacity() const override { return 0; }
    uint16 GetMaxBuildingCapacity() const override { return mMaxCapacity; }
    bool IsCompatibleWithZoneType(int) const override { return true; }
    // Wealth is matched exactly, unlike zone and purpose, which pass for any value. With the
    // default mWealth of 1, a query for 1 passes and one for 2 fails.
    bool IsCompatibleWithWealthType(int wealth) const override { return wealth == mWealth; }
    bool IsCompatibleWithPurposeType(int) const override { return true; }
    bool IsCompatibleWithStyle(uint32 style) const override
    {
        // An empty set means no style limit. Once a test inserts a style, others are refused: with
        // {3}, style 3 passes and style 4 fails.
        return mStyles.empty() || mStyles.count(style);
    }
    void GetRequiredRoads(std::vector<bool>& roads) const override { roads = mRequiredRoads; }
    // The pointer leads into this template, so it is good for as long as the template lives and
    // must not be freed by the caller.
    cVQMLotConfigurationObject* GetPrimaryBuildingConfigurationObject() override { return &mBuilding; }

    uint32 mWidth, mDepth;
    uint16 mMaxCapacity = 1000;
    int mWealth = 1;
    std::set<uint32> mStyles;
    // Four flags, all false, so no road is required by default. GetRequiredRoads replaces the
    // caller's whole vector with these.
    std::vector<bool> mRequiredRoads = std::vector<bool>(4, false);
    cVQMLotConfigurationObject mBuilding;
};

// Lots by cell; every ground can hold a lot; made and deleted lots kept.
class cTractTestLots : public cUncounted<cNullVQMLotManager>
{
public:
    // Files the lot under each cell of its present rectangle without taking ownership. Moving or
    // resizing the lot afterwards does not refile it, and a lot added over another takes over the
    // shared cells.
    void Add(cTractTestLot* lot)
    {
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        for (int x = cells.x1; x <= cells.x2; ++x)
            for (int z = cells.z1; z <= cells.z2; ++z)
                mCells[{x, z}] = lot;
    }
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        const auto found = mCells.find({x, z});
        return found == mCells.end() ? nullptr : found->second;
    }
    // Answers the same for any ground, size or template. Existing lots in mCells are not
    // consulted, so a test chooses the answer through mCanCreate.
    int CanCreateLot(int, int, int, int, bool, bool, cIVQMLotConfiguration*) override { return mCanCreate; }
    bool CreateLotIfPossible(int x, int z, int width, int depth, int facing, cIVQMLot*& out, bool, bool,
                             cIVQMLotConfiguration*) override
    {
        // Here x is the lowest column, whereas cTractTestLot wants the highest, hence x + width -
        // 1: x 4 with width 3 makes a lot at 6 that covers 4 to 6. The new lot goes to mMade but
        // not to mCells, so GetLot does not find it. Width and depth narrow to uint8 and must fit.
        mMade.push_back(
            std::make_unique<cTractTestLot>(x + width - 1, z, uint8(width), uint8(depth), facing));
        // Like the lot manager's, the lot comes with a reference for the caller.
        out = mMade.back().get();
        // Leaves mReferences at 1. A test can tell from this count whether the caller gave its
        // reference back or still holds it.
        out->AddRef();
        return true;
    }
    // Records the request and nothing more: the lot stays alive and stays filed in mCells, so
    // later lookups still return it.
    void DeleteLot(cIVQMLot* lot) override { mDeleted.push_back(lot); }
    // Each lot once, in cell order.
    uint32 GetLotsInCellRect(LotList& out, int x1, int z1, int x2, int z2, bool) override
    {
        // Cells are walked by x, then z, and a lot is listed at the first of its cells inside the
        // rectangle. The insert comes last in the condition so that cells outside do not mark the
        // lot as seen. One shared cell is enough to list a lot.
        std::set<cTractTestLot*> listed;
        for (const auto& [cell, lot] : mCells)
            if (cell.first >= x1 && cell.first <= x2 && cell.second >= z1 && cell.second <= z2 &&
                listed.insert(lot).second)
                out.push_back(lot);
        // Counts the lots listed by this call. The list is appended to, not cleared, so it may be
        // longer than the result.
        return uint32(listed.size());
    }
    uint32 GetLotsSurroundingRect(const VQMRect<int>& rect, LotList& out, int sides) override
    {
        return Surrounding(rect, out, sides);
    }
    uint32 GetLotsSurroundingLot(const cIVQMLot* lot, LotList& out, int sides) override
    {
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        return Surrounding(cells, out, sides);
    }

    std::map<std::pair<int, int>, cTractTestLot*> mCells;
    // What the ground check answers: 7, occupied by a lot, passes.
    int mCanCreate = 7;
    // Owns the created lots until this manager is destroyed, even after DeleteLot. Pointers handed
    // out stay valid as more lots are added, since each lot has its own allocation.
    std::deque<std::unique_ptr<cTractTestLot>> mMade;
    std::vector<cIVQMLot*> mDeleted;

private:
    // The lots on the cells just outside one side (1 north, 2 east, 4 south,
    // 8 west).
    uint32 Surrounding(const VQMRect<int>& r, LotList& out, int sides)
    {
        // Expects one side at a time: the values are compared whole, not tested as bits, and
        // anything but 1, 2 or 4 takes the west strip. Bounds are inclusive and corners are left
        // out. For x 4 to 5 and z 3 to 5, side 2 is column 6, rows 3 to 5.
        const VQMRect<int> strip = sides == 1   ? VQMRect<int>{r.x1, r.z1 - 1, r.x2, r.z1 - 1}
                                   : sides == 2 ? VQMRect<int>{r.x2 + 1, r.z1, r.x2 + 1, r.z2}
                                   : sides == 4 ? VQMRect<int>{r.x1, r.z2 + 1, r.x2, r.z2 + 1}
                                                : VQMRect<int>{r.x1 - 1, r.z1, r.x1 - 1, r.z2};
        uint32 added = 0;
        for (int x = strip.x1; x <= strip.x2; ++x)
            for (int z = strip.z1; z <= strip.z2; ++z)
                if (cIVQMLot* lot = GetLot(x, z, false))
                {
                    // A lot is added once for each cell it has on the strip, unlike in
                    // GetLotsInCellRect. A neighbour that touches along three cells appears three
                    // times and counts as 3.
                    out.push_back(lot);
                    ++added;
                }
        return added;
    }
};

// The lot templates a filter includes.
class cTractTestConfigurations : public cUncounted<cNullVQMLotConfigurationManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMLotConfiguration* GetLotConfiguration(uint32 id) override
    {
        for (cIVQMLotConfiguration* configuration : mConfigurations)
            if (configuration->GetID() == id)
                return configuration;
        return nullptr;
    }
    uint32 GetLotConfigurationsByFilter(ConfigurationSet& set, cIVQMLotConfigurationFilter* filter) override
    {
        // The filter alone decides; the manager adds no test of its own. Results join whatever the
        // set already holds, and the returned size includes those earlier entries.
        for (cIVQMLotConfiguration* configuration : mConfigurations)
            if (filter->IsLotConfigurationIncluded(configuration))
                set.insert(configuration);
        return uint32(set.size());
    }
    void RegisterLotConfigurationFilter(cIVQMLotConfigurationFilter*) override { ++mRegistered; }
    void UnregisterLotConfigurationFilter(cIVQMLotConfigurationFilter*) override { --mRegistered; }

    std::vector<cIVQMLotConfiguration*> mConfigurations;
    // Registrations less withdrawals: 0 after use shows that each registered filter was withdrawn.
    int mRegistered = 0;
};

// Building families of one type each (the family ID is the type), and a
// construction-resource pool.
class cTractTestBuildings : public cLotTestBuildings
{
public:
    uint32 GetBuildingTypesByFamily(std::set<uint32>& types, uint32 family) override
    {
        const auto found = mFamilies.find(family);
        // An unknown family adds nothing. The result is the size of the whole set, so types the
        // caller had put there count too.
        if (found != mFamilies.end())
            types.insert(found->second.begin(), found->second.end());
        return uint32(types.size());
    }
    bool ClaimConstructionResources(uint16 amount) override
    {
        // Logged before the check, so mClaimed also lists refused claims. From 1000 free, a claim
        // of 300 leaves 700; a following claim of 800 returns false and leaves 700.
        mClaimed.push_back(amount);
        if (amount > mFree)
            return false;
        mFree -= amount;
        return true;
    }
    void ReleaseConstructionResources(uint16 amount) override
    {
        cLotTestBuildings::ReleaseConstructionResources(amount);
        // Gives the amount back with no upper limit, so releasing more than was claimed raises the
        // pool above its starting value.
        mFree += amount;
    }
    bool GetBuildingKeyFromType(uint32 type, cHBPersistResourceKey& key) override
    {
        // The key is filled in either way; the result tells whether the type has a profile, which
        // AddBuilding creates. cTractTestCity::BuildingExemplar relies on the key alone.
        key = {cIKZResExemplar::kType, 0x7AC7, type};
        return mProfiles.count(type) != 0;
    }
    // A building type of the purpose, wealth and capacity in its own family.
    void AddBuilding(uint32 type, int32 purpose, int32 wealth, uint16 capacity, uint32 family)
    {
        mProfiles[type].mPurpose = purpose;
        mProfiles[type].mWealth = wealth;
        mProfiles[type].mCapacity = capacity;
        // Several types may share a family: adding types 20 and 21 to family 5 makes
        // GetBuildingTypesByFamily(5) give both. Adding a type again overwrites its profile, and
        // the set hides the repeated entry.
        mFamilies[family].push_back(type);
    }

    bool CheatDebugGrowth() override { return mbDebugGrowth; }
    cIVQMGrowthDeveloper* GetDeveloper(DeveloperType) override { return mpDeveloper; }
    uint16 GetFreeConstructionResources() override { return mFree; }
    bool CheatIgnoreCaps() override { return mbIgnoreCaps; }
    bool CheatIgnorePower() override { return mbIgnorePower; }
    bool CheatIgnorePlumbing() override { return mbIgnorePlumbing; }

    std::map<uint32, std::vector<uint32>> mFamilies;
    // The one cheat that starts on. A test about caps has to turn it off first.
    bool mbIgnoreCaps = true;
    bool mbIgnorePower = false;
    bool mbIgnorePlumbing = false;
    bool mbDebugGrowth = false;
    // Returned for any developer type asked, and null until set. The city does not link its own
    // mDeveloper here.
    cIVQMGrowthDeveloper* mpDeveloper = nullptr;
    uint16 mFree = 1000;
    std::vector<uint16> mClaimed;
};

// The zone of every cell.
class cTractTestZones : public cUncounted<cNullVQMZoneManager>
{
public:
    ZoneType GetZoneType(int, int) override { return mZone; }
    ZoneType mZone = 1;
};

// Records what it is asked to build, abandon and reoccupy.
class cTractTestLotDeveloper : public cUncounted<cNullVQMLotDeveloper>
{
public:
    bool StartConstruction(cIVQMLot* lot, cIVQMLotConfiguration* configuration, uint32 type, bool) override
    {
        // Recorded before the answer, so an attempt refused through mbBuilds is still in mStarted.
        // The lot itself is left unchanged.
        mStarted.push_back({lot, configuration, type});
        return mbBuilds;
    }
    void StartDemolishLot(cIVQMLot* lot) override { mDemolished.push_back({lot, false}); }
    void EndDemolishLot(cIVQMLot* lot) override { mDemolished.push_back({lot, true}); }
    void AbandonBuilding(cIVQMLot* lot, cIVQMLot::VacateReason reason) override
    {
        // The lot's state is not changed, so a test checks this record and not GetState.
        mAbandoned.push_back({lot, reason});
    }
    void ReoccupyBuilding(cIVQMLot* lot, uint32) override { mReoccupied.push_back(lot); }

    struct tStarted
    {
        cIVQMLot* lot;
        cIVQMLotConfiguration* configuration;
        uint32 type;
    };
    // False: the building development simulator cannot make the building.
    bool mbBuilds = true;
    // Entries hold plain pointers in call order. They are for reading while the lots and templates
    // live.
    std::vector<tStarted> mStarted;
    // Each lot torn down, at the start (false) and the end (true).
    std::vector<std::pair<cIVQMLot*, bool>> mDemolished;
    std::vector<std::pair<cIVQMLot*, cIVQMLot::VacateReason>> mAbandoned;
    std::vector<cIVQMLot*> mReoccupied;
};

// A growth developer of a category, purpose and wealth with caps a test sets.
class cTractTestDeveloper : public cFakeGrowthDeveloper
{
public:
    uint32 GetType() override { return mCategory; }
    int32 GetWealth() override { return mWealth; }
    // Writes these five fields and leaves the rest of the profile as the caller passed it.
    // mPurpose comes from the base class, and the city sets it to 1.
    void GetConstructionInfo(ConstructionProfile& profile) override
    {
        profile.mZoneType = 1;
        profile.mWealth = mWealth;
        profile.mPurpose = mPurpose;
        profile.mLandValueMin = mLandValueMin;
        profile.mLandValueMax = mLandValueMax;
    }
    int32 GetMonopolyUse() override { return mMonopolyUse; }
    // One field answers for power, water, fire and park alike, so a test cannot lower a single cap
    // by itself. It varies the services instead, for example with cTractTestPlumbing::mbWatered.
    uint32 GetPowerSupplyCap() override { return mCap; }
    uint32 GetWaterSupplyCap() override { return mCap; }
    uint32 GetFireCoverageCap() override { return mCap; }
    uint32 GetParkCap() override { return mCap; }
    const std::map<uint32, float>& GetStylePercentages() override { return mStyles; }
    cIVQMSimGrid<int16>* GetDesirabilityMap() override { return mpDesirability; }

    uint32 mCategory = 1;
    int32 mWealth = 1;
    int32 mMonopolyUse = 0;
    uint8 mLandValueMin = 0;
    uint8 mLandValueMax = 0;
    // The highest stage that grows without each service.
    uint32 mCap = 0;
    std::map<uint32, float> mStyles;
    cIVQMSimGrid<int16>* mpDesirability = nullptr;
};

// Watered where a test says.
class cTractTestPlumbing : public cUncounted<cNullVQMPlumbingSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Ignores the cell, so the whole city is either watered or dry.
    bool IsCellWatered(int, int) override { return mbWatered; }

    bool mbWatered = true;
};

// The simulators and the message server that the tract developer takes at
// Init besides those of the city below, in place while this lives.
class cTractTestComponents
{
public:
    // The accessors point into this object. With two alive at once the later one takes over, and
    // the first to be destroyed clears the accessors for both.
    cTractTestComponents()
    {
        WL::spLandValueSim = &mLandValue;
        WL::spPlumbingSim = &mPlumbing;
        WL::spPowerSim = &mPower;
        WL::spMS2 = &mServer;
    }
    ~cTractTestComponents()
    {
        WL::spLandValueSim = nullptr;
        WL::spPlumbingSim = nullptr;
        WL::spPowerSim = nullptr;
        WL::spMS2 = nullptr;
    }
    // Copying is barred because the accessors would go on pointing at the source's members, and
    // the end of either copy would clear them.
    cTractTestComponents(const cTractTestComponents&) = delete;
    cTractTestComponents& operator=(const cTractTestComponents&) = delete;

    cUncounted<cNullVQMLandValueSimulator> mLandValue;
    cTractTestPlumbing mPlumbing;
    cUncounted<cNullVQMPowerSimulator> mPower;
    cFakeMessageServer2 mServer;
};

// Trip lengths from a grid a test fills.
class cTripLengthTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    cIVQMSimGrid<uint8>* GetTripLengthMap() override { return mpTripLengths; }
    cIVQMSimGrid<uint8>* mpTripLengths = nullptr;
};

// A network piece of some networks, filed in a cell as an occupant that
// leads back to it.
class cTractTestPiece : public cUncounted<cNullVQMNetworkOccupant>
{
public:
    explicit cTractTestPiece(uint32 networkFlags) { SetNetworkFlag(networkFlags); }
    bool QueryInterface(uint32 iid, void** out) override
    {
        // One interface is answered. For any other ID the result is false and the output pointer
        // is left untouched, so callers must check the result first.
        if (iid != cIVQMNetworkOccupant::kIID)
            return false;
        *out = static_cast<cIVQMNetworkOccupant*>(this);
        return true;
    }
    cIVQMOccupant* AsOccupant() override { return &mOccupant; }

    class cPlace : public cUncounted<cFakeOccupant>
    {
    public:
        // The network type marks this occupant as a network piece to code that looks at types
        // before asking for the interface.
        explicit cPlace(cTractTestPiece& piece) : mPiece(piece) { mType = cIVQMOccupant::kTypeNetwork; }
        // Passing the question on is what leads from the occupant filed in a cell back to its
        // piece.
        bool QueryInterface(uint32 iid, void** out) override { return mPiece.QueryInterface(iid, out); }
        cTractTestPiece& mPiece;
    };
    // Holds a reference to the enclosing piece, taken during construction and merely stored then.
    // A copied piece would have an occupant that still leads to the original, so pieces should be
    // kept in place and passed by address.
    cPlace mOccupant{*this};
};

// Network pieces by cell, found the way the traffic network map finds them.
class cTractTestNetworkMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, uint32 mask, bool) override
    {
        const auto found = mPieces.find({x, z});
        // Null both for an empty cell and for a piece that has none of the mask's networks. There
        // is one piece per cell, so a crossing is a single piece with several flags.
        return found != mPieces.end() && found->second->HasAnyNetworkFlag(mask) ? found->second : nullptr;
    }
    std::map<std::pair<int, int>, cTractTestPiece*> mPieces;
};

// Reaches the tract developer's working steps.
class TractDeveloperProbe
{
public:
    using Developer = cVQMTractDeveloper;
    using Candidate = Developer::CandidateLot;
    // Keeps a reference, so the developer must outlive the probe. Declare the probe after any lots
    // or templates local to the test: locals are destroyed in reverse order, and the final reset
    // then runs before they go.
    explicit TractDeveloperProbe(Developer& developer) : mDeveloper(developer) {}
    // Ends the pass, letting go of the lots it held while they still live.
    ~TractDeveloperProbe() { mDeveloper.ResetPass(true); }
    TractDeveloperProbe(const TractDeveloperProbe&) = delete;
    TractDeveloperProbe& operator=(const TractDeveloperProbe&) = delete;

    void Begin(cIVQMGrowthDeveloper* growth, bool first)
    {
        // The growth developer is set before the pass is reset, and the steps below work on the
        // state these two calls leave.
        mDeveloper.BeginGrow({growth, 0, 0, 3});
        mDeveloper.ResetPass(first);
    }
    Developer::Outcome Suitable(cIVQMLot* lot, bool full) { return mDeveloper.IsLotSuitable(lot, full); }
    void ListLots()
    {
        // Runs both listings in turn and drops the outcome of the second. A test that needs that
        // outcome calls PossibleConfigurations.
        mDeveloper.ListExistingLots();
        mDeveloper.ListPossibleLotConfigurations();
    }
    Developer::Outcome PossibleConfigurations() { return mDeveloper.ListPossibleLotConfigurations(); }
    Developer::Outcome Subdivision() { return mDeveloper.ListCandidateLots_Subdivision(); }
    bool AggregationLegal(Candidate& candidate) { return mDeveloper.IsAggregationLegal(candidate); }
    void Score() { mDeveloper.ScoreCandidateLots(); }
    void FindNetworks(Candidate& candidate) { mDeveloper.FindNetworks(candidate); }
    Developer::Outcome Compatible(cIVQMLotConfiguration* configuration, Candidate& candidate)
    {
        return mDeveloper.IsLotConfigurationCompatible(configuration, candidate, false);
    }
    // A new record of the kind, owned by the developer's candidate list.
    Candidate* NewCandidate(int32 kind)
    {
        Candidate* candidate = Developer::NewCandidateLot();
        candidate->mKind = kind;
        // The list takes the record, so the test must not delete it and should not use the pointer
        // once the list is emptied.
        mDeveloper.mCandidates.push_back(candidate);
        return candidate;
    }
    // The live list, not a copy: after a step it shows what the step added or removed.
    std::vector<Candidate*>& Candidates() { return mDeveloper.mCandidates; }
    void SetBuilt(int32 built) { mDeveloper.mBuiltCapacity = built; }
    void SetWanted(const Candidate& candidate) { mDeveloper.SetWantedCapacity(candidate); }
    Developer::Outcome Pick(Candidate& candidate) { return mDeveloper.PickBuilding(candidate); }
    bool Corner(cIVQMLotConfiguration* configuration, const Candidate& candidate)
    {
        return mDeveloper.TestForCornerLot(configuration, candidate);
    }
    Developer::Outcome Farm(Candidate& candidate) { return mDeveloper.BuildFarm(candidate); }
    Developer::Outcome Build(Candidate& candidate) { return mDeveloper.Build(candidate); }
    void AddConfiguration(cIVQMLotConfiguration* configuration)
    {
        // Puts the template straight into the developer's possible set, past the manager and its
        // filter. cTractTestCity::AddConfiguration instead offers it to the manager, from which a
        // listing step must pick it.
        mDeveloper.mPossibleConfigurations.insert(configuration);
    }

private:
    Developer& mDeveloper;
};

// A 16 × 16 city with the lots, templates, buildings and developers a
// tract developer reaches, its trip lengths non-zero everywhere.
class cTractTestCity
{
public:
    cTractTestCity()
    {
        // The members, mTract among them, are already built when this body runs, so the tract
        // developer's constructor cannot count on these accessors. They are ready for its Init.
        WL::spLotManager = &mLots;
        WL::spLotConfigurationManager = &mConfigurations;
        WL::spBuildingDevelopmentSim = &mBuildings;
        WL::spZoneManager = &mZones;
        WL::spLotDeveloper = &mLotDeveloper;
        WL::spTrafficSim = &mTraffic;
        WL::spRM = &mResources;
        mResources.AddRef();
        mTrips.SetTractSize(1);
        mTrips.SetTractValues(5);
        mTraffic.mpTripLengths = &mTrips;
        // Purpose 1 goes with the default wealth and zone of 1, so that the developer, templates,
        // lots and zones agree until a test changes one.
        mDeveloper.mPurpose = 1;
        mDeveloper.SetDemand(10.0f);
        // A fixed seed makes the developer's random choices the same from run to run, so a test
        // can expect a definite result.
        mTract.SeedRandom(7);
    }
    ~cTractTestCity()
    {
        // This body runs before the members are destroyed, so mTract is torn down with these
        // accessors already null. The clearing also keeps a later test from reaching dead members.
        WL::spLotManager = nullptr;
        WL::spLotConfigurationManager = nullptr;
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spZoneManager = nullptr;
        WL::spLotDeveloper = nullptr;
        WL::spTrafficSim = nullptr;
        WL::spRM = nullptr;
    }
    // The building's exemplar, made on first use.
    cKZPropertyHolder& BuildingExemplar(uint32 type)
    {
        cHBPersistResourceKey key;
        mBuildings.GetBuildingKeyFromType(type, key);
        auto& exemplar = mExemplars.emplace_back(std::make_unique<cFakeExemplar>(key));
        mResources.mObjects[key] = exemplar.get();
        return exemplar->mProperties;
    }

    // x is the highest column, as in cTractTestLot: AddLot(5, 3, 2, 3) covers x 4 to 5 and z 3 to
    // 5. The city owns the lot, and state or capacity set through the returned pointer shows in
    // later lookups.
    cTractTestLot* AddLot(int x, int z, uint8 width, uint8 depth, int facing = 0)
    {
        mOwnedLots.push_back(std::make_unique<cTractTestLot>(x, z, width, depth, facing));
        mLots.Add(mOwnedLots.back().get());
        return mOwnedLots.back().get();
    }
    // Makes the template, keeps it and offers it to the manager. The family needs an AddBuilding
    // call on mBuildings before it yields any building type.
    cTractTestConfiguration* AddConfiguration(uint32 id, uint32 width, uint32 depth, uint32 family)
    {
        mOwnedConfigurations.push_back(std::make_unique<cTractTestConfiguration>(id, width, depth, family));
        mConfigurations.mConfigurations.push_back(mOwnedConfigurations.back().get());
        return mOwnedConfigurations.back().get();
    }

    cSizedCity mCity{16, 16};
    cListingResourceManager mResources;
    std::vector<std::unique_ptr<cFakeExemplar>> mExemplars;
    cTractTestLots mLots;
    cTractTestConfigurations mConfigurations;
    cTractTestBuildings mBuildings;
    cTractTestZones mZones;
    cTractTestLotDeveloper mLotDeveloper;
    cTripLengthTraffic mTraffic;
    cFakeByteGrid mTrips;
    cTractTestDeveloper mDeveloper;
    // Declared after the managers that point at the lots and before mTract, so the lots go after
    // the tract developer but before those managers.
    std::deque<std::unique_ptr<cTractTestLot>> mOwnedLots;
    std::deque<std::unique_ptr<cTractTestConfiguration>> mOwnedConfigurations;
    // Last, so that it goes first.
    cVQMTractDeveloper mTract;
};

// GoogleTest makes a new fixture for each test, so every test starts with a fresh city and seed,
// and the city's accessors are cleared when it ends.
class TractWorld : public ::testing::Test, public cTractTestCity
{
};
