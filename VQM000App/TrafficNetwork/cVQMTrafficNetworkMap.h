#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/TrafficNetwork/cStoplightPropFilter.h"
#include "VQM000App/TrafficNetwork/cTrafficNetworkFilter_NetworkMap.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficIntersections.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficTileArena.h"
#include "VQM000App/TrafficNetwork/cVQMTrainJunctions.h"

#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <vector>

class cIHBMessage2Standard;

// The city-wide index the automata move by: for every cell a list of tile
// records, one per usable network piece covering it, and beside them the
// pieces placed but not yet usable. It learns of pieces only through
// messages. It is saved with the city. Main thread only.
class cVQMTrafficNetworkMap : public cIVQMTrafficNetworkMap,
                              public cIHBSerializable,
                              public cIHBMessageTarget,
                              public cIHBMessageTarget2
{
public:
    static constexpr uint32 kClassID = 0x6A0F82B2;
    static constexpr uint32 kAnimationTickPriority = 192;

    static constexpr uint32 kMsgCityInitialized = 0x26D31EC1;
    static constexpr uint32 kMsgTrafficMapUpdated = 0x69247DC7;
    static constexpr uint32 kMsgAnimationTick = 0x86AD10EE;
    static constexpr uint32 kMsgNetworkUsableChanged = 0x89D3E9F3;
    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgViewZoomRotationSet = 0xA6B79602;
    static constexpr uint32 kMsgViewScrollSet = 0xA6B79612;
    static constexpr uint32 kMsgScrollBegins = 0xCAD61E00;
    static constexpr uint32 kMsgScrollEnds = 0xEAD61E16;

    // Network flags.
    static constexpr uint32 kFlagPipeOrPowerLine = 0x30;
    static constexpr uint32 kFlagUnfinished = 0x4000;
    static constexpr uint32 kFlagTunnel = 0x80000;
    static constexpr uint32 kFlagUsable = 0x10000000;
    // Every network but pipe, power line and subway.
    static constexpr uint32 kSurfaceNetworks = 0x1F4F;
    // Highway, light rail and monorail: raised, so their height is that of
    // their paths.
    static constexpr uint32 kRaisedNetworks = 0x304;

    static constexpr float kCellSize = 16.0f;
    // A city is at most this many cells a side.
    static constexpr int kLargestCitySide = 256;
    // Cells kept around the view on every side.
    static constexpr int kViewMargin = 5;
    // Squares of the camera moves, per zoom level, that re-evaluate the view
    // after a scroll: 406.4, 217.6, 121.6, 68.8 and 40 m.
    static constexpr float kScrollGranularitySquared[5] = {165160.95f, 47349.76f, 14786.56f, 4733.44f,
                                                           1600.0f};
    static constexpr float kCollectionIntervalMs = 1000.0f;
    static constexpr uint32 kCollectionBudgetMs = 5;
    static constexpr uint16 kRecordVersion = 7;
    static constexpr uint16 kOldestRecordVersion = 3;

    cVQMTrafficNetworkMap() = default;
    cVQMTrafficNetworkMap(const cVQMTrafficNetworkMap&) = delete;
    // How long one collection pass may walk the cells before it goes on at
    // the next: a test that counts whole passes lifts it.
    void SetCollectionBudgetMs(uint32 budget) { mCollectionBudgetMs = budget; }
    cVQMTrafficNetworkMap& operator=(const cVQMTrafficNetworkMap&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool HandleTuningParametersChanged() override;
    int ChooseWeightedEdge(const float weights[4], uint8 edges[4]) override;

    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z) override;
    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, float lowY, float highY) override;
    cIVQMNetworkOccupant* FindNetworkOccupant(const float* position) override;
    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, uint32 networkMask, bool searchAll) override;
    cIVQMNetworkOccupant* FindNetworkOccupant(const float* position, uint32 networkMask,
                                              bool searchAll) override;
    tVQMTrafficTileInfo* FindNetworkTile(int x, int z, float lowY, float highY) override;
    tVQMTrafficTileInfo* GetTileInfoAtCell(int x, int z) override;
    tVQMTrafficTileInfo* SafeGetTileInfoAtCell(int x, int z) override;
    tVQMTrafficTileInfo* GetTileInfoAtNeighborEdge(cIVQMNetworkOccupant* piece, int edge,
                                                   bool checkConnection, uint32 pathType) override;
    tVQMTrafficTileInfo* GetTileInfoByNetwork(cIVQMNetworkOccupant* piece) override;
    const VQMRect<int>& GetVisibleCellRect() override { return mVisibleCells; }
    float GetRoadAltitude(float x, float z) override;

    float& GetLaneTick(cIVQMNetworkOccupant* piece, uint32 layer, uint32 pathType, uint8 entryEdge,
                       uint8 exitEdge) override;
    float& GetAutosPerSecond(cIVQMNetworkOccupant* piece, uint32 layer, uint32 pathType, uint8 entryEdge,
                             uint8 exitEdge) override;
    float& GetAutosPerSecond(cIVQMNetworkOccupant* piece, uint32 pathType) override;
    uint16& GetAutomataCount(cIVQMNetworkOccupant* piece, uint32 layer, uint32 pathType, uint8 entryEdge,
                             uint8 exitEdge) override;
    uint16& GetAutomataCount(cIVQMNetworkOccupant* piece, uint32 layer, uint32 pathKey) override;
    uint16& GetAutomataCount(cIVQMNetworkOccupant* piece, uint32 pathType) override;

    bool GetSurroundingRoads(PieceList& pieces, cIVQMOccupant* occupant, int margin, int exclusion,
                             uint32 networkMask) override;
    bool GetSurroundingRoads(PieceList& pieces, const VQMRect<int>& cells, int margin, int exclusion,
                             uint32 networkMask) override;
    uint32 GetAutomataCountForLane(cIVQMNetworkOccupant* piece, uint32 pathKey) override;
    bool ConnectionExists(int x, int z, uint8 entryEdge, uint8 exitEdge, uint32 pathType) override;
    bool ConnectionExists(cIVQMNetworkOccupant* piece, uint8 entryEdge, uint8 exitEdge,
                          uint32 pathType) override;
    bool EnterNetwork(cVQMTrafficAutomaton* automaton, cIVQMNetworkOccupant* piece) override;
    bool ExitNetwork(cVQMTrafficAutomaton* automaton, cIVQMNetworkOccupant* piece, uint32 pathKey) override;

    void TickIntersections(uint32 elapsedMs) override;
    uint32 CheckIntersection(cIVQMNetworkOccupant* piece, cVQMTrafficAutomaton* automaton, uint32 pathKey,
                             float& seconds) override;
    bool IsIntersection(cIVQMNetworkOccupant* piece) override;
    IntersectionMap& GetIntersectionMap() override { return mIntersections; }
    void UpdateIntersection(cIVQMNetworkOccupant* piece) override;
    void SwitchStoplightStates(cIVQMPropOccupant* prop) override;
    void MarkTrainInCell(cVQMTrafficAutomaton* train, int x, int z) override;
    void UnmarkTrainInCell(cVQMTrafficAutomaton* train, int x, int z) override;
    uint32 GetTrainJunctionPath(cIVQMNetworkOccupant* piece, int edge) override;
    uint32 GetTrainJunctionKeys(cIVQMNetworkOccupant* piece, int edge, std::vector<uint32>& keys,
                                uint16& index) override;
    bool ToggleTrainJunction(cIVQMNetworkOccupant* piece) override;

    bool ConstrainPointToNetworkTile(cQ3DVector3& point, uint32 networkMask) override;
    bool ConstrainVectorToNetworkTile(const cQ3DVector3& from, cQ3DVector3& to, uint32 networkMask) override;

    // Every tile record with its lanes, automata and estimates, the
    // intersections, the unusable pieces, the view, the light clocks and the
    // junctions. A read map lays its tiles out at Init, when the city's size
    // is known.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kClassID; }

    // Window messages are not for the map.
    bool DoMessage(cHBMessage& message) override;
    bool DoMessage(cIHBMessage2* message) override;

    // A map read from a saved city keeps its grid at Init, and adopts the
    // pieces saved as unusable when the city has initialised.
    void MarkLoaded() { mbLoaded = true; }
    bool IsLoaded() const { return mbLoaded; }

    // The neighbourhood estimates of one tile: the travel of the first
    // livable buildings beside the piece on each side, then that of the dead
    // ends along the network next to it, and the flows between its edges.
    void UpdateRoadNeighborInfo(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo& tile);
    // Whether the cell ends the search on its side: it holds a livable
    // building, whose travel is then counted on the edge.
    bool CheckCellOccupancy(int x, int z, int edge, tVQMTrafficTileInfo& tile);
    void UpdateNetworkOccupancyInfo(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo& tile);
    // Adds to the accumulator the dead-end travel of the piece reached by
    // leaving a tile at fromEdge, and of those further on while depth lasts.
    void WalkNeighborOccupancy(cIVQMNetworkOccupant* piece, int fromEdge, int depthLeft, uint16& accumulator);
    void SeedRandom(uint32 seed) { mRandom.Seed(seed); }

    void HandleViewChanged();
    void HandleInsertNetworkOccupant(cIVQMNetworkOccupant* piece);
    void HandleNetworkOccupantUsable(cIVQMNetworkOccupant* piece, bool removeFromUnusable);
    void HandleRemoveNetworkOccupant(cIVQMNetworkOccupant* piece);
    void HandlePostCityInit();
    void DoAnimationTick(uint32 elapsedMs, float elapsedSeconds);
    // Drops the cached path sets of pieces the automata will not need soon,
    // a few milliseconds' worth of cells at a time.
    void GarbageCollectPathInfo();

