#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "Q3DLib/cQ3DVector2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/Terrain/tBrushContext.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQM000App/Water/cITRNSurfaceWater.h"
#include "VQM000App/Water/cTRNWaterWave.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class cIHBBuffer;
class cIHBCommandParameterSet;
class cITRNSurfaceWaterRecords;
class cIVQMRegionalCity;
class cJXString;
class cTRNBrushFootprint;
class cVQMResponseCurve;
struct tBrushComponent;
struct tBrushDescription;
struct tSurfaceCoverInfo;

// The city's height field: one record per vertex, 16 m apart, with the
// water depths kept by the surface water. It saves its grid as records of
// its own in the city's save segment.
class cTRNTerrain : public cITRNTerrain, public cIHBMessageTarget2, public cIHBSerializable
{
public:
    static constexpr uint32 kCLSID = 0xE98F9525;

    // The lighting manager writes the lit colours with a stride of one
    // record, so the layout is fixed.
    struct tTerrainVertex
    {
        float altitude;
        cQ3DVector3 normal;
        uint8 litColor[3];
        uint8 litColorUntextured[3];
        uint16 coverType1;
        uint16 coverWeight1;
        uint16 coverType2;
        uint16 coverWeight2;
        uint16 coverType3;
        uint16 coverWeight3;
        uint16 flags;
    };

    // Vertex flags; "cell" flags describe the cell whose lowest corner the
    // vertex is. The three marks are scratch bits of the region operations,
    // cleared again before they return.
    static constexpr uint16 kFlagMark1 = 0x0001;
    static constexpr uint16 kFlagMark2 = 0x0002;
    static constexpr uint16 kFlagMark3 = 0x0004;
    static constexpr uint16 kFlagCliff = 0x0008;
    static constexpr uint16 kFlagShore = 0x0010;
    static constexpr uint16 kFlagEvenHidden = 0x0020;
    static constexpr uint16 kFlagOddHidden = 0x0040;
    static constexpr uint16 kFlagReversed = 0x0200;
    static constexpr uint16 kFlagVolcanicAsh = 0x0400;
    static constexpr uint16 kFlagInternalFlip = 0x1000;
    static constexpr uint16 kFlagExternalFlip = 0x2000;
    static constexpr uint16 kFlagLocked = 0x4000;

    // Messages posted on message server 2.
    static constexpr uint32 kMsgTerrainChanged = 0x278E6003;
    static constexpr uint32 kMsgWaterChanged = 0x678E6E3A;
    static constexpr uint32 kMsgLongOperationBegun = 0xEA3B0AF1;
    static constexpr uint32 kMsgLongOperationEnded = 0x6A3B0AFD;
    static constexpr uint32 kMsgSeaLevelChanged = 0x89171496;
    static constexpr uint32 kMsgWaterSurfaceDisplay = 0x6AB97795;
    static constexpr uint32 kMsgTerrainTypeChanged = 0xC922EB91;
    static constexpr uint32 kMsgRedisplayRegion = 0x870BC918;
    static constexpr uint32 kMsgEdgesReconciled = 0xCA63D517;
    // Posted by the terrain to itself once the view exists.
    static constexpr uint32 kMsgReconcileRequest = 0x2A612643;

    // Messages the terrain handles.
    static constexpr uint32 kMsgCityInitialized = 0x26D31EC1;
    static constexpr uint32 kMsgErosionRequest = 0x470BD214;
    static constexpr uint32 kMsgWeeklyWeather = 0x6716A4E6;
    static constexpr uint32 kMsgViewRotatedOrZoomed = 0xA6B79602;
    static constexpr uint32 kMsgAnimationTick = 0x86AD10EE;
    static constexpr uint32 kMsgMonthlyAgent = 0x66956816;

    // Script commands, each a message of its ID.
    static constexpr uint32 kCmdGetAltitude = 0x0C4A6AF0;
    static constexpr uint32 kCmdSetAltitude = 0x0C4A6AF1;
    static constexpr uint32 kCmdGetCellAltitude = 0x0C4A6AF2;
    static constexpr uint32 kCmdSetCellAltitude = 0x0C4A6AF3;
    static constexpr uint32 kCmdGetSeaLevel = 0x0C4A6AF4;
    static constexpr uint32 kCmdSetSeaLevel = 0x0C4A6AF5;
    static constexpr uint32 kCmdApplyTerrainBrush = 0x0C4A6AF6;

    // The terrain's records in a save segment, all in group kCLSID.
    static constexpr uint32 kMiscType = 0x8A91E7E3;
    static constexpr uint32 kMiscInstance = 3;
    static constexpr uint32 kAltitudesType = 0xA9DD6FF4;
    static constexpr uint32 kAltitudesInstance = 1;
    static constexpr uint32 kVertexPropertiesType = 0x8A91E7E0;
    static constexpr uint32 kVertexPropertiesInstance = 2;
    static constexpr uint32 kEdgeType = 0xA9DD6FF4;
    static constexpr uint32 kEdgeInstance = 100;
    // Lakes above the sea level, which the surface water does not save.
    static constexpr uint32 kLakesType = 0x8A91E7E4;
    static constexpr uint32 kLakesInstance = 4;
    // The longest border of the largest city.
    static constexpr uint32 kMaxEdgeLength = 257;

