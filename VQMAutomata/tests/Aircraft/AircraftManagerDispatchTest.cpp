/*
 * Sends aircraft through both forms of the manager's Dispatch in a small world and reads back
 * their destination, efficiency and states. The world has one lot with a station and two hangars,
 * and police and fire simulators that know only the stations a test lists. The hangars have to be
 * inserted through the manager first, because that is what creates the aircraft to send. Listing
 * the station with a simulator afterwards decides the efficiency and, when the manager picks the
 * aircraft, the kind of mission.
 */
#include "VQMAutomata/Aircraft/cVQMAircraft.h"
#include "VQMAutomata/Automaton/tDispatchLocation.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/tests/Aircraft/AircraftManagerWorld.h"

#include <set>

namespace
{
using Manager = cVQMAircraftManager;

// A simulator whose listed stations run at an efficiency.
template <class tNull> class cStationSimulator : public cUncounted<tNull>
{
public:
    // One efficiency serves for the whole simulator; the occupant asked about makes no difference.
    // It stays 0 until a test sets it, which sets it apart from the 1 of a station nobody knows.
    float GetStationEfficiency(cIVQMOccupant*) override { return mfEfficiency; }
    bool IsListed(cIVQMOccupant* occupant) const { return mStations.count(occupant) != 0; }

    std::set<cIVQMOccupant*> mStations;
    float mfEfficiency = 0.0f;
};
// Police and fire need separate classes because each simulator asks its own question; both answer
// from the same kind of list.
class cPoliceStations : public cStationSimulator<cNullVQMPoliceSimulator>
{
public:
    bool IsPoliceStation(cIVQMOccupant* occupant) override { return IsListed(occupant); }
};
class cFireStations : public cStationSimulator<cNullVQMFireProtectionSimulator>
{
public:
    bool IsFireStation(cIVQMOccupant* occupant) override { return IsListed(occupant); }
};

// Outside the station's lot, whose far corner is at 512, so the scene shares no lot with the
// aircraft.
const cQ3DVector3 kScene{1200.0f, 0.0f, 800.0f};

// A station lot from (0, 0) to (512, 512) with the station and two hangars
// on it, each hosting an aircraft of the second property.
class AircraftDispatch : public AircraftManagerTest
{
protected:
    void SetUp() override
    {
        AircraftManagerTest::SetUp();
        // Group 0x4303 serves the hangars, and 0x4301 the helicopter that one test adds; without
        // an exemplar a host gets no aircraft.
        mManager->AddExemplar(0x4303);
        mManager->AddExemplar(0x4301);
        mWorld.mCity.mpPolice = &mPolice;
        mWorld.mCity.mpFire = &mFire;
        mLot = &mWorld.mLots.AddLot(0.0f, 0.0f, 512.0f, 512.0f);
        mStation = &Occupant({100.0f, 40.0f, 100.0f});
        mLot->mOccupants.push_back(mStation);
        // The hangar at x 300 goes in first although the one at 200 is nearer the station. A
        // choice by distance would therefore pick mHangarAircraft[1], and a choice by lot order
        // mHangarAircraft[0].
        for (float x : {300.0f, 200.0f})
        {
            cHostingOccupant& hangar =
                Occupant({x, 40.0f, 300.0f}).With(Manager::kPropHostedServiceAircraft, 2);
            // Has to come before GetHostedAircraft below, since the insertion makes the aircraft.
            mManager->HandleOccupantInserted(&hangar);
            mLot->mOccupants.push_back(&hangar);
            mHangarAircraft.push_back(mManager->GetHostedAircraft(&hangar));
        }
    }
    cIVQMAutomaton* Send(cIVQMOccupant* from, const cQ3DVector3& to = kScene)
    {
        return mManager->Dispatch(0, tDispatchLocation::AtOccupant(from), tDispatchLocation::AtPosition(to),
                                  0, 0, {}, 0);
    }
    static float Efficiency(cIVQMAutomaton* aircraft)
    {
        // The cast gives null for an aircraft of another class, so this is only for automata known
        // to be cVQMAircraft.
        return dynamic_cast<cVQMAircraft*>(aircraft)->GetDispatchEfficiency();
    }
    static cQ3DVector3 Destination(cIVQMAutomaton* aircraft)
    {
        cQ3DVector3 destination;
        aircraft->GetDestination(&destination.x);
        return destination;
    }
    static std::vector<uint32> States(cIVQMAutomaton* aircraft)
    {
        std::vector<uint32> types;
        // Walks from the current state back through the earlier ones, so {51, 53} means 51 is
        // current and 53 waits beneath it.
        for (tAutomataState* state = aircraft->GetState(); state; state = aircraft->PrevState(state))
            types.push_back(state->type);
        return types;
    }

    cPoliceStations mPolice;
    cFireStations mFire;
    cAircraftLot* mLot = nullptr;
    cHostingOccupant* mStation = nullptr;
    std::vector<cIVQMAutomaton*> mHangarAircraft;
};
} // namespace

TEST_F(AircraftDispatch, AFireStationSendsTheFirstHostedAircraftOfItsLotToFightTheFire)
{
    mFire.mStations = {mStation};
    mFire.mfEfficiency = 0.6f;
    cIVQMAutomaton* sent = Send(mStation);
    ASSERT_EQ(sent, mHangarAircraft[0]) << "the earlier of the two, whatever their addresses";
    // The x and z come from the scene, but the height is the terrain's ground plus 200 and not the
    // y that was passed.
    EXPECT_EQ(Destination(sent), (cQ3DVector3{kScene.x, mWorld.mTerrain.mfGround + 200.0f, kScene.z}));
    EXPECT_FLOAT_EQ(Efficiency(sent), 0.6f);
    EXPECT_EQ(States(sent), std::vector<uint32>{57});
}

