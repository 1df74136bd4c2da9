/*
 * Tests the disaster layer against the fake city of cDisasterWorld, where each effect of the layer
 * shows up as a counter, a camera position or a posted message. Most tests use a fixture that
 * initialises the layer once the world's global pointers are set, then drive it through its own
 * methods or through messages passed straight to DoMessage. The disasters are counted test
 * instances, so the tests can also check who holds references. The last test builds its own
 * framework instead, because it needs managers registered before the layer's Init.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMDisasters/cVQMDisasterLayer.h"
#include "VQMDisasters/tests/DisasterWorld.h"
#include "VQMDisasters/tests/TestDisasterManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr uint32 kVolcano = 0xC4C90997;
// The same value as the default ID of cTestInstance.
constexpr uint32 kFire = 0x621CDA33;
constexpr uint32 kRiot = 0xCA380B06;

// The registry's maker functions take no argument, so the type is a template parameter and each
// manager gets a function of its own.
template <uint32 tType> cIHBUnknown* MakeTestManager()
{
    return static_cast<cIVQMDisasterManager*>(new cTestDisasterManager(tType));
}

// Only the volcano and fire managers can be made.
class cTwoManagersDirector : public cJXCOMDllDirector
{
public:
    cTwoManagersDirector()
    {
        AddCls(0xA9B5AB9F, &MakeTestManager<kVolcano>);
        AddCls(0x69C1718E, &MakeTestManager<kFire>);
    }
    uint32 GetDirectorID() const override { return 0x7D15A57E; }
};

// Holds a running layer within a fake world. All members exist before the constructor's body calls
// Init, and the destructor's body shuts the layer down before any member goes, so the layer finds
// the world's pointers set at both ends of its life.
class DisasterLayerTest : public ::testing::Test
{
protected:
    DisasterLayerTest()
    {
        // The fixture's one reference, given back in the destructor after Shutdown.
        mLayer->AddRef();
        mLayer->Init();
    }
    ~DisasterLayerTest() override
    {
        mLayer->Shutdown();
        mLayer->Release();
    }

    std::vector<cIHBMessage2Standard*> Posted(uint32 type) { return mWorld.mServer.Posted(type); }
    // Hands a message directly to the layer, bypassing the fake server, so that only the layer
    // under test reacts. data1 is set only without an occupant and is ignored otherwise.
    void Send(uint32 type, void* occupant, uint32 data1 = 0, uint32 data2 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetVoid1(occupant);
        if (!occupant)
            message->SetData1(data1);
        message->SetData2(data2);
        mLayer->DoMessage(message);
    }
    void Removed(cIVQMOccupant* occupant) { Send(cIVQMOccupant::kMsgRemoved, occupant); }
    // The dispatch type travels in the first data field and the ID of the dispatch in the second.
    void Dispatch(uint32 message, uint32 type, uint32 id) { Send(message, nullptr, type, id); }
    // The cell the camera was last pointed at.
    std::pair<int, int> CameraCell()
    {
        const cQ3DVector3& target = mWorld.mRenderer.mCamera.mTarget;
        // Dividing by the 16-metre cell drops the half-cell offset: a target at 56 is in cell 3.
        return {int(target.x) / 16, int(target.z) / 16};
    }

    // Before the world: its posted messages hold the instances.
    cTestInstance& NewInstance(uint32 id = kFire) { return mInstances.emplace_back(id); }

    // A deque, because adding at its end leaves references to earlier elements valid; the tests
    // keep such references while making more instances.
    std::deque<cTestInstance> mInstances;
    cDisasterWorld mWorld;
    cVQMDisasterLayer* mLayer = new cVQMDisasterLayer;
};
} // namespace

// Two begins must add up to one pause and one save block, held until the second end. The ended
// message is posted at that moment and not at the first end.
TEST_F(DisasterLayerTest, NestedDisastersHoldThePauseAndTheSaveBlockUntilTheLastEnds)
{
    cTestInstance& first = NewInstance();
    cTestInstance& second = NewInstance();
    mLayer->DisasterHasBegun(&first);
    mLayer->DisasterHasBegun(&second);
    mLayer->DisasterHasEnded();
    EXPECT_TRUE(Posted(cIVQMDisasterLayer::kMsgDisasterEnded).empty());
    EXPECT_TRUE(mLayer->IsADisasterOngoing());
    EXPECT_EQ(mWorld.mSimulator.mEmergencyPauses, 1);
    EXPECT_EQ(mWorld.mCity.mSaveBlocks, 1);

    mLayer->DisasterHasEnded();
    EXPECT_EQ(Posted(cIVQMDisasterLayer::kMsgDisasterEnded).size(), 1u);
    EXPECT_FALSE(mLayer->IsADisasterOngoing());
    EXPECT_EQ(mWorld.mSimulator.mEmergencyPauses, 0);
    EXPECT_EQ(mWorld.mCity.mSaveBlocks, 0);

    // One end too many must not push the counters to -1 or post a second message.
    mLayer->DisasterHasEnded();
    EXPECT_EQ(Posted(cIVQMDisasterLayer::kMsgDisasterEnded).size(), 1u) << "an extra end changes nothing";
    EXPECT_EQ(mWorld.mSimulator.mEmergencyPauses, 0);
    EXPECT_EQ(mWorld.mCity.mSaveBlocks, 0);
}

// The first disaster begins with no place registered, so its message carries cell 0, 0. The second
// begins after its place is registered.
TEST_F(DisasterLayerTest, TheBegunMessageCarriesTheCountTheNewestCellTheTypeAndTheInstance)
{
    cTestInstance& placeless = NewInstance(kRiot);
    cTestInstance& placed = NewInstance(kFire);
    mLayer->DisasterHasBegun(&placeless);
    mLayer->RegisterDisasterLocation(&placed, 3, 4, nullptr, 2, false);
    // Registered last and for the other instance, so the second message shows that the cell is the
    // newest of the instance that begins, not the newest of all.
    mLayer->RegisterDisasterLocation(&placeless, 9, 9, nullptr, 2, false);
    mLayer->DisasterHasBegun(&placed);

    const auto begun = Posted(cIVQMDisasterLayer::kMsgDisasterBegun);
    ASSERT_EQ(begun.size(), 2u);
    // Each row is the count of ongoing disasters, the cell's x and z, and the instance's ID.
    const std::vector<std::vector<uint64>> expected = {{1, 0, 0, kRiot}, {2, 3, 4, kFire}};
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ((std::vector<uint64>{begun[i]->GetData1(), begun[i]->GetData2(), begun[i]->GetData3(),
                                       begun[i]->GetData4()}),
                  expected[i]);
    }
    EXPECT_EQ(begun[0]->GetIHBUnknown(), static_cast<cIHBUnknown*>(&placeless));
    EXPECT_EQ(begun[1]->GetIHBUnknown(), static_cast<cIHBUnknown*>(&placed));
    mLayer->UnregisterDisasterLocations(nullptr);
}

// EnableDisasters returns whether disasters are enabled afterwards. The first call finds nothing
// to undo and must not be saved up, or the first disable would still return true. Two disables
// then need two enables.
TEST_F(DisasterLayerTest, DisablingNestsAndEnablingStopsAtZero)
{
    EXPECT_TRUE(mLayer->EnableDisasters(true));
    EXPECT_FALSE(mLayer->EnableDisasters(false));
    EXPECT_FALSE(mLayer->EnableDisasters(false));
    EXPECT_FALSE(mLayer->EnableDisasters(true));
    EXPECT_TRUE(mLayer->EnableDisasters(true));
    EXPECT_TRUE(mLayer->DisastersEnabled());
}

// With three places the fourth step has to come back to the newest, giving cells 3, 2, 1 and 3.
TEST_F(DisasterLayerTest, TheCameraWalksThePlacesNewestFirstAndWraps)
{
    cTestInstance& instance = NewInstance();
    mLayer->RegisterDisasterLocation(&instance, 1, 1, nullptr, 1, false);
    mLayer->RegisterDisasterLocation(&instance, 2, 2, nullptr, 1, false);
    mLayer->RegisterDisasterLocation(&instance, 3, 3, nullptr, 1, false);
    std::vector<std::pair<int, int>> visited;
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_TRUE(mLayer->GoToNextDisaster());
        visited.push_back(CameraCell());
    }
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{3, 3}, {2, 2}, {1, 1}, {3, 3}}));
    // The camera aims at the middle of the cell, 56 for cell 3, and not at its corner.
    EXPECT_FLOAT_EQ(mWorld.mRenderer.mCamera.mTarget.x, 3 * 16 + 8);
    EXPECT_FLOAT_EQ(mWorld.mRenderer.mCamera.mTarget.y, 5.0f) << "at the height of the ground";

    mLayer->UnregisterDisasterLocations(&instance);
    EXPECT_FALSE(mLayer->GoToNextDisaster());
}

// A place's zoom is applied only when the render property allows it and the camera is at zoom 1. A
// camera already at 2 or 3 stays there, even when the place asks for more.
TEST_F(DisasterLayerTest, TheCameraZoomsInOnlyWhenAllowedAndFarOut)
{
    struct
    {
        bool allowed;
        int zoom;
        int placeZoom;
        int expected;
    } const cases[] = {{true, 1, 4, 4}, {true, 3, 4, 3}, {false, 1, 4, 1}, {true, 2, 3, 2}};
    cTestInstance& instance = NewInstance();
    for (const auto& c : cases)
    {
        mWorld.mRenderProperties.SetBoolValue(cIVQMRenderProperties::kDoAutoZoomAndRotationChanges,
                                              c.allowed);
        mWorld.mRenderer.mCamera.mZoom = c.zoom;
        // True as the last argument points the camera at the place on registration; the other
        // tests pass false and leave the camera alone.
        mLayer->RegisterDisasterLocation(&instance, 5, 6, nullptr, c.placeZoom, true);
        EXPECT_EQ(mWorld.mRenderer.mCamera.mZoom, c.expected)
            << c.allowed << " from " << c.zoom << " to " << c.placeZoom;
        // The camera moves in every case, including those where the zoom must stay.
        EXPECT_EQ(CameraCell(), (std::pair<int, int>{5, 6}));
        // Each case starts without the place of the one before.
        mLayer->UnregisterDisasterLocations(&instance);
    }
}

// The place is registered at cell 1, 1 but its car stands at 4, 4, and the car's cell wins while
// the occupant manager still finds it.
TEST_F(DisasterLayerTest, APlaceFollowsItsOccupantUntilItLeavesTheCity)
{
    cTestInstance& instance = NewInstance();
    cPlacedOccupant car;
    car.MoveTo(4, 4);
    mWorld.mOccupants.mPresent.insert(&car);
    mLayer->RegisterDisasterLocation(&instance, 1, 1, &car, 2, false);
    // The place holds a reference to its occupant, which keeps the pointer valid after the car has
    // left the city.
    EXPECT_EQ(car.mRefCount, 2u);

    int32 x = 0;
    int32 z = 0;
    ASSERT_TRUE(mLayer->GetMostRecentDisasterLocation(&instance, &x, &z));
    EXPECT_EQ((std::pair<int, int>{x, z}), (std::pair<int, int>{4, 4}));

    // The car moves before it is dropped from the city, so a layer that still read its position
    // would answer 7, 8.
    car.MoveTo(7, 8);
    mWorld.mOccupants.mPresent.clear();
    // A null instance asks for the newest place of any disaster.
    ASSERT_TRUE(mLayer->GetMostRecentDisasterLocation(nullptr, &x, &z));
    EXPECT_EQ((std::pair<int, int>{x, z}), (std::pair<int, int>{4, 4})) << "keeps its last cell";

    // A null occupant matches no place, not even for the right instance.
    EXPECT_FALSE(mLayer->UnregisterDisasterLocationByOccupant(&instance, nullptr));
    EXPECT_TRUE(mLayer->UnregisterDisasterLocationByOccupant(&instance, &car));
    EXPECT_EQ(car.mRefCount, 1u);
}

// Without an occupant the instance's own GetLocation decides, so 10, 11 replaces the registered 1,
// 2. An instance that has no place gets no answer.
TEST_F(DisasterLayerTest, APlaceWithoutOccupantAsksItsInstance)
{
    cTestInstance& instance = NewInstance();
    cTestInstance& other = NewInstance();
    mLayer->RegisterDisasterLocation(&instance, 1, 2, nullptr, 2, false);
    int32 x = 0;
    int32 z = 0;
    EXPECT_FALSE(mLayer->GetMostRecentDisasterLocation(&other, &x, &z));
    instance.mbHasLocation = true;
    instance.mX = 10;
    instance.mZ = 11;
    ASSERT_TRUE(mLayer->GetMostRecentDisasterLocation(&instance, &x, &z));
    EXPECT_EQ((std::pair<int, int>{x, z}), (std::pair<int, int>{10, 11}));
    mLayer->UnregisterDisasterLocations(nullptr);
}

// The second place has no instance. It counts among the places, but asking for it by index fails.
TEST_F(DisasterLayerTest, APlaceByIndexComesWithAReferenceToItsInstance)
{
    cTestInstance& instance = NewInstance();
    mLayer->RegisterDisasterLocation(&instance, 6, 7, nullptr, 2, false);
    mLayer->RegisterDisasterLocation(nullptr, 1, 1, nullptr, 2, false);
    ASSERT_EQ(mLayer->GetDisasterLocationCount(), 2);

    cIVQMDisasterInstance* found = nullptr;
    int32 x = 0;
    int32 z = 0;
    ASSERT_TRUE(mLayer->GetDisasterLocationByIndex(0, &found, &x, &z));
    EXPECT_EQ(found, &instance);
    // One reference is the test's own and one came with the result, so the place itself holds
    // none. The caller has to release what it was given.
    EXPECT_EQ(instance.mRefCount, 2u);
    found->Release();
    EXPECT_EQ((std::pair<int, int>{x, z}), (std::pair<int, int>{6, 7}));
    // -1 and 2 lie outside the list, while 1 is the place without an instance.
    for (int32 index : {-1, 1, 2})
        EXPECT_FALSE(mLayer->GetDisasterLocationByIndex(index, &found, &x, &z)) << index;
    // Null removes the places of every instance, including the one registered without any.
    EXPECT_TRUE(mLayer->UnregisterDisasterLocations(nullptr));
    EXPECT_EQ(mLayer->GetDisasterLocationCount(), 0);
}

// Checks what each kind of occupant adds to the bill when it is removed during a disaster, and
// that only the building reaches the building counts.
TEST_F(DisasterLayerTest, RemovalsCostTheCityByKind)
{
    cTestInstance& instance = NewInstance();
    mLayer->DisasterHasBegun(&instance);
    cPlacedOccupant road(cIVQMOccupant::kTypeNetwork);
    cPlacedOccupant pricedRoad(cIVQMOccupant::kTypeNetwork);
    pricedRoad.Price(25);
    cPlacedOccupant prop(cIVQMOccupant::kTypeProp);
    // These flags have to put the building in categories[1] and among the special buildings, and
    // leave categories[0] empty.
    cDamagedBuilding hall("Hall", 0x2 | 0x400);
    hall.Price(100);
    for (cIVQMOccupant* occupant : std::vector<cIVQMOccupant*>{&road, &pricedRoad, &prop, &hall})
        Removed(occupant);

    const cIVQMDisasterLayer::tDisasterCost* cost = mLayer->GetDisasterCost();
    // The network piece without a price costs 10, the priced one its 25, the prop nothing and the
    // building 100, which makes 135.
    EXPECT_EQ(cost->cost, 10 + 25 + 0 + 100);
    EXPECT_EQ(cost->damagedBuildings, 1);
    EXPECT_EQ(cost->categories[0].count, 0);
    EXPECT_EQ(cost->categories[1].count, 1);
    EXPECT_EQ(cost->categories[1].cost, 100);
    ASSERT_EQ(cost->specialBuildings.size(), 1u);
    EXPECT_STREQ(cost->specialBuildings[0].name.ToChar(), "Hall");
    EXPECT_EQ(cost->specialBuildings[0].cost, 100);
    // The record keeps the building's name and cost but no reference to the building.
    EXPECT_EQ(hall.mRefCount, 1u);

    // The two conditions are tested apart: first a running disaster in a city not yet established,
    // then an established city with no disaster running.
    mWorld.mCity.mbEstablished = false;
    Removed(&road);
    EXPECT_EQ(cost->cost, 135) << "nothing counts before the city is established";
    mLayer->DisasterHasEnded();
    mWorld.mCity.mbEstablished = true;
    Removed(&road);
    EXPECT_EQ(cost->cost, 135) << "nor once the disasters are over";
}

// Effectiveness is the seconds worked divided by the dispatches times the disaster's length, here
// 60 seconds. Fire dispatch 7 works from second 10 to 30, which gives 20 / (2 * 60). Police
// dispatch 8 works from second 10 to 60, which gives 50 / 60.
TEST_F(DisasterLayerTest, EffectivenessIsTimeWorkedPerDispatchOverTheDisastersLength)
{
    mWorld.mFire.mDispatches = 2;
    mWorld.mPolice.mDispatches = 1;
    cTestInstance& instance = NewInstance();
    mLayer->DisasterHasBegun(&instance);
    Dispatch(cIVQMDispatchManager::kMsgDispatchBegun, 1, 7);
    // The time between the dispatch and the start of work must not count.
    cDisasterWorld::Wait(10);
    Dispatch(cIVQMDispatchManager::kMsgWorkingStarted, 1, 7);
    Dispatch(cIVQMDispatchManager::kMsgWorkingStarted, 6, 8);
    cDisasterWorld::Wait(20);
    Dispatch(cIVQMDispatchManager::kMsgWorkingStopped, 1, 7);
    // A type that belongs to neither service; its 30 seconds must appear in neither figure.
    Dispatch(cIVQMDispatchManager::kMsgWorkingStarted, 3, 9);
    cDisasterWorld::Wait(30);
    // The end of a dispatch closes its working time even without a stop message.
    Dispatch(cIVQMDispatchManager::kMsgDispatchEnded, 6, 8);
    mLayer->DisasterHasEnded();

    const cIVQMDisasterLayer::tDisasterCost* cost = mLayer->GetDisasterCost();
    EXPECT_FLOAT_EQ(cost->fireDispatchEffectiveness, 20.0f / (2 * 60.0f));
    EXPECT_FLOAT_EQ(cost->policeDispatchEffectiveness, 50.0f / 60.0f);
}

// Both divisors can be 0: there are no fire dispatches, and the clock stands still because nothing
// calls Wait. Each figure must then be 0 rather than NaN or infinity.
TEST_F(DisasterLayerTest, EffectivenessIsZeroWithoutDispatchesOrTime)
{
    cTestInstance& instance = NewInstance();
    mWorld.mFire.mDispatches = 0;
    mWorld.mPolice.mDispatches = 3;
    mLayer->DisasterHasBegun(&instance);
    Dispatch(cIVQMDispatchManager::kMsgWorkingStarted, 5, 1);
    mLayer->DisasterHasEnded();
    const cIVQMDisasterLayer::tDisasterCost* cost = mLayer->GetDisasterCost();
    EXPECT_EQ(cost->fireDispatchEffectiveness, 0.0f) << "no fire dispatches";
    EXPECT_EQ(cost->policeDispatchEffectiveness, 0.0f) << "over within the clock's tick";
}

// Stands outside the fixture because the director has to be joined and the framework started
// before Init asks the registry for managers.
TEST(DisasterLayerManagers, LeavesOutTheManagersTheRegistryCannotMake)
{
    TestFramework framework;
    cTwoManagersDirector director;
    cJoinedDirector joined{&director};
    framework->GetCOMObject()->RealInit();
    {
        // The inner scope ends the world, and the layer is released within it, before the
        // framework shuts down.
        cDisasterWorld world;
        cVQMDisasterLayer* layer = new cVQMDisasterLayer;
        layer->AddRef();
        ASSERT_TRUE(layer->Init());
        auto* fire = dynamic_cast<cTestDisasterManager*>(layer->GetDisasterManager(kFire));
        auto* volcano = dynamic_cast<cTestDisasterManager*>(layer->GetDisasterManager(kVolcano));
        ASSERT_NE(fire, nullptr);
        ASSERT_NE(volcano, nullptr);
        EXPECT_EQ(fire->mInits, 1);
        EXPECT_EQ(volcano->mInits, 1);
        // No class is registered for the riot, yet Init still succeeds and only this lookup comes
        // back null.
        EXPECT_EQ(layer->GetDisasterManager(kRiot), nullptr);
        EXPECT_TRUE(layer->Init()) << "a second Init makes nothing more";
        EXPECT_EQ(fire->mInits, 1);
        layer->Release();
    }
    framework->GetCOMObject()->RealShutdown();
}