    cTRNTerrain();
    virtual ~cTRNTerrain();
    cTRNTerrain(const cTRNTerrain&) = delete;
    cTRNTerrain& operator=(const cTRNTerrain&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool IsInitialized() override { return mbInitialized; }

    float CellWidth() override { return kCellWidth; }
    uint32 CellCountX() override { return mCellsX; }
    uint32 CellCountZ() override { return mCellsZ; }
    int GetVertIndex(int x, int z) const override;
    void GetVertex(int index, int& x, int& z) const override;
    bool LocationIsInBounds(float x, float z) const override;
    float GetAltitude(float x, float z) const override;
    float GetAltitude(int index) const override;
    float GetAltitudeAtVertex(int x, int z) const override;
    void GetAltitudes(const VQMRect<int>& r, float* out, long rowStep, long columnStep) override;
    void GetWaterDepths(const VQMRect<int>& r, float* out, long rowStep, long columnStep) override;
    void GetCellCornerAltitudes(uint32 x, uint32 z, float* out) const override;
    float GetMaxSurfaceLevel(uint32 x, uint32 z) override;
    float GetAltitudeAtNearestGrid(float x, float z) override;
    float GetAltitudeCheckSum(const VQMRect<int>& r) const override;
    float MinHeight() override { return mMinHeight; }
    float MaxHeight() override { return mMaxHeight; }
    float MinAllowedHeight() override;
    float MaxAllowedHeight() override;
    int GetTerrainGridIndex(float x, float z) override;
    void GetFaceNormal(float x, float z, cQ3DVector3& n) override;
    void GetLerpedNormal(float x, float z, cQ3DVector3& n) override;
    void GetVertexNormal(uint32 x, uint32 z, cQ3DVector3& n) override;
    float GetSeaLevel() const override { return mSeaLevel; }
    float GetWaterLevel(int index) const override;
    float GetWaterLevel(float x, float z) const override;
    float GetLerpedWaterLevel(float x, float z) const override;
    float GetWaterDepthAtVertex(int x, int z) const override;
    bool CellHasWater(uint32 x, uint32 z) const override;
    bool CellHasLand(uint32 x, uint32 z) const override;
    bool IsLandVertex(uint32 x, uint32 z) const override;
    bool IsWaterVertex(uint32 x, uint32 z) const override;
    bool IsSeaVertex(uint32 x, uint32 z) const override;
    bool AreSeaVertices(const VQMRect<int>& r) const override;

    void DoPostCityInit() override;
    bool SetTerrainType(int type) override;
    int TerrainType() const override { return mTerrainType; }
    bool CreateFlatAreas(bool redisplay) override;
    bool CreateShoreCliffs(bool redisplay) override;
    bool SetSeaLevel(float level) override;
    bool ChangeSeaLevel(bool raise) override;
    float GetDefaultTerrainRaiseLowerAmount() const override;
    void ChangeTerrainLevel(bool raise, float amount) override;
    void SetAltitude(int index, float altitude) override;
    void SetAltitudeAtVertex(int x, int z, float altitude) override;
    void SetAltitude(VQMRect<int>& r, float altitude, bool redisplay, uint32 tag) override;
    void LockAltitude(VQMRect<int>& r, bool lock) override;
    int NumberOfWaterVertices() const override;
    int NumberOfWaterVertices(const VQMRect<int>& r) override;
    float GetSedimentValue(float x, float z) override;
    void StartFlood() override;
    void UpdateWaveProducers() override;
    bool IsGoodWaveProducerLocation(float x, float z, float orientation) const override;
    cITRNTerrainView* GetView() override { return mpView; }
    void DoLighting(const VQMRect<int>& r) override;
    void RedisplayTerrain(bool heightsChanged, bool waterChanged, const VQMPoint<int>& p1,
                          const VQMPoint<int>& p2, uint32 tag) override;
    void RedisplayTerrain(bool heightsChanged, bool waterChanged, const VQMRect<int>& r, uint32 tag) override;
    void StartAccumulatingTextureUpdates() override;
    void StopAccumulatingTextureUpdates() override;
    bool IsAccumulatingTextureUpdates() override { return mbAccumulatingTextureUpdates; }
    bool IsTriangulationFlipped(uint32 x, uint32 z) const override;
    void HideTerrainCell(uint32 x, uint32 z, bool hide) override;
    void HideEvenTriangle(uint32 x, uint32 z, bool hide) override;
    void HideOddTriangle(uint32 x, uint32 z, bool hide) override;
    bool IsEvenTriangleHidden(uint32 x, uint32 z) const override;
    bool IsOddTriangleHidden(uint32 x, uint32 z) const override;
    bool IsWholeCellHidden(uint32 x, uint32 z) const override;
    bool IsPointHidden(float x, float z) const override;
    bool SetTerrainCellFlags(uint32 x, uint32 z, uint32 flags) override;
    uint32 GetTerrainCellFlags(uint32 x, uint32 z) const override;
    bool GetWaterSurfaceDisplayState() override { return mbWaterSurfaceShown; }
    void SetWaterSurfaceDisplayState(bool shown) override;
    bool GetPlumbingInfoDisplayState() override { return sbPlumbingInfoShown; }
    void SetPlumbingInfoDisplayState(bool shown) override { sbPlumbingInfoShown = shown; }
    void BeginLongTerrainOperation() override;
    void EndLongTerrainOperation() override;
    bool SaveObliterated(cIHBPersistDBSegment* segment) override;

    virtual float GetWaterDepthAtVertex(int index) const;
    virtual void FlipInternalTriangulation(uint32 x, uint32 z, bool flip);
    virtual void FlipExternalTriangulation(uint32 x, uint32 z, bool flip);
    virtual bool LoadObliterated(cIHBPersistDBSegment* segment);

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    virtual bool Load(cIHBPersistDBSegment* segment);
    virtual bool Save(cIHBPersistDBSegment* segment) const;

    // One record each; whether it was written, or read with a version this
    // terrain accepts.
    bool SaveMiscTerrainData(cIHBPersistDBSegment* segment) const;
    bool SaveAltitudes(cIHBPersistDBSegment* segment) const;
    bool SaveVertexProperties(cIHBPersistDBSegment* segment) const;
    bool SaveEdgeAltitudes(int edge, cIHBPersistDBSegment* segment) const;
    bool SaveLakes(cIHBPersistDBSegment* segment) const;
    bool LoadMiscTerrainData(cIHBPersistDBSegment* segment);
    bool LoadAltitudes(cIHBPersistDBSegment* segment);
    bool LoadVertexProperties(cIHBPersistDBSegment* segment);
    bool LoadLakes(cIHBPersistDBSegment* segment);
    // One border of any city's save, such as a neighbour's; out is left
    // alone unless the whole record reads.
    bool LoadEdgeAltitudes(int edge, cIHBPersistDBSegment* segment, std::vector<float>& out) const;

    // The neighbour offsets of a vertex, as bits in the order (-1, 0),
    // (-1, -1), (0, -1), (+1, -1), (+1, 0), (+1, +1), (0, +1), (-1, +1), that
    // stay on the grid.
    uint8 GetNeighbors(int x, int z) const;
    // The stored whole-grid minimum and maximum altitudes brought up to date.
    void FindMinAndMaxHeights();
    // Over the vertices of r; the largest and smallest floats for none.
    void FindMinAndMaxHeights(const VQMRect<int>& r, float& min, float& max) const;
    // The cells redisplayed since accumulating started; empty otherwise.
    const VQMRect<int>& AccumulatedTextureRect() const { return mAccumulatedTextureRect; }

    // The record of vertex (x, z), which the caller keeps on the grid.
    const tTerrainVertex& GetVertexRecord(uint32 x, uint32 z) const { return Vertex(x, z); }
    // For the surface cover and the lighting, which write the records' slots
    // and colours in place.
    tTerrainVertex& GetVertexRecord(uint32 x, uint32 z) { return Vertex(x, z); }

    // Whether ground was created or loaded whole.
    bool IsTerrainPresent() const { return mbTerrainPresent; }
    // Raise and lower one vertex, clamped to the allowed heights; the
    // vertex's water follows the sea level. Locked vertices stay.
    void RaiseVertex(int index, float amount);
    void LowerVertex(int index, float amount);

    bool DoMessage(cIHBMessage2* message) override;

    // Process-wide state: the configuration and the brushes, read by the
    // first Init and released by the application's shutdown callbacks.
    static void StaticInit();
    static bool StaticShutdown(void*);
    // The generator the brushes, the surface cover and the shore cliffs
    // draw from; seeded from the local time at program start.
    static cJXRandom& Random();

    // New ground from the application's new-city specification: an
    // obliterated city's segment, a grey-scale image or file, or flat.
    bool Create();
    // Takes over one reference to the buffer; false, with the grid
    // untouched, for an empty buffer.
    bool CreateFromGrayScaleImage(cIHBBuffer* buffer);
    bool CreateFromGrayScaleImage(const cJXString& fileName);
    bool IsCreatedFromImage() const { return mbCreatedFromImage; }
    // Elapsed microseconds since the last animation tick.
    void DoAnimationTick(uint32 elapsed);
    // One of the seven script commands.
    void DoCommand(uint32 command, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out);

    // Normals of the vertices of a vertex rectangle, and the cliff marks
    // and cliff triangulation of the cells around it.
    void CalculateNormalsAndAssignCliffTextures(const VQMRect<int>& vertexRect);
    // Cell (x, z) of vertex; first and second tell which of its triangles
    // are steep.
    void MarkCliff(int vertex, bool first, bool second);
    void ClearVertexPropertyFlags(const VQMRect<int>& r, uint16 mask);

    // Moves the border vertices to the saved borders of the neighbouring
    // cities (or, with assumeDefaultHeight, of empty tiles to the region's
    // flat ground) and smooths the ground behind them; interactive asks the
    // player first. Nothing at all while pop-up dialogs are disabled.
    void ReconcileEdgesWithNeighboringCities(bool informNoMismatch, bool interactive,
                                             bool assumeDefaultHeight) override;

    // Target altitudes by vertex index; where borders meet, the highest wins.
    using tEdgeTargets = std::map<int, float>;
    using tIndexSet = std::set<int>;
    // Empty when every target lies within the tuned threshold of its vertex.
    void ComputeEdgeVerticesToReconcile(tEdgeTargets& targets, bool assumeDefaultHeight);
    // From the neighbour's saved city file; nothing when it cannot be read.
    void ComputeMaxHeightsForEdgeVertices(int edge, const VQMRect<int>& cityVertRect,
                                          cIVQMRegionalCity* neighbour, tEdgeTargets& targets);
    // The border two region vertex rectangles share, first to last vertex.
    static bool GetEdgeSharedWithNeighboringCity(const VQMRect<int>& mine, const VQMRect<int>& theirs,
                                                 VQMPoint<int>& p1, VQMPoint<int>& p2);
    // Pairs the shared border with the neighbour's saved altitudes; false,
    // with nothing changed, when they do not cover it or it is not this
    // terrain's border.
    bool ComputeMaxHeightsForEdgeVertices(const VQMRect<int>& mine, const VQMRect<int>& theirs,
                                          const VQMPoint<int>& p1, const VQMPoint<int>& p2,
                                          const std::vector<float>& theirEdge, tEdgeTargets& targets) const;
    // The 65 border vertices facing an empty tile; (tx, tz) is this city's
    // first tile.
    void UpdateMaxHeightsForEdgeVerticesAssumingDefaultNeighborHt(int edge, int tx, int tz, int tileX,
                                                                  int tileZ, float height,
                                                                  tEdgeTargets& targets) const;
    // A city's region vertex rectangle, 64 vertices to a tile.
    static void GetCityVertRect(cIVQMRegionalCity& city, VQMRect<int>& out);
    void ComputeCellsAndVertsAffectedByReconcilliation(const tEdgeTargets& targets, tIndexSet& cells,
                                                       tIndexSet& vertices) const;
    void HighlightCellsAffectedByEdgeReconcilliation(const tIndexSet& cells);
    void LockEdgeVerticesAndSmoothen(const tEdgeTargets& targets, const tIndexSet& vertices);

    // Erosion: kind 0 is rain over the whole city followed by smoothing, kind
    // 1 wind; other kinds do nothing.
    static constexpr uint32 kErosionWater = 0;
    static constexpr uint32 kErosionWind = 1;
    void DoErosion(uint32 kind, bool forRegion);
    // Rain runs downhill over the vertices of the rectangle, carrying and
    // dropping sediment; water on its border leaves it. The water is put
    // back to the sea level afterwards.
    void DoWaterErosion(VQMRect<int> vertexRect, int flowSteps);
    // Slopes steeper than the talus angle shed to their lower neighbours.
    void DoWindErosion(int passes);
    // New ground below the allowed minimum is raised to it.
    void EnsureMinAllowedHeight();

    // Surface cover: up to three weighted land types per vertex. May widen
    // the rectangle to the cover's spread.
    void AssignSurfaceTexturesAndColors(VQMRect<int>& vertexRect);
    // Rebuilt for the whole city once the changes add up to enough area.
    void ComputeWaterProximityValues(const VQMRect<int>& vertexRect);
    void UpdateMoistureValues(const VQMRect<int>& vertexRect);
    void ClearSurfaceTextures(const VQMRect<int>& vertexRect);
    void DecideSurfaceCover(const VQMRect<int>& vertexRect);
    // Scales each vertex's weights down to a sum of at most 250.
    void AdjustLandTypeRatios(const VQMRect<int>& vertexRect);
    // Steps to the nearest water vertex, 0 on water; beyond the beach width
    // plus one, the beach width plus two.
    uint8 WaterProximity(uint32 x, uint32 z) const;
    // Fills the process-wide family-member tables from the generator.
    static void DetermineTextureFamilyMembersForGridCells();

    // Directions 0 to 7, the order of GetNeighbors' bits: even ones share
    // an edge, odd ones a diagonal.
    static constexpr int kXIncrement[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    static constexpr int kZIncrement[8] = {0, -1, -1, -1, 0, 1, 1, 1};

    // Shores: land vertices with a sea vertex across an edge, followed as
    // ordered lines.
    using tShoreLine = std::deque<int>;
    // A cliff candidate: the sea vertex, the shore vertex and five vertices
    // straight inland.
    struct tCliffVertInfo
    {
        int32 seaVertex;
        int32 shoreVertex;
        int32 inland[5];
    };
    using tVertexTest = bool (cTRNTerrain::*)(int vertex) const;

    bool IsSeaVertex(int vertex) const;
    bool IsShoreVertex(int vertex) const;
    bool IsLandVertex(int vertex) const { return !IsWetIndex(vertex); }
    // The first edge neighbour, in direction order, below the sea; -1.
    int GetNeighboringSeaVertex(int vertex) const;
    // The vertex one step away in a direction; -1 off the grid.
    int NeighborInDirection(int vertex, int direction) const;
    void DetectShoreVertices();
    void GetShoreStartingAtVert(int vertex, tShoreLine& line, uint16 mark);
    void TrackShoreWithLandToTheRight(int vertex, tShoreLine& line, uint16 mark);
    void TrackShoreWithLandToTheLeft(int vertex, tShoreLine& line, uint16 mark);
    bool AnalyzeShoreAndCreateCliffs(tShoreLine& line);
    void CreateShoreCliff(std::list<tCliffVertInfo>& run);
    // Levels the connected land within maxDifference of the start when
    // there is enough of it; otherwise leaves no marks.
    bool LevelAreaStartingAt(int vertex, float maxDifference, uint16 mark);

    // Every vertex passing grow within radius of one passing seed.
    void MarkRegion(int radius, tVertexTest seed, tVertexTest grow, uint16 mark);
    // Empty without a marked vertex.
    void ComputeBoundsOfMarkedRegion(VQMRect<int>& out, uint16 mark) const;
    // Wind-erosion passes that move only marked vertices.
    void SmoothenMarkedRegion(const VQMRect<int>& vertexRect, int passes, uint16 mark);
    void CreateVertRectAroundVertex(VQMRect<int>& out, int x, int z, int radius) const;
    bool IsVertexWithMark1(int vertex) const { return mVertices[size_t(vertex)].flags & kFlagMark1; }
    bool IsVertexWithMark3(int vertex) const { return mVertices[size_t(vertex)].flags & kFlagMark3; }
    bool IsLandAndNotMark1(int vertex) const { return IsAboveSeaWithout(vertex, kFlagMark1); }
    bool IsLandAndNotMark3(int vertex) const { return IsAboveSeaWithout(vertex, kFlagMark3); }
    // Clears flag bits on every vertex.
    void ClearVertexPropertyFlags(uint16 mask);

    // Floods: water poured on a block runs downhill for a fixed number of
    // animation ticks, then the water is put back as it was.
    void DoFloodFlowStep();
    bool IsFlooding() const { return mbFlooding; }
    void SaveWaterLevelsInTempArray(const VQMRect<int>& vertexRect);
    void RestoreWaterLevelsFromTempArray(const VQMRect<int>& vertexRect);
    // The direction water flows from an inner vertex; -1 when no neighbour
    // lies lower.
    int GetNeighborWithLowestWaterLevel(int vertex) const;
    // The same over any level per vertex index: the largest drop across an
    // edge, unless a diagonal drops more than √2 times as far.
    template <class tLevel> int LowestNeighborBy(int vertex, tLevel level) const;
    template <class tLevel> int LowestNeighborBy(int x, int z, tLevel level) const;

    // Wave producers: the terrain view offers no wave object, so none is
    // placed in play; one set here is filled by UpdateWaveProducers.
    void SetWaterWave(cTRNWaterWave* wave) { mpWaterWave = wave; }
    bool TryToCreateWaveProducerForShore(const tShoreLine& line, int a, int b, float& x, float& z,
                                         float& orientation) const;

    // Volcanic ash: regions the ash brush marked, whose cover fades over the
    // ash lifetime.
    struct tVolcanicAshRegion
    {
        VQMRect<int> rect;
        uint32 age;          // microseconds
        uint32 sinceRenewal; // microseconds
    };
    static constexpr uint16 kVolcanicAshTexture = 224;
    void AddVolcanicAshRegion(const VQMRect<int>& vertexRect);
    void TickVolcanicAshRegions(uint32 elapsed);
    // The fading ash cover of the regions, while cover is decided for rect.
    void SprayVolcanicAsh(const VQMRect<int>& vertexRect);
    // A weight from 0 to 1 into one of the vertex's three cover slots.
    void AddLandTypeAtVertex(uint32 vertex, uint16 landType, float weight);
    // Newest first.
    const std::list<tVolcanicAshRegion>& VolcanicAshRegions() const { return mVolcanicAshRegions; }

    // Brushes: each component stamps its brush function onto the vertices
    // under a turned square or a turned footprint.
    bool ApplyBrush(uint32 brushID, tBrushParameters& parameters) override;
    bool GetBrushExemplarID(eBrushTypes type, uint32& brushID) override;
    void BeginBrushScrub(uint32 brushID, uint32 mode) override;
    void EndBrushScrub(uint32 brushID, uint32 mode) override;
    float BrushRadius(uint32 brushID) const override;
    int GetCostPerBrushApplication(uint32 brushID) const override;
    bool GetUIElementsForBrush(uint32 brushID, tUIElementsForBrush& elements) const override;

    // The vertex columns start to end, both included, of rows first to last
    // under a turned rectangle; enough rows for the largest city.
    struct tBrushSpans
    {
        static constexpr int kRows = 260;
        int firstRow = 0;
        int lastRow = -1;
        int start[kRows];
        int end[kRows];
    };
    // The corners of a width x height rectangle about centre, turned by angle.
    static void ComputeRectAroundPt(const cQ3DVector2& centre, float width, float height, float angle,
                                    cQ3DVector2 (&corners)[4]);
    void ComputeSpansForRectangle(const cQ3DVector2 (&corners)[4], tBrushSpans& spans) const;
    // Whether at least fraction of the vertices under the rectangle pass.
    bool ComputeBooleanFnForRect(const cQ3DVector2 (&corners)[4], tVertexTest test, float fraction) const;
    // Decals and effects a vertex's cell took in this scrub.
    int32 ScrubDecalCount(uint32 vertex) const;

private:
    static constexpr float kCellWidth = 16.0f;
    // Metres around a redisplayed region that the renderer invalidates too.
    static constexpr float kRedisplayHeightMargin = 20.0f;
    // Empty, and the identity of UnionRect.
    static constexpr VQMRect<int> kEmptyRect{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};

    // A point of the ground located in its cell.
    struct tCellPoint
    {
        uint32 i;
        uint32 j;
        float dx;
        float dz;
    };

    bool IsVertexOnGrid(int x, int z) const;
    bool IsIndexOnGrid(int index) const;
    bool IsCellOnGrid(uint32 x, uint32 z) const;
    // Both corners on the vertex grid.
    bool IsRectOnGrid(const VQMRect<int>& r) const;
    // The part of r that lies on the vertex grid; false when none does.
    bool ClipToGrid(const VQMRect<int>& r, VQMRect<int>& clipped) const;
    VQMRect<int> WholeVertexRect() const;
    // Both far edges count as on the ground.
    bool IsOnGround(float x, float z) const
    {
        return x >= 0.0f && x <= mExtentX && z >= 0.0f && z <= mExtentZ && !mVertices.empty();
    }
    // Callers pass points on the ground, where truncating is flooring.
    // Dividing by 16 is exact, so a point on a vertex line gets that
    // vertex's cell; the far edge belongs to the last cell.
    tCellPoint LocateInCell(float x, float z) const
    {
        const uint32 i = std::min(uint32(x / kCellWidth), mCellsX - 1);
        const uint32 j = std::min(uint32(z / kCellWidth), mCellsZ - 1);
        return {i, j, x - kCellWidth * float(i), z - kCellWidth * float(j)};
    }
    const tTerrainVertex& Vertex(uint32 x, uint32 z) const { return mVertices[x + z * mVertsX]; }
    tTerrainVertex& Vertex(uint32 x, uint32 z) { return mVertices[x + z * mVertsX]; }
    float Depth(int index) const;
    void SetDepth(int index, float depth);
    float WaterLevelAt(uint32 x, uint32 z) const;
    bool IsWetIndex(int index) const { return Depth(index) > 0.0f; }
    void MoveVertexBy(int index, float amount);
    // Whether the cell's flag word changed.
    bool ChangeCellFlag(uint32 x, uint32 z, uint16 flag, bool set);
    // The view draws the cell's triangles again from its flags.
    void UpdateViewCell(uint32 x, uint32 z);
    void PostMessage(uint32 type, uint32 data1 = 0, uint32 data2 = 0, uint32 data3 = 0, uint32 data4 = 0);
    void SetGeometry(uint32 cellsX, uint32 cellsZ);
    void ApplyPendingLakes();
    bool ReadsCityVertexCounts(uint32 vertsX, uint32 vertsZ) const;

    cIHBMessageTarget2* Target() { return static_cast<cIHBMessageTarget2*>(this); }
    void Subscribe(bool subscribe);
    void RegisterCommands(bool add);
    void JoinClocks(bool join);
    void ReleaseReferences();
    // Every vertex at one altitude, with the water reset to the sea level.
    void CreateFlat(float altitude);
    void ResetWaterToSeaLevel();
    float FlatGroundHeight() const;
    void CreateView();
    void PostReconcileRequest();
    void OnZoomChanged(int zoom);
    void SetCellAltitudeCommand(cIHBCommandParameterSet* in, cIHBCommandParameterSet* out);
    void ApplyTerrainBrushCommand(cIHBCommandParameterSet* in, cIHBCommandParameterSet* out);
    // The packed altitude range the renderer invalidates with a display
    // rectangle.
    uint32 DisplayAltitudeRange(const VQMRect<int>& display) const;
    // The whole grid's lowest and highest altitudes when the view last drew;
    // left as they are when it has not.
    void DrawnHeightRange(float& min, float& max) const;
    // A rectangle travels as x1 * 65536 + x2 and z1 * 65536 + z2.
    static uint32 PackedColumns(const VQMRect<int>& r) { return uint32(r.x1) * 65536u + uint32(r.x2); }
    static uint32 PackedRows(const VQMRect<int>& r) { return uint32(r.z1) * 65536u + uint32(r.z2); }
    bool IsAboveSeaWithout(int vertex, uint16 mark) const
    {
        return !(mVertices[size_t(vertex)].flags & mark) && mVertices[size_t(vertex)].altitude > mSeaLevel;
    }
    bool IsCliffCandidate(int shoreVertex, tCliffVertInfo& candidate) const;
    // One walk of a shore: taken vertices go to the back, or the front.
    void TrackShore(int vertex, tShoreLine& line, uint16 mark, int turn);
    void SmoothenVertex(int x, int z, uint16 mark, float factor);
    // Marks land near the changed vertices with mark 2 and smooths it.
    void SmoothenAroundChanges(int radius, tVertexTest changed, tVertexTest land, int passes);
    // Moves the first of two vertices down and the other up, each only
    // when it carries the mark.
    void ShiftMarkedPair(int down, int up, uint16 mark, float amount);
    void FinishFloodStep();
    void SprayAshRegion(tVolcanicAshRegion& region, const VQMRect<int>& vertexRect,
                        const tSurfaceCoverInfo& ash, uint32 zoom);
    void SprayAshFromVertex(int x, int z, const VQMRect<int>& vertexRect, const cVQMResponseCurve& falloff,
                            int radius, float fade);
    void FloodVertex(int x, int z);

    using tBrushFn = bool (cTRNTerrain::*)(int vertex, tBrushContext& context);
    void ApplyBrushComponents(tBrushDescription& brush, tBrushParameters& parameters);
    void TurnBrush(tBrushDescription& brush, const tBrushParameters& parameters);
    // False when the component's footprint cannot be loaded: the
    // application ends there.
    bool ApplyBrushComponent(tBrushComponent& component, tBrushContext& context, VQMRect<int>& rect);
    // The brush function's stamp under a square, or under the footprint.
    VQMRect<int> ApplyBrushAtLocation(tBrushContext& context, float size, float angle, tBrushFn fn);
    VQMRect<int> ApplyBrushAtLocation(tBrushContext& context, cTRNBrushFootprint& footprint, float size,
                                      float angle, tBrushFn fn);
    VQMRect<int> ApplyRainBrush(tBrushContext& context, float size, float angle);
    VQMRect<int> ApplyWaterErosionBrush(const tBrushContext& context, float size);
    void DoPostBrushApplicationOperation(const tBrushComponent& component, VQMRect<int>& rect);
    // Grown by pad vertices on every side, kept on the grid.
    void PadRectangle(VQMRect<int>& rect, int pad) const;
    bool LoadFootprint(tBrushComponent& component);
    // Whether the brush has flora to plant.
    bool InitFloraBrushInfo();
    bool BrushFnRaiseLower(int vertex, tBrushContext& context);
    bool BrushFnFlora(int vertex, tBrushContext& context);
    bool BrushFnSmoothen(int vertex, tBrushContext& context);
    bool BrushFnPaint(int vertex, tBrushContext& context);
    bool BrushFnPlaceEffect(int vertex, tBrushContext& context);
    bool BrushFnLevel(int vertex, tBrushContext& context);
    bool BrushFnVolcanoAsh(int vertex, tBrushContext& context);
    bool BrushFnLakeBed(int vertex, tBrushContext& context);
    // Runs the function the surface water's rain returned.
    bool BrushFnRain(int vertex, tBrushContext& context);
    // Moves a vertex towards a target by step, or sets it there when the
    // step reaches it (or passes it, without reachOnEqualStep); false when
    // it is there already.
    bool MoveVertexTowards(int vertex, float target, float step, bool reachOnEqualStep);
    // A vertex on the last column or row has no cell of its own.
    bool HasOwnCell(int vertex) const;
    // A point drawn uniformly in the vertex's cell, within the city.
    cQ3DVector2 RandomPointInCell(int vertex);
    // The cell's scrub count, grown by one unless it is past the limit.
    bool TakeDecalSlot(int vertex, uint32 limit);
    void PostBrushSound(uint32 type, uint32 data1, uint32 data2);
    // One flow step of water erosion over the clipped rectangle, with the
    // water and sediment by vertex index.
    struct tErosionState;
    void RainOnto(tErosionState& state) const;
    void FlowFromVertex(tErosionState& state, int x, int z);
    float HydraulicErosionRate(float slope) const;
    void ShedToNeighbors(int x, int z, float factor);
    // Surface cover from one source vertex spread over its neighbourhood.
    struct tCoverSource;
    bool ClassifyCoverSource(int x, int z, const VQMRect<int>& vertexRect, tCoverSource& source);
    void SpreadCover(const tCoverSource& source, const VQMRect<int>& vertexRect);
    bool TakesSpreadCover(const tCoverSource& source, int vertex) const;
    uint16 LandTypeOf(uint32 texture, int x, int z) const;
    void RebuildWaterProximity();
    // Raises the targets of a run of border vertices from (x, z) along a row
    // or a column, one value each; false, with nothing changed, when the run
    // leaves the grid.
    bool RaiseEdgeTargets(int x, int z, bool alongRow, const float* values, size_t count,
                          tEdgeTargets& targets) const;
    // Whether the player agrees to change the terrain; the view shows the
    // cells that would change meanwhile.
    bool ConfirmReconciliation(const tIndexSet& cells);

    // The two triangles of cell (i, j) steeper than a cliff allows, with the
    // unflipped diagonal or the other one.
    bool IsTriangleSteep(const cQ3DVector3& normal) const;
    cQ3DVector3 CornerPoint(uint32 i, uint32 j) const;
    void CellTriangleNormals(uint32 i, uint32 j, bool flipped, cQ3DVector3& first, cQ3DVector3& second) const;
    void MarkCliffCorners(uint32 i, uint32 j, bool flipped, bool first, bool second);
    void RestoreCliffTriangulation(const VQMRect<int>& cells);
    void SumVertexNormals(const VQMRect<int>& vertexRect);

    static inline bool sbPlumbingInfoShown = false;

    static inline bool sbStaticInited = false;

    uint32 mRefCount = 0;
    bool mbInitialized = false;
    bool mbTerrainPresent = false;
    bool mbCreatedFromImage = false;
    bool mbPostCityInitDone = false;
    // Redisplays take effect once the view exists after the city's
    // initialisation.
    bool mbViewReady = false;
    bool mbAgentRegistered = false;
    // Counts the first two animation ticks after the view exists.
    int32 mStartupTicks = 0;
    int32 mZoom = 0;
    bool mbWaterSurfaceShown = true;

    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cITRNSurfaceWater> mpSurfaceWater;
    cITRNSurfaceWaterRecords* mpWater = nullptr;
    cJXAutoRefCount<cTRNTerrainView3D> mpView;
    cJXAutoRefCount<cTRNWaterWave> mpWaterWave;
    cJXAutoRefCount<cIVQMSimulator> mpSimulator;

    uint32 mCellsX = 0;
    uint32 mCellsZ = 0;
    uint32 mVertsX = 0;
    uint32 mVertsZ = 0;
    uint32 mVertexCount = 0;
    float mExtentX = 0.0f;
    float mExtentZ = 0.0f;
    uint32 mCitySizeType = 0;
    float mMaxNormalTerrainHeight = 0.0f;

    std::vector<tTerrainVertex> mVertices;
    int32 mTerrainType = 0;
    float mMinHeight = 0.0f;
    float mMaxHeight = 0.0f;
    float mSeaLevel;
    bool mbAccumulatingTextureUpdates = false;
    VQMRect<int> mAccumulatedTextureRect = kEmptyRect;
    // Lake depths read with the grid, by vertex index, given to the surface
    // water once it has been reset to the sea level.
    std::vector<std::pair<uint32, float>> mPendingLakes;

    bool mbFlooding = false;
    uint32 mFloodStep = 0;
    // Visits columns x1 <= x < x2 and rows z1 <= z < z2.
    VQMRect<int> mFloodRect{};
    std::vector<float> mSavedWater;
    std::list<tVolcanicAshRegion> mVolcanicAshRegions;

    // Decals and effects per vertex in the current scrub.
    std::unordered_map<uint32, int32> mDecalCounts;
    bool mbFloraBrushInfoBuilt = false;
    std::vector<uint32> mFloraBrushTypes;
    tBrushFunction mpRainBrushFunction = nullptr;
    std::vector<uint8> mWaterProximity;
    VQMRect<int> mWaterProximityDirtyRect = kEmptyRect;
    int32 mWaterVertexCount = 0;
};

template <class tLevel> int cTRNTerrain::LowestNeighborBy(int vertex, tLevel level) const
{
    int x = 0;
    int z = 0;
    GetVertex(vertex, x, z);
    return LowestNeighborBy(x, z, level);
}

template <class tLevel> int cTRNTerrain::LowestNeighborBy(int x, int z, tLevel level) const
{
    const uint8 neighbors = GetNeighbors(x, z);
    const float from = level(GetVertIndex(x, z));
    int best = -1;
    float bestDrop = 0.0f;
    const auto consider = [&](int direction)
    {
        if (!(neighbors & (1u << direction)))
            return;
        const float drop = from - level(GetVertIndex(x + kXIncrement[direction], z + kZIncrement[direction]));
        if (drop > bestDrop)
        {
            best = direction;
            bestDrop = drop;
        }
    };
    for (int direction = 0; direction < 8; direction += 2)
        consider(direction);
    // A diagonal neighbour lies √2 times as far away.
    bestDrop *= 1.4142135f;
    for (int direction = 1; direction < 8; direction += 2)
        consider(direction);
    return best;
}
