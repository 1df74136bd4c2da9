#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Emergency/cVQMEmergencyVehicle.h"

class cVQMActiveFireOccupantFilter;
class cVQMActiveToxicOccupantFilter;
class cVQMZellFireCrew;

// The fire-fighting emergency vehicle. At the scene it counts the fires and
// toxic spills within its reach and puts a crew on the street while there
// are any; it waits there until something burns nearby again or nothing is
// left in the city. The player deploys and withdraws the crew and aims its
// stream. A blocked truck puts a crew member beside it calling for help.
class cVQMFireTruck : public cVQMEmergencyVehicle
{
public:
    static constexpr uint32 kCLSID = 0xAA222B83;
    // Saved references ask for the truck by its class ID.
    static constexpr uint32 kIID = kCLSID;
    static constexpr uint16 kFireTruckRecordVersion = 2;
    static constexpr uint32 kDispatchType = 1;
    // Without a fire station behind it.
    static constexpr float kDefaultEffectiveRadius = 16.0f;

    // Drive commands: driving off takes the crew in, the withdraw command
    // ends the work, the deploy command puts the crew out and aims.
    static constexpr uint32 kAccelerateCommand = 0;
    static constexpr uint32 kBrakeCommand = 1;
    static constexpr uint32 kWithdrawCommand = 7;
    static constexpr uint32 kDeployCommand = 8;
    // Slower than this, metres per millisecond, the truck counts as
    // standing.
    static constexpr float kStandingSpeed = 0.001f;

    cVQMFireTruck(cVQMTrafficAutomataManager* manager, const cHBPersistResourceKey& modelKey);

    // Counts by hand: its identity and count build on its base cVQMEmergencyVehicle.
    // cIHBUnknown: kCLSID answers the truck.
    bool QueryInterface(uint32 iid, void** out) override;

    // cIVQMAutomaton.
    bool Shutdown() override;
    void SetDispatchState(cIVQMDispatchManager::tDispatchState state) override;
    bool HandlePlayerDriveCommand(ePlayerDriveCommand command, bool pressed) override;

    // cVQMAutomaton.
    // Version 2, the emergency vehicle's record, then the crew.
    bool Write(cIHBOStream& stream) const override;
    // Version 2 only; a refused record keeps the crew held before.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool HandleExitState(const tAutomataState* state) override;
    bool TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* state, float dt) override;

    // cVQMTrafficAutomaton: at the scene the truck leaves its lane and
    // drives straight to the dispatch point of the last piece ahead.
    bool ChooseNewDestination() override;

    // cVQMEmergencyVehicle.
    uint32 GetDispatchType() const override { return kDispatchType; }
    // Its station's dispatch radius, metres.
    float GetEffectiveRadius() const override;
    bool DoHandlingEventTick(float dt) override;

    // The crew found nothing more to hose.
    virtual void HandleCrewFinished();

    // Takes the crew off the street.
    void ReleaseFireCrew();
    // Fires in the city, and those burning within the effective radius.
    void GetFireCount(int& total, int& nearby);
    // Spills in the city, and those in the cells the effective radius
    // reaches three times over.
    void GetToxicSpillCount(int& total, int& nearby);
    // A crew with the station's efficiency as its competence, unless one is
    // out already.
    void CreateFireCrew();
    // The point the player aims the stream at while holding the deploy
    // command; false, leaving out alone, otherwise.
    bool GetStreamTargetPoint(cQ3DVector3& out);

    // No reference added.
    cVQMZellFireCrew* GetFireCrew() const { return mpFireCrew; }

protected:
    ~cVQMFireTruck() override;

    // A new crew for this truck; the seam where tests give crews of their
    // own.
    virtual cVQMZellFireCrew* MakeFireCrew();

private:
    // Holds the crew, puts it in the pedestrian manager and places it.
    void DeployFireCrew(float competence);
    // Dispatch state 5 without the state change's other effects, and a
    // crew.
    void DeployUnderPlayerControl();
    // Sets the dispatch state field alone and tells the listeners.
    void ReportDispatchState(cIVQMDispatchManager::tDispatchState state);
    // The source occupant when it is a fire station the simulator knows.
    cIVQMOccupant* SourceFireStation() const;
    // The aim at a picked ground point: inside the city and within the
    // stream's reach of the truck.
    cQ3DVector3 AimWithinReach(cQ3DVector3 point) const;

    cJXAutoRefCount<cVQMActiveFireOccupantFilter> mpActiveFireFilter;
    cJXAutoRefCount<cVQMActiveToxicOccupantFilter> mpActiveToxicFilter;
    cJXAutoRefCount<cVQMZellFireCrew> mpFireCrew;
};
