#pragma once
#include "HBFrame/Jaxell/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/cVQMAutomaton.h"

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

    // A placed aircraft hangs this high over the terrain.
    static constexpr float kPlacementHeight = 500.0f;
    // How far beyond the city's edges and above its highest terrain an
    // aircraft may go.
    static constexpr float kWorldMargin = 1000.0f;
    // A lot with this flag is levelled: aircraft see its altitude.
    static constexpr int kLevelledLotFlag = 0x2;

    cVQMAircraft(cVQMAutomataManager* manager, const cHBPersistResourceKey& modelKey);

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
    // Clamps the point into the box aircraft may not leave.
    void ClipToWorld(cQ3DVector3& point) const;

    float GetDispatchEfficiency() const { return mfDispatchEfficiency; }
    void SetDispatchEfficiency(float efficiency) { mfDispatchEfficiency = efficiency; }
    bool IsInPlayerDrive() const { return mbInPlayerDrive; }

protected:
    ~cVQMAircraft() override;

    // A uniform point of the city's ground plane from the aircraft
    // manager's generator; false without a city or a generator.
    static bool RandomCityPoint(float& x, float& z);

    float mfDispatchEfficiency = 1.0f;
    bool mbInPlayerDrive = false;
};
