// The 3D driver's primitive queue: many small draws that merge into one
// device call against one large draw of the same triangles, first on a
// recording device (the driver's own cost) and then on the real emulation
// under a display.
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/RecordingHost.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/ZTK/MacGL.h"

#include "bench/QMBenchmark.h"
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace bench_gdriver
{
namespace
{
// Three floats and four colour bytes make 16 bytes without padding, the layout that
// kGDVertexFormatV3F_C4UB describes when the array is given with stride 0.
struct Vertex
{
    float x, y, z;
    uint32 colour;
};

constexpr int kSmallDraws = 1000;
constexpr int kTrianglesPerSmallDraw = 16;
constexpr int kTriangles = kSmallDraws * kTrianglesPerSmallDraw;

// Strip vertices zig-zagging across the screen.
std::vector<Vertex> StripVertices(int count)
{
    std::vector<Vertex> vertices(static_cast<size_t>(count));
    // Even indices lie on y = 100 and odd ones on y = 150, so vertices 0, 1, 2 are (0,100),
    // (1,150), (2,100). x wraps to 0 after 799, which keeps the strip inside the 800-wide window.
    for (int i = 0; i < count; ++i)
        vertices[size_t(i)] = {float(i % 800), float(100 + 50 * (i & 1)), 0.0f, 0xFF00FF00};
    return vertices;
}

// A driver with a windowed 800 x 600 mode and a started queue.
class Driver
{
public:
    // mPrevious is declared before mDriver, so the new host is in place before the driver object
    // is constructed. Moving the fields would reverse that order.
    explicit Driver(nKGLDX7::cDriverHost* host) : mPrevious(nKGLDX7::cDriverHost::Use(host))
    {
        mDriver->Init();
        for (uint32 index = 0; index < mDriver->CountVideoModes(); ++index)
        {
            sGDMode mode;
            mDriver->GetVideoModeInfo(index, mode);
            if (!mode.fullScreen && mode.width == 800 && mode.height == 600)
            {
                mDriver->SetVideoMode(int32(index), nullptr, false, false);
                break;
            }
        }
        mDriver->Flush();
        mReady = mDriver->GetError() == 0 && mDriver->IsDeviceReady();
        // The driver is given a pointer into mVertices once and every later draw reads through it,
        // so the vector must not be resized or moved while this object lives.
        mDriver->InterleavedArrays(kGDVertexFormatV3F_C4UB, 0, mVertices.data());
    }
    ~Driver()
    {
        // The driver shuts down while its own host is still installed; only then does the earlier
        // host come back.
        mDriver->Shutdown();
        nKGLDX7::cDriverHost::Use(mPrevious);
    }

    nKGLDX7::cGDriver& operator*() { return *mDriver; }
    bool Ready() const { return mReady; }

private:
    nKGLDX7::cDriverHost* mPrevious;
    cJXAutoRefCount<nKGLDX7::cGDriver> mDriver{new nKGLDX7::cGDriver()};
    std::vector<Vertex> mVertices = StripVertices(kTriangles + 2);
    bool mReady = false;
};

// A strip of n triangles takes n + 2 vertices, so each draw passes 18 vertices from index 0. A
// thousand of them give the 16,000 triangles of the single draw.
void SmallDraws(nKGLDX7::cGDriver& driver)
{
    for (int draw = 0; draw < kSmallDraws; ++draw)
        driver.DrawArrays(kGDPrimTriangleStrip, 0, kTrianglesPerSmallDraw + 2);
    // Flushing inside the frame puts the cost of emptying the queue in the same iteration that
    // filled it.
    driver.Flush();
}

void OneDraw(nKGLDX7::cGDriver& driver)
{
    driver.DrawArrays(kGDPrimTriangleStrip, 0, kTriangles + 2);
    driver.Flush();
}

template <void (*Frame)(nKGLDX7::cGDriver&)> void BM_Recording(benchmark::State& state)
{
    RecordingWorld world;
    world.quiet = true;
    RecordingHost host(world);
    // The locals are destroyed in reverse order, so the driver goes first, while the host and the
    // world it records into still exist.
    Driver driver(&host);
    for (auto _ : state)
        Frame(*driver);
    state.SetItemsProcessed(int64_t(state.iterations()) * kTriangles);
}

// The real emulation needs a display; without one the benchmark says so.
bool DisplayAvailable()
{
    // The static is initialised by the first call and keeps the answer, so video is set up at most
    // once for both display benchmarks.
    static const bool available = []
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        const std::string video = SDL_GetCurrentVideoDriver();
        // SDL can start these two video drivers with no screen behind them, so a successful init
        // alone proves nothing. MacDisplay is initialised only once both names are ruled out.
        return video != "offscreen" && video != "dummy" && MacDisplay::Initialize() == 0;
    }();
    return available;
}

template <void (*Frame)(nKGLDX7::cGDriver&)> void BM_Display(benchmark::State& state)
{
    if (!DisplayAvailable())
    {
        state.SkipWithError("no display");
        return;
    }
    Driver driver(nullptr);
    if (!driver.Ready())
    {
        state.SkipWithError("no 800x600 window");
        return;
    }
    for (auto _ : state)
    {
        Frame(*driver);
        // Finish blocks until the queued GL commands are done; without it an iteration could end
        // with its drawing still pending.
        gl().Finish();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kTriangles);
}

BENCHMARK(BM_Recording<SmallDraws>)->Name(QM_BENCH_NAME("Recording/1000MergedDrawsOf16Triangles"));
BENCHMARK(BM_Recording<OneDraw>)->Name(QM_BENCH_NAME("Recording/OneDrawOf16000Triangles"));
// Waiting for the graphics card uses little processor time, so the display runs are measured by
// the wall clock.
BENCHMARK(BM_Display<SmallDraws>)->Name(QM_BENCH_NAME("Display/1000MergedDrawsOf16Triangles"))->UseRealTime();
BENCHMARK(BM_Display<OneDraw>)->Name(QM_BENCH_NAME("Display/OneDrawOf16000Triangles"))->UseRealTime();
} // namespace
} // namespace bench_gdriver
