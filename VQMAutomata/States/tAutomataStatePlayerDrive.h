#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Automaton/tPlayerDriveViewRecord.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

class cVQMTrafficEffect;

// The player at the wheel: the base class keeps the key arrays, the vehicle
// gives the rest its driving meaning.
struct tAutomataStatePlayerDrive : tAutomataState
{
    static constexpr uint32 kCommandCount = cIVQMAutomaton::kDriveCommandCount;
    // A hold time meaning the key is up.
    static constexpr float kDriveCommand_INACTIVE = -1.0f;
    static constexpr int32 kNoRepeatLimit = -1;
    static constexpr uint32 kGaugeCount = 4;

    // One dial of the driving panel.
    struct tGauge
    {
        float minimum = 0.0f;
        float maximum = 0.0f;
        float value = 0.0f;
    };

    // Puts the key arrays in their state on entry.
    void ResetCommands();
    bool IsHeld(uint32 command) const { return holdTime[command] != kDriveCommand_INACTIVE; }

    float throttle = 0.0f;
    // Metres per millisecond.
    float driveSpeed = 0.0f;
    cQ3DVector3 heading;
    cQ3DVector3 backPoint;
    cQ3DVector3 previousHeading;
    uint32 damage = 0;
    cJXAutoRefCount<cIVQMVisualEffect> damageEffect;
    bool offRoad = false;
    bool wasOffRoad = false;

    float holdTime[kCommandCount] = {};
    float previousHoldTime[kCommandCount] = {};
    bool tapped[kCommandCount] = {};
    int32 repeatLimit[kCommandCount] = {};
    int32 repeatCount[kCommandCount] = {};
    float repeatDelay[kCommandCount] = {};
    float repeatTimer[kCommandCount] = {};
    bool available[kCommandCount] = {};
    bool keyEffectActive[kCommandCount] = {};

    // Firing, for the kinds that shoot: shells left, the wait between shots
    // (milliseconds) and the time since the last one.
    bool fireReady = false;
    float firingTimer = 0.0f;
    int32 shellCount = 0;
    int32 shotsFired = 0;
    float firingDelay = 0.0f;

    // The occupant manager's cell, updated every tick.
    int32 cellX = 0;
    int32 cellZ = 0;
    // The ground point the player aims at with the pointer.
    cQ3DVector3 targetPoint;

    // The vehicle's steering, radians, positive turning +z towards +x. Off
    // the road `heading` is the direction the back point travels and
    // `previousHeading` the vehicle's heading after the last step.
    float steeringAngle = 0.0f;
    // The highest forward speed of the vehicle's drive tuning, m/ms.
    float topSpeed = 0.0f;
    // The last tunnel piece driven through: inside the tunnel, below the
    // ground, it stays the road.
    cJXAutoRefCount<cIVQMNetworkOccupant> lastStructurePiece;
    // The accident the wreck left; its manager owns it.
    cVQMTrafficEffect* accident = nullptr;
    // Supplied by the driving view; not owned.
    tPlayerDriveViewRecord* viewRecord = nullptr;
    // The pointer over the city view, in its pixels, as the driving view
    // last saw it.
    int32 pointerX = 0;
    int32 pointerY = 0;
    // The cursor the driving view shows while command 8 is held; 0 for its
    // own.
    uint32 cursorID = 0;
    // The kind's own dials; the driving view shows them as they are.
    tGauge gauges[kGaugeCount];
    // What the gauges of a driven boat show: its steering value, the low
    // end of the speed gauge (topSpeed is the high end), the view's roll and
    // its limit, and the heading gauge's range and bearing (radians).
    float steering = 0.0f;
    float speedGaugeMin = 0.0f;
    float viewRoll = 0.0f;
    float viewRollLimit = 0.0f;
    float headingGaugeMin = 0.0f;
    float headingGaugeMax = 0.0f;
    float headingGauge = 0.0f;
    // The kind's searchlight, switched by the driving view or by aiming it.
    bool spotlight = false;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;

    // The kind's own saved fields, in record order.
    template <class tSelf, class tField> static void ForEachField(tSelf& self, tField&& field)
    {
        field(self.throttle);
    }
};
