#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/TrafficNetwork/VQMTrafficNetworkMapTypes.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"

#include <functional>
#include <memory>
#include <vector>

struct cHBPersistResourceKey;
class cIVQMPathInfo;
class cIVQMAutomaton;
class cIVQMNetworkOccupant;
class cIVQMOccupant;
class cIVQMTrafficSimulator;
class cVQMResponseCurve;
class cVQMTrafficAutomaton;
class cVQMTrafficEffectManager;

// The manager of the automata that travel the transport network, vehicles
// or pedestrians: it peoples the visible pieces layer by layer as the
// traffic simulator's densities say, keeps the accidents that hold traffic
// back, and looks after its automata when pieces or occupants go away. The
// vehicle and pedestrian managers set its per-kind settings.
class cVQMTrafficAutomataManager : public cVQMAutomataManager
{
public:
    static constexpr uint16 kTrafficRecordVersion = 3;
    // The oldest record read; it has no traffic effects.
    static constexpr uint16 kOldestTrafficRecordVersion = 2;

    // Occupant types of vehicles and pedestrians.
    static constexpr uint32 kVehicleOccupantType = 0xC7CC75F1;
    static constexpr uint32 kPedestrianOccupantType = 0x496E5783;

    // The populate layers, 1 to 10.
    static constexpr uint32 kFirstPopulateLayer = 1;
    static constexpr uint32 kLastPopulateLayer = 10;
    static constexpr uint32 kCrimeLayer = 8;
    static constexpr uint32 kCriminalGroup = 0x4102;

    // Automata flags the manager looks at.
    static constexpr uint32 kFlagDetectCollisions = 0x8;
    static constexpr uint32 kFlagIgnorePaths = 0x2000;
    static constexpr uint32 kFlagIgnoreRoads = 0x20000;
    // Creation flags under which the base manager chooses the point.
    static constexpr uint32 kCreationOffNetworkFlags = kFlagIgnorePaths | kFlagIgnoreRoads;

    // An automaton this far beyond the visible bounds still counts as on
    // screen, metres.
    static constexpr float kOnscreenMargin = 48.0f;
    // The population's budget per frame, milliseconds.
    static constexpr uint32 kPopulateBudgetMs = 5;

    // One populate layer of the kind, with the time since its last pass.
    struct tLayerEntry
    {
        uint32 layer = 0;
        float elapsedMs = 0.0f;
    };

    // A pending request for automata to converge on or leave an occupant.
    struct tResponseAutomataInfo
    {
        uint32 group = 0;
        cJXAutoRefCount<cIVQMOccupant> occupant;
        uint32 count = 0;
        bool fromOccupant = false;
        uint8 distance = 0;
        uint32 flags = 0;
        float timerMs = 0.0f;
        uint32 attempts = 0;
    };

    // Milliseconds, with their fractions, of a clock that only moves
    // forward; the population reads it to keep within its budget.
    using tMillisecondClock = std::function<double()>;

    cVQMTrafficAutomataManager();

    // Overrides of the base manager.
    bool Init() override;
    bool Shutdown() override;
    bool RemoveAutomaton(cIVQMAutomaton* automaton, bool immediately) override;
    bool GetRandomCreationPoint(uint32 group, const cQ3DVector3& centre, float minRadius, float maxRadius,
                                cQ3DVector3& point, uint32 flags, const cQ3DVector3* unused) override;
    cIVQMAutomaton* Dispatch(uint32 group, const tDispatchLocation& from, const tDispatchLocation& to,
                             uint32 flags, uint8 minRouteCells, const cHBPersistResourceKey& key,
                             uint8 priority) override;
    cIVQMAutomaton* Dispatch(cIVQMAutomaton* automaton, const tDispatchLocation& from,
                             const tDispatchLocation& to, uint32 flags, uint8 minRouteCells) override;
    ~cVQMTrafficAutomataManager() override;
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    bool IsAutomatonOnscreen(cVQMAutomaton* automaton) override;
    void HandleRemoveNetworkOccupant(cIVQMOccupant* occupant) override;
    void HandleNewBuilding(cIVQMOccupant* building) override;
    void HandleRemoveOccupant(cIVQMOccupant* occupant) override;
    void HandlePostCityInit() override;
    bool DoAnimationTick(uint32 tick, float milliseconds) override;
    void ScanExemplars() override;

