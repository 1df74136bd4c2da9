#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Memory/RandomIterator.h"
#include "VQM000App/Renderer/cVQMViewObject3D.h"
#include "VQM000App/Water/cITRNVolcanoLava.h"
#include "VQM000App/Water/cTRNLavaTuning.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"
#include "VQMLib/Utility/VQMRect.h"

#include <climits>
#include <map>
#include <vector>

class cIHBBuffer;
class cIVQMDisasterManagerFire;
class cIVQMEffectsManager;
class cIVQMVisualEffect;
class cQ3DTextureBinding;
class cTRNTerrain;
class cTRNVertBufExtn;
class cVQMPropOccupantTerrainDecal;

// The lava of an erupting volcano: a depth per terrain vertex that an
// orifice feeds. Lava runs to the neighbour with the lowest lava surface,
// sets fire to what it reaches and solidifies into new ground under scorch
// decals, faster in water, where it raises vapour. It draws itself as a
// translucent, animated surface over the ground, walled at the city's edge.
// The volcano owns it and sets its rates; everything runs on the main thread.
class cTRNVolcanoLava : public cVQMViewObject3D, public cIHBMessageTarget2, public cITRNVolcanoLava
{
public:
    static constexpr uint32 kMsgCityClosing = 0x26D31EC2;
    static constexpr uint32 kMsgVaporFinished = 0x69E65264;
    static constexpr uint32 kMsgAnimationTick = 0x86AD10EE;
    static constexpr int kRenderStage = 5;
    static constexpr uint32 kRenderPriority = 1000;
    static constexpr uint32 kTickPriority = 192;
    static constexpr int kBurnRadius = 7;
    static constexpr uint32 kFireCause = 3;
    static constexpr int kZoomLevels = 5;
    // Texture repeats per metre at zoom 0.
    static constexpr float kTextureScaleUnit = 0.00109375f;
    static constexpr VQMRect<int> kNoVertices{INT_MAX, INT_MAX, INT_MIN, INT_MIN};

    // One vertex of the surface in the driver's format 11; y is the altitude
    // plus the lava depth.
    struct tSurfacePoint
    {
        float x, y, z;
        uint8 r, g, b, a;
        float u, v;
        float u2, v2;
    };
    static_assert(sizeof(tSurfacePoint) == 32);

    // One corner of a side-wall quad in the driver's format 10.
    struct tSidePoint
    {
        float x, y, z;
        uint8 r, g, b, a;
        float u, v;
    };
    static_assert(sizeof(tSidePoint) == 24);

    struct tDecalInfo
    {
        cVQMPropOccupantTerrainDecal* decal = nullptr;
        uint64 age = 0; // microseconds
    };
    struct tVaporCloud
    {
        int vertex = 0;
        cIVQMVisualEffect* effect = nullptr;
    };

    cTRNVolcanoLava();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // Prepares the grids for the open city's terrain; false without one.
    bool Init() override;
    bool Shutdown() override;
    bool IsInitialized() const { return mbInitialized; }
    // Metres of lava per microsecond.
    void SetLavaProductionRate(float rate) override { mProductionRate = rate; }
    void SetSolidificationRate(float rate) override { mSolidificationRate = rate; }
    // x and z in metres; the orifice is the vertex square of the radius
    // around the vertex there.
    void StartLavaFlow(float x, float z, float radius, bool animate) override;
    // 0 off the grid or before Init.
    float GetLavaHeightByCityCell(int x, int z) const override;
    // Pours (or takes away) lava at a vertex on the grid.
    void SetLavaHeightByCityCell(int x, int z, float depth);

    bool DoMessage(cIHBMessage2* message) override;
    bool Update(VQMDrawContext* context) override;

    // One animation tick of dt microseconds: the surface's frame, the flow,
    // the fires around the crater and the decals' ages.
    void DoAnimationTick(uint32 dt);
    void DoLavaFlow(uint32 dt);
    // The neighbour vertex with the lowest lava surface below this one's;
    // -1 when none lies lower.
    int GetNeighborWithLowestLavaLevel(int vertex) const;
    // The four cells around a vertex catch fire as its lava first reaches
    // the burn threshold, and burn down as it first reaches the deep-fry one.
    void SetThingsOnFire(int vertex, float before, float added);
    void BurnSurroundingStuff();
    void CreateBurnAroundRegion(int x, int z);

    // One decal and one vapour cloud at most per 4 x 4 block of cells.
    int QuarterGridKey(int x, int z) const;
    void AddDecal(int x, int z);
    void TickDecals(uint32 dt);
    // Fades every decal out and forgets it.
    void RemoveDecals();
    bool IsVertexGoodForVapor(int x, int z) const;
    void AddVaporCloud(int x, int z);
    void UpdateVaporClouds();
    void RemoveAllVaporClouds();
    void VaporCloudEnded(int key);

    void PrepareForDisplay();
    void AssignTexturePositions(int zoom);
    // The alpha byte of a lava depth.
    static uint8 AlphaForDepth(float depth);
    // The gradient row of a lava depth, up to the last row.
    static int GradientRowForDepth(float depth, int lastRow);

    // Cells from the view's visible bounds (min x, min z, max x, max z in
    // metres): the far ends rounded up and clamped to the cell counts.
    VQMRect<int> ComputeVisibleRect(const float* bounds) const;
    // The camera's ground square in cells, rounded and widened by 12 cells.
    VQMRect<int> ComputeBoundRectBasedOnTerrainVisibility(const float* square) const;
    // The surface and, at the city's edge, the walls over a vertex rectangle.
    void DrawLava(VQMDrawContext* context, const VQMRect<int>& drawn);

