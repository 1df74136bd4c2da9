// Arbitrary bytes read as an aircraft group's flight record (its eighteen
// airplane values, the first thirteen of which a helicopter reads as its
// own) and player-drive record (its thirty-seven fields): the airplane
// measures its climb, descent and turn with them as it starts, and then
// flies a landing circuit to its airport; a helicopter of the same group
// flies by itself to a goal and then under the player's keys. Zero,
// negative, huge and non-number tuning may make them fly badly, never carry
// them to no place.
#include "VQMAutomata/Aircraft/cVQMAirplane.h"
#include "VQMAutomata/Aircraft/cVQMHelicopter.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/tests/Aircraft/AircraftWorld.h"
#include "VQMAutomata/tests/Fixtures/GroupScriptSystem.h"
#include "fuzz/FuzzDriveRecords.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <cmath>
#include <cstdint>

namespace fuzz_aircrafttuning
{
namespace
{
constexpr float kGround = 50.0f;
constexpr cQ3DVector3 kEndA{700.0f, kGround, 1000.0f};
constexpr cQ3DVector3 kEndB{1400.0f, kGround, 1000.0f};
constexpr cQ3DVector3 kHome{900.0f, kGround, 1060.0f};
// Seconds of flight: time enough for a circuit of the shortest legs.
constexpr int kSteps = 1500;
constexpr float kStepSeconds = 0.1f;

class cFuzzTuningAirplane : public cVQMAirplane
{
public:
    cFuzzTuningAirplane() : cVQMAirplane(nullptr, {}) {}
    // In the air south of the airport, flying east.
    void Launch()
    {
        mPosition = {1000.0f, 400.0f, 400.0f};
        mOrientation = {1.0f, 0.0f, 0.0f};
        mVelocity = mOrientation * mFlight.takeOffSpeed;
        meState = kFlying;
    }
    bool IsPlaced() const { return IsFinite(mPosition) && IsFinite(mVelocity) && IsFinite(mOrientation); }

private:
    static bool IsFinite(const cQ3DVector3& v)
    {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
};

class cFuzzTuningHelicopter : public cVQMHelicopter
{
public:
    cFuzzTuningHelicopter() : cVQMHelicopter(nullptr, {}) {}
    bool IsPlaced() const { return IsFinite(mPosition) && IsFinite(mOrientation); }

private:
    static bool IsFinite(const cQ3DVector3& v)
    {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
};

// Steps of each phase of the helicopter's flight.
constexpr int kHelicopterSteps = 100;
constexpr uint32 kHeldKeys[] = {cVQMHelicopter::kCommandClimb, cVQMHelicopter::kCommandForward,
                                cVQMHelicopter::kCommandTurnLeft};

void FlyHelicopter(cVQMOccupantGroupTemplate& group)
{
    cJXAutoRefCount<cFuzzTuningHelicopter> helicopter(new cFuzzTuningHelicopter);
    helicopter->SetAutomataGroup(&group);
    helicopter->SetPosition(&kHome.x);
    helicopter->Init();
    FuzzRequire(helicopter->IsPlaced());
    const cQ3DVector3 goal{1300.0f, 0.0f, 700.0f};
    helicopter->SetDestination(&goal.x);
    helicopter->PushState(cVQMHelicopter::kStateFlyToGoal, nullptr, -1.0f, false, 0, 0, nullptr);
    for (int step = 0; step < kHelicopterSteps; ++step)
    {
        helicopter->AI_PursueGoal(kStepSeconds);
        helicopter->UpdatePhysics(kStepSeconds);
        FuzzRequire(helicopter->IsPlaced());
    }
    helicopter->PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr);
    for (uint32 key : kHeldKeys)
        helicopter->HandlePlayerDriveCommand(cIVQMAutomaton::ePlayerDriveCommand(key), true);
    for (int step = 0; step < kHelicopterSteps; ++step)
    {
        helicopter->DoPlayerDriveTick(kStepSeconds * 1000.0f);
        FuzzRequire(helicopter->IsPlaced());
    }
    helicopter->Shutdown();
}

void Fly(const uint8_t* data, size_t size)
{
    cFuzzByteReader bytes(data, size);
    cVQMOccupantGroupTemplate group(0x4310);
    group.AdoptDriveParams(nFuzzDriveRecords::DriveRecord(bytes, tAutomataDriveParams::kAirplaneSlotCount));
    group.AdoptPlayerDriveParams(nFuzzDriveRecords::PlayerDriveRecord(bytes));

    cAircraftWorld world;
    cGroupScriptSystem scripts;
    scripts.mGroups[group.GetGroupID()] = &group;
    world.mCity.mpAutomataScriptSystem = &scripts;
    world.mTerrain.mfGround = kGround;
    cJXRandomSuper random(11);
    cVQMAircraftManager::mpRandom = &random;
    cJXAutoRefCount<cVQMAircraftManager> manager(new cVQMAircraftManager);
    WL::spAircraftManager = manager;

    cAircraftLot& airport = world.mLots.AddLot(600.0f, 900.0f, 1500.0f, 1100.0f);
    airport.mFlags = cVQMAircraft::kLevelledLotFlag;
    airport.mfAltitude = kGround;
    std::vector<cJXAutoRefCount<cHostingOccupant>> markers;
    for (const cQ3DVector3& end : {kEndA, kEndB})
    {
        markers.emplace_back(new cHostingOccupant(end, true));
        markers.back()->With(cVQMAircraftManager::kPropRunwayNumber, 1);
        manager->HandleOccupantInserted(markers.back());
    }

    cJXAutoRefCount<cFuzzTuningAirplane> airplane(new cFuzzTuningAirplane);
    airplane->SetAutomataGroup(&group);
    airplane->SetPosition(&kHome.x);
    airplane->Init();
    FuzzRequire(airplane->IsPlaced());

    airplane->Launch();
    airplane->PushState(cVQMAirplane::kStateLandAtHome, nullptr, -1.0f, false, 0, 0, nullptr);
    for (int step = 0; step < kSteps && airplane->GetBehavior() == cVQMAirplane::kStateLandAtHome; ++step)
    {
        airplane->AI_PursueGoal(kStepSeconds);
        airplane->UpdatePhysics(kStepSeconds);
        FuzzRequire(airplane->IsPlaced());
    }
    airplane->Shutdown();
    airplane = nullptr;
    FlyHelicopter(group);
    WL::spAircraftManager = nullptr;
    cVQMAircraftManager::mpRandom = nullptr;
    world.mCity.mpAutomataScriptSystem = nullptr;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    Fly(data, size);
    return 0;
}
} // namespace fuzz_aircrafttuning

QM_FUZZ_ENTRY(aircrafttuning)