    // Appended operations, in slot order.
    // The path type the automaton follows when nothing else chooses one.
    virtual uint32 GetDefaultPathType(cVQMTrafficAutomaton* automaton) const;
    // The automata that followed the removed one look for a leader again.
    virtual void RecalculateLeaders(cVQMTrafficAutomaton* removed);
    virtual bool DispatchResponseAutomata(uint32 group, cIVQMOccupant* occupant, uint32 count,
                                          bool fromOccupant, uint8 distance, uint32 flags);
    virtual cVQMTrafficAutomaton* SpawnOccupantAutomaton(cIVQMNetworkOccupant* piece, int lifespan,
                                                         uint32 group, uint32 flags, bool tripLayer,
                                                         uint32 pathType);
    // out[i][j]: the traffic from edge i to edge j of the piece's cell for
    // the layer, scaled by the multiplier.
    virtual void GetEdgeDensity(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile, uint32 layer,
                                float multiplier, float out[4][4]);
    virtual uint32 GetPathTypeForLayer(uint32 layer) const;
    virtual uint32 GetAutomataGroupForLayer(uint32 layer) const;
    // Automata per second of play that one unit of edge density stands for.
    virtual double GetEdgeDensityMultiplier(uint32 layer);
    virtual void PopulateVisibleArea(float dt);
    // The scan of one layer at a tile.
    virtual void PopulateNetworkOccupant(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile, uint32 layer,
                                         int cellX, int cellZ, float clockMultiplier,
                                         double densityMultiplier);
    // The scan of all layers at a tile.
    virtual void PopulateNetworkOccupant(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile, int cellX,
                                         int cellZ, float elapsedMs);
    virtual bool MaybeSpawnAutomaton(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile, uint32 layer,
                                     uint8 entry, uint8 exit, float elapsedMs, double rate, float weight);
    virtual void SpawnAutomaton(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile, uint32 layer,
                                uint8 entry, uint8 exit, float weight);
    virtual void RecallAutomatonFromNetwork(tVQMTrafficTileInfo* tile, uint32 pathType);
    virtual bool IsOffscreenEntryEdge(tVQMTrafficTileInfo* tile, int cellX, int cellZ, uint8 edge);
    // True when the pass over the incidents is complete.
    virtual bool PopulateCrimeLayer(float clockMultiplier);
    virtual bool UpdateResponseList(float dt);
    virtual cVQMResponseCurve* GetEdgeDensityCurve(uint32 layer);
    virtual float GetMaxAutosPerSecond(uint32 layer);
    // What is left of ordinary traffic at the piece while commotion is on.
    virtual float GetCommotionMultiplier(cIVQMNetworkOccupant* piece, uint32 layer);
    virtual void GetOccupantTripEdgeDensity(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile,
                                            float multiplier, float out[4][4]);
    virtual bool PopulateNetworkOccupantForCrimeLayer(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile,
                                                      uint32 incidents, uint32 crimeType,
                                                      float clockMultiplier);
    virtual bool GetDispatchDestinationPoint(cVQMTrafficAutomaton* automaton, cQ3DVector3& point);
    // The network type of the piece for the path type; -1 for none.
    virtual int32 ChooseNetworkTypeForPathType(cIVQMNetworkOccupant* piece, uint32 pathType);

