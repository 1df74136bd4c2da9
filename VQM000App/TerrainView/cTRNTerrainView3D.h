#pragma once
#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Renderer/cVQMViewObject3D.h"
#include "VQM000App/TerrainView/TRNViewTuning.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQM000App/Water/TRNWaterStatics.h"

#include <functional>
#include <set>
#include <vector>

class cIHBBuffer;
class cIHBGDriver;
class cIHBPictavoFactory;
class cVQMPackedRenderState;
class cTRNSelectedTerrainArea;
class cTRNWaterRipple;
class cIQ3DTextureBindingFactory;
class cQ3DTextureBinding;
class cTRNOverlayManager;
class cTRNTerrain;
class cTRNVertBufExtn;
struct cJXRect;
struct cQ3DColorARGB8;

// The open city's ground and water as the 3D view draws and picks them. The
// mesh is kept in the driver's vertex layout as class statics: there is one
// terrain at a time, and its size fixes every array.
class cTRNTerrainView3D : public cVQMViewObject3D,
                          public cITRNTerrainView,
                          public cIHBMessageTarget2,
                          public cIHBSerializable
{
public:
    static constexpr uint32 kCLSID = 0xC9B84E10;

    // Messages the view follows on message server 2.
    static constexpr uint32 kMsgGridToggle = 0x277A9364;
    static constexpr uint32 kMsgTerrainChanged = 0x278E6003;
    static constexpr uint32 kMsgWaterChanged = 0x678E6E3A;
    static constexpr uint32 kMsgViewChanged = 0xA6B79601;
    static constexpr uint32 kMsgViewChangeSet = 0xA6B79611;
    static constexpr uint32 kMsgLightingChanged = 0xC9DA96EA;

    static constexpr uint16 kRecordVersion = 1;
    // The grid drawn over the ground when the grid is shown.
    static constexpr uint32 kGridTextureID = 0xA990B2F0;
    static constexpr int kMaxPickSteps = 768;
    // Render stages and priorities of the view's own registrations.
    static constexpr int kGroundStage = 0;
    static constexpr int kWaterStage = 2;
    static constexpr int kWaterPriority = 1000;
    static constexpr int kDynamicStage = 5;
    static constexpr int kWaterOverlayPriority = 1100;
    static constexpr int kSelectionPriority = 1000;
    static constexpr int kRipplePriority = 1100;
    static constexpr int kOverlayManagerCount = 4;

    // One vertex in the driver's format 11: position, colour bytes (red,
    // green, blue, alpha) and two texture coordinate pairs.
    struct cPoint
    {
        float x, y, z;
        // The driver reads the colour as the word 0xAARRGGBB: blue first.
        uint8 b, g, r, a;
        float u, v;
        float u2, v2;
    };
    static_assert(sizeof(cPoint) == 32);

    // A levelled cell's corners in the order (c, j), (c, j + 1), (c + 1, j + 1),
    // (c + 1, j), all at the levelled height.
    struct cCellQuad
    {
        cPoint points[4];
    };
    struct cLevelCellInfo
    {
        uint32 column;
        float height;
    };

    // The rows and columns of one frustum that can show anything. Row ranges
    // are [first, end), last = end - 1.
    struct cWindow
    {
        int firstRow = 0, endRow = 0, lastRow = -1;
        int firstTerrainRow = 0, endTerrainRow = 0, lastTerrainRow = -1;
        int firstWaterRow = 0, endWaterRow = 0, lastWaterRow = -1;
        int minFirstColumn = 0, maxEndColumn = 0;
        // Per vertex row.
        std::vector<int> firstColumn;
        std::vector<int> endColumn;
        std::vector<bool> terrainVisible;
        std::vector<bool> waterVisible;
    };

    // What a frustum tells about the ground it sees: the z extent of its box,
    // its two side lines on the ground (x, z origin, then x, z direction) and
    // its bottom plane (a, b, c, d) of ax + by + cz + d = 0.
    struct cFrustumInfo
    {
        float zExtent[2] = {};
        float side1[4] = {};
        float side2[4] = {};
        float bottomPlane[4] = {0, 1, 0, 0};
    };

    // Ground textures: per zoom level an array of bindings indexed by texture
    // number. The texture key is zoom * 256 + number, so a number of 256 or
    // more would name another zoom's image.
    static constexpr int kZoomLevels = 5;
    static constexpr uint32 kTexturesPerZoom = 256;
    static constexpr uint32 kTerrainImageType = 0x7AB50E44;
    static constexpr uint32 kTerrainImageGroup = 0x891B0E1A;
    // Texture density factor per zoom level.
    static constexpr float kTextureScale[kZoomLevels] = {1, 2, 4, 8, 16};
    // Bits 12 to 15 of a surface-cover value pick an image of the binding.
    static constexpr uint32 kTextureImageBits = 0xF000;
    static constexpr uint32 kTextureImageShift = 12;
    // Rows of cells whose texture spans are kept: the largest city's.
    static constexpr size_t kTextureSpanRows = 256;

    // Cells first to last - 1 of a row, vertices first to last.
    struct tSpan
    {
        int first;
        int last;
        constexpr bool operator==(const tSpan&) const = default;
    };
    // The spans of one surface-cover value in one row: sorted and disjoint.
    struct tTextureSpanInfo
    {
        uint32 value;
        std::vector<tSpan> spans;
    };
    using tRowSpans = std::vector<tTextureSpanInfo>;
    // The spans of one texture in one row that lie in the draw window.
    struct tRenderTexInfo
    {
        int row;
        std::vector<tSpan> spans;
    };

    cTRNTerrainView3D();
    ~cTRNTerrainView3D() override;
    cTRNTerrainView3D(const cTRNTerrainView3D&) = delete;
    cTRNTerrainView3D& operator=(const cTRNTerrainView3D&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // cIVQMViewObject3D: the frame's visibility windows.
    bool Update(VQMDrawContext* context) override;
    // The ground only.
    bool Pick(const cQ3DVector3& origin, const cQ3DVector3& direction, VQMDrawContext* context,
              float* hit) override;

    // cITRNTerrainView.
    bool Pick(const cQ3DVector3& origin, const cQ3DVector3& direction, VQMDrawContext* context, float* hit,
              bool water) override;
    bool MarkSelected(std::vector<VQMPoint<int>>& cells, cITRNTerrain::eHilightColorType colour,
                      bool clearFirst) override;
    bool MarkSelected(VQMRect<int>& rect, cITRNTerrain::eHilightColorType colour, bool clearFirst) override;
    bool MarkSelected(const VQMPoint<int>& cell, cITRNTerrain::eHilightColorType colour,
                      bool clearFirst) override;
    bool MarkSelected(const VQMPoint<int>& cell, const cHBPersistResourceKey& texture, uint8 rotation,
                      bool mirrored, cITRNTerrain::eHilightColorType colour, uint8 alpha,
                      bool clearFirst) override;
    bool MarkSelected(const VQMPoint<int>& cell, const cHBPersistResourceKey& texture, uint8 rotation,
                      bool mirrored, uint32 colour, cGDCombiner::tOp operation, bool clearFirst) override;
    void ClearCurrentSelections() override;
    bool SetAutomaticCellCursorUpdateStatus(bool on) override;
    bool IsWaterGlareEnabled() const override { return mbWaterGlareEnabled; }
    void SetWaterGlareStatus(bool on) override;
    void SetLightingUpdateRect(const VQMRect<int>* rect) override;
    void DrawTerrainQuad(VQMDrawContext* context, uint32 x, uint32 z) override;
    void DrawTexturedTerrainQuad(cIVQMDrawContext* drawContext, uint32 x, uint32 z, cQ3DVector2* uv,
                                 float alpha, bool anywhere) override;
    void LevelCell(int x, int z, float height) override;
    void RemoveCellLevelling(int x, int z) override;
    cITRNOverlayManager* GetOverlayManager(tOverlayManagerType type) const override;
    bool HandleCheatCommand(cJXCmdLine& command) override;
    bool GetDisplayGridFlag() const override { return mbDisplayGrid; }
    void SetDisplayGridFlag(bool on) override;

    bool DoMessage(cIHBMessage2* message) override;

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // Life cycle. The statics live from the first Init to the application's
    // shutdown callbacks.
    static bool StaticInit();
    static bool StaticShutdown(void* data);
    static bool AreStaticsInitialized() { return sbStaticsInitialized; }
    static const TRNViewTuning& Tuning() { return sTuning; }
    // False when already initialised.
    bool Init(cTRNTerrain* terrain);
    bool Shutdown();
    bool IsInitialized() const { return mbInitialized; }

    // Rebuilds every size-dependent array when the cell counts change.
    static void SetTerrainSize(uint32 cellsX, uint32 cellsZ);
    // The cell's six indices from its flags; the terrain calls it after every
    // flip, hide and cell-flag change.
    void SetTriangleIndicesForCell(int z, int x);
    void SetTriangleIndicesForAllRows();
    // Rows first to last, inclusive.
    void MarkTextureSpanInfoDirty(int firstRow, int lastRow);
    void ChangeTerrainType(int type);
    void SetUpTexturesForCurrentTerrainTypeAndZoom(int zoom);
    // The ground at stage 0 within windows already computed: textures,
    // lighting, the surface passes, the city edges and the grid.
    void DrawTerrainLayersInWindows(VQMDrawContext* context, cTRNVertBufExtn* extension);
    // The row's surface-cover spans, from the terrain's vertices of rows row
    // and row + 1.
    void ComputeTextureSpansForRow(int row);
    static const tRowSpans& TextureSpansForRow(int row) { return sTextureSpansForRows[size_t(row)]; }
    // Widens the span by a cell each way and merges it into the list.
    static void AddTextureSpan(tRowSpans& list, uint32 value, int first, int last);
    // Null when none was made for the number at that zoom.
    static cQ3DTextureBinding* TerrainTextureBinding(int zoom, uint32 number);
    static int CurrentZoom() { return sCurrentZoom; }
    static int CurrentRotation() { return sCurrentRotation; }
    // An image of the terrain's image group as a pixel buffer (the caller
    // releases it); null without the image factory or the image.
    static cIHBBuffer* GetBuffer(uint32 instance, int colorType);
    // The draw-frustum window's rows and per-row columns.
    void GetCullingInfo(int* firstRow, int* endRow, int** firstColumns, int** endColumns);

    // Changed vertex rectangles (bounds inclusive) taken into the mesh.
    void ObtainHeightFieldInfo(const VQMRect<int>& rect);
    void ObtainWaterSurfaceInfo(const VQMRect<int>& rect);

    // The windows from the context's view utilities: the draw frustum's every
    // frame, the view frustum's when something changed.
    void ComputeDrawFrustumOptimizationInfo(VQMDrawContext* context);
    void ComputeViewFrustumOptimizationInfo(VQMDrawContext* context);
    // The named frustum's window from the frustum's description.
    void ComputeWindow(const cFrustumInfo& frustum, bool viewFrustum);
    const cWindow& DrawWindow() const { return sDrawWindow; }
    const cWindow& ViewWindow() const { return sViewWindow; }

    // The terrain under overlays. Rectangles are vertex coordinates: left,
    // top, right, bottom, right and bottom exclusive; the caller has set the
    // render state and textures.
    void DrawTerrainMeshSubsetInDrawFrustum(cJXRect rect, VQMDrawContext* context);
    void DrawTerrainMeshSubsetInViewFrustum(cJXRect rect, VQMDrawContext* context);
    void DrawTerrainMeshSubsetWithVertBufExtensionInDrawFrustum(VQMDrawContext* context,
                                                                cTRNVertBufExtn* extension, cJXRect rect);
    void DrawTerrainMeshSubsetWithVertBufExtensionInViewFrustum(VQMDrawContext* context,
                                                                cTRNVertBufExtn* extension, cJXRect rect);
    void DrawWaterSurfaceSubsetInDrawFrustum(cJXRect rect, VQMDrawContext* context);
    void DrawWaterSurfaceSubsetInViewFrustum(cJXRect rect, VQMDrawContext* context);
    void DrawMixedMeshSubsetInDrawFrustum(const cJXRect& rect, VQMDrawContext* context);
    void DrawMixedMeshSubsetInViewFrustum(const cJXRect& rect, VQMDrawContext* context);

    // Water, the water box, the city edges and the underground water view.
    // The water images' instances in the terrain's image group.
    static constexpr uint32 kWaterSurfaceTextureInstance = 0x09187300; // + zoom
    static constexpr uint32 kWaterBoxGradientInstance = 0xC9EFB727;
    static constexpr uint32 kWaterColorDepthGradientInstance = 0x69EFB6F8;
    static constexpr uint32 kWaterGlareMaskInstance = 0x69EFB7DA;
    static constexpr uint32 kCityEdgeDisplacementInstances[2] = {0xCA5CC9C0, 0xCA5CC9C1};
    static constexpr int kWaterImageColorType = 8;
    static constexpr int kDisplacementColorType = 2;
    void DrawWaterLayers(VQMDrawContext* context, cTRNVertBufExtn* extension);
    void SetColorOfWaterSurface();
    void SetWaterColorUpdateRect(const VQMRect<int>* rect);
    void DrawWaterBox(VQMDrawContext* context);
    void DrawWaterSurface(VQMDrawContext* context, cTRNVertBufExtn* extension);
    void DrawSideCliffs(VQMDrawContext* context);
    void LightBorderCliffs();
    static void InitializeCityEdgeLayerHeights();
    void UpdateBorderHeight(int edge, int position, float altitude, float seaLevel);
    void DrawPlumbingInfo(VQMDrawContext* context);
    static void ReadPlumbingTuningData(cQ3DColorARGB8* colors, bool& showAll);
    static const TRNWaterStatics& Water() { return sWater; }
    int VisibleEdge(int which) const { return mVisibleEdges[which]; }

    // The mesh, for the drawing passes and tests.
    static const std::vector<cPoint>& TerrainPoints() { return sPoints; }
    static const std::vector<cPoint>& WaterPoints() { return sWaterPoints; }
    static const uint16* RowTriangleIndices(int row);
    static const std::vector<uint16>& LevelCellPrefixCounts(int row)
    {
        return sAllLevelCellIndices[size_t(row)];
    }
    static const std::vector<cCellQuad>& LevelCellQuads(int row) { return sLevelCellQuads[size_t(row)]; }
    static const std::vector<cLevelCellInfo>& LevelCellInfos(int row) { return sLevelCellInfos[size_t(row)]; }
    // The pending lighting rectangle; empty while the lighting is clean.
    bool IsLightingClean() const { return mbLightingClean; }
    const VQMRect<int>& PendingLightingRect() const { return mLightingRect; }
    bool IsWaterColorClean() const { return mbWaterColorClean; }
    const VQMRect<int>& PendingWaterColorRect() const { return mWaterColorRect; }
    bool IsViewFrustumDirty() const { return mbViewFrustumDirty; }
    // Null without a texture binding factory.
    cQ3DTextureBinding* GridTexture() const { return mpGridTexture; }
    // The highlighted cells, drawn at the dynamic stage.
    cTRNSelectedTerrainArea* SelectionArea() const { return mpSelection; }
    // The shore ripples, drawn at the dynamic stage.
    cTRNWaterRipple* WaterRipple() const { return mpWaterRipple; }
    float Darkness() const { return mDarkness; }
    static bool IsTextureSpanDirty(int row);

    // Index arrays shared by every row pair.
    static constexpr uint16 kTriQuadIndices[6] = {0, 2, 3, 0, 3, 1};
    static constexpr uint16 kFlippedTriQuadIndices[6] = {0, 2, 1, 1, 2, 3};

private:
    enum class tSubset
    {
        kTerrain,
        kWater,
    };

    void Subscribe(bool on);
    void Register(bool on);
    void CreateOverlayManagers();
    void CreateSelectionArea();
    void ReleaseSelectionArea();
    void ReleaseOverlayManagers();
    void TakeGridFlagFromPreferences();
    void ReleaseGridTexture();
    static void AddToPending(bool& clean, VQMRect<int>& pending, const VQMRect<int>& rect);
    VQMRect<int> WholeCityRect() const;
    // Every vertex: left, top, right, bottom with right and bottom exclusive.
    static cJXRect WholeVertexRect();
    // The window a named frustum draws with.
    static cWindow& Window(bool viewFrustum) { return viewFrustum ? sViewWindow : sDrawWindow; }
    static void ResetWindow(cWindow& window, int endRow);
    bool FrustumInfo(VQMDrawContext* context, bool viewFrustum, cFrustumInfo& out) const;
    void ComputeColumns(const cFrustumInfo& frustum, cWindow& window) const;
    void ComputeRowVisibility(const cFrustumInfo& frustum, cWindow& window) const;
    static void ComputeRowRanges(cWindow& window, int firstRow, int lastRow);

    // The rows of a subset pass, with the cells of each to draw.
    template <class tDrawRow>
    void ForEachSubsetRow(const cWindow& window, tSubset subset, const cJXRect& rect,
                          tDrawRow&& drawRow) const;
    void DrawTerrainMeshSubset(const cWindow& window, const cJXRect& rect, VQMDrawContext* context);
    void DrawTerrainMeshSubsetWithVertBufExtension(const cWindow& window, VQMDrawContext* context,
                                                   cTRNVertBufExtn* extension, const cJXRect& rect);
    void DrawLevelCellQuadsThroughExtension(cTRNVertBufExtn* extension, const cWindow& window,
                                            const cJXRect& rect);
    void DrawWaterSurfaceSubset(const cWindow& window, const cJXRect& rect, VQMDrawContext* context);
    void DrawMixedMeshSubset(const cWindow& window, const cJXRect& rect, VQMDrawContext* context);
    bool IsCellInDrawWindow(uint32 x, uint32 z) const;
    bool IsCellFlipped(uint32 x, uint32 z) const;
    void DrawQuad(VQMDrawContext* context, const cPoint* corners, bool flipped);

    bool PickCell(int i, int j, const cQ3DVector3& origin, const cQ3DVector3& direction, bool water,
                  float* hit) const;
    float PickHeight(int i, int j, bool water) const;
    void LightLevelledQuad(cCellQuad& quad) const;
    bool HandleLevelCommand(cJXCmdLine& command);
    bool HandleUnlevelCommand(cJXCmdLine& command);

    // Ground surface drawing.
    static const cVQMPackedRenderState& ViewRenderState();
    static const cVQMPackedRenderState& GridRenderState();
    void DrawTerrainLayers(VQMDrawContext* context, cTRNVertBufExtn* extension);
    void ChangeZoomLevel(VQMDrawContext* context);
    void ChangeRotation(VQMDrawContext* context);
    void MakeWholeCityLightingAndWaterPending();
    static void ReleaseLoadedTerrainTextures();
    static void AssignTerrainAndWaterTextureCoordinates(VQMDrawContext* context);
    void DoLighting();
    void DrawTerrainSurface(VQMDrawContext* context, cTRNVertBufExtn* extension);
    // The draw window's terrain points take one of the two lit colours.
    void CopyLitColors(bool textured);
    void DrawTextureLessTerrainSurface(VQMDrawContext* context, cTRNVertBufExtn* extension);
    void DrawTexturedTerrainSurface(VQMDrawContext* context, cTRNVertBufExtn* extension);
    // The rows the surface passes draw, in increasing order.
    template <class tDrawRow> void ForEachSurfaceRow(tDrawRow&& drawRow) const;
    bool GetNextTextureToDraw(const std::vector<int>& rows, size_t& cursor, const std::vector<uint32>& drawn,
                              uint32& value, std::vector<tRenderTexInfo>& out) const;
    static bool AddSpansThatNeedToBeRendered(const tTextureSpanInfo& entry, int row, std::vector<tSpan>& out);
    static void AddSpansCorrespondingToTexture(const std::vector<int>& rows, size_t after, uint32 value,
                                               std::vector<tRenderTexInfo>& out);
    static void MergeTextureSpan(tTextureSpanInfo& entry, int first, int last);
    // The driver texture of a surface-cover value at the current zoom; 0,
    // once logged, for a number the binding arrays cannot hold.
    static uint32 DriverTextureForValue(uint32 value);
    void DrawTerrainSurfaceRows(VQMDrawContext* context, uint32 value,
                                const std::vector<tRenderTexInfo>& rows);
    void DrawTerrainSurfaceRowsWithVertBufExtension(cTRNVertBufExtn* extension, uint32 value,
                                                    const std::vector<tRenderTexInfo>& rows);
    // The weight of the value in the vertex's slots as the vertices of the
    // span's two rows' alpha.
    void SetSpanAlphas(uint32 value, int row, const tSpan& span);
    uint8 WeightOfValue(uint32 x, uint32 z, uint32 value) const;
    void DrawGrid(VQMDrawContext* context, cTRNVertBufExtn* extension);
    void SetGridAlphas();
    static void LogIgnoredTexture(const char* why, uint32 number);
    static void TakeImageFactory();
    static void TakeBindingFactory();
    static void ReleaseImageAndBindingFactories();

    static void FreeSizedArrays();

    static void LoadWaterImages();
    static void ReleaseWaterStatics();
    static void LoadGlareMask();
    static void BuildEdgePoints();
    // Calls back (edge, position along it) for each city edge the vertex lies on.
    template <class tVisit> static void ForEachEdgeOfVertex(int i, int j, tVisit&& visit);
    void TakeInEdgeHeights(const VQMRect<int>& rect);
    void TakeInWaterBoxTops();
    // Positions first to last of the edge that the draw frustum sees; false
    // when it sees none.
    static bool EdgeWindow(int edge, int& first, int& last);
    // Null when the texture of that number is not loaded at the current zoom.
    static const cQ3DTextureBinding* CityEdgeTexture(uint32 number);
    // The cells of a strip of 2d vertices (tops, then bottoms) between
    // positions first and last where it has height.
    static void DrawEdgeRuns(VQMDrawContext* context, eGDVertexFormat format, const void* strip, size_t d,
                             int first, int last, const std::function<bool(int)>& isOpen);
    static void BuildPoints();
    static void BuildIndexArrays();

    bool mbInitialized = false;
    bool mbLoaded = false;
    bool mbDisplayGrid = false;
    cJXAutoRefCount<cTRNTerrain> mpTerrain;
    bool mbAutomaticCellCursorUpdate = false;
    bool mbLightingClean = true;
    VQMRect<int> mLightingRect;
    bool mbWaterColorClean = true;
    VQMRect<int> mWaterColorRect;
    bool mbWaterGlareEnabled = true;
    float mDarkness = 0.0f;
    int mVisibleEdges[2] = {0, 0};
    bool mbViewFrustumDirty = true;
    cQ3DTextureBinding* mpGridTexture = nullptr;
    cTRNOverlayManager* mpOverlayManagers[kOverlayManagerCount] = {};
    cTRNSelectedTerrainArea* mpSelection = nullptr;
    cTRNWaterRipple* mpWaterRipple = nullptr;

    static inline bool sbStaticsInitialized = false;
    static inline cIHBGDriver* spDriver = nullptr;
    static inline TRNViewTuning sTuning;
    static inline uint32 sCellsX = 0, sCellsZ = 0;
    static inline uint32 sVertsX = 0, sVertsZ = 0, sVertexCount = 0;
    static inline float sExtentX = 0.0f, sExtentZ = 0.0f;
    static inline int sVertStart[4] = {};
    static inline int sVertIncrement[4] = {};
    static inline int sNumTriangleIndicesPerRow = 0;
    static inline std::vector<cPoint> sPoints;
    static inline std::vector<cPoint> sWaterPoints;
    static inline std::vector<uint16> sTriangleIndices;
    static inline std::vector<uint16> sFlippedTriangleIndices;
    static inline std::vector<uint16> sAllTriangleIndices;
    static inline std::vector<uint16> sLevelCellQuadTriIndices;
    static inline std::vector<std::vector<uint16>> sAllLevelCellIndices;
    static inline std::vector<std::vector<cCellQuad>> sLevelCellQuads;
    static inline std::vector<std::vector<cLevelCellInfo>> sLevelCellInfos;
    static inline std::vector<bool> sTexSpanInfoDirty;
    static cWindow sDrawWindow;
    // The draw frustum the draw window was last computed from.
    static cFrustumInfo sDrawFrustum;
    static inline TRNWaterStatics sWater;
    static inline cIHBPictavoFactory* spImageFactory = nullptr;
    static cWindow sViewWindow;
    static inline cIQ3DTextureBindingFactory* spBindingFactory = nullptr;
    static inline std::vector<cQ3DTextureBinding*> sTerrainTextureBinding[kZoomLevels];
    static inline bool sbTerrainTexturesLoaded[kZoomLevels] = {};
    static inline std::set<uint32> sLoggedTextures;
    static inline std::vector<tRowSpans> sTextureSpansForRows;
    static inline int sCurTerrainType = 1;
    static inline int sCurrentZoom = 5, sCurrentRotation = 4;
    static inline int sTexCoordZoom = 5, sTexCoordRotation = 4;
};

// The class registry's factory: a new view with no reference.
cIHBUnknown* ZADID_CreatecTRNTerrainView3D();