private:
    struct SavedState;
    using UnusablePieces = std::unordered_map<uint32, std::vector<cIVQMNetworkOccupant*>>;

    ~cVQMTrafficNetworkMap();

    void Subscribe(bool on);
    void AllocateGrid(int width, int height);
    void FreeGrid();
    void MakeTunnelPaths();
    void HandleOccupantInserted(cIVQMOccupant* occupant);
    void HandleOccupantRemoved(cIVQMOccupant* occupant);
    void HandleUsableChanged(const cIHBMessage2Standard& message);
    void HandleViewScrolled();

    bool IsCellInside(int x, int z) const { return x >= 0 && z >= 0 && x < mWidth && z < mHeight; }
    // The cell's list head; the cell must be inside.
    tVQMTrafficTileInfo*& CellHead(int x, int z) { return mGrid[(size_t(z) << mRowShift) + size_t(x)]; }
    // The piece of the cell's first tile when it carries a network of the
    // mask; null outside the city.
    cIVQMNetworkOccupant* FirstPieceOfMask(int x, int z, uint32 networkMask);
    static tVQMTrafficTileInfo* FindTileOfPiece(tVQMTrafficTileInfo* head, cIVQMNetworkOccupant* piece);
    void AddTile(int x, int z, cIVQMNetworkOccupant* piece);
    void RemoveTilesOfPiece(int x, int z, cIVQMNetworkOccupant* piece);
    // A tile whose storage and lists come from the resource, which must
    // outlive it.
    static tVQMTrafficTileInfo* NewTile(std::pmr::memory_resource& from);
    static void FreeTile(tVQMTrafficTileInfo* tile);
    // Frees the list of every cell, each head left null.
    static void FreeCellLists(std::vector<tVQMTrafficTileInfo*>& cells);
    template <class tVisit> void ForEachTile(tVisit visit);
    void RemoveUnusableNetworkOccupant(cIVQMNetworkOccupant* piece);
    static uint32 UnusableKey(cIVQMNetworkOccupant* piece);
    static VQMRect<int> BoundingCells(cIVQMNetworkOccupant* piece);

    void UpdateVisibleOccupancy();
    static bool IsWeightedEdge(const float weights[4], int edge);
    int DrawWeightedEdge(const float weights[4], const bool placed[4], float weightLeft, int zerosLeft);
    template <class tCellAt>
    void ScanSide(tVQMTrafficTileInfo& tile, int edge, int first, int last, tCellAt cellAt);

    // The record.
    template <class tWriter> std::unordered_map<const void*, size_t> WriteTiles(tWriter& io) const;
    template <class tWriter> void WriteUnusablePieces(tWriter& io) const;
    template <class tReader> static void ReadTiles(tReader& io, SavedState& state, uint32 cellCount);
    template <class tReader> static void ReadIntersections(tReader& io, SavedState& state);
    template <class tReader> static void ReadUnusablePieces(tReader& io, SavedState& state);
    template <class tReader> static void ReadJunctions(tReader& io, SavedState& state);
    void AdoptSavedState(SavedState& state);
    void LayOutLoadedCells();
    void FreeLoadedCells();
    // Every tile, intersection, junction and unusable piece.
    void FreeRecordedState();

    tVQMTrafficTileInfo* NeighborTileList(cIVQMNetworkOccupant* piece, int edge);
    LaneTickEntry& LaneEntry(tVQMTrafficTileInfo& tile, uint32 layer, uint32 key);
    static FrequencyEntry& FrequencyOf(tVQMTrafficTileInfo& tile, uint32 pathType);
    void CountOnce(cIVQMNetworkOccupant* piece, uint32 layer, uint32 key, int step);
    float TerrainAltitude(float x, float z) const;
    float SnappedPathAltitude(cIVQMNetworkOccupant* piece, float x, float z);
    bool IsInsideRect(int x, int z, const VQMRect<int>& rect) const;

    // Intersections and train junctions: filled by the intersection timing.
    void AddIntersection(cIVQMNetworkOccupant* piece);
    void RemoveIntersection(cIVQMNetworkOccupant* piece);
    void InitializeIntersection(cIVQMNetworkOccupant* piece, IntersectionArray& record);
    void InitIntersectionProps(cIVQMNetworkOccupant* piece, IntersectionArray& record);
    void UpdateIntersectionProps(cIVQMNetworkOccupant* piece, IntersectionArray& record, bool reset);
    void ClearIntersectionMap();
    void AddTrainJunction(cIVQMNetworkOccupant* piece);
    void RemoveTrainJunction(cIVQMNetworkOccupant* piece);
    void ClearTrainJunctionMap();

    uint32 mRefCount = 0;
    bool mbInitialized = false;
    bool mbLoaded = false;
    int mWidth = 0;
    int mHeight = 0;
    // Rows are 1 << mRowShift entries apart, a power of two at least the
    // city's width.
    uint32 mRowShift = 0;
    std::vector<tVQMTrafficTileInfo*> mGrid;
    // Intersections and junctions live in their own objects; the map's
    // lookups see the intersection records through mIntersections.
    cVQMTrafficIntersections mLights{*this};
    IntersectionMap& mIntersections = mLights.GetIntersectionMap();
    cVQMTrainJunctions mTrainJunctions;
    bool mbTrafficUpdated = false;
    VQMRect<int> mVisibleCells;
    cQ3DVector3 mLastViewPosition;
    cJXAutoRefCount<cIVQMOccupantManager> mpOccupantManager;
    cJXAutoRefCount<cTrafficNetworkFilter_NetworkMap> mpNetworkFilter;
    cJXAutoRefCount<cStoplightPropFilter> mpStoplightFilter;
    bool mbScrolling = false;
    UnusablePieces mUnusablePieces;
    int mCollectionX = -1;
    int mCollectionZ = -1;
    float mCollectionTimerMs = 0.0f;
    uint32 mCollectionBudgetMs = kCollectionBudgetMs;
    // What the layer forms answer for a piece without a tile.
    float mScratchLaneTick = 0.0f;
    float mScratchAutosPerSecond = 0.0f;
    uint16 mScratchCount = 0;
    // What the per-type forms answer for a piece without a tile.
    FrequencyEntry mScratchFrequency;
    // Draws the flows' random factors and the weighted edge orders.
    cJXRandom mRandom;
    // A read record's cell lists by cell index, until Init lays them out.
    std::vector<tVQMTrafficTileInfo*> mLoadedCells;
    // The storage of the read record's tiles, freed with the last of them.
    std::unique_ptr<cVQMTrafficTileArena> mpTileArena;
};