    bool IsTrainGroup(uint32 group) const;
    // The networks an automaton of the group starts on (network flags).
    uint32 NetworkMaskForGroup(uint32 group) const;
    // A vehicle or a pedestrian; false for null.
    bool IsTrafficAutomaton(cIVQMAutomaton* automaton) const;
    // Whether the view shows the population layer's automata: the subway
    // layer underground, the others on the surface.
    static bool IsLayerVisible(uint32 layer);
    // The city view's level at which the layer is peopled; 0 for a layer
    // outside the table, which is never visible.
    uint32 GetViewLevelForLayer(uint32 layer) const;
    // The model key of an exemplar of the group for the piece's first cell;
    // false when there is none.
    bool ChooseRandomModel(uint32 group, cIVQMNetworkOccupant* piece, uint32 layer,
                           cHBPersistResourceKey& key);
    // Starts an accident at the occupant; the population keeps away from it.
    void CreateAccident(cIVQMOccupant* occupant, int radius, uint32 lifetimeMs);

    // Never null once constructed.
    cVQMTrafficEffectManager* GetTrafficEffects() const { return mpTrafficEffects.get(); }
    uint32 GetKindPathType() const { return mDefaultPathType; }
    uint8 GetTravelType() const { return mTravelType; }
    float GetCrimeFactor() const { return mfCrimeFactor; }
    const std::vector<tLayerEntry>& GetLayers() const { return mLayers; }
    // The layer being populated; 0 when the current entry is past the list.
    uint32 GetCurrentLayer() const;
    const std::vector<tResponseAutomataInfo>& GetResponseList() const { return mResponseList; }
    // The cell where the current layer's scan resumes; -1, -1 before a pass.
    int32 GetScanX() const { return mScanX; }
    int32 GetScanZ() const { return mScanZ; }
    void SetMillisecondClock(tMillisecondClock clock) { mMillisecondClock = std::move(clock); }

protected:
    // The groups of ordinary cars and trucks, whose automata at a road keep
    // the model chosen for the road.
    static constexpr uint32 kOrdinaryCarGroup = 0x4001;
    static constexpr uint32 kOrdinaryTruckGroup = 0x4002;

    // One attempt at the request at the index; true when it is finished.
    bool ServeResponseRequest(size_t index);
    // One automaton of the request from or to the road; false when none
    // was sent.
    bool SendResponseAutomaton(const tResponseAutomataInfo& request, cIVQMNetworkOccupant* road);
    // The per-kind settings the subclass constructor gives; the current
    // layer becomes the first of the list.
    void SetLayers(std::vector<uint32> layers);
    // The current entry moves to the first with the layer; past the list's
    // end when none has it; to the first entry for 0.
    void SelectCurrentLayer(uint32 layer);
    // The traffic simulator's table of the piece's cell in the travel type
    // (reversed: the other direction's), scaled; zeros without a simulator.
    void ReadSimulatorEdgeDensity(cIVQMNetworkOccupant* piece, uint32 travelType, bool reverse, float scale,
                                  float out[4][4]);
    // The automaton's piece is gone: it leaves the network by its kind's
    // handling.
    void ClearRemovedPiece(cVQMTrafficAutomaton* automaton, cIVQMNetworkOccupant* piece);
    // The listed automata take their path data again after a load.
    void RestorePathsAfterLoad();
    double NowMs() const;

    cJXAutoRefCount<cIVQMTrafficSimulator> mpTrafficSimulator;
    uint32 mDefaultPathType = 0;
    uint8 mTravelType = 0;
    std::vector<tLayerEntry> mLayers;
    // An index into mLayers; mLayers.size() when there is no current entry.
    size_t mCurrentLayer = 0;
    int32 mScanX = -1;
    int32 mScanZ = -1;
    // The longest cell of the scans so far, fading frame by frame: the room
    // a scan leaves before its budget for the next cell.
    double mLongestCellMs = 0.0;
    float mfCrimeFactor = 0.0f;
    std::vector<tResponseAutomataInfo> mResponseList;
    std::unique_ptr<cVQMTrafficEffectManager> mpTrafficEffects;
    tMillisecondClock mMillisecondClock;
    bool mbTrafficInitialized = false;
    bool mbTrafficRecordRead = false;

