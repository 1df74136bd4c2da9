/*
 * Checks what the automata module's director registers by asking the class registry for objects by
 * class ID and inspecting what comes back. The fixture starts the registry before a test body and
 * shuts it down afterwards, with the module's director held by a member for that whole time. Tests
 * pass a class ID and an interface ID to Create, get an object carrying one reference, and cast
 * the pointer to the interface they asked for. A dynamic_cast from there reveals the concrete
 * class, whose starting state is checked before the reference is given back. The last two tests
 * cover a duplicate registration and IDs that yield no object.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMAutomata/Aircraft/cVQMAircraft.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMAutomata/Aircraft/cVQMAirplane.h"
#include "VQMAutomata/Aircraft/cVQMHelicopter.h"
#include "VQMAutomata/Controllers/cVQMAutomataAttractor.h"
#include "VQMAutomata/Controllers/cVQMAutomataControllerManager.h"
#include "VQMAutomata/Controllers/cVQMAutomataGenerator.h"
#include "VQMAutomata/Emergency/cVQMAmbulance.h"
#include "VQMAutomata/Emergency/cVQMPatrolCar.h"
#include "VQMAutomata/Emergency/cVQMRiotPolice.h"
#include "VQMAutomata/Managers/cVQMAutomataCOMDirector.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrianManager.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrianOneShot.h"
#include "VQMAutomata/Trains/cVQMMassTransitTrain.h"
#include "VQMAutomata/Vehicles/cVQMBus.h"
#include "VQMAutomata/Vehicles/cVQMCarjackedVehicle.h"
#include "VQMAutomata/Vehicles/cVQMGetawayVan.h"
#include "VQMAutomata/Vehicles/cVQMMayorLimo.h"
#include "VQMAutomata/Vehicles/cVQMTank.h"
#include "VQMAutomata/Vehicles/cVQMVehicle.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// The module's director joined to a started class registry, as the game's
// main director joins it.
class AutomataDirectorTest : public ::testing::Test
{
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs against a
    // registry that did not start. TearDown still runs.
    void SetUp() override { ASSERT_TRUE(mFramework->GetCOMObject()->RealInit()); }
    void TearDown() override { mFramework->GetCOMObject()->RealShutdown(); }

    // The object the registry makes for the class, with one reference, or null.
    cIHBUnknown* Create(uint32 classID, uint32 iid = cIHBUnknown::kIID)
    {
        cIHBUnknown* object = nullptr;
        if (!mFramework->GetCOMObject()->GetClassObject(classID, iid, reinterpret_cast<void**>(&object)))
            return nullptr;
        return object;
    }

    // Declared before mJoined, so it is constructed first and destroyed last. Both exist before
    // SetUp calls RealInit and remain until after TearDown has called RealShutdown.
    TestFramework mFramework;
    cJoinedDirector mJoined{VQMAutomataGetCOMDirector()};
};

TEST_F(AutomataDirectorTest, IsOneDirectorWithItsOwnID)
{
    // Two calls must give the same pointer. Other tests rely on this when they reach the director
    // again through the function, as the duplicate registration test does.
    EXPECT_EQ(VQMAutomataGetCOMDirector(), VQMAutomataGetCOMDirector());
    EXPECT_EQ(VQMAutomataGetCOMDirector()->GetDirectorID(), 0xA9791441u);
}

TEST_F(AutomataDirectorTest, MakesTheCitysControllerManager)
{
    // The class ID is written as a number here, so the test pins the value itself and not just the
    // agreement of a constant with the director.
    cIHBUnknown* made = Create(0xCA14CA03, cIVQMAutomataControllerManager::kIID);
    ASSERT_NE(made, nullptr);
    // The static_cast undoes the typing done by Create, and the dynamic_cast then asks the live
    // object whether it really is the concrete manager. It would give null for another
    // implementation of the same interface.
    EXPECT_NE(
        dynamic_cast<cVQMAutomataControllerManager*>(static_cast<cIVQMAutomataControllerManager*>(made)),
        nullptr);
    made->Release();
}

TEST_F(AutomataDirectorTest, MakesTheControllerKindsAsControllersThatCanBeSaved)
{
    for (const uint32 classID : {cVQMAutomataAttractor::kCLSID, cVQMAutomataGenerator::kCLSID})
    {
        cIHBUnknown* made = Create(classID, cIVQMAutomataController::kIID);
        ASSERT_NE(made, nullptr) << std::hex << classID;
        // A controller reports its class ID as its controller type, so this also catches two
        // creators registered the wrong way round.
        EXPECT_EQ(static_cast<cIVQMAutomataController*>(made)->GetControllerType(), classID);
        // Saving needs the serializable interface. The query hands out a second reference, which
        // is released separately from the one Create returned.
        void* serializable = nullptr;
        EXPECT_TRUE(made->QueryInterface(cIHBSerializable::kIID, &serializable));
        static_cast<cIHBUnknown*>(serializable)->Release();
        made->Release();
    }
}

TEST_F(AutomataDirectorTest, MakesTheCitysVehicleManagerWithTheVehicleKindsSettings)
{
    cIHBUnknown* made = Create(cVQMVehicleManager::kCLSID, cIVQMAutomataManager::kIID);
    ASSERT_NE(made, nullptr);
    auto* manager = dynamic_cast<cVQMVehicleManager*>(static_cast<cIVQMAutomataManager*>(made));
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetHBCLSID(), cVQMVehicleManager::kCLSID);
    void* self = nullptr;
    // The manager answers to its own class ID as if it were an interface ID and hands back the
    // concrete object, so self must equal the pointer found by dynamic_cast.
    ASSERT_TRUE(made->QueryInterface(cVQMVehicleManager::kCLSID, &self));
    EXPECT_EQ(self, manager);
    // Gives back the reference added by the query. The object stays alive on the one from Create
    // until the end of the test, so the checks below may still use manager.
    manager->Release();
    EXPECT_EQ(manager->GetKindPathType(), 1u);
    EXPECT_EQ(manager->GetTravelType(), 1u);
    EXPECT_FLOAT_EQ(manager->GetCrimeFactor(), 0.2f);
    // Vector equality compares position by position, so the order of the layers matters as well as
    // their presence: 5 comes before 4 and 7 before 6. Sorting the manager's list by number would
    // fail this test.
    std::vector<uint32> layers;
    for (const auto& entry : manager->GetLayers())
        layers.push_back(entry.layer);
    EXPECT_EQ(layers, (std::vector<uint32>{1, 2, 3, 5, 4, 7, 6, 8, 9, 10}));
    // The current layer starts as the first entry of that list.
    EXPECT_EQ(manager->GetCurrentLayer(), 1u);
    made->Release();
}

TEST_F(AutomataDirectorTest, MakesAVehicleWithNoManagerAndNoModel)
{
    cIHBUnknown* made = Create(cVQMVehicle::kCLSID, cIVQMAutomaton::kIID);
    ASSERT_NE(made, nullptr);
    auto* vehicle = dynamic_cast<cVQMVehicle*>(static_cast<cIVQMAutomaton*>(made));
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->GetTrafficAutomataManager(), nullptr);
    const cHBPersistResourceKey key = vehicle->GetModelResourceKey(0);
    // The three parts are joined with OR, so the result is zero only when type, group and instance
    // are all zero. One nonzero part, such as an instance of 5, would give 5 and fail.
    EXPECT_EQ(key.type | key.group | key.instance, 0u);
    made->Release();
}

TEST_F(AutomataDirectorTest, MakesTheRoadVehicleKindsAsVehiclesOfTheirOwnClass)
{
    // The cast to cVQMVehicle succeeds for a class derived from it, so by itself it cannot tell a
    // bus from a tank. The comparison of GetHBCLSID with the requested ID settles which kind was
    // made.
    for (const uint32 classID : {cVQMGetawayVan::kCLSID, cVQMBus::kCLSID, cVQMCarjackedVehicle::kCLSID,
                                 cVQMTank::kCLSID, cVQMMayorLimo::kCLSID})
    {
        cIHBUnknown* made = Create(classID, cIVQMAutomaton::kIID);
        ASSERT_NE(made, nullptr) << std::hex << classID;
        auto* vehicle = dynamic_cast<cVQMVehicle*>(static_cast<cIVQMAutomaton*>(made));
        ASSERT_NE(vehicle, nullptr) << std::hex << classID;
        EXPECT_EQ(vehicle->GetHBCLSID(), classID);
        EXPECT_EQ(vehicle->GetTrafficAutomataManager(), nullptr);
        made->Release();
    }
}

TEST_F(AutomataDirectorTest, MakesTheTrainKindsAsTrainCars)
{
    for (const uint32 classID : {cVQMTrainCar::kCLSID, cVQMTrain::kCLSID, cVQMMassTransitTrain::kCLSID})
    {
        cIHBUnknown* made = Create(classID, cIVQMAutomaton::kIID);
        ASSERT_NE(made, nullptr) << std::hex << classID;
        void* car = nullptr;
        // Train cars are reached through an interface query instead of a dynamic_cast, so the
        // pointer carries its own reference and needs its own Release.
        ASSERT_TRUE(made->QueryInterface(cVQMTrainCar::kIID, &car)) << std::hex << classID;
        EXPECT_EQ(static_cast<cVQMTrainCar*>(car)->GetHBCLSID(), classID);
        // A plain car must say it is no engine, while the other two kinds in the list must say
        // they are.
        EXPECT_EQ(static_cast<cVQMTrainCar*>(car)->IsEngine(), classID != cVQMTrainCar::kCLSID);
        static_cast<cVQMTrainCar*>(car)->Release();
        made->Release();
    }
}

TEST_F(AutomataDirectorTest, MakesTheEmergencyKindsAsEmergencyVehiclesOfTheirTypes)
{
    // Pairs a class ID with the dispatch type its object must report from the moment it is made.
    // The types differ, 7 and 0, so a value shared through the common base class would fail for
    // one of the two.
    const std::pair<uint32, uint32> kinds[] = {{cVQMAmbulance::kCLSID, 7u}, {cVQMPatrolCar::kCLSID, 0u}};
    for (const auto& [classID, dispatchType] : kinds)
    {
        cIHBUnknown* made = Create(classID, cIVQMAutomaton::kIID);
        ASSERT_NE(made, nullptr) << std::hex << classID;
        auto* unit = dynamic_cast<cVQMEmergencyVehicle*>(static_cast<cIVQMAutomaton*>(made));
        ASSERT_NE(unit, nullptr) << std::hex << classID;
        EXPECT_EQ(unit->GetHBCLSID(), classID);
        EXPECT_EQ(unit->GetDispatchType(), dispatchType);
        EXPECT_EQ(unit->GetTrafficAutomataManager(), nullptr);
        made->Release();
    }
}

TEST_F(AutomataDirectorTest, MakesTheAirplaneParkedAndFacingAlongItsModel)
{
    cIHBUnknown* made = Create(cVQMAirplane::kCLSID, cIVQMAutomaton::kIID);
    ASSERT_NE(made, nullptr);
    auto* airplane = dynamic_cast<cVQMAirplane*>(static_cast<cIVQMAutomaton*>(made));
    ASSERT_NE(airplane, nullptr);
    // Compared with a number because the object was requested through kCLSID. If that constant
    // changed, creation could still succeed and this line would show the difference.
    EXPECT_EQ(airplane->GetHBCLSID(), 0xCBEB4F62u);
    EXPECT_EQ(airplane->GetAirplaneState(), cVQMAirplane::kParked);
    // Filled with zeros first, so the 1 found in the third element must have been written by
    // GetOrientation. The model's forward direction is therefore along z.
    float facing[3] = {};
    airplane->GetOrientation(facing);
    EXPECT_EQ(facing[2], 1.0f);
    made->Release();
}

TEST_F(AutomataDirectorTest, MakesTheHelicopterWithNoGoalFacingAlongItsModel)
{
    cIHBUnknown* made = Create(cVQMHelicopter::kCLSID, cIVQMAutomaton::kIID);
    ASSERT_NE(made, nullptr);
    auto* helicopter = dynamic_cast<cVQMHelicopter*>(static_cast<cIVQMAutomaton*>(made));
    ASSERT_NE(helicopter, nullptr);
    EXPECT_EQ(helicopter->GetHBCLSID(), 0x8BA98EDAu);
    EXPECT_EQ(helicopter->GetModelResourceInstance(), 0x10C10000u);
    // The getters take a pointer to the first of three floats. Passing the address of x relies on
    // x, y and z lying next to each other in the vector.
    cQ3DVector3 goal, facing;
    helicopter->GetDestination(&goal.x);
    helicopter->GetOrientation(&facing.x);
    // A helicopter without a goal holds this fixed triple, not zeros, so code that tests for a
    // missing goal cannot compare with the origin.
    EXPECT_EQ(goal, (cQ3DVector3{-1.0f, -2.0f, -3.0f}));
    EXPECT_EQ(facing, (cQ3DVector3{0.0f, 0.0f, 1.0f}));
    made->Release();
}

TEST_F(AutomataDirectorTest, MakesTheBoatAsAWatercraftOccupant)
{
    cIHBUnknown* made = Create(cVQMWatercraft::kCLSID, cIVQMAutomaton::kIID);
    ASSERT_NE(made, nullptr);
    auto* boat = dynamic_cast<cVQMWatercraft*>(static_cast<cIVQMAutomaton*>(made));
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->GetHBCLSID(), cVQMWatercraft::kCLSID);
    EXPECT_EQ(boat->GetType(), cVQMWatercraft::kOccupantType);
    // The occupant type and the flag are separate marks, and a new boat must carry both.
    EXPECT_TRUE(boat->IsFlagSet(cVQMWatercraft::kWatercraftOccupantFlag));
    void* self = nullptr;
    ASSERT_TRUE(made->QueryInterface(cVQMWatercraft::kCLSID, &self));
    // Both sides are compared as untyped addresses, so the query has to return the address of the
    // concrete object and not that of one of its base interfaces.
    EXPECT_EQ(self, static_cast<void*>(boat));
    boat->Release();
    made->Release();
}

TEST_F(AutomataDirectorTest, MakesThePedestrianKindsWithNoManagerAndThePedestrianManager)
{
    // Riot police are made as pedestrians here, although their header sits with the emergency
    // classes, so the cast to cVQMPedestrian has to succeed for them too.
    for (const uint32 classID :
         {cVQMPedestrian::kCLSID, cVQMPedestrianOneShot::kCLSID, cVQMRiotPolice::kCLSID})
    {
        cIHBUnknown* made = Create(classID, cIVQMAutomaton::kIID);
        ASSERT_NE(made, nullptr) << std::hex << classID;
        auto* pedestrian = dynamic_cast<cVQMPedestrian*>(static_cast<cIVQMAutomaton*>(made));
        ASSERT_NE(pedestrian, nullptr) << std::hex << classID;
        EXPECT_EQ(pedestrian->GetHBCLSID(), classID);
        EXPECT_EQ(pedestrian->GetTrafficAutomataManager(), nullptr);
        // The cast gives null for objects that are not riot police, so the patrol car check is
        // skipped for them without failing the loop.
        if (auto* policeman = dynamic_cast<cVQMRiotPolice*>(pedestrian))
        {
            EXPECT_EQ(policeman->GetPatrolCar(), nullptr);
        }
        made->Release();
    }
    cIHBUnknown* made = Create(cVQMPedestrianManager::kCLSID, cIVQMAutomataManager::kIID);
    ASSERT_NE(made, nullptr);
    auto* manager = dynamic_cast<cVQMPedestrianManager*>(static_cast<cIVQMAutomataManager*>(made));
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetHBCLSID(), cVQMPedestrianManager::kCLSID);
    made->Release();
}

TEST_F(AutomataDirectorTest, MakesTheCitysAircraftManagerAndAircraftWithNoManager)
{
    cIHBUnknown* made = Create(cVQMAircraftManager::kCLSID, cIVQMAutomataManager::kIID);
    ASSERT_NE(made, nullptr);
    auto* manager = dynamic_cast<cVQMAircraftManager*>(static_cast<cIVQMAutomataManager*>(made));
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetHBCLSID(), cVQMAircraftManager::kCLSID);
    made->Release();

    // The variable is used again for a second object. The manager it held was released just above,
    // so its reference is not lost by the assignment.
    made = Create(cVQMAircraft::kCLSID, cIVQMAutomaton::kIID);
    ASSERT_NE(made, nullptr);
    auto* aircraft = dynamic_cast<cVQMAircraft*>(static_cast<cIVQMAutomaton*>(made));
    ASSERT_NE(aircraft, nullptr);
    EXPECT_EQ(aircraft->GetHBCLSID(), cVQMAircraft::kCLSID);
    EXPECT_EQ(aircraft->GetType(), cIVQMOccupant::kTypeAircraft);
    made->Release();
}

TEST_F(AutomataDirectorTest, ASecondRegistrationOfAClassKeepsTheFirstCreator)
{
    // The creator added here returns null, which makes the outcome visible: if it replaced the
    // first one, no attractor could be made below. The director is one object shared by the tests,
    // so a replacement would also outlast this test.
    VQMAutomataGetCOMDirector()->AddCls(cVQMAutomataAttractor::kCLSID,
                                        []() -> cIHBUnknown* { return nullptr; });
    cIHBUnknown* made = Create(cVQMAutomataAttractor::kCLSID, cIVQMAutomataController::kIID);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<cIVQMAutomataController*>(made)->GetControllerType(),
              cVQMAutomataAttractor::kCLSID);
    made->Release();
}

TEST_F(AutomataDirectorTest, AClassOutsideItsTableGivesNothing)
{
    // Create turns a refused request into null, so the two IDs need no cleanup. The second shows
    // that an abstract base cannot be requested although classes derived from it can.
    EXPECT_EQ(Create(0x7E57D1AB), nullptr);
    EXPECT_EQ(Create(0x4A18672B), nullptr) << "the abstract controller base";
}
} // namespace
