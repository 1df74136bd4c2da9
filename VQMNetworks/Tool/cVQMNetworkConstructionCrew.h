#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMNetworks/Tool/tDraggedStep.h"

#include <list>
#include <vector>

class cIHBSndSys;
class cIVQMAutomaton;
class cIVQMNetworkOccupant;
class cIVQMPathInfo;
class cIVQMVisualEffect;
class cJXRandomSuper;

// The workers, dust and vehicles that build a long drag piece by piece: each
// piece opens to traffic only once a crew has finished it. Short drags open
// at once. A crew registers with the network manager while it works, which
// keeps it alive, and unregisters in its Shutdown. Main thread only.
class cVQMNetworkConstructionCrew : public cIHBMessageTarget2
{
public:
    static constexpr uint32 kIID = 0x452294AA;
    // The animation tick manager's every-frame band.
    static constexpr uint32 kTickPriority = 192;
    // Crews still working on a piece, on the piece's property holder.
    static constexpr uint32 kCrewCountProperty = 0xAA24AE57;
    // Posted for the game's audio: a crew starts (data 2 = 1) or finishes
    // (data 2 = 0), and a crew moves on to its next piece.
    static constexpr uint32 kMsgCrewStartedOrFinished = 0x89F10866;
    static constexpr uint32 kMsgCrewMoved = 0xA9F10E45;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgCityClosing = 0x26D31EC2;
    // Crews are not saved, so a save finishes them first: a piece written
    // closed would stay closed for good.
    static constexpr uint32 kMsgAboutToSave = 0x26C63343;
    // Starts the crews' draws (worker places, poses and counts, paths) from
    // a seed, so that a replay sees the same crews; they start from the
    // clock otherwise.
    static void SeedDraws(uint32 seed);
    // Drags of at most this many dragged steps open at once.
    static constexpr size_t kMaxStepsOpenedAtOnce = 4;
    static constexpr const char* kDustEffectName = "road_construction_dust";
    // What the crew asks of the automata managers.
    static constexpr uint32 kWorkerGroup = 0x4101;
    static constexpr uint32 kWorkerFlags = 0x3A000;
    static constexpr uint32 kVehicleGroup = 0x4002;
    static constexpr uint32 kVehicleFlags = 0x3B000;
    static constexpr uint8 kVehiclePriority = 50;
    static constexpr uint32 kVehicleModelType = 0x5AD0E817;
    static constexpr uint32 kVehicleModelGroup = 0xBADB57F1;
    // Automaton flag that lets an automaton move by itself.
    static constexpr uint32 kAutomatonFlagSelfMoving = 2;
    static constexpr uint32 kMinWorkers = 4;
    static constexpr uint32 kMaxWorkers = 7;
    static constexpr float kWorkerScatter = 2.5f;
    // Closer than this to its end point a vehicle has arrived.
    static constexpr float kArrivedDistance = 0.6f;

    using tPieceList = std::list<cIVQMNetworkOccupant*>;
    using tDraggedStep = ::tDraggedStep;
    using tCell = VQMPoint<uint32>;

    struct tVehicleInfo
    {
        bool mbTrailing = false;
        uint32 mModel = 0;
        cIVQMAutomaton* mpAutomaton = nullptr; // one reference
        cQ3DVector3 mEndPoint;
        bool mbArrived = false;
        bool mbFollowingPath = false;
        cIVQMNetworkOccupant* mpPiece = nullptr; // one reference
    };

    // One working crew; -1 pieces once it has finished.
    struct tConstructionCrewData
    {
        tConstructionCrewData() { mTrailingVehicle.mbTrailing = true; }

        int32 mTimePerCell = 0;
        int32 mPieceCount = 0;
        cIVQMNetworkOccupant* mpCurrentPiece = nullptr; // one reference
        cIVQMVisualEffect* mpDust = nullptr;            // one reference
        std::vector<cIVQMAutomaton*> mWorkers;          // one reference each
        tPieceList mPieces;                             // building order, one reference each
        cJXTimer mTimer{cJXTimer::kMilliseconds};
        tVehicleInfo mLeadVehicle;
        tVehicleInfo mTrailingVehicle;
    };

