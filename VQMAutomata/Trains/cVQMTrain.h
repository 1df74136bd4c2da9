#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAutomata/Trains/cVQMTrainCar.h"

#include <span>
#include <vector>

struct tAutomataPlayerDriveParams;

// The engine of a train. It drives the rail paths like any traffic
// automaton, grows its train car by car to the desired length, hangs the
// cars on the rails it has driven, marks the cells it covers in the
// network map, mirrors station stops on its cars, takes the whole train
// into a crash, and saves its cars with itself. The player may drive it.
class cVQMTrain : public cVQMTrainCar
{
public:
    static constexpr uint32 kCLSID = 0x8A41625A;
    static constexpr uint16 kTrainRecordVersion = 2;

    static constexpr uint32 kStateCollide = 20;
    static constexpr float kCrashMs = 20000.0f;
    static constexpr float kStallSeconds = 10.0f;
    // A paused city's speed modifier: a train standing then is not stalled.
    static constexpr float kPausedSpeedModifier = 0.01f;
    static constexpr uint32 kLookaheadCount = 6;
    // A new car waits until the last one is this many of its radii past
    // the spawn point (half a radius for the car itself, two to clear it).
    static constexpr float kSpawnClearRadii = 2.0f;
    static constexpr uint32 kLongTrainCarGroup = 0x4203;
    static constexpr uint32 kLongTrainLastCarGroup = 0x421A;
    static constexpr uint32 kRailAccidentRadius = 2;
    static constexpr uint32 kRailAccidentMs = 20000;
    static constexpr uint32 kMsgRailAccident = 0x0C05E4CD;
    static constexpr uint32 kJunctionSwitchSound = 0x8BE8D9AC;
    static constexpr float kStationStopMs = 5000.0f;
    // The buildings a train stops at when it leaves the network onto their
    // lot.
    static constexpr uint32 kStationGroups[] = {0x1300, 0x1302, 0x1509};
    // The heading of a crashed car is knocked aside by this much.
    static constexpr float kCrashHeadingNudge = 0.25f;

    using CarList = std::vector<cJXAutoRefCount<cVQMTrainCar>>;

    cVQMTrain(cVQMTrafficAutomataManager* manager, const cHBPersistResourceKey& modelKey);

    // Counts by hand: its identity and count build on its base cVQMTrainCar.
    bool QueryInterface(uint32 iid, void** out) override;
    bool Init() override;
    bool Shutdown() override;
    cIVQMAutomaton* FindDrivingAutomaton() override { return this; }
    bool HandleCollision(cIVQMAutomaton* other, const cQ3DVector3& point) override;
    // Train version 2, car version 2, the vehicle record, the cars, the
    // desired count and where new cars appear.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool DoAnimationTick(uint32 tickCount, float dt) override;
    bool ShouldCollide(cVQMAutomaton* other) override;
    bool HandleEnterState(tAutomataState* state) override;
    bool HandleExitState(const tAutomataState* state) override;
    bool DoPlayerDriveTick(float dt) override;
    bool TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* state, float dt) override;
    float GetSpeedModifier() const override;
    bool DoPathTick(float dt) override;
    bool StartTrip(cIVQMNetworkOccupant* piece, uint32 key, bool carryOver) override;
    void SetPath(cIVQMNetworkOccupant* piece, uint32 key, const Points* points, bool keepPosition) override;
    bool SnapToPath() override;
    bool ChooseNewDestination() override;
    // A station at the exit stops the train; otherwise it leaves the
    // network. Called as the train passes one of its stations.
    bool HandleExitNetwork(cIVQMNetworkOccupant* piece, uint32 key, cIVQMLot* lot,
                           const VQMRect<int>& cells) override;
    bool IsStation(cIVQMLot* lot) override;
    uint32 GetDesiredLookaheadCount() override { return kLookaheadCount; }
    bool IsEngine() const override { return true; }

    virtual void SetNumCars(uint32 count);
    virtual uint8 GetNumCars() const { return uint8(mCars.size()); }
    virtual void SetDesiredNumCars(uint32 count);
    virtual uint8 GetDesiredNumCars() const { return uint8(mDesiredCars); }
    virtual bool ChooseNewPlayerDriveDestination(const cQ3DVector3& heading);
    virtual void TickFollowingCars(float dt);
    virtual bool AddCarAtEnd();

    // Substeps of a driven frame covering the distance: one a metre begun,
    // at least one and at most six.
    static uint32 PlayerDriveSubsteps(float distance);

    const CarList& GetCars() const { return mCars; }
    // The engine sound's wobble: 0 off full throttle, 2 at the derailment.
    float GetEngineWobble() const { return mfEngineWobble; }
    uint32 GetCarGroup() const { return mCarGroup; }
    float GetStallSeconds() const { return mfStallSeconds; }
    float GetFullThrottleMs() const { return mfFullThrottleMs; }
    // At most twice the desired count of pieces behind the engine are
    // remembered for the cars to follow.
    uint16 PathHistoryLimit() const { return uint16(2 * GetDesiredNumCars()); }

