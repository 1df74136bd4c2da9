/*
 * Times placing 200 icons on the screen of a city camera against only projecting them.
 * cIndicatorWorld wires up the camera, its control and the view utilities and scatters the
 * anchors, and ProjectIcon turns an anchor into a screen rectangle. Both benchmarks build a world
 * of their own before the timed loop and call ProjectIcon for every anchor, so their ratio shows
 * what pinning and overlap avoidance add to the bare projection.
 */
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQM000App/Dispatch/cVQMIndicatorClipList.h"
#include "VQM000App/tests/Renderer/CameraViewFixture.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cmath>
#include <vector>

namespace bench_indicators
{
namespace
{
constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 1024;
constexpr int kIndicators = 200;

// The city view's camera over a 4096 m city, wired as the renderer wires it,
// and 200 occupants within 600 m of the target, many of them off screen.
class cIndicatorWorld
{
public:
    cIndicatorWorld()
    {
        // The globals point at this object's members, so only one world may live at a time: a
        // second would replace them, and either destructor would null them for both.
        WL::spMS2 = &mServer;
        mRenderer.mpCamera = mCamera;
        mRenderer.mpUtilities = &mUtilities;
        mUtilities.SetRenderer(&mRenderer);
        mUtilities.SetCitySize(4096, 4096);
        WL::spViewUtilities = &mUtilities;
        mControl->SetViewportSize(kViewWidth, kViewHeight);
        mControl->Init({2048, 0, 2048}, mCamera);
        cJXRandom random(7);
        for (int index = 0; index < kIndicators; ++index)
            mAnchors.push_back({2048.0f + float(random.RandomUint32Uniform(1200)) - 600.0f, 0.0f,
                                2048.0f + float(random.RandomUint32Uniform(1200)) - 600.0f});
    }
    ~cIndicatorWorld()
    {
        // This runs before the members are destroyed, so the globals are cleared while their
        // targets still exist.
        mControl->Shutdown();
        WL::spViewUtilities = nullptr;
        WL::spMS2 = nullptr;
    }

    // The icon quad's two corners at the anchor, projected to the screen.
    cJXRect ProjectIcon(const cQ3DVector3& anchor) const
    {
        const float iconSide = mUtilities.ViewportUnitsToWorldUnits(64);
        // The quad floats half a side above its anchor: with a side of 10 and the anchor at y 0,
        // it spans y 5 to 15.
        float low[3] = {anchor.x - iconSide / 2, anchor.y + iconSide / 2, anchor.z};
        float high[3] = {anchor.x + iconSide / 2, anchor.y + 1.5f * iconSide, anchor.z};
        mUtilities.ProjectPointToViewportCoordinates2D(low);
        mUtilities.ProjectPointToViewportCoordinates2D(high);
        // The projection overwrote both arrays in place. Screen y grows downwards, so the higher
        // corner gives the top.
        return {int32(std::lround(low[0])), int32(std::lround(high[1])), int32(std::lround(high[0])),
                int32(std::lround(low[1]))};
    }

    cFakeMessageServer2 mServer;
    cJXAutoRefCount<cQ3DCamera> mCamera{new cQ3DCamera};
    cCameraRenderer mRenderer;
    VQMViewUtilities mUtilities;
    cJXAutoRefCount<cVQMCameraControl> mControl = NewCameraControl();
    std::vector<cQ3DVector3> mAnchors;
};
} // namespace

static void BM_IndicatorBareProjection(benchmark::State& state)
{
    cIndicatorWorld world;
    for (auto _ : state)
        for (const cQ3DVector3& anchor : world.mAnchors)
            benchmark::DoNotOptimize(world.ProjectIcon(anchor));
}

// Each icon projected, pinned inside the view and kept clear of three child
// windows and of the icons of its priority placed before it.
static void BM_IndicatorOverlapAvoidance(benchmark::State& state)
{
    cIndicatorWorld world;
    cVQMIndicatorClipList clips;
    for (auto _ : state)
    {
        clips.Reset({0, 0, kViewWidth, kViewHeight});
        clips.AddWindow({0, 0, 300, 120});
        clips.AddWindow({980, 0, 1280, 200});
        clips.AddWindow({400, 900, 880, 1024});
        uint8 priority = 1;
        for (const cQ3DVector3& anchor : world.mAnchors)
        {
            bool moved = false;
            const cJXRect pinned = clips.PinInside(world.ProjectIcon(anchor), moved);
            // Only the pinned corner is kept; the fixed side stops rounding of the projected
            // corners from varying the icon's size.
            const cJXRect icon{pinned.left, pinned.top, pinned.left + cVQMIndicatorClipList::kIconSide,
                               pinned.top + cVQMIndicatorClipList::kIconSide};
            benchmark::DoNotOptimize(clips.PlaceIcon(icon, priority));
            // Alternates 1 and 2 (3 - 1 = 2, 3 - 2 = 1), so each priority gets 100 of the 200
            // icons.
            priority = uint8(3 - priority);
        }
    }
}

QM_BENCHMARK(BM_IndicatorBareProjection)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_IndicatorOverlapAvoidance)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_IndicatorOverlapAvoidance", "BM_IndicatorBareProjection");
} // namespace bench_indicators