    cVQMNetworkConstructionCrew() = default;
    cVQMNetworkConstructionCrew(const cVQMNetworkConstructionCrew&) = delete;
    cVQMNetworkConstructionCrew& operator=(const cVQMNetworkConstructionCrew&) = delete;

    // Counts by hand: the last release shuts the crew down once; releases while it finishes count down.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // The last reference shuts the crew down before it goes.
    uint32 Release() override;
    bool DoMessage(cIHBMessage2* message) override;

    // pathType: the second path type tried on each piece.
    virtual bool Init(uint32 cellsAcross, float secondsPerCell, float speed, uint32 leadVehicleModel,
                      uint32 trailingVehicleModel, uint32 pathType);
    // Every piece still held opens, and the crew unregisters.
    virtual bool Shutdown();
    static bool StaticInit();
    static bool StaticShutdown();

    // Takes over the segment's new pieces that lie on its dragged cells and
    // opens the rest; the caller keeps and releases its list.
    void AddNetworkSegment(tPieceList* pieces, const std::vector<tDraggedStep>* steps,
                           const std::vector<tCell>* cells);
    void BeginConstruction();

    // Opens a finished piece to traffic and shows it solid in the normal
    // view; setting the usable flag makes the piece announce it.
    static void MarkOccupantUsable(cIVQMNetworkOccupant* piece);
    // Each listed piece; when asked, each is released and the list emptied.
    static void MarkOccupantsUsable(tPieceList& pieces, bool release);
    static void AddCrewToNetworkOccupant(cIVQMNetworkOccupant* piece);
    static void RemoveCrewFromNetworkOccupant(cIVQMNetworkOccupant* piece);
    static uint32 GetNetworkOccupantCrewCount(cIVQMNetworkOccupant* piece);

    const std::vector<tConstructionCrewData>& GetCrews() const { return mCrews; }

protected:
    virtual ~cVQMNetworkConstructionCrew();

private:
    // Forming the crews.
    void AppendSegmentSteps(const std::vector<tDraggedStep>& steps, const std::vector<tCell>& cells);
    bool IsDuplicateStep(const tDraggedStep& step, const std::vector<tCell>& cells) const;
    void TakeOverSegmentPieces(tPieceList& pieces);
    void CreateSingleCrew();
    void CreateCrewsForSegment(size_t firstStep, size_t lastStep, tPieceList& pieces);
    void SplitStraightDrag(size_t firstStep, size_t lastStep, tPieceList& pieces, tConstructionCrewData& a,
                           tConstructionCrewData& b);
    void SplitDiagonalDrag(size_t firstStep, size_t lastStep, int dx, int dz, tPieceList& pieces,
                           tConstructionCrewData& a, tConstructionCrewData& b);
    bool FindDiagonalWalkCell(size_t firstStep, size_t lastStep, const tPieceList& pieces, const tCell& a,
                              const tCell& b, tCell& found) const;
    static void GiveToCrew(tConstructionCrewData& crew, cIVQMNetworkOccupant* piece);
    static cIVQMNetworkOccupant* FindNetworkOccupantForCell(const tPieceList& pieces, const tCell& cell);
    static tCell OccupiedCell(cIVQMNetworkOccupant* piece);
    void SetTicking(bool ticking);
    void SetSubscribed(bool subscribed);

    // The work.
    void CreateConstructionCrewParticleEffect(tConstructionCrewData& crew);
    void CreateConstructionParticles(tConstructionCrewData& crew);
    void DoAnimationTick(uint32 microseconds);
    bool TickCrew(tConstructionCrewData& crew, uint32 microseconds);
    bool MoveConstructionCrewToNextCell(tConstructionCrewData& crew);
    void StopConstruction(tConstructionCrewData& crew, bool final);
    void DoOccupantRemoved(cIHBUnknown* occupant);
    void SendConstructionMessage(uint32 type, cIVQMNetworkOccupant* piece, uint32 data2, uint32 data3);
    static cIVQMNetworkOccupant* GetNextNetworkOccupant(const tPieceList& pieces, cIVQMNetworkOccupant* piece,
                                                        bool& sideBySide);

