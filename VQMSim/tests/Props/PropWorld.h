/*
 * Provides the fake city in which the prop tests run a real cVQMPropDeveloper. The city hands out
 * small fakes for lots, props, zones, power and clock, and the fixture registers it with the WL
 * accessors before it creates the developer. When the developer fills a slot, cPlacingLotDeveloper
 * puts the prop into cStandingProps, the same list that tests fill through Stand and read through
 * On. Tests steer the fakes through their public fields and add lots through AddLot.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/LotTestConfiguration.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"
#include "VQMLib/tests/Utility/NullVQMNetworkLotManager.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"
#include "VQMSim/Props/cVQMPropDeveloper.h"
#include "VQMSim/Props/cVQMWealthRequester.h"
#include "VQMSim/Simulator/cIVQMPropRequester.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"
#include "VQMSim/tests/Lots/ScriptedLot.h"
#include "VQMSim/tests/Lots/ScriptedLotManager.h"
#include "VQMSim/tests/Simulator/NullVQMPowerSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

// A small city for the prop developer: lots with optional prop slots, a
// prop catalogue, the props standing on each lot's origin cell and the lot
// developer that places them.
namespace PropWorld
{
constexpr uint32 kLotConfiguration = 0x7E0D0001;
constexpr uint32 kBuilding = 0x7E0D0002;
// The first slot's object ID; the others follow.
constexpr uint32 kFirstSlotTag = 0x7E0D1000;

// A prop of a type, with its lot tag, on a cell.
class cStandingProp : public cFakePropOccupant
{
public:
    cStandingProp(uint32 type, int x, int z) : mPropType(type), mCellX(x), mCellZ(z) {}
    // Counts calls and not differences, so a test can tell that a switch already in the wanted
    // position wrote nothing.
    void SetAllFlags(uint32 flags) override
    {
        ++mFlagChanges;
        cFakePropOccupant::SetAllFlags(flags);
    }
    uint32 GetPropType() override { return mPropType; }
    bool GetLotTag(uint32& tag) const override
    {
        tag = mTag;
        return true;
    }
    void SetLotTag(uint32 tag) override { mTag = tag; }
    // Gives the middle of the cell, which PositionToCell maps back to the same cell: cell 3 lies
    // at 56, and 56 / 16 = 3.5 rounds down to 3.
    void GetPosition(float position[3]) override
    {
        position[0] = (float(mCellX) + 0.5f) * 16.0f;
        position[1] = 0.0f;
        position[2] = (float(mCellZ) + 0.5f) * 16.0f;
    }
    void SetTimeOfDayRange(float start, float end) override
    {
        mHours[0] = start;
        mHours[1] = end;
    }
    void GetTimeOfDayRange(float& start, float& end) override
    {
        start = mHours[0];
        end = mHours[1];
    }
    void SetPropTimerState(tPropTimerMask mask, bool on) override
    {
        mTimers = on ? (mTimers | mask) : (mTimers & ~mask);
    }
    // With a mask of several bits the answer is true as soon as one of them is set.
    bool GetPropTimerState(tPropTimerMask mask) override { return mTimers & mask; }
    uint32 RequesterIndex() const
    {
        // Starts at a value that matches no requester, so a prop without the property is not
        // counted for requester 0. The const_cast is needed because AsPropertyHolder is not const.
        uint32 index = 0xFFFFFFFF;
        cKZPropertyHelp::GetPropertyValue(const_cast<cStandingProp*>(this)->AsPropertyHolder(),
                                          cVQMPropDeveloper::kPropertyRequesterIndex, index);
        return index;
    }

    uint32 mPropType;
    uint32 mTag = 0;
    float mHours[2] = {0.0f, 0.0f};
    uint32 mTimers = 0;
    int mFlagChanges = 0;
    int mCellX;
    int mCellZ;
};

// The catalogue and the props standing, found by their cell.
class cStandingProps : public cUncounted<cNullVQMPropManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }

    void AddType(uint32 type, uint32 satisfaction, uint8 wealth)
    {
        cIVQMPropOccupant::PropProfile& profile = mProfiles[type];
        profile.mFirstFurtherValue = satisfaction;
        profile.mWealth = wealth;
    }
    bool IsPropTypeValid(uint32 type) override { return mProfiles.count(type) != 0; }
    uint32 GetPropTypesByFamily(std::vector<uint32>& types, uint32 id) override
    {
        // An unknown family leaves `types` as it was and reports 0.
        const auto found = mFamilies.find(id);
        if (found == mFamilies.end())
            return 0;
        types = found->second;
        return uint32(types.size());
    }
    // The reference points into a std::map, so it stays valid while further types are added.
    const cIVQMPropOccupant::PropProfile& GetPropProfile(uint32 type) override { return mProfiles[type]; }

    // The list keeps the reference that owns the prop, and the returned pointer is plain. It stays
    // good while the list grows, because just the references move, and ends when RemovePropA drops
    // the prop.
    cStandingProp* Stand(uint32 type, int x, int z, uint32 tag)
    {
        cJXAutoRefCount<cStandingProp> prop(new cStandingProp(type, x, z));
        prop->SetLotTag(tag);
        mStanding.push_back(prop);
        return prop;
    }
    // A prop made for requester `index`.
    cStandingProp* StandFor(uint32 index, uint32 type, int x, int z, uint32 tag)
    {
        cStandingProp* prop = Stand(type, x, z, tag);
        cKZPropertyHelp::SetPropertyValue(prop->AsPropertyHolder(),
                                          cVQMPropDeveloper::kPropertyRequesterIndex, index);
        return prop;
    }
    // Looks at the lot's origin cell alone, so a prop standing on another cell of a wider lot is
    // not found. The comma expression fills the list and then returns true whatever GetStreetProps
    // answers.
    bool GetLotProps(ilist<cIVQMOccupant*>& list, cIVQMLot* lot) override
    {
        int x = 0;
        int z = 0;
        lot->GetLocation(x, z);
        return GetStreetProps(list, x, z), true;
    }
    bool GetStreetProps(ilist<cIVQMOccupant*>& list, int x, int z) override
    {
        for (cStandingProp* prop : mStanding)
            if (prop->mCellX == x && prop->mCellZ == z)
            {
                // The list holds plain pointers, so each entry carries a reference of its own that
                // passes to the caller. It keeps the prop alive if RemovePropA is called while the
                // caller walks the list.
                prop->AddRef();
                list.push_back(prop);
            }
        return false;
    }
    bool RemovePropA(cIVQMOccupant* occupant) override
    {
        // Counts each call, including one that finds no such prop.
        ++mRemoved;
        return std::erase_if(mStanding, [occupant](const auto& prop)
                             { return static_cast<cIVQMOccupant*>(prop.operator->()) == occupant; }) != 0;
    }
    // Returns props in the order they were stood and adds no references, so the pointers are good
    // only while the props stand.
    std::vector<cStandingProp*> On(int x, int z) const
    {
        std::vector<cStandingProp*> found;
        for (cStandingProp* prop : mStanding)
            if (prop->mCellX == x && prop->mCellZ == z)
                found.push_back(prop);
        return found;
    }

    std::map<uint32, cIVQMPropOccupant::PropProfile> mProfiles;
    std::map<uint32, std::vector<uint32>> mFamilies;
    std::vector<cJXAutoRefCount<cStandingProp>> mStanding;
    int mRemoved = 0;
};

// Places a lot's prop as the lot's own, tagged with its object.
class cPlacingLotDeveloper : public cUncounted<cNullVQMLotDeveloper>
{
public:
    explicit cPlacingLotDeveloper(cStandingProps& props) : mProps(props) {}
    // The tag is the object's instance ID, which lets the developer get from a standing prop back
    // to its slot. No requester index is set here; the developer adds it to the prop it gets back.
    cIVQMOccupant* CreateLotProp(cIVQMLot* lot, uint32 objectIndex, uint32 propType) override
    {
        int x = 0;
        int z = 0;
        lot->GetLocation(x, z);
        const auto& objects = lot->GetLotConfiguration()->GetLotConfigurationObjectArray();
        return mProps.Stand(propType, x, z, objects[objectIndex].mObjectInstance);
    }
    cStandingProps& mProps;
};

// Power on the cells a test names.
class cPoweredCells : public cUncounted<cNullVQMPowerSimulator>
{
public:
    // One switch serves the whole city. Cells with a negative coordinate have no power even when
    // it is on.
    bool IsPowered(int x, int z) const override { return !mbOff && x >= 0 && z >= 0; }
    bool mbOff = false;
};

// A clock a test sets.
class cSetClock : public cUncounted<cNullVQM24HourClock>
{
public:
    uint32 GetHour() const override { return mHour; }
    uint32 GetMinute() const override { return mMinute; }
    EVisualTimeMode GetVisualTimeMode() const override { return mMode; }
    void Set(float hour)
    {
        mHour = uint32(hour);
        // The half rounds to the nearest minute. 11.7 as a float lies just below its decimal
        // value, so the product comes out slightly under 42 and would be cut to 41 without it.
        mMinute = uint32((hour - float(mHour)) * 60.0f + 0.5f);
    }
    uint32 mHour = 0;
    uint32 mMinute = 0;
    EVisualTimeMode mMode = kVisualTimeFollows;
};

// One zone over every cell.
class cOneZoneManager : public cUncounted<cNullVQMZoneManager>
{
public:
    // Ignores the cell, so changing mZone rezones the whole city at once.
    ZoneType GetZoneType(int, int) override { return mZone; }
    ZoneType mZone = kLowDensityResidential;
};

// The getters are const but return interfaces that can be changed, which is why the fakes below
// are mutable.
class cPropCity : public cFakeCity
{
public:
    int32 CellCountX() const override { return mCellCount; }
    int32 CellCountZ() const override { return mCellCount; }
    cIVQMLotManager* GetLotManager() const override { return &mLots; }
    cIVQMPropManager* GetPropManager() const override { return &mProps; }
    cIVQMLotDeveloper* GetLotDeveloper() const override { return &mLotDeveloper; }
    cIVQMZoneManager* GetZoneManager() const override { return &mZones; }
    cIVQMNetworkLotManager* GetNetworkLotManager() const override { return &mNetworkLots; }
    cIVQMPowerSimulator* GetPowerSimulator() const override { return &mPower; }
    cIVQM24HourClock* Get24HourClock() const override { return &mHourClock; }
    cIVQMSimulator* GetSimulator() const override { return &mClock; }
    float CellWidthX() const override { return 16.0f; }
    float CellWidthZ() const override { return 16.0f; }
    // Rounds down rather than towards zero, so -8 falls into cell -1 and not into cell 0.
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        cellX = int(std::floor(x / 16.0f));
        cellZ = int(std::floor(z / 16.0f));
    }

    // Gives 8 by 8 tracts of 8 cells. A test that wants another size sets it before Init.
    int32 mCellCount = 64;
    mutable cScriptedLotManager mLots;
    mutable cStandingProps mProps;
    // Bound to the list above, so props placed by the developer and props stood by a test end up
    // together.
    mutable cPlacingLotDeveloper mLotDeveloper{mProps};
    mutable cOneZoneManager mZones;
    mutable cUncounted<cNullVQMNetworkLotManager> mNetworkLots;
    mutable cPoweredCells mPower;
    mutable cSetClock mHourClock;
    mutable cFakeSimulator mClock;
};

// A requester of a fixed share that takes any prop of its satisfaction.
class cShareRequester : public cUncounted<cIVQMPropRequester>
{
public:
    explicit cShareRequester(int32 share, uint32 satisfaction = 0)
        : mShare(share), mSatisfaction(satisfaction)
    {
    }
    int32 GetRequestedShare(const VQMRect<int>&) override { return mShare; }
    uint32 GetRequesterSatisfactionId() override { return mSatisfaction; }
    // With false the developer chooses a type itself by satisfaction ID, so the 0 from SelectProp
    // does not keep props from being made.
    bool UsesCustomPropSelector() override { return false; }
    uint32 SelectProp(const std::vector<uint32>&, int, int) override { return 0; }
    int32 mShare;
    uint32 mSatisfaction;
};

// The city's services in the accessors, a developer made and released by
// the test, and lots with optional slots.
class PropDeveloperTest : public ::testing::Test
{
protected:
    // The accessors are filled before the developer exists, so it can find the city's services
    // from the start.
    void SetUp() override
    {
        WL::OnCityCreate(&mCity);
        WL::OnCityInit();
        WL::spMS2 = &mServer;
        mpDeveloper = new cVQMPropDeveloper();
        // The fixture's own reference, given back by Release in TearDown.
        mpDeveloper->AddRef();
        // Fixed seeds make the choices repeatable. The wealth requester's generator is shared by
        // the whole class, so without a new seed the result would depend on which tests ran
        // before.
        mpDeveloper->Random().Seed(7);
        cVQMWealthRequester::Random().Seed(11);
    }
    void TearDown() override
    {
        // The developer goes first, while the city and message server are still reachable.
        // Shutdown also runs after tests that did not call Init, such as the record tests.
        mpDeveloper->Shutdown();
        mpDeveloper->Release();
        WL::spMS2 = nullptr;
        WL::OnCityShutdown();
        WL::OnCityDestroy(&mCity);
    }

    // An occupied lot with a building on a cell, holding `slots` optional
    // prop objects that may take any of the types.
    cScriptedLot& AddLot(int x, int z, int slots, const std::vector<uint32>& types, float occupancy = 1.0f)
    {
        auto& configuration =
            mConfigurations.emplace_back(std::make_unique<cLotTestConfiguration>(kLotConfiguration));
        for (int i = 0; i < slots; ++i)
        {
            cVQMLotConfigurationObject object;
            object.mKind = cVQMLotConfigurationObject::kProp;
            object.mFlags = cVQMPropDeveloper::kOptionalPropFlag;
            // Tags start again for each lot, so a tag identifies a slot only together with its
            // lot. With three slots they are kFirstSlotTag to kFirstSlotTag + 2.
            object.mObjectInstance = kFirstSlotTag + uint32(i);
            object.mIDs = types;
            configuration->mObjects.push_back(object);
        }
        auto& lot = *mLots.emplace_back(std::make_unique<cScriptedLot>(x, z));
        // A plain pointer: the fixture keeps the configuration, and it must outlive the lot's use
        // of it.
        lot.mpConfiguration = configuration.get();
        lot.mBuildingType = kBuilding;
        lot.mOccupancy = occupancy;
        mCity.mLots.Add(lot);
        return lot;
    }
    // Initialises the developer with these requesters in place of its own.
    void InitWith(std::initializer_list<cIVQMPropRequester*> requesters)
    {
        mpDeveloper->Init();
        // Init leaves the wealth requester as the only entry. Taking it out first gives the new
        // ones the indexes 0, 1 and so on in list order, which StandFor and PropsFor rely on.
        mpDeveloper->RemovePropRequester(mpDeveloper->GetRequesters().front());
        for (cIVQMPropRequester* requester : requesters)
            mpDeveloper->AddPropRequester(requester);
    }
    size_t PropsFor(uint32 requester) const
    {
        return size_t(std::count_if(mCity.mProps.mStanding.begin(), mCity.mProps.mStanding.end(),
                                    [requester](const auto& prop)
                                    { return prop->RequesterIndex() == requester; }));
    }

    cPropCity mCity;
    cFakeMessageServer2 mServer;
    // Equal shares, so the two split an even target in half and differ by one on an odd one. As
    // fixture members they outlive the developer, which TearDown releases.
    cShareRequester mFirst{10};
    cShareRequester mSecond{10};
    cVQMPropDeveloper* mpDeveloper = nullptr;
    // Held through unique_ptr because the city, the lots and the tests keep addresses and
    // references to these objects, which must not move when the vectors grow.
    std::vector<std::unique_ptr<cLotTestConfiguration>> mConfigurations;
    std::vector<std::unique_ptr<cScriptedLot>> mLots;
};
} // namespace PropWorld