protected:
    ~cVQMTrain() override;

    // Stops at the lot's building when it is of one of the groups and a
    // random path of the piece is found.
    bool StopAtStation(cIVQMNetworkOccupant* piece, uint32 key, cIVQMLot* lot, std::span<const uint32> groups,
                       uint32 sound);
    void MarkTrainInCell(cIVQMNetworkOccupant* piece, bool mark);
    void MarkTrainInCell(const tPathNode& node, bool mark) { MarkTrainInCell(node.piece.operator->(), mark); }
    void UnmarkCoveredCells();
    void ChooseCarGroup();
    // The car the next one couples to: the last, or the engine itself.
    cVQMTrainCar& LastCoupled();
    void CaptureSpawnPoint();
    void CountStall(float dt);
    void RemoveLastCar();
    bool PushOnCars(uint32 type, float timeoutMs, bool final);
    void PopStationStopsOfCars();
    void CheckRailAccident(cIVQMNetworkOccupant* piece);
    bool CrashCar(cVQMTrainCar& car);
    void SetDriveSpeedScale(tAutomataState* state);
    // Heading from the front point back to the rear, or the previous one;
    // false when neither is usable.
    bool HeadingFromRear(const cQ3DVector3& front, cQ3DVector3& heading) const;
    void FaceAlong(const cQ3DVector3& front, const cQ3DVector3& heading);

    // Player drive.
    tAutomataPlayerDriveParams* TrainDriveParams() const;
    // A tenth of the top speed of the first train driven at full throttle.
    static float DialBounce(const tAutomataPlayerDriveParams& params);
    void FollowThrottle(tAutomataStatePlayerDrive& state, tAutomataPlayerDriveParams& params, float dt);
    // False when the frame ends without moving.
    bool DrivePlayerFrame(tAutomataStatePlayerDrive& state, float dt);
    // The piece beyond the key's exit edge, or null.
    static cIVQMNetworkOccupant* NextPieceAcross(cIVQMNetworkOccupant* piece, uint32 key, uint32 pathType);
    void ThrowJunctionAhead();
    bool DrivePlayerSubsteps(tAutomataStatePlayerDrive& state, tAutomataPlayerDriveParams* params, float dt);
    void PlaceDriveParticle(tAutomataStatePlayerDrive& state);
    void PlayerDriveCheckForDerail();
    void Derail();
    // Keeps the engine sound's wobble and hands it to the audio events.
    void SetEngineWobble(float wobble);
    void ShakeAtFullThrottle();
    void ShakeAutomaton(cVQMTrainCar& automaton);
    bool HasPlayerDriveState();

    uint32 mDesiredCars = 0;
    uint32 mCarGroup = 0;
    CarList mCars;
    cQ3DVector3 mSpawnPoint{-1.0f, -1.0f, -1.0f};
    cJXAutoRefCount<cIVQMNetworkOccupant> mpSpawnPiece;
    uint32 mSpawnPathKey = 0;
    float mfStallSeconds = 0.0f;
    float mfFullThrottleMs = 0.0f;
    bool mbFullThrottle = false;
    float mfEngineWobble = 0.0f;
    float mfShakeAmplitude = 0.0f;
};
