#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkRoutines.h"
#include "VQMNetworks/Pieces/cVQMNetworkTypeInfo.h"
#include "VQMNetworks/Rules/cIntRule.h"
#include "VQMNetworks/Rules/cVQMVertexHtConstraintSatisfier.h"
#include "VQMNetworks/Tool/cIVQMNetworkTool.h"
#include "VQMNetworks/Tool/cVQMNetworkWorldCache.h"
#include "VQMNetworks/Tool/ePatchResult.h"
#include "VQMNetworks/Tool/tAdditionalDraw.h"
#include "VQMNetworks/Tool/tBridge.h"
#include "VQMNetworks/Tool/tCellKeySet.h"
#include "VQMNetworks/Tool/tCrossSection.h"
#include "VQMNetworks/Tool/tDraggedStep.h"
#include "VQMNetworks/Tool/tImmovablePortion.h"
#include "VQMNetworks/Tool/tIntersection.h"
#include "VQMNetworks/Tool/tMixedTypeSolutions.h"
#include "VQMNetworks/Tool/tNeighborConnection.h"
#include "VQMNetworks/Tool/tPotentialIntersection.h"
#include "VQMNetworks/Tool/tRowSpan.h"
#include "VQMNetworks/Tool/tSolvedCell.h"
#include "VQMNetworks/Tool/tStepBound.h"
#include "VQMNetworks/Tool/tSupportInstance.h"
#include "VQMNetworks/Tool/tTunnel.h"

#include <algorithm>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class cIKZResExemplar;
class cITRNTerrain;
class cIVQMLotManager;
class cIVQMNetworkPreview;
class cIVQMOccupant;
class cIVQMOccupantFilter;
class cIVQMOccupantManager;
class cJXIniFile;
class cJXString;
class cVQMNetworkConstructionCrew;
class cVQMNetworkORFilter;
class cVQMTileNeighborhoodCompact;
struct cVQMNetworkSupportStructInfo;

