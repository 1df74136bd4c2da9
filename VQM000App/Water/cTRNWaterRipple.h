#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "VQM000App/Renderer/cVQMViewObject3D.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Water/TRNRippleTuning.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"
#include "VQMLib/Utility/VQMRect.h"

#include <list>
#include <vector>

class cIHBMessage2Standard;
class cQ3DTextureBinding;

// Animated, translucent ribbons along every long shore of the sea: each
// follows a smooth curve through the shore vertices a little out over the
// water and a little up the land, steps through the frames of an animated
// texture at its own pace and fades in and out at its ends.
class cTRNWaterRipple : public cVQMViewObject3D, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kMsgTerrainChanged = 0x278E6003;
    static constexpr uint32 kMsgSeaLevelChanged = 0x89171496;
    static constexpr uint32 kMsgAnimationTick = 0x86AD10EE;
    static constexpr uint32 kTickPriority = 192;
    // A rebuild waits this long (µs) after the last reason for it.
    static constexpr uint32 kRebuildDelay = 2000000;
    // Vertices per run rectangle: edits erase only the ribbons they touch.
    static constexpr size_t kRunLength = 20;
    // Ribbons this short are reused or removed, never drawn.
    static constexpr size_t kShortestRibbon = 7;
    static constexpr int kMaxQuadCountCheck = 999;

    // The driver's vertex format 10.
    struct tRippleVertex
    {
        float x, y, z;
        uint8 r, g, b, a;
        float u, v;
    };
    struct tBoundingBox
    {
        float min[3] = {0, 0, 0};
        float max[3] = {0, 0, 0};
    };
    struct tRipple
    {
        // Water side and land side in turn, drawn as a quad strip.
        std::vector<tRippleVertex> vertices;
        uint32 currentFrame = 0;
        uint32 frameTimer = 0;
        uint32 frameDuration = 0;
        VQMRect<int> cellRect{};
        std::vector<VQMRect<int>> runRects;
        tBoundingBox box;
    };
    struct tShorePoint
    {
        float x, z;
    };
    struct tShore
    {
        std::vector<tShorePoint> points;
        std::list<tRipple> ripples;
        VQMRect<int> cellRect = kNoCells;
        tBoundingBox box;
    };

    // Meets nothing.
    static constexpr VQMRect<int> kNoCells{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
    // The identity of UnionRect.
    static constexpr VQMRect<int> kEmptyRect{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};

    cTRNWaterRipple();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // False when already initialised.
    bool Init(cTRNTerrain* terrain);
    bool Shutdown();
    bool Update(VQMDrawContext* context) override;
    bool DoMessage(cIHBMessage2* message) override;

    static void StaticInit();
    static bool StaticShutdown(void*);
    // Process-wide; read once by StaticInit.
    static TRNRippleTuning& Tuning() { return sTuning; }

    // The steps of building, ticking and editing, each usable alone.
    void DetectShores();
    void CreateShoreObject(const cTRNTerrain::tShoreLine& line);
    void CreateRipples();
    void CreateRipplesForShore(tShore& shore);
    void ComputeSplinePoints(const tShore& shore, int segment, float t);
    void StartNewRipple(tShore& shore, tRipple*& current);
    void PrepareRippleForDisplay(tRipple& ripple);
    void ComputeBoundRects();
    void ComputeBoundRectsForRipple(tRipple& ripple);
    void DoAnimationTick(uint32 elapsed);
    void TickRipple(tRipple& ripple, uint32 elapsed);
    void DoOnTerrainEdit(const VQMRect<int>& rect);
    bool IntersectsRipples(const VQMRect<int>& rect);
    bool IntersectsRipple(const VQMRect<int>& rect, const tRipple& ripple) const;
    void DrawRipple(const tRipple& ripple, VQMDrawContext* context);
    void DoOnSeaLevelChanged();

    const std::vector<tShore>& Shores() const { return mShores; }
    std::vector<tShore>& Shores() { return mShores; }
    bool IsRebuildPending() const { return mbRebuildPending; }
    uint32 RebuildTimer() const { return mRebuildTimer; }
    int64 AccumulatedEditArea() const { return mAccumulatedEditArea; }
    const VQMRect<int>& PendingEditRect() const { return mPendingEditRect; }
    int ZoomLevel() const { return mZoom; }
    void SetZoomLevel(int zoom);
    // The water and land vertices the next points are written into.
    const tRippleVertex& WaterTemplate() const { return mWaterTemplate; }
    const tRippleVertex& LandTemplate() const { return mLandTemplate; }
    uint32 FrameCount() const;

protected:
    ~cTRNWaterRipple() override;

private:
    void Subscribe(bool on);
    void JoinTicks(bool on);
    void TakeSeaLevel();
    void DropShores() { mShores.clear(); }
    void RebuildAll();
    void SetRebuildPending();
    bool NeedsRebuildForWater() const;
    bool InPlacementBounds(const tRippleVertex& vertex) const;
    void AppendTemplate(tRipple* ripple, const tRippleVertex& vertex);
    void FadeRibbonEnd(tRipple& ripple, size_t firstPair, int pairStep, int pairs);
    uint32 NewFrameDuration();
    void ReleaseTexture();
    void TakeTexture();
    static void BuildRenderState();
    static bool IsVisible(VQMDrawContext* context, const tBoundingBox& box);

    // The state of one walk along a shore.
    struct tRibbonWalk;
    void WalkShoreStep(tShore& shore, tRibbonWalk& walk);
    bool TakeWaterPoint(tRibbonWalk& walk);
    void TakeLandPoint(tRibbonWalk& walk);

    bool mbInitialized = false;
    bool mbFirstUpdateDone = false;
    bool mbRebuildPending = false;
    uint32 mRebuildTimer = 0;
    int64 mAccumulatedEditArea = 0;
    VQMRect<int> mPendingEditRect = kEmptyRect;
    int mRecordedWaterVertexCount = 0;

    cTRNTerrain* mpTerrain = nullptr;
    float mExtentX = 0.0f;
    float mExtentZ = 0.0f;
    uint32 mCellsX = 0, mCellsZ = 0;
    uint32 mVertsX = 0, mVertsZ = 0;
    float mMinX = 0.0f, mMaxX = 0.0f, mMinZ = 0.0f, mMaxZ = 0.0f;
    int mZoom = 0;

    tRippleVertex mWaterTemplate{};
    tRippleVertex mLandTemplate{};
    uint8 mStartWaterAlpha = 0, mStartLandAlpha = 0;
    uint8 mWaterAlphaIncrement = 1, mLandAlphaIncrement = 1;
    float mWobbleAmplitude = 0.0f;
    float mWobblePhase = 0.0f;

    std::vector<tShore> mShores;
    cQ3DTextureBinding* mpTexture = nullptr;

    static inline bool sbStaticInitDone = false;
    static inline TRNRippleTuning sTuning;
    static inline bool sbRenderStateMade = false;
    static inline cVQMPackedRenderState sRenderState;
};
