#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Vehicles/cVQMVehicle.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

// The road vehicle the dispatch manager sends to a call: it drives there
// with lights and siren while traffic pulls over, re-plans a blocked route a
// bounded number of times, waits at the scene and goes home. The kinds say
// which dispatch type they serve, how far their help reaches and what they
// do at the scene.
class cVQMEmergencyVehicle : public cVQMVehicle
{
public:
    static constexpr uint16 kEmergencyRecordVersion = 2;

    // The automaton states this class ticks itself.
    static constexpr uint32 kStateEnRoute = 100;
    static constexpr uint32 kStateRepathing = 101;
    static constexpr uint32 kStateHandlingEvent = 102;
    static constexpr uint32 kStateTeleport = 103;

    // Flags raised while answering a call, besides the emergency flag.
    static constexpr uint32 kEnRouteFlags = 0x10000 | 0x800 | 0x1000;
    // Highway, light rail and monorail: no place to stop at a call.
    static constexpr uint32 kNoArrivalNetworkMask = 0x304;
    // Where a route ending on a highway is carried on to.
    static constexpr uint32 kNearbyRoadNetworkMask = 0x1C49;
    // Posted on message server 2 each time a route cannot be planned.
    static constexpr uint32 kMsgPathBlocked = 0xCA8DCDB4;
    static constexpr uint32 kLightsCommand = 9;
    static constexpr uint32 kLightsAudioEvent = 11;
    static constexpr uint8 kHomeMinRouteCells = 2;
    static constexpr uint8 kRepathMinRouteCells = 3;
    static constexpr float kCellSize = 16.0f;
    // Below this opacity the fading vehicle leaves the scene.
    static constexpr float kTeleportOpacity = 0.6f;

    // Siren events of the game's sound manager and the sirens by group.
    static constexpr uint32 kSirenStartEvent = 0xEA451903;
    static constexpr uint32 kSirenPlaceEvent = 0xCA45190F;
    static constexpr uint32 kSirenStopEvent = 0x6A451908;
    static constexpr uint32 kPoliceSirenGroup = 0x4228;
    static constexpr uint32 kPoliceSiren = 0x29DE9021;
    static constexpr uint32 kRescueSirenGroup = 0x4202;
    static constexpr uint32 kRescueSiren = 0x09DC5728;

    cVQMEmergencyVehicle(cVQMTrafficAutomataManager* manager, const cHBPersistResourceKey& modelKey);

    // cIVQMAutomaton.
    bool Init() override;
    bool Shutdown() override;
    uint16 GetCallNumber() const override { return mCallNumber; }
    void SetCallNumber(uint16 number) override { mCallNumber = number; }
    void SetDispatchState(cIVQMDispatchManager::tDispatchState state) override;
    cIVQMDispatchManager::tDispatchState GetDispatchState() const override { return mDispatchState; }
    bool ReturnToSourceOccupant() override;
    bool HandlePlayerDriveCommand(ePlayerDriveCommand command, bool pressed) override;

    // cVQMAutomaton.
    // Version 2 before the vehicle's record, then destination, source,
    // repath attempts, call number and dispatch state.
    bool Write(cIHBOStream& stream) const override;
    // Version 2 only; a refused record leaves the emergency fields as they
    // were.
    bool Read(cIHBIStream& stream) override;
    bool DoAnimationTick(uint32 tickCount, float dt) override;
    bool ShouldCollide(cVQMAutomaton* other) override;
    void HandleReachedRouteDestination() override;
    void HandleDispatched(const cQ3DVector3& point, cIVQMOccupant* occupant) override;
    const cJXString& GetDebugExtraText() const override;
    void UpdateAttraction() override;
    bool DoStateTick(float dt) override;
    bool HandleEnterState(tAutomataState* state) override;
    bool HandleExitState(const tAutomataState* state) override;
    bool DoPlayerDriveTick(float dt) override { return cVQMVehicle::DoPlayerDriveTick(dt); }

    // cVQMTrafficAutomaton.
    void HandleNetworkOccupantRemoved() override;
    const cQ3DVector3& GetDispatchDestination() override { return mDispatchDestination; }
    bool CloseEnoughToDispatchDestination() override;

    // cVQMVehicle: an emergency vehicle draws no motion blur.
    void ShowMotionBlur(bool) override {}

    // The emergency vehicle's own operations, in slot order.
    virtual uint32 GetDispatchType() const = 0;
    virtual float GetEffectiveRadius() const = 0;
    virtual void ShowEmergencyLights(bool on);
    virtual bool DoEnRouteTick(float dt);
    virtual bool DoRepathingTick(float dt);
    virtual bool DoHandlingEventTick(float dt);
    virtual bool DoTeleportTick(float dt);

    cIVQMOccupant* GetSourceOccupant() const { return mpSourceOccupant; }
    uint8 GetRepathAttempts() const { return mRepathAttempts; }
    uint32 GetSirenInstance() const { return mSirenInstance; }
    bool EmergencyLightsOn() const { return mpEmergencyLights != nullptr; }
    cIVQMAutomataController* GetPullOverController() const { return mpPullOverController; }

protected:
    ~cVQMEmergencyVehicle() override;

    // Puts the vehicle on the piece at its cell when it has none; true when
    // it stands on a piece afterwards.
    bool ValidateNetworkOccupant();
    // Carries the route on from its last cell to the nearest reachable road
    // around the destination.
    void AppendRouteToNearbyRoad(int cellX, int cellZ, const cQ3DVector3& destination);
    void SendPathBlockedMessage();
    void StartSiren();
    void StopSiren();
    void PlaceSiren();
    void WaitBeforeRepath();
    void RemoveFading();
    // True when a piece at the cell has any of the network-type bits.
    static bool CellHasNetworkType(int cellX, int cellZ, uint32 mask);
    // Dispatch state 6 and the way home from where the vehicle stands.
    void DriveHome();
    void EmptyStateStack() { SetState(0, nullptr, -1.0f, false, 0, 0, nullptr); }
    // A state gives back on exit the flags it found on entry; a unit that
    // leaves its states to drive a new route keeps the route's flags.
    template <class tChange> void KeepFlagsAcross(tChange&& change)
    {
        const uint32 held = mAutomataFlags;
        change();
        SetAutomataFlag(held, true);
    }
    bool PlayerDriveOnStack();
    static float EmergencySpeed();
    static float ArrivalRadius();
    // The station's position; the origin without one.
    cQ3DVector3 SourcePosition() const;

    cQ3DVector3 mDispatchDestination;
    cJXAutoRefCount<cIVQMOccupant> mpSourceOccupant;
    uint8 mRepathAttempts = 0;
    uint16 mCallNumber = 0;
    cIVQMDispatchManager::tDispatchState mDispatchState = 0;
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> mpEmergencyLights;
    cJXAutoRefCount<cIVQMAutomataController> mpPullOverController;
    // A serial of its own, so that a queued stop of a freed vehicle never
    // reaches the siren of a vehicle that later takes its place.
    uint32 mSirenInstance = 0;
    mutable cJXString mDebugText;
};