    // Vehicles and workers come from the city's automata managers; a crew
    // without them builds all the same.
    void CreateConstructionAutomata(tConstructionCrewData& crew);
    void RemoveWorkers(tConstructionCrewData& crew);
    bool CreateConstructionVehicle(cIVQMNetworkOccupant* piece, tVehicleInfo& vehicle);
    void PlaceVehicle(cIVQMNetworkOccupant* piece, cIVQMNetworkOccupant* next, tVehicleInfo& vehicle);
    void PlaceLeadVehicle(const tPieceList& pieces, cIVQMNetworkOccupant* piece, tVehicleInfo& vehicle);
    void StartLeadVehicleMoving(tConstructionCrewData& crew);
    void PlaceTrailingVehicle(tConstructionCrewData& crew, cIVQMNetworkOccupant* finished, bool sideBySide);
    bool SetVehicleEndPoint(const tPieceList& pieces, cIVQMNetworkOccupant* crewPiece, tVehicleInfo& vehicle);
    bool MoveVehicleToNextCell(const tPieceList& pieces, tVehicleInfo& vehicle,
                               cIVQMNetworkOccupant* crewPiece);
    // The piece after a vehicle's and the midpoint it drives to there.
    struct tNextStop
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> piece;
        bool sideBySide = false;
        bool onPath = false;
        cQ3DVector3 midpoint;
        uint32 key = 0;
    };
    // False when the vehicle stops: it has gone at the end of the list, or
    // a trailing vehicle has caught up with its crew and waits there.
    bool FindNextStop(const tPieceList& pieces, tVehicleInfo& vehicle, cIVQMNetworkOccupant* crewPiece,
                      tNextStop& stop);
    void AnimateVehicle(uint32 microseconds, tVehicleInfo& vehicle, tConstructionCrewData& crew);
    static void SetVehiclePiece(tVehicleInfo& vehicle, cIVQMNetworkOccupant* piece);
    void DestroyVehicle(tVehicleInfo& vehicle);
    bool IsVehicleDriving(const tVehicleInfo& vehicle) const;

    // Where vehicles drive: the middle of a path through a piece, from the
    // edge it shares with the previous piece to the one with the next.
    bool GetPathMidpoint(cIVQMNetworkOccupant* piece, cIVQMNetworkOccupant* previous,
                         cIVQMNetworkOccupant* next, cQ3DVector3& point, uint32& key);
    bool FindMidpointOfType(cIVQMPathInfo& paths, uint32 type, uint8 entry, uint8 exit, bool exact,
                            cQ3DVector3& point, uint32& key);
    // 0 toward x - 1, 1 toward z - 1, 2 toward x + 1, 3 toward z + 1.
    static uint8 GetEdge(cIVQMNetworkOccupant* piece, cIVQMNetworkOccupant* other);
    // An edge a path leaves by (or, reversed, enters by) given the other
    // edge; VQMPathKey::kNoEdge when none.
    uint8 SearchForEdge(cIVQMNetworkOccupant* piece, uint8 edge, bool reverse);
    static cQ3DVector3 PiecePosition(cIVQMNetworkOccupant* piece);

    static bool sbInited;
    // Every draw of the crews: worker places and counts, random paths.
    static cJXRandomSuper sRandom;

    int32 mTimePerCell = 0;
    float mSpeedFactor = 0;
    uint32 mCellsAcross = 1;
    int32 mRefCount = 0;
    bool mbInitialised = false;
    bool mbTicking = false;
    // Set while the last reference finishes the crew, so that the reference
    // its Shutdown holds does not finish it a second time.
    bool mbFinishing = false;
    cIHBSndSys* mpSoundSystem = nullptr; // one reference
    uint32 mLeadVehicleModel = 0;
    uint32 mTrailingVehicleModel = 0;
    uint32 mPathType = 1;
    tPieceList mPieces;
    std::vector<tDraggedStep> mSteps;
    std::vector<tCell> mCells;
    std::vector<tConstructionCrewData> mCrews;
};