    // Population scan state.
public:
    using tPopulateCellVisitor = std::function<void(cIVQMNetworkOccupant*, tVQMTrafficTileInfo*, int, int)>;
    // Where a spawn starts: the path type, group, entry edge (255 inside
    // the cell), the lane's path key and its first point.
    struct tSpawnLane
    {
        uint32 pathType = 0;
        uint32 group = 0;
        uint8 entry = 0;
        uint32 key = 0;
        cQ3DVector3 start;
    };
    static constexpr int32 kNoNetworkType = -1;
    // A piece with this network flag lets automata in from off screen.
    static constexpr uint32 kOffscreenEntryNetworkFlag = 0x200000;
    // The layer whose densities the tuning's layer 2 factor scales.
    static constexpr uint32 kBusLayer = 2;
    // Less total density than this spawns nothing.
    static constexpr float kMinSpawnDensity = 0.01f;
    // Indices into the spawn and recall values of a network type.
    static constexpr int kSpawnChance = 0;
    static constexpr int kSpawnRatioLimit = 1;
    static constexpr int kRecallChance = 2;
    static constexpr int kRecallExcess = 3;

protected:
    // The train's car count; only the kinds that make trains know the
    // class that keeps it.
    virtual void SetDesiredCarCount(cVQMTrafficAutomaton* train, uint32 cars);
    // A new pass starts at the rectangle's first cell with the next layer
    // the tuning's mask enables.
    void BeginPopulatePass(const VQMRect<int>& visible);
    void EndPopulatePass();
    bool IsLayerEnabled(uint32 layer) const;
    // True when the current layer's pass is complete.
    bool PopulateCurrentLayer(const VQMRect<int>& visible);
    // Visits cells from the cursor on until the budget is spent; true when
    // the rows are exhausted.
    bool ScanVisibleCells(const VQMRect<int>& visible, const tPopulateCellVisitor& visit);
    void VisitCellTiles(int x, int z, const tPopulateCellVisitor& visit);
    void PopulatePathTypeOnPiece(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile, int cellX, int cellZ,
                                 uint32 pathType, float seconds, int flags);
    // The traffic simulator's capacity of the cell for road or pedestrian
    // paths; 0 without a simulator.
    float CapacityForPathType(uint32 pathType, int cellX, int cellZ);
    static const cVQMAutomataTuningParams::SpawnRecallParams& SpawnRecallParamsFor(int32 network);
    // While the player drives and no layer has densities: the first path of
    // the type through the piece.
    void SpawnOnFirstPath(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile, uint32 pathType);
    bool ChooseSpawnLane(cIVQMNetworkOccupant* piece, uint32 layer, uint8 entry, uint8 exit,
                         tSpawnLane& lane);
    bool ChooseSpawnEntry(cIVQMNetworkOccupant* piece, cIVQMPathInfo* paths, uint32 pathType, uint8 entry,
                          uint8 exit, uint8& chosen);
    // Creates the automaton on the lane, starts its trip and fades it in;
    // null when nothing was spawned.
    cVQMTrafficAutomaton* StartSpawnedAutomaton(cIVQMNetworkOccupant* piece, uint32 layer,
                                                const tSpawnLane& lane);
    bool IsTrainNearPiece(cIVQMNetworkOccupant* piece);
    bool IsNearFollowedAutomaton(const cQ3DVector3& point) const;
    uint32 TrainCarCount(uint32 group, float weight) const;
    // The incident's cell's first tile, else the first neighbour's.
    tVQMTrafficTileInfo* FindCrimeTile(int x, int z);
    // Fades out the tile's criminals beyond one more than the target;
    // answers how many there were.
    uint32 ThinCriminals(tVQMTrafficTileInfo* tile, float target);
};
