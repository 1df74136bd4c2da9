#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMEffects/cIVQMVisualEffect.h"

class cIHBIStream;
class cIHBOStream;
class cIVQMOccupant;
class cVQMAircraftManager;
struct tAutomataDriveParams;
struct tAutomataPlayerDriveParams;

// The base of everything that flies: an automaton that moves in straight
// lines, knows the efficiency of the station that sent it, keeps its own
// player-drive bookkeeping, can place itself over the city, sees the ground
// as aircraft do (levelled lots, water, the sea outside the terrain) and
// stays inside a box around the city. Every aircraft draws its random
// numbers from the aircraft manager's generator.
class cVQMAircraft : public cVQMAutomaton
{
public:
    static constexpr uint32 kCLSID = 0xC96E75DC;
    static constexpr uint16 kRecordVersion = 1;
    static constexpr uint8 kAircraftOccupantFlag = 0x10;

    // What an aircraft's player-drive state starts with.
    static constexpr int32 siNumberShells = 15;
    static constexpr float sfFiringMillisecondDelay = 2000.0f;

    // Audio events of the engine, sounded only while the player flies.
    static constexpr uint32 kSoundCollision = 7;
    static constexpr uint32 kSoundEngineRunning = 8;
    static constexpr uint32 kSoundEngineStart = 9;
    static constexpr uint32 kSoundEngineStop = 10;

    // A placed aircraft hangs this high over the terrain.
    static constexpr float kPlacementHeight = 500.0f;
    // How far beyond the city's edges and above its highest terrain an
    // aircraft may go.
    static constexpr float kWorldMargin = 1000.0f;
    // A lot with this flag is levelled: aircraft see its altitude.
    static constexpr int kLevelledLotFlag = 0x2;
    // Aircraft show their effects only on the surface view.
    static constexpr uint32 kSurfaceViewLevel = 1;
    // The longest step a flight model takes, seconds.
    static constexpr float kMaxStepSeconds = 0.2f;
    // How far beyond an obstacle's centre the way out of its box is sought,
    // as a multiple of the aircraft's distance from it.
    static constexpr float kExitReach = 100.0f;

    cVQMAircraft(cVQMAutomataManager* manager, const cHBPersistResourceKey& modelKey);

    // Counts by hand: its identity and count build on its base cVQMAutomaton.
    bool QueryInterface(uint32 iid, void** out) override;
    bool Init() override;
    bool Shutdown() override;
    // Version 1, then the automaton's record.
    bool Write(cIHBOStream& stream) const override;
    // Only version 1; a refused record leaves the aircraft's own part as it
    // was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool DoAnimationTick(uint32 tickCount, float dt) override;
    bool HandleEnterState(tAutomataState* state) override;
    bool HandleExitState(const tAutomataState* state) override;
    // Steers the facing by the player's steering angle and flies straight
    // along it, for the kinds without a flight model of their own.
    bool DoPlayerDriveTick(float dt) override;

    // A random place 500 m above the city's terrain; false for an aircraft
    // that does not control itself.
    virtual bool PlaceSelf();

    // The ground an aircraft sees at the point's x and z.
    float GetAltitude(const cQ3DVector3& point) const;
    // The height over the city's buildings at the point's x and z, from the
    // effect height maps; false outside the city or without them.
    bool GetBuildingsHeight(const cQ3DVector3& point, float& height) const;
    // Clamps the point into the box aircraft may not leave.
    void ClipToWorld(cQ3DVector3& point) const;

    float GetDispatchEfficiency() const { return mfDispatchEfficiency; }
    void SetDispatchEfficiency(float efficiency) { mfDispatchEfficiency = efficiency; }
    bool IsInPlayerDrive() const { return mbInPlayerDrive; }
    // Whether the city view shows the surface, where aircraft show their
    // effects.
    static bool IsSurfaceView();

protected:
    ~cVQMAircraft() override;

    // A uniform point of the city's ground plane from the aircraft
    // manager's generator; false without a city or a generator.
    static bool RandomCityPoint(float& x, float& z);
    // An effect transform at the point.
    static cQ3DTransform PlacedAt(const cQ3DVector3& point);
    // The city's aircraft manager, or null.
    static cVQMAircraftManager* CityAircraftManager();
    // A new effect from the effects manager, or none.
    static cJXAutoRefCount<cIVQMVisualEffect> CreateEffect(const char* name);
    static void StartSound(uint32 event);
    static void EndSound(uint32 event);
    // The first table on the chain from the aircraft's group up its
    // parents, or null.
    const tAutomataDriveParams* FirstDriveParams() const;
    const tAutomataPlayerDriveParams* FirstPlayerDriveParams() const;

    // The first building, aircraft prop or network piece in the box, counted;
    // null for none.
    cIVQMOccupant* FindCollidingOccupant(cQ3DVector3& boxMin, cQ3DVector3& boxMax);
    // The aircraft's box, or a cube of its radius while no model gave it one.
    void CollisionBox(cQ3DVector3& boxMin, cQ3DVector3& boxMax);
    // Where the aircraft leaves the occupant's box, on the way out from its
    // centre through the aircraft and beyond, through a side or the top (the
    // box has no bottom face); the face there is given by its axis and
    // outward sign.
    struct tBoxExit
    {
        cQ3DVector3 centre;
        cQ3DVector3 point;
        cQ3DVector3 boxMax;
        int axis = 0;
        float sign = 1.0f;
    };
    tBoxExit FindBoxExit(cIVQMOccupant* occupant) const;
    // The tail of a player-drive tick: the move is finished, the actual
    // speed measured since the point and the drive state's cell updated.
    void EndPlayerDriveTick(const cQ3DVector3& from, float ms);

    // The record of the kinds that keep a home: a version, the aircraft's
    // record, then the home. Reading takes versions up to the given one and
    // answers false, leaving the home as it was, when any part fails.
    bool WriteWithHome(cIHBOStream& stream, uint16 version, const cQ3DVector3& home) const;
    bool ReadWithHome(cIHBIStream& stream, uint16 newestVersion, cQ3DVector3& home);

    float mfDispatchEfficiency = 1.0f;
    bool mbInPlayerDrive = false;
};