// The placement engine of one network type. A tool keeps the whole state of
// the drag it previews or places; the shared data every tool reads, the
// per-type records and the rule tables, are statics loaded once per process.
class cVQMNetworkTool
    : public cJXCountedObject<cVQMNetworkTool, eJXLastRelease::kDelete, cIVQMNetworkTool, cIHBMessageTarget2>
{
public:
    using tEdgeWordPair = ::tEdgeWordPair;
    using tEdgeWordPairHash = ::tEdgeWordPairHash;
    using tMixedTypeSolutions = ::tMixedTypeSolutions;
    using tAllMixedTypeSolutions = ::tAllMixedTypeSolutions;
    using tIntersectionRules = std::unordered_map<uint32, nVQMNetworks::cIntRule>;
    using tOccupantSet = cVQMNetworkRoutines::tOccupantSet;
    using tCellKeySet = ::tCellKeySet;

    static constexpr uint32 kNetworkIniGroup = 0x8A5971C5;
    static constexpr uint32 kNetworkIniInstance = 0x8A5993B9;
    static constexpr uint32 kIntersectionRulesResKey = 0x10000000;
    static constexpr uint32 kMultitypeRulesResKey = 0x10000001;
    static constexpr uint32 kOverrideRulesResKey = 0x10000002;
    static constexpr uint32 kFailureStringGroup = 0x2A592FD1;
    static constexpr uint32 kViewZoomedMessage = 0xA6B79602;
    // A connection node's corners are kept apart from the terrain vertices.
    static constexpr int kConnectionNodeVertexOffset = 100000;

    // Why the last placement was refused.
    enum eFailureReason : uint32
    {
        kNoFailure = 0,
        kFailedStartingConditions = 0xF0000001,
        kFailedReservedTiles = 0xF0000002,
        kFailedBridgeCells = 0xF0000003,
        kFailedTunnels = 0xF0000004,
        kFailedIntersections = 0xF0000005,
        kFailedSmoothing = 0xF0000006,
        kFailedRuleSolving = 0xF0000007,
        kFailedTerrainSupport = 0xF0000008,
        // Power lines: a pole cannot stand on what is in the way.
        kFailedBuildingOrLot = 0xF0000012,
        kFailedSurfaceNetworkPiece = 0xF0000013,
    };

    // The records of a drag and of what it becomes.
    using tSolvedCell = ::tSolvedCell;
    using tDraggedStep = ::tDraggedStep;
    using tPotentialIntersection = ::tPotentialIntersection;
    using tTunnel = ::tTunnel;
    using tAdditionalDraw = ::tAdditionalDraw;
    using tNeighborConnection = ::tNeighborConnection;
    using tImmovablePortion = ::tImmovablePortion;
    using tIntersection = ::tIntersection;
    using BridgeCablePiece = ::BridgeCablePiece;
    using BridgeSuspensionMode = ::BridgeSuspensionMode;
    using tBridgePiece = ::tBridgePiece;
    using tBridge = ::tBridge;

    explicit cVQMNetworkTool(eNetworkType type);
    cVQMNetworkTool(const cVQMNetworkTool&) = delete;
    cVQMNetworkTool& operator=(const cVQMNetworkTool&) = delete;

    // cIVQMNetworkTool
    bool Init() override;
    bool Shutdown() override;
    bool Reset() override;
    bool GetUITool(cIVQMNetworkToolUI** out) override;
    bool PlaceNetworkOccupants(int x1, int z1, int x2, int z2, uint32 flagMask, cIVQMNetworkTool* otherTool,
                               bool forReal, int type) override;
    bool PlaceNetworkOccupantById(int x, int z, uint32 pieceId, bool markUsable, eNetworkType type) override;
    bool OccupantExists(int x, int z, uint32 flags, uint32& edgeWord) override;
    bool UpdateOnZoneChange(VQMRect<int> cells, uint32 zoneType) override;
    bool ForceReload() override;
    void SetTraceFinal(bool trace) override;
    void ClearFailureReason() override;
    bool GetFailureState() override;
    bool GetFailureReasonString(cIHBString& text) override;
    void ClearCellPreviews() override;
    void ClearOccupantHighlights() override;
    bool DrawNetworkLine(VQMPoint<uint32>& from, VQMPoint<uint32>& to, bool snap, eNetworkType type) override;
    // False when a segment of the route cannot be drawn: then nothing is
    // built and there is nothing to pay.
    bool PlaceAllSegments(bool forReal, bool snap, bool connectNeighbors, eNetworkType type) override;
    int32 GetCostOfSolution() override;
    void EnablePreviewUpdate(bool enable) override;
    void SetAnchorPoints(const std::vector<VQMPoint<uint32>>& points) override;
    void GetDraggedCells(std::vector<VQMPoint<uint32>>& cells) override;
    void SetValidStepCount(int32 count) override;
    int32 GetValidStepCount() override;
    int32 GetStraightStepCount() override;
    int32 GetTotalStepCount() override;
    bool IsRegularStep(int32 step) override;
    void GetLastValidPoint(VQMPoint<uint32>& cell) override;
    bool GetPossibleBridges(std::vector<int32>& bridges) override;
    int32 GetPreferredBridge() override;
    void SetPreferredBridge(int32 bridge) override;
    float GetBridgeAltitudeOverride() override;
    void SetBridgeAltitudeOverride(float altitude) override;
    bool GetBridgeName(cIHBString& name, int32 index) override;
    int32 GetMajorBridge() override;
    bool GetMajorBridgeAltitude(float& altitude) override;
    bool GetMajorBridgeReferenceAltitude(float& altitude) override;
    bool IsMajorBridgeLandBridge() override;
    bool GetBridgeBitmapKey(int32 index, uint32& group, uint32& instance) override;
    bool GetPossibleNeighborConnection(NeighborConnectionInfo& info) override;
    uint32 ViewInputControlId() override;
    uint32 CursorId() override;
    uint32 DirectionalCursorBase() override;
    void PenWidth(int& width, int& height) override;
    bool StopPickAtWater() override;
    uint32 GetToolViewId() override;
    void GetPlacementParams(tPlacementParams& params) override;
    bool QueryUserForPotentialIntersections() override;
    bool DestroyOccupantsAndResolve(const std::vector<cIVQMNetworkOccupant*>& pieces) override;
    int64 GetCostOfPlacement() override { return mCostOfPlacement; }

    // cIHBMessageTarget2: the view's zoom level, which previews add to
    // their texture IDs.
    bool DoMessage(cIHBMessage2* message) override;

    // The text of a failure code; empty for 0.
    virtual bool GetFailureReasonString(int code, cJXString& text);
    virtual bool DoNetworkSpecificPlacement(bool forReal, bool connectNeighbors);
    virtual bool CreateNetworkOccupant(cVQMNetworkCellInfo* cell, cIVQMNetworkOccupant** out,
                                       float (*corners)[3], uint32 classId);
    virtual bool InsertOccupantsForSolvedCells(std::vector<tSolvedCell>& cells,
                                               std::list<cIVQMNetworkOccupant*>* inserted, bool previewOnly);
    virtual bool CanTilesBeSupportedOnTerrain(eNetworkType type);
    virtual void UpdateTerrainHeights(std::vector<uint32>& vertices);
    virtual void AddCellPreview(cVQMNetworkCellInfo& cell, const tSolvedCell& solved);
    // The step count the caller may keep: one less when the occupants in
    // the way cannot be demolished.
    virtual int UpdateOccupantHighlights(int steps);
    virtual void DestroyHilightedOccupants();
    virtual bool AllowBridges();
    virtual bool AllowTunnels();
    virtual bool IsStoppedByWater();
    virtual bool ShouldAutoConnect();
    virtual bool TestForAutoConnectOccupant(int x, int z);
    virtual bool IdentifyStartingConditions(int& steps);
    virtual bool CheckForReservedTiles(int& steps, eNetworkType type, bool secondPass);
    virtual bool CheckForReservedTiles(int x, int z, eNetworkType type);
    virtual bool CheckForGoodTerrain(int& steps);
    virtual void StartPlacing();
    virtual void CreateCellInfosForCurrentPlacementTiles(eNetworkType type);
    virtual bool InsertNetworkOccupant(cVQMNetworkCellInfo& cell, const tSolvedCell& solved,
                                       std::list<cIVQMNetworkOccupant*>* inserted);
    virtual float GetNetworkVertexHt(int vertex) const;
    virtual float GetNetworkHeightForTerrainHeight(float height) const;
    virtual void PropagateSolvedCellsForSmoothing();
    virtual void InsertRangeConstraintsForCell(uint32 cellKey);
    virtual void ApplyPlaneConstraintToRegularCells(std::vector<tImmovablePortion>& portions);
    virtual void InsertNetworkSpecificConstraintsForCell(uint32 cellKey);
    virtual void ReloadNetworkSpecificInfo(uint32 placementExemplarId);
    virtual void SetQuadTrianglesToDraw(cIVQMNetworkOccupant* piece,
                                        const cVQMTileNeighborhoodCompact& edges);

    // The placement driver's phases. Each takes the count of steps still
    // valid and lowers it at the first step the drag cannot take.
    bool IsTerrainOK(uint32 x, uint32 z);
    // Rises steeper than the type may climb in the straight part become
    // tunnels when the ground comes back down within the tunnel slope.
    void IdentifyTunnelCells(int& steps);
    bool FindTunnelEnd(tTunnel& tunnel);
    // Mean height of the step's cell edge facing away from the direction.
    float GetStepHeight(int32 step, int32 direction) const;
    void AssignEdgeMajorTypes(eNetworkType type);
    // Joins the lanes of a multi-lane step by grouped edges.
    void AddGroupingInfo(eNetworkType type);
    void DoAdditionalDraws();
    // Recognises the junctions of existing pieces along the drag; never
    // refuses a step.
    int IdentifyHighwayIntersections(int steps, eNetworkType type);
    void MarkIntersection(tIntersection& intersection, bool flag);
    void MarkHighwayIntersectionPieces(bool flag);
    // Makes a new one-way road's directions agree with the one-way roads it
    // joins.
    void ResolveOneWayConflicts(eNetworkType type);
    // Water crossings and dips that become bridges, and the connections a
    // drag reaching the city's edge makes with the neighbouring city.
    virtual bool IdentifyBridgeCells(int& steps, eNetworkType type);
    virtual void IdentifyLandBridgeCells(int steps, eNetworkType type);
    void InsertBridgePieces(std::list<cIVQMNetworkOccupant*>* inserted);
    void MarkNeighborConnections();
    bool AttemptNeighborConnections(bool snap, eNetworkType type);
    void PlaceNeighborConnections();

    // Whether the pieces the tool inserts are real rather than previews.
    void SetPlaceForReal(bool forReal) { mbPlaceForReal = forReal; }

    // Cell records: the cached one, or one computed from the cell's piece;
    // null for a cell without a piece of the tool's filter.
    cVQMNetworkCellInfo* GetCellInfo(uint32 cellKey);
    // Keeps the network pieces of the tool's types.
    cVQMNetworkORFilter* GetNetworkFilter() const { return mpNetworkFilter; }
    bool IsCellInCity(int x, int z) const { return x >= 0 && z >= 0 && x < mCellCountX && z < mCellCountZ; }
    cVQMNetworkCellInfo* ComputeAndStoreCellInfo(uint32 cellKey);
    cVQMNetworkCellInfo* CreatePlaceholderCellInfo(uint32 x, uint32 z, eNetworkType type);

    // The cell's first occupant that passes the filter, as a network piece
    // with a reference; false outside the city.
    bool GetNetworkOccupant(uint32 x, uint32 z, cIVQMOccupantFilter* filter, cIVQMNetworkOccupant** out);
    // Group 0: the type's piece exemplar group. Null when missing.
    cIKZResExemplar* GetOccupantExemplar(uint32 instance, uint32 group);
    void GetPaddedRectAroundCell(uint32 x, uint32 z, VQMRect<uint32>& rect, uint32 pad) const;
    const cVQMNetworkSupportStructInfo* GetSupportStructureInfo(uint32 id) const;
    bool AdjacentHorizontallyToMultitype(uint32 x, uint32 z, uint32 flags);
    bool AdjacentVerticallyToMultitype(uint32 x, uint32 z, uint32 flags);
    static eNetworkType GetNetworkTypeFromFlag(uint32 flags);
    static eNetworkType GetFirstNetworkTypeFromFlags(uint32 flags);
    bool IsSimpleDiagonalNetwork(cVQMNetworkCellInfo& cell, eNetworkType type) const;
    void AddEdgesToTile(int x, int z, uint32 edgeBits, eNetworkType type, uint8 edgeA, uint8 edgeB);
    void CopyTunnelElevationConstraintsIntoCellInfo(std::vector<tImmovablePortion>& portions);
    bool ClearNetworkOccsFromCell(uint32 x, uint32 z, cIVQMOccupantFilter* filter);

    // The piece one type of a multi-type cell would have on its own.
    bool SolveMultiTypeSeparation(const VQMPoint<int>& cell, eNetworkType type, uint32& pieceId,
                                  uint8& rotation, bool& flip);

    // Fills mCellsToSolve for the current drag.
    void BuildSetOfCellsToBeSolved();
    // The number of leading drag steps that can be built; the preferred
    // type wins priority ties.
    virtual int SolveNetwork(int preferredType, bool partial);
    // The whole height solve for the current segment; a larger attempt
    // widens the region that may move.
    virtual bool SmoothenNetwork(int attempt);
    // Places the segment DrawNetworkLine computed last.
    bool PlaceNetwork(bool placeForReal, cVQMNetworkConstructionCrew* crew, bool snap, bool connectNeighbors,
                      eNetworkType type);
    void RemoveBridgePiecesFromSetOfCellsToBeSolved(tCellKeySet& cells);
    void RemoveTunnelPiecesFromSetOfCellsToBeSolved(tCellKeySet& cells);
    void RemoveHighwayIntersectionPiecesFromSetOfCellsToBeSolved(tCellKeySet& cells);
    void MarkPositionChangedExistingOccupantsAsNewlySolved();
    void MarkTerrainChangedExistingOccupantsAsNewlySolved(const std::vector<uint32>& vertices);
    void InsertTunnelPieces(eNetworkType type);
    void InsertHighwayIntersectionPieces(std::list<cIVQMNetworkOccupant*>* inserted);
    // Lips, retaining walls or a pylon under a raised piece: kind 1 short,
    // kind 2 tall.
    void AddSupportStructures(cIVQMNetworkOccupant* piece, cVQMNetworkCellInfo& record,
                              const cVQMNetworkSupportStructInfo* description, int kind);

    // Marks the dragged cells of the steps that cannot be built.
    void SetTerrainHilight(int validSteps);
    // Moves the previews of pieces outside the drag to their new heights.
    void UpdatePositionChangedPreviewsForPreviousSegments();

    using tCrossSection = ::tCrossSection;
    // The cells of the drag's recognised junctions join the solved cells, so
    // that they shape the smoothing region.
    void InsertIntersectionCellsIntoSolvedSet();
    // Fills mPositionChangedCells with the cells whose corners may move and
    // mTerrainChangedCells with the region's outline vertices, which stay.
    void ComputeInitialSmoothingSet(int attempt);
    void CopyBridgeElevationConstraintsIntoCellInfo(std::vector<tImmovablePortion>& portions);
    // The plane (a, b, c, d) of ax + by + cz + d = 0 from the back line of the
    // start step to the front line of the end step; a height not above 0 is
    // taken from the ground there.
    void ComputeReferencePlaneForVertexMovement(float plane[4], int startStep, int endStep, float startHeight,
                                                float endHeight);
    // The ground height at the vertex; fixed when a piece of the tool's
    // networks outside the region holds it.
    void GetElevationForReferencePlaneVertex(int vertex, float& height, bool& fixed);
    void InsertConstraintsForCellsToBeSmoothed(const tCellKeySet& cells);
    void InsertSlopeAndSmoothnessConstraintsForCell(uint32 cellKey);
    // The cross lines of the piece through edge: its own, the one beyond its
    // exit edge and the one beyond edge. False when the type does not
    // cross the edge.
    bool GetCrossSections(const cVQMNetworkCellInfo& cell, eNetworkType type, int edge, tCrossSection& own,
                          tCrossSection& beyondExit, tCrossSection& beyondEdge, bool& diagonal);
    // Ignored for a missing vertex (negative) or a repeated one.
    void InsertSmoothnessConstraint(int a, int middle, int c, float maxSecondDifference);
    // The height patterns of the recognised junctions' cells.
    void InsertIntersectionConstraints(cVQMVertexHtConstraintSatisfier& satisfier);

    eNetworkType GetNetworkType() const { return mNetworkType; }
    uint32 GetFailureReason() const { return mFailureReason; }
    int32 GetZoomLevel() const { return mZoomLevel; }

    using tSupportInstance = ::tSupportInstance;
    // A band along a side, from 1.5 m above the deck to 3 m below it.
    void AddNetworkSideLip(cIVQMNetworkOccupant* piece, const float p1[3], const float p2[3]);
    // From depth below the deck down to the instance's ground.
    void AddRetainingWall(cIVQMNetworkOccupant* piece, tSupportInstance& instance, const float p1[3],
                          const float p2[3], float depth);
    // Does nothing for a description without a complete pylon outline.
    void AddSupportPylon(cIVQMNetworkOccupant* piece, tSupportInstance& instance,
                         cVQMNetworkCellInfo& record);
    // Four sides and a cap; a flipped piece winds its triangles the other way.
    void AddSupportColumnToOccupant(cIVQMNetworkOccupant* piece, float top[4][3], float bottom[4][3],
                                    bool flipped);

    // The shared rule data, loaded once per process by the first tool.
    static bool StaticInit();
    static bool StaticShutdown(void* data);
    // Reads every type's tile rules, bridges, supports and placement data,
    // then the shared tables, each from its resource when that exists.
    static void ReloadRules();
    static void ReloadNetworkTypeInfo(cJXIniFile* networkIni);
    static void ReadAllMultiTypeIntersectionSolutions(cJXIniFile& ini);
    static void ReadMultiTypeIntersectionSolutions(cJXIniFile& ini, int typeA, int typeB,
                                                   tMixedTypeSolutions& table);
    static void AddMultiTypeIntersectionSolution(const cJXString& key, const cJXString& value, void* context);
    static void ReadHighwayIntersectionRules(cJXIniFile& ini, tIntersectionRules* rules);

    static tPerNetworkType<cVQMNetworkTypeInfo> sNetworkTypeInfo;
    static tAllMixedTypeSolutions sAllMixedTypeSolutions;
    static tIntersectionRules sIntersectionRules;
    static bool sbInited;

    // Piece classes a solved cell may become; 0 is the plain piece.
    static constexpr uint32 kPlainPieceClassId = 0;
    static constexpr uint32 kPrebuiltPieceClassId = 0x49C1A034;
    static constexpr uint32 kBridgePieceClassId = 0x49CC1BCD;
    static constexpr uint32 kTunnelPieceClassId = 0x8A4BD52B;
    static constexpr uint32 kHighwayPieceExemplarGroup = 0xA8434037;
    static constexpr float kNoModelOffset[3] = {0, 0, 0};

    // Gives a prebuilt-model piece the model of the exemplar; group 0 is
    // the tool's own piece group. Other pieces are left alone.
    void SetExemplarForOccupant(cIVQMNetworkOccupant* piece, uint32 instance, const float offset[3],
                                uint8 rotationFlip, uint32 group);
    // 0 on the ground, 1 for short supports, 2 for tall ones.
    int DetermineSupportType(const cVQMNetworkCellInfo& record) const;
    // The mouth of one lane of a tunnel, facing along rotation, inserted and
    // the ground raised behind it; null when the lane has no piece.
    cJXAutoRefCount<cIVQMNetworkOccupant> InsertTunnelPiece(int rotation, int lane,
                                                            cVQMNetworkCellInfo& record);
    // The pieces of one junction rule with its origin at (x, z).
    void InsertHighwayIntersection(int x, int z, uint32 ruleId, std::list<cIVQMNetworkOccupant*>* inserted,
                                   bool forReal, bool portal);
    void InsertHighwayIntersectionPiece(cVQMNetworkCellInfo& record,
                                        std::list<cIVQMNetworkOccupant*>* inserted, bool portal,
                                        uint32 instance, uint8 rotationFlip, int originX, int originZ,
                                        uint32 pathOverride);

    // Bridges: where a crossing or a dip begins and ends, which design spans
    // it and at which altitude its deck lies.
    bool SelectBridgeStartAndEnd(int step, int& start, int& end, int& bridgeType, float& referenceAltitude,
                                 eNetworkType type);
    // Widens the span over low banks; always true.
    bool AdjustBridgeSpan(int& start, int& end, float& clearance, float& referenceAltitude,
                          eNetworkType type);
    // The design index, or -1; may lengthen the span to the design's minimum.
    int FindBestBridgeType(int& start, int& end, bool overWater, float clearance, eNetworkType type);
    bool PadStepsToMakeMinBridgeSpan(int minSpan, int& start, int& end, eNetworkType type);
    void SelectBridgeElevation(tBridge& bridge);
    // Whether every recorded cell of the step is a plain straight stretch of
    // the type that a bridge may replace.
    bool CheckBridgeStepEdgeTypes(int step, int type);
    bool CreateLandBridge(int first, int last, float altitude, eNetworkType type);
    // No piece of the filter's networks on or right beside the cells; true
    // as well when the manager cannot look.
    static bool IsStepGoodForBridge(cIVQMOccupantManager* manager, cIVQMOccupantFilter* filter, int x1,
                                    int z1, int x2, int z2);
    void ConstructParametricBridge(tBridge& bridge);
    void ConstructSpecializedBridge(tBridge& bridge, const cVQMNetworkBridgeSpecialization& specialization);
    // Lowers the wire fractions of a run's corners along a catenary.
    static void PlotBridgeSuspensionWires(tBridgePiece* pieces, int steps, int perStep, float lowest,
                                          BridgeSuspensionMode mode);
    // A fan of count cables from the line fromA-fromB to the line toA-toB.
    static void PlotBridgeCables(tBridgePiece* pieces, int steps, int perStep, const cQ3DVector3& fromA,
                                 const cQ3DVector3& fromB, const cQ3DVector3& toA, float width,
                                 const cQ3DVector3& toB, int count, uint32 texture);
    // One straight cable in the bridge's frame, cut at cell boundaries.
    static void PlotBridgeCable(tBridgePiece* pieces, int steps, int perStep, const cQ3DVector3& from,
                                const cQ3DVector3& to, uint32 texture, float width);

    // Bridge pieces: one laid-out piece made into a bridge piece of its
    // cell, with its column, hangers and cables, inserted and listed.
    void InsertBridgePiece(const tBridgePiece& bridgePiece, cVQMNetworkCellInfo* record,
                           const cVQMNetworkBridgeTypeInfo& design,
                           std::list<cIVQMNetworkOccupant*>* inserted);
    // The hangers along the deck's sides up to the suspension wire.
    void AddSuspendedBridgeStructures(cIVQMNetworkOccupant* piece, const tBridgePiece& bridgePiece,
                                      cVQMNetworkCellInfo* record, const cVQMNetworkBridgeTypeInfo& design);

    // Metres a type's previews float above the ground.
    static float PreviewAltitude(eNetworkType type);
    // Places one junction rule by itself with its origin at (x, z), or only
    // previews it; true when it fits. The junction tool drives it.
    virtual bool InsertIsolatedHighwayIntersection(int x, int z, uint32 ruleId, bool forReal);

protected:
    // Released, never deleted: Release runs Shutdown through here.
    ~cVQMNetworkTool() override;

    std::vector<tPotentialIntersection> mPotentialIntersections;
    bool mbInitialized = false;
    cVQMNetworkWorldCache mWorldCache;
    cITRNTerrain* mpTerrain = nullptr;
    cIVQMOccupantManager* mpOccupantManager = nullptr;
    cIVQMLotManager* mpLotManager = nullptr;
    bool mbPlaceForReal = false;
    bool mbFinishAfterFailure = true;
    std::vector<tDraggedStep> mDraggedSteps;
    std::vector<VQMPoint<uint32>> mDraggedCells;
    bool mbMajorAxisX = false;
    int32 mTotalStepCount = 0;
    int32 mStraightStepCount = 0;
    int32 mValidStepCount = 0;
    int32 mStraightDirection = 0;
    int32 mDiagonalDirection = 0;
    tCellKeySet mCellsToSolve;
    std::vector<tSolvedCell> mSolvedCells;
    using tSortedCellSet = ::tSortedCellSet;
    using ePatchResult = ::ePatchResult;
    using enum ::ePatchResult;
    using tConflictRuleRange = std::pair<cVQMNetworkTypeInfo::tTileConflictRules::const_iterator,
                                         cVQMNetworkTypeInfo::tTileConflictRules::const_iterator>;

    // Adds the cells reachable over network edges within the generations.
    void ExpandToSolveSetBasedOnConnectivity(std::vector<uint32>& frontier, int generations);
    // The recorded cells within pad of each cell, clipped to the city;
    // immovable ones only when they are in the input.
    void BuildPaddedNetworkSet(const tSortedCellSet& in, tSortedCellSet& out, int pad);
    // Cells whose subtypes would have to change an immovable cell move from
    // cells to failed.
    void AssignEdgeSubtypes(tSortedCellSet& cells, tSortedCellSet& failed, bool reset);
    bool AssignSimpleEdgeSubtypes(cVQMNetworkCellInfo& cell, eNetworkType type, const tSortedCellSet& cells,
                                  bool inSet);
    bool AssignComplexEdgeSubtypes(cVQMNetworkCellInfo& cell, eNetworkType type, const tSortedCellSet& cells,
                                   bool inSet);
    // The diagonal edge pairs whose diagonal runs on to a plain diagonal
    // cell in both directions.
    void MarkExtendingDiagonalEdges(cVQMNetworkCellInfo& cell, bool marks[4], eNetworkType type);
    // Reduces cells where types meet to one type or solves them from the
    // two-type tables; the solved ones are appended to solved.
    void SolveMultiTypeIntersections(const tCellKeySet& cells, std::vector<uint32>& solved,
                                     int preferredType);
    void SolveUsingEvaluator(tSortedCellSet& padded, tCellKeySet& unsolved,
                             const cVQMTileEvaluator& evaluator, eNetworkType type);
    void ApplyNetworkRules(tSortedCellSet& padded, tCellKeySet& unsolved, tSortedCellSet& visited,
                           const cVQMTileEvaluator& evaluator, eNetworkType type);
    template <class tTo, class tFrom> static void AddToSet(tTo& to, const tFrom& from)
    {
        to.insert(from.begin(), from.end());
    }
    // Replaces or refuses neighbouring pieces by the conflict rules; false
    // when a refused pair stays or the patches run out.
    bool AdjustTileSubsets(std::vector<tSolvedCell>& solved, bool partial);
    // One conflict rule for a beside b across a's edge direction.
    static ePatchResult PatchTilePair(tConflictRuleRange rules, tSolvedCell& a, tSolvedCell& b,
                                      int direction);
    // Solved pieces without a matching neighbour pattern go back unsolved.
    bool VerifyTileSubsets(std::vector<tSolvedCell>& solved);
    tCellKeySet mPositionChangedCells;
    tCellKeySet mTerrainChangedCells;
    std::vector<tIntersection> mIntersections;
    std::vector<tBridge> mBridges;
    std::vector<tTunnel> mTunnels;
    std::vector<tAdditionalDraw> mAdditionalDraws;
    int32 mZoomLevel = 0;
    std::vector<tNeighborConnection> mNeighborConnectionsToMark;
    std::vector<tNeighborConnection> mNeighborConnectionsToPlace;
    std::vector<VQMPoint<uint32>> mAnchorPoints;
    cVQMVertexHtConstraintSatisfier mHeightSatisfier;
    using tRowSpan = ::tRowSpan;
    std::vector<tRowSpan> mRowSpans;
    cVQMVertexHtConstraintSatisfier mHeightSatisfier2;
    uint32 mOtherSurfaceTypesMask = 0;
    cIVQMNetworkPreview* mpPreview = nullptr;
    std::vector<int32> mPossibleBridges;
    int32 mPreferredBridge = -1;
    float mBridgeAltitudeOverride = -1.0f;
    uint32 mInsertFlags = 1;
    uint32 mFailureReason = kNoFailure;
    std::unique_ptr<VQMCellRegion<int>> mpDemolitionRegion;
    tOccupantSet mHighlightedOccupants;
    int64 mDemolitionCost = 0;
    // What the real pass under way has built so far.
    int64 mCostOfPlacement = 0;
    tOccupantSet mCellPreviewOccupants;
    bool mbPreviewUpdate = true;
    float mCellSize = 16.0f;
    float mSlopeRisePerCell = 0;
    int32 mCellCountX = 0;
    int32 mCellCountZ = 0;
    int32 mVertexCountX = 0;
    int32 mVertexCountZ = 0;
    int32 mEdgeVertexOffsetA[8] = {};
    int32 mEdgeVertexOffsetB[8] = {};
    tPlacementParams mPlacementParams;
    std::vector<int32> mWaterBridgeTypes;
    std::vector<int32> mLandBridgeTypes;
    bool mbHasBridgeTypes = false;
    cVQMNetworkTypeInfo* mpTypeInfo = nullptr;
    eNetworkType mNetworkType;
    uint32 mNetworkFilterMask = 0;
    cVQMNetworkORFilter* mpNetworkFilter = nullptr;

    // Indices of the designs usable over water and over land; a design may
    // be both.
    static void IdentifyWaterAndLandBridgeTypes(const std::vector<cVQMNetworkBridgeTypeInfo>* types,
                                                std::vector<int32>& water, std::vector<int32>& land);

    // Visits the dragged cells of a step; nothing for a step out of range.
    template <class tVisit> void ForEachStepCell(int32 step, tVisit&& visit) const
    {
        if (step < 0 || size_t(step) >= mDraggedSteps.size())
            return;
        const tDraggedStep& dragged = mDraggedSteps[step];
        for (int32 index = std::max(dragged.mFirst, 0);
             index <= dragged.mLast && size_t(index) < mDraggedCells.size(); ++index)
            visit(mDraggedCells[index]);
    }
    // Null for an index that is no design of the type.
    const cVQMNetworkBridgeTypeInfo* GetBridgeType(int32 index) const;

    // Snaps `to` for the pen widths and splits the segment into a straight
    // part followed by a 45-degree part.
    void BreakIntoStraightAndDiagSegments(VQMPoint<uint32>& from, VQMPoint<uint32>& to, int32& totalSteps,
                                          int32& straightSteps, int32& straightDirection,
                                          int32& diagonalDirection, bool& stepsAcrossX, bool& majorAxisX,
                                          bool snap, int penWidth, int penHeight);
    // Fills the dragged steps and cells of the classified segment; may move
    // both points to line new lanes up with placed ones.
    void ComputeDraggedCells(VQMPoint<uint32>& from, VQMPoint<uint32>& to, bool stepsAcrossX, bool majorAxisX,
                             eNetworkType type);

private:
    using tStepBound = ::tStepBound;
    using tStepBounds = std::vector<tStepBound>;
    using tCell = VQMPoint<uint32>;

    static void WalkDraggedSteps(const tCell& from, const tCell& to, bool stepsAcrossX, int32 totalSteps,
                                 tStepBounds& bounds);
    void WidenDraggedSteps(tStepBounds& bounds, bool stepsAcrossX, int penWidth, int penHeight) const;
    void FillDraggedSteps(const tCell& from, const tCell& to, bool stepsAcrossX, const tStepBounds& bounds);
    void AlignLanesAtStart(tCell& from, tCell& to, eNetworkType type);
    void ExtendDraggedEnds(eNetworkType type);
    void ExtendStartEnd(const tCell& candidate, int32 dx, int32 dz);
    std::vector<tCell> StepCellsMovedBy(int32 step, int32 dx, int32 dz) const;
    // Inserts a step of the cells at the position, its cells from the index on.
    void InsertExtensionStep(int32 position, int32 firstCell, const std::vector<tCell>& cells);
    void ExtendFarEnd(const tCell& candidate, int32 dx, int32 dz);
    bool ShouldExtendDragTo(const tCell& candidate, int32 dx, int32 dz, bool testGroupedEdges);
    // A placed piece of the tool's filter in the cell, with its edge word
    // for the type.
    bool ProbePlacedPiece(const tCell& cell, eNetworkType type, uint32& edgeWord);
    bool IsCellInCity(const tCell& cell) const
    {
        return cell.x < uint32(mCellCountX) && cell.z < uint32(mCellCountZ);
    }
    tCell StepFirstCell(int32 step) const { return mDraggedCells[mDraggedSteps[step].mFirst]; }
    tCell StepLastCell(int32 step) const { return mDraggedCells[mDraggedSteps[step].mLast]; }
    void ClearDrag();

    static void ReadMultiTypeData(cJXIniFile& ini);
    uint32 MapPreviewTexture(uint32 pieceId, uint8& rotationFlip) const;
    void AddTexturedPreview(const cVQMNetworkCellInfo& cell, uint32 colour, uint32 pieceId,
                            uint8 rotationFlip, eNetworkType type, bool flat);
    bool NeighborIsOtherMultitype(int32 x, int32 z, uint32 flags);
    void PinStepHeights(int32 step, float height);
    int64 BridgeCost() const;
    int64 TunnelCost() const;
    int64 IntersectionCost() const;
    void InitPreview();
    void RemovePreview();
    void AcquireCityServices();
    void ReleaseCityServices();
    void FillEdgeVertexOffsets();

    // Terrain solving and support structures.
    float GroundAltitude(int vertex) const;
    // False when the corner's piece can never rest on ground the limits allow.
    bool ConstrainGroundUnderCorner(const cVQMNetworkCellInfo& record, int corner,
                                    const tPlacementParams& limits);
    void FixOutlineVertices();
    // Position and ground of a record corner, 4 being the centre.
    void GetSupportCorner(const cVQMNetworkCellInfo& record, int corner, float position[3],
                          float& ground) const;
    void AddSupportSegment(cIVQMNetworkOccupant* piece, tSupportInstance& instance,
                           const cVQMNetworkCellInfo& record, int kind);
    // The placement driver's own steps.
    bool IsRouteDrawable(bool snap, eNetworkType type);
    void RefuseSegmentWhenShort(int& steps, uint32 code);
    void ForgetSolution();
    void AddToCostOfPlacement();
    void RunValidationPhases(eNetworkType type);
    // 0, or the code of the refused try.
    uint32 RunSolvingTry(eNetworkType type);
    uint32 RunHeightTries(eNetworkType type);
    void OutputSegment(eNetworkType type, cVQMNetworkConstructionCrew* crew);
    void KeepPreviewPieces(std::list<cIVQMNetworkOccupant*>& pieces);
    bool StepHasWater(int32 step) const;
    bool CanStepStartTunnel(int32 step) const;
    bool AddTunnelIfFound(int32 firstStep, float startHeight);
    void AssignStraightStepEdges(int32 step, eNetworkType type);
    void AssignDiagonalStepEdges(int32 step, eNetworkType type);
    struct tDragEdges;
    void MergeDragEdges(cVQMNetworkCellInfo& cell, eNetworkType type, const tDragEdges& edges);
    void GroupStepLanes(int32 step, eNetworkType type);
    void ApplyAdditionalDraw(const tAdditionalDraw& draw);
    bool MatchesIntersectionRule(const cVQMNetworkCellInfo& cell, const nVQMNetworks::cIntRule& rule);
    void CloseIntersection(tIntersection& intersection);
    void PropagateOneWayDirections(eNetworkType type);
    using tOneWayWork = std::vector<std::pair<uint32, int>>;
    void PropagateOneWayFromCell(uint32 key, int incomingEdge, eNetworkType type, tOneWayWork& next);
    cVQMNetworkCellInfo* GetNeighborCellInfo(const cVQMNetworkCellInfo& cell, int edge, uint32& key);
    void MakeOneWayDirectionsConsistent(eNetworkType type);
    void ClearConflictingOneWayEdges(uint32 key, eNetworkType type, tCellKeySet& added);
    // Rule solving.
    // Null outside the city or without a record.
    cVQMNetworkCellInfo* CellInfoAt(int64 x, int64 z);
    cVQMNetworkCellInfo* NeighborCellInfo(const cVQMNetworkCellInfo& cell, int edge);
    void AddToCellsToSolve(cVQMNetworkCellInfo& cell, std::vector<uint32>& frontier);
    // Whether the diagonal leaving through edge with the major type value
    // reaches a plain diagonal cell.
    bool DiagonalReachesPlainCell(cVQMNetworkCellInfo& cell, int edge, int value, eNetworkType type);
    void SolveMultiTypeCell(cVQMNetworkCellInfo& cell, std::vector<uint32>& solved, int preferredType);
    // Drops one of the three lowest types that another one covers; false
    // when none does.
    bool RemoveCoveredType(cVQMNetworkCellInfo& cell, int preferredType);
    void SolveTwoTypeCell(cVQMNetworkCellInfo& cell, std::vector<uint32>& solved, int preferredType);
    // Appends the entry and points its cell's record at it.
    void AppendSolvedCell(std::vector<tSolvedCell>& solved, const tSolvedCell& entry);
    // Solves by the rule matching at the cell; true when a piece went to the
    // cell itself.
    bool ApplyRuleAtCell(cVQMNetworkCellInfo& cell, tSortedCellSet& padded, tCellKeySet& unsolved,
                         tSortedCellSet& visited, const cVQMTileEvaluator& evaluator, eNetworkType type);
    // Back to the cells to solve; later entries' indices move down.
    void UnsolveCell(std::vector<tSolvedCell>& solved, size_t index);
    // The solved entry of the cell, or its placed piece (ID 0 for none).
    tSolvedCell PieceInCell(const cVQMNetworkCellInfo& cell, const std::vector<tSolvedCell>& solved) const;
    int32 StepsBeforeFirstUnsolvedCell();
    using eCellPatchResult = ::eCellPatchResult;
    using enum ::eCellPatchResult;
    eCellPatchResult PatchSolvedCell(std::vector<tSolvedCell>& solved, size_t index, size_t& budget,
                                     bool partial);
    ePatchResult PatchWithNeighbor(std::vector<tSolvedCell>& solved, size_t index, int direction);
    bool DoesVerifierPatternHold(const std::vector<cVQMNetworkTileVerificationEntry>& pattern,
                                 const tSolvedCell& cell, const std::vector<tSolvedCell>& solved);
    // Height solving. Corner k of a cell lies at these offsets from its first vertex.
    static constexpr int kXOffsetForVert[4] = {0, 0, 1, 1};
    static constexpr int kZOffsetForVert[4] = {0, 1, 1, 0};
    void ComputeBoxSmoothingSet(int attempt);
    void ComputeRowSpanSmoothingSet(int attempt);
    void ResetRowSpans();
    bool IsInSmoothingRegion(int x, int z) const;
    // Fills mTerrainChangedCells from the row spans and the region's cells.
    void AddSmoothingOutline(int firstRow, int lastRow);
    void AddSmoothingRegionCell(int x, int z);
    // Vertices on the city's edge are left out.
    void AddSmoothingOutlineVertex(int x, int z);
    void ConstrainCellToPlane(cVQMNetworkCellInfo& cell, const float plane[4]);
    // The record's corners take these heights and may not move from them.
    void PinCellCorners(const tCell& dragged, const float heights[4]);
    // The height of the cell's cross line facing away from direction.
    float ReferenceLineHeight(const tCell& cell, int direction);
    void FixConnectionNodeCorners(const cVQMNetworkCellInfo& cell);
    void InsertEqualHeights(int a, int b);
    // The line of that orientation in the neighbour across edge, with what
    // the neighbour is.
    tCrossSection NeighborCrossSection(const cVQMNetworkCellInfo& cell, int edge, int orientation, bool& node,
                                       bool& inRegion);
    // Inserting pieces.
    cIVQMNetworkOccupant* MakeNetworkPiece(uint32 classId) const;
    void FillPieceCorners(const cVQMNetworkCellInfo& record, float (*corners)[3]) const;
    // The network corner heights of the record, read fresh; true when any
    // differs from the stored one.
    bool ReadNetworkCornerHeights(const cVQMNetworkCellInfo& record, float heights[4]) const;
    void SetNetworkCornerHeights(cVQMNetworkCellInfo& record) const;
    // Visits the records of the position-changed cells with their fresh
    // heights and whether these moved, then stores the heights.
    template <class tVisit> void ForEachPositionChangedCell(tVisit&& visit)
    {
        for (const uint32 key : mPositionChangedCells)
            if (cVQMNetworkCellInfo* record = GetCellInfo(key))
            {
                float heights[4];
                const bool changed = ReadNetworkCornerHeights(*record, heights);
                visit(*record, key, heights, changed);
                std::copy(std::begin(heights), std::end(heights), record->mHeights);
            }
    }
    // The first type of the record whose piece exemplar group has the piece.
    bool FindPieceExemplarGroup(uint32 networkFlags, uint32 pieceId, uint32& group);
    // CreateNetworkOccupant, its corners not kept; null when it fails.
    cJXAutoRefCount<cIVQMNetworkOccupant> CreatePiece(cVQMNetworkCellInfo& record, uint32 classId);
    cJXAutoRefCount<cIVQMNetworkOccupant> CreatePieceForSolvedCell(cVQMNetworkCellInfo& record,
                                                                   const tSolvedCell& solved, bool& plain);
    void DressPrebuiltPiece(cIVQMNetworkOccupant* piece, cVQMNetworkCellInfo& record,
                            const tSolvedCell& solved, eNetworkType type);
    void AddSupportModelToPiece(cIVQMNetworkOccupant* piece, const cVQMNetworkCellInfo& record,
                                const tSolvedCell& solved, eNetworkType type);
    void InsertPieceIntoCell(cIVQMNetworkOccupant* piece, cVQMNetworkCellInfo& record);
    void InsertSolvedCellForReal(cVQMNetworkCellInfo& record, const tSolvedCell& solved,
                                 std::list<cIVQMNetworkOccupant*>* inserted);
    void RefreshConnectionNode(cVQMNetworkCellInfo& record, const tSolvedCell& solved);
    void PreviewSolvedCells(std::vector<tSolvedCell>& cells, bool previewOnly);
    void PreviewIntersection(const tIntersection& intersection, bool previewOnly);
    void QueueExistingPieceForRebuilding(cVQMNetworkCellInfo& record, uint32 cellKey);
    void PreviewTunnel(const tTunnel& tunnel, eNetworkType type);
    // False when the tunnel runs diagonally.
    bool InsertTunnelPortals(const tTunnel& tunnel);
    void RaiseTunnelGround(int rotation, float height, cVQMNetworkCellInfo& record);
    // Bridges.
    bool IsRegularStep(int32 step) const;
    bool IsStepGoodForBridge(int32 step) const;
    // A regular step a bridge may take over.
    bool CanStepJoinBridge(int32 step, eNetworkType type);
    // The highest ground or water surface of the step's cells, and the
    // highest of their lowest corners; neither below 0.
    float StepSurfaceLevel(int32 step) const;
    float StepFloor(int32 step) const;
    float CellSurfaceLevel(const tCell& cell) const;
    void ScanBankBehind(int32 start, int32& lowerBound, float& steep, float& rise, eNetworkType type);
    void ScanBankAhead(int32 end, int32& upperBound, float& steep, float& rise, eNetworkType type);
    float LargestWaterClearance(int32 start, int32 end, float reference) const;
    bool IsBridgeTypeCandidate(int32 index, int start, int end, float clearance, eNetworkType type);
    // Steps first to last become bridge steps and the bridge is laid out.
    void AddBridge(tBridge& bridge);
    // The lower and higher ground of the step's rim edge.
    void GetStepRim(int32 step, float& low, float& high) const;
    bool IsAreaEmptyForLandBridge(int32 first, int32 last) const;
    // The cells of a step in lane order for the bridge's reference orientation.
    std::vector<tCell> BridgeStepLanes(int32 step, int orientation) const;
    struct tPylonLayout;
    tPylonLayout LayOutPylons(const tBridge& bridge, const cVQMNetworkBridgeTypeInfo& design) const;
    void StringParametricWires(tBridge& bridge, const cVQMNetworkBridgeTypeInfo& design,
                               const std::vector<int32>& pylons, int perStep);
    void StringParametricCables(tBridge& bridge, const cVQMNetworkBridgeTypeInfo& design,
                                const std::vector<int32>& pylons, int perStep);
    // Construction crews: a new initialised crew for a real placement of a
    // surface transport type, with a reference for the caller, else null.
    cVQMNetworkConstructionCrew* MakeConstructionCrew(eNetworkType type) const;
    // A wide type's segment that is only partly straight is built at once.
    bool IsSegmentForCrew(eNetworkType type) const;
    // Bridge pieces.
    void DressBridgePiece(cIVQMNetworkOccupant* piece, const tBridgePiece& bridgePiece,
                          const cVQMNetworkCellInfo& record, const cVQMNetworkBridgeTypeInfo& design);
    // Nothing when the ground stands above the column's top.
    void AddBridgeSupportColumn(cIVQMNetworkOccupant* piece, const tBridgePiece& bridgePiece,
                                const cVQMNetworkCellInfo& record, const cVQMNetworkBridgeTypeInfo& design);

    // Removing pieces and re-solving their neighbours works on the tool's state.
    friend class cVQMNetworkPieceRemoval;

    // Neighbour connections, straight runs, single pieces and junctions placed whole.
    using tCellPairs = std::vector<std::pair<tCell, tCell>>;
    int32 LastStepCellCount() const;
    // With a pen of two or more lanes, all lanes must lead to the same city.
    bool LastStepFacesOneNeighborCity(const VQMPoint<int>& beyond, int edge, bool diagonal);
    // False for the types that never connect to a neighbour.
    bool NeighborConnectionMarker(const VQMPoint<int>& beyond, bool& marker) const;
    bool CanLastStepConnectAcross(const VQMPoint<int>& beyond, int edge, uint8 edgeByte, uint32 kind);
    bool IsCellEdgeFreeForNeighbor(const tCell& cell, int edge, uint8 edgeByte);
    // The connection's cell just outside the city for a cell of the last step.
    int32 NeighborEdgeCellX(const tCell& cell, const VQMPoint<int>& beyond) const;
    int32 NeighborEdgeCellZ(const tCell& cell, const VQMPoint<int>& beyond) const;
    void RecordNeighborConnections(const VQMPoint<int>& beyond, uint32 edgeBits, uint32 kind, bool diagonal,
                                   bool marker);
    tCell ClampedRunCell(int x, int z) const;
    bool PlaceRunBetween(tCell start, tCell end, bool forReal, eNetworkType type);
    // Pairs where the run met a filtered piece of another type go to othersPairs.
    bool PlaceFilteredRun(tCell from, tCell to, int dx, int dz, cVQMNetworkORFilter& filter, bool forReal,
                          eNetworkType type, tCellPairs& othersPairs);
    void ExtendRunEnd(tCell& end, const tCell& beside, const tCell& runEnd, bool atStart,
                      cVQMNetworkORFilter& filter, bool forReal, eNetworkType type, tCellPairs& othersPairs);
    bool HasFilteredPieceAt(int x, int z, cVQMNetworkORFilter& filter);
    cVQMNetworkCellInfo SinglePieceCellInfo(uint32 x, uint32 z, eNetworkType type) const;
    void SetUpIsolatedIntersectionDrag(int x, int z, uint32 ruleId);
    bool ComputeIsolatedIntersectionDemolition(const nVQMNetworks::cIntRule& rule, int x, int z);
    uint32 SettleIsolatedIntersectionHeights(eNetworkType type);
    // True when the player took the junction and it was built.
    bool OfferIsolatedIntersection(int x, int z);
    bool OfferIntersectionRule(uint32 ruleId, const nVQMNetworks::cIntRule& rule, int x, int z);
    // Demolishes what stands in the way, reshapes the ground and marks the
    // pieces that moved; before real pieces go in.
    void ClearAndShapeGroundForPlacing();
    // The demolition region and cost of the cells; false when they cannot be cleared.
    bool ComputeDemolitionRegion(const std::vector<VQMPoint<int>>& cells, tOccupantSet& inTheWay);
};