TEST_F(AircraftDispatch, APoliceStationSendsItToTheSceneToWorkThere)
{
    mPolice.mStations = {mStation};
    // Both simulators list the station, so the result shows that police comes first: fire would
    // give efficiency 0 and the single state 57.
    mFire.mStations = {mStation};
    mPolice.mfEfficiency = 0.3f;
    cIVQMAutomaton* sent = Send(mStation);
    ASSERT_NE(sent, nullptr);
    EXPECT_FLOAT_EQ(Efficiency(sent), 0.3f);
    EXPECT_EQ(States(sent), (std::vector<uint32>{51, 53}));
    // State 53 lies under 51, so it is looked up by type and not read as the current state.
    EXPECT_FLOAT_EQ(sent->FindState(53)->timeout, 10000.0f);
}

TEST_F(AircraftDispatch, AStationNoSimulatorKnowsRunsAtFullEfficiencyAndTheSeaIsTheGroundOutside)
{
    // The negative x lies off the map, where the height is measured from the sea level and not
    // from the ground. Neither simulator lists the station, which leaves the efficiency at 1.
    cIVQMAutomaton* sent = Send(mStation, {-300.0f, 0.0f, 100.0f});
    ASSERT_NE(sent, nullptr);
    EXPECT_FLOAT_EQ(Efficiency(sent), 1.0f);
    EXPECT_FLOAT_EQ(Destination(sent).y, mWorld.mTerrain.mfSea + 200.0f);
}

TEST_F(AircraftDispatch, AnythingMissingSendsNothing)
{
    cHostingOccupant& elsewhere = Occupant({1500.0f, 0.0f, 1500.0f});
    mWorld.mLots.AddLot(1024.0f, 1024.0f, 2048.0f, 2048.0f).mOccupants.push_back(&elsewhere);
    // At z 1800 and x 700 this occupant falls in neither lot: the first ends at 512 and the second
    // begins at x 1024.
    cHostingOccupant& lotless = Occupant({700.0f, 0.0f, 1800.0f});
    EXPECT_EQ(Send(nullptr), nullptr) << "no station";
    EXPECT_EQ(Send(&lotless), nullptr) << "no lot";
    EXPECT_EQ(Send(&elsewhere), nullptr) << "no hosted aircraft on the lot";
    EXPECT_EQ(mManager->Dispatch(0, tDispatchLocation::AtPosition(kScene),
                                 tDispatchLocation::AtPosition(kScene), 0, 0, {}, 0),
              nullptr)
        << "a place is no station";
    EXPECT_EQ(mManager->Dispatch(0, tDispatchLocation::AtOccupant(mStation),
                                 tDispatchLocation::AtOccupant(nullptr), 0, 0, {}, 0),
              nullptr)
        << "nowhere to go";
    // A refused dispatch must also leave the hangar aircraft untouched, with no state pushed on
    // the way to the refusal.
    for (cIVQMAutomaton* aircraft : mHangarAircraft)
        EXPECT_TRUE(States(aircraft).empty());
}

TEST_F(AircraftDispatch, AGivenAircraftGoesByItsOwnKindWithItsStationsEfficiency)
{
    mPolice.mStations = {mStation};
    mPolice.mfEfficiency = 0.3f;
    mFire.mStations = {mStation};
    mFire.mfEfficiency = 0.6f;
    cHostingOccupant& police = Occupant({50.0f, 0.0f, 50.0f}).With(Manager::kPropHostedAircraft, 1);
    mManager->HandleOccupantInserted(&police);
    cIVQMAutomaton* helicopter = mManager->GetHostedAircraft(&police);
    // An aircraft made by value 1 of this property starts in a state of its own. Popping it leaves
    // only the states the dispatch pushes for the comparison below.
    helicopter->PopState();
    const struct
    {
        cIVQMAutomaton* aircraft;
        tDispatchLocation from;
        float efficiency;
        // The same station gives 0.3 to the helicopter and 0.6 to the hangar aircraft, so the
        // aircraft's kind picks the simulator. Starting from a position names no station, so the
        // last row gets 1. Each aircraft appears once, because states left from an earlier row
        // would spoil the comparison.
        std::vector<uint32> states;
    } cases[] = {{helicopter, tDispatchLocation::AtOccupant(mStation), 0.3f, {51, 53}},
                 {mHangarAircraft[1], tDispatchLocation::AtOccupant(mStation), 0.6f, {57}},
                 {mHangarAircraft[0], tDispatchLocation::AtPosition(kScene), 1.0f, {57}}};
    for (const auto& c : cases)
    {
        ASSERT_EQ(mManager->Dispatch(c.aircraft, c.from, tDispatchLocation::AtPosition(kScene), 0, 0),
                  c.aircraft);
        EXPECT_FLOAT_EQ(Efficiency(c.aircraft), c.efficiency);
        EXPECT_EQ(States(c.aircraft), c.states);
    }
    EXPECT_EQ(mManager->Dispatch(nullptr, tDispatchLocation::AtOccupant(mStation),
                                 tDispatchLocation::AtPosition(kScene), 0, 0),
              nullptr);
}