    const VQMRect<int>& ActiveRect() const { return mActiveRect; }
    const VQMRect<int>& OrificeRect() const { return mOrificeRect; }
    const std::map<int, tDecalInfo>& Decals() const { return mDecals; }
    const std::map<int, tVaporCloud>& VaporClouds() const { return mVaporClouds; }
    const tSurfacePoint& SurfacePoint(int x, int z) const { return mSurfacePoints[size_t(Index(x, z))]; }
    uint32 Frame() const { return mFrame; }
    bool IsRegisteredWithRenderer() const { return mbRegisteredWithRenderer; }
    bool IsRegisteredForTicks() const { return mbRegisteredForTicks; }

    // The process-wide images, textures and tuning: read by the first Init,
    // released by the application's shutdown (or a test).
    static void StaticInit();
    static bool StaticShutdown(void*);
    static cTRNLavaTuning& Tuning() { return sTuning; }

protected:
    ~cTRNVolcanoLava() override;

private:
    int Index(int x, int z) const { return x + z * mVertsX; }
    bool IsOnGrid(int x, int z) const { return x >= 0 && z >= 0 && x < mVertsX && z < mVertsZ; }
    bool IsOnCityEdge(int x, int z) const;
    float Altitude(int vertex) const;
    float LavaSurface(int vertex) const;
    VQMRect<int> GrownByOne(const VQMRect<int>& r) const;
    void TakeVertexRecords();
    void SizeGrids(cTRNTerrain* terrain);
    void FreeGrids();
    void TakeServices();
    void ReleaseServices();
    void Subscribe(bool on);
    void LeaveRendererAndTicks();
    void InitSurfacePoints();
    static void InitTriangleIndices(int cellsX);
    void AdvanceFrame(uint32 dt);
    void ProduceLava(uint32 dt);
    void FlowFrom(int x, int z, uint32 dt);
    // Whether lava turned into ground at the vertex.
    bool Solidify(int x, int z, float share, float shareInWater);
    void RedisplaySolidified(const VQMRect<int>& changed);
    bool IsCellFlammable(int x, int z) const;
    void FadeOutDecal(cVQMPropOccupantTerrainDecal* decal, float duration);
    void PrepareVertexForDisplay(int x, int z);
    int CurrentZoom() const;
    static const cVQMPackedRenderState& RenderState();
    bool ShowsLava(int vertex) const { return mSurfacePoints[size_t(vertex)].a != 0; }
    void DrawSurface(VQMDrawContext* context, const VQMRect<int>& drawn);
    void DrawSurfaceRow(VQMDrawContext* context, cTRNVertBufExtn* extension, int row,
                        const VQMRect<int>& drawn);
    // Cells first to last - 1 of a row.
    void DrawSurfaceRun(VQMDrawContext* context, cTRNVertBufExtn* extension, int row, int first, int last);
    void DrawSideWalls(VQMDrawContext* context, const VQMRect<int>& drawn);
    // Quads under the lava between count vertices from (x, z) in steps.
    void AddSideWall(std::vector<tSidePoint>& quads, int x, int z, int stepX, int stepZ, int count) const;

    bool mbInitialized = false;
    bool mbRegisteredWithRenderer = false;
    bool mbRegisteredForTicks = false;
    cTRNTerrain* mpTerrain = nullptr;
    // The terrain's vertex records, for their altitudes: taken again at
    // every step and draw, in case the terrain replaced its grid.
    const void* mpVertexRecords = nullptr;
    float mCellWidth = 16.0f;
    cIVQMEffectsManager* mpEffectsManager = nullptr;
    cIVQMDisasterManagerFire* mpFireManager = nullptr;

    int mCellsX = 0;
    int mCellsZ = 0;
    int mVertsX = 0;
    int mVertsZ = 0;
    int mQuarterCountX = 0;
    int mQuarterCountZ = 0;
    int mQuarterLastX = 0;
    int mQuarterLastZ = 0;
    std::vector<float> mLavaDepth;
    std::vector<tSurfacePoint> mSurfacePoints;
    tSidePoint mSideWall[4] = {};

    VQMRect<int> mOrificeRect = kNoVertices;
    VQMRect<int> mActiveRect = kNoVertices;
    float mProductionRate = 0.0f;
    float mSolidificationRate = 0.0f;
    uint32 mFrame = 0;
    uint32 mFrameTimer = 0;
    int mTextureZoom = -1;

    std::map<int, tDecalInfo> mDecals;
    // The block of the last decal asked for, so that runs of vertices in
    // one block look it up once.
    static constexpr int kNoDecalKey = INT_MIN;
    int mLastDecalKey = kNoDecalKey;
    std::map<int, tVaporCloud> mVaporClouds;
    int mBurnRadius = kBurnRadius;
    RandomIterator mBurnIterator;
    // Starts full, so that the first solidification applies what was
    // accumulated before.
    int mRedisplayCount = 100;

    static inline bool sbStaticsInitialized = false;
    static inline cTRNLavaTuning sTuning;
    static inline cIHBBuffer* spColorGradient = nullptr;
    static inline int sColorGradientLastRow = -1;
    static inline cQ3DTextureBinding* spSurfaceTextures[kZoomLevels] = {};
    static inline cQ3DTextureBinding* spSideTexture = nullptr;
    static inline std::vector<uint16> sRowTriangleIndices;
    static inline int sIndexedCellsX = 0;
};
