/*
 * Measures how much work the draw context's render state cache saves, in time and in driver calls.
 * FrameStates builds one repeatable sequence of 10,000 packed states, which one benchmark passes
 * to VQMDrawContext::SetRenderState and the other to Forward, which unpacks each state into driver
 * calls. Both end in a cCountingDriver, whose total ReportCalls turns into calls per pass. The
 * ratio at the end sets the cached run against the forwarding one.
 */
#include "HBFrame/Graphic/tests/FakeGDriver.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <random>
#include <vector>

namespace bench_drawcontext3d
{
namespace
{
using tState = cVQMPackedRenderState;
// The counter name "driver_calls_per_10000" in ReportCalls repeats this number, so the two have to
// change together.
constexpr int kCalls = 10000;

// A driver that only counts the state calls it is given.
class cCountingDriver : public cFakeGDriver
{
public:
    // The benchmarks hold the driver as a local. The reference taken here keeps balanced AddRef
    // and Release calls by its users from bringing the count down to zero.
    cCountingDriver() : cFakeGDriver(0x7E57BE4C) { AddRef(); }
    void GetVideoModeInfo(sGDMode& out) override
    {
        out = sGDMode{};
        // Two units, because some of the states use a second texture stage.
        out.textureUnits = 2;
    }
    void ColorMask(bool) override { ++mCalls; }
    void DepthMask(bool) override { ++mCalls; }
    void DepthFunc(eGDTestFunc) override { ++mCalls; }
    void BlendFunc(eGDBlend, eGDBlend) override { ++mCalls; }
    void AlphaFunc(eGDTestFunc, float) override { ++mCalls; }
    void Enable(eGDDriverState) override { ++mCalls; }
    void Disable(eGDDriverState) override { ++mCalls; }
    void TexStage(uint32) override { ++mCalls; }
    void TexEnv(eGDTextureEnvTarget, eGDTextureEnvParamType, eGDTextureEnvModeParam) override { ++mCalls; }
    void TexParameter(eGDTextureTarget, eGDTextureParamType, eGDTextureParam) override { ++mCalls; }
    void TexStageCoord(eGDTexCoordSource) override { ++mCalls; }
    void TexStageMatrix(const float*, uint32, uint32, eGDTexMatFlags) override { ++mCalls; }

    // A running total that nothing in the class resets; the cached benchmark clears it itself
    // before each pass.
    int64 mCalls = 0;
};

// The states a frame's models ask for: mostly opaque textured models in
// long runs, with blended, alpha-tested and two-texture ones between them.
std::vector<tState> FrameStates()
{
    tState kinds[6];
    kinds[0].PackRenderState(true, true, true, false, false, 1, true, 3, 4, 5, 1, 0.5f, 1, -1);
    kinds[1].PackRenderState(true, true, true, true, false, 1, true, 3, 4, 5, 4, 0.5f, 1, -1);
    kinds[2].PackRenderState(true, false, true, false, true, 1, false, 3, 4, 5, 1, 0.5f, 1, -1);
    kinds[3].PackRenderState(true, true, true, false, false, 2, true, 3, 4, 5, 1, 0.5f, 1, 2);
    kinds[4].PackRenderState(true, true, true, false, true, 0, false, 3, 4, 5, -1, -1.0f, 1, -1);
    kinds[5].PackRenderState(true, true, true, false, false, 0, false, 3, 4, 5, 1, 0.5f, 1, 1);
    // The weights add up to 100, so they read as percentages of the picks.
    const int weights[6] = {60, 15, 10, 8, 2, 5};
    // The fixed seed gives both benchmarks the same sequence, without which their call counts
    // could not be compared.
    std::mt19937 random(1234);
    std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
    // Values 7 to 9 trigger a new pick, so about 30% of the entries draw again. A pick can return
    // the current kind, about 40% of the time with these weights, which leaves roughly 1,800 real
    // changes in 10,000 entries.
    std::uniform_int_distribution<int> repeat(0, 9);
    std::vector<tState> states;
    int kind = 0;
    while (states.size() < size_t(kCalls))
    {
        // Neighbouring models in the draw order mostly share a state.
        if (repeat(random) >= 7)
            kind = pick(random);
        states.push_back(kinds[kind]);
    }
    return states;
}

void Switch(cIHBGDriver& driver, eGDDriverState state, bool on)
{
    if (on)
        driver.Enable(state);
    else
        driver.Disable(state);
}

// What a wrapper without a cache does: every specified setting, every time.
void Forward(cIHBGDriver& driver, const tState& state)
{
    // Makes 18 driver calls for any state, plus one each for the alpha function and the second
    // stage mode when the mask has them: 180,000 to 200,000 for a full pass.
    const uint32 s = state.mState;
    // TexStage picks the unit that the texture calls after it apply to. Hence stage 1 is selected
    // only around its own two settings, and stage 0 again before the TexParameter calls.
    driver.TexStage(0);
    driver.ColorMask(s & tState::kColorWrites);
    driver.DepthMask(s & tState::kDepthWrites);
    Switch(driver, kGDStateDepthTest, s & tState::kDepthTest);
    Switch(driver, kGDStateAlphaTest, s & tState::kAlphaTest);
    Switch(driver, kGDStateBlend, s & tState::kBlend);
    Switch(driver, kGDStateTexture, s & tState::kTexture0);
    Switch(driver, kGDStateCullFace, s & tState::kCullFace);
    driver.DepthFunc(eGDTestFunc(tState::kDepthFunc.Get(s)));
    // The reference value is stored in fifteenths, so a stored 3 becomes 0.2.
    if (state.mMask & tState::kAlphaFunc.Bits())
        driver.AlphaFunc(eGDTestFunc(tState::kAlphaFunc.Get(s)), float(tState::kAlphaRef.Get(s)) / 15.0f);
    driver.BlendFunc(eGDBlend(tState::kBlendSrc.Get(s)), eGDBlend(tState::kBlendDst.Get(s)));
    driver.TexEnv(kGDTextureEnv, kGDTextureEnvMode, eGDTextureEnvModeParam(tState::kStage0Mode.Get(s)));
    driver.TexStage(1);
    Switch(driver, kGDStateTexture, s & tState::kTexture1);
    if (state.mMask & tState::kStage1Mode.Bits())
        driver.TexEnv(kGDTextureEnv, kGDTextureEnvMode, eGDTextureEnvModeParam(tState::kStage1Mode.Get(s)));
    driver.TexStage(0);
    driver.TexParameter(kGDTexture2D, kGDTextureWrapS, kGDRepeat);
    driver.TexParameter(kGDTexture2D, kGDTextureWrapT, kGDRepeat);
    driver.TexParameter(kGDTexture2D, kGDTextureMagFilter, kGDLinear);
    driver.TexParameter(kGDTexture2D, kGDTextureMinFilter, kGDLinearMipmapLinear);
}

// Expects mCalls to be the sum over all iterations, since it divides by their number.
void ReportCalls(benchmark::State& state, const cCountingDriver& driver)
{
    state.counters["driver_calls_per_10000"] =
        benchmark::Counter(double(driver.mCalls) / double(state.iterations()));
    state.SetItemsProcessed(int64(state.iterations()) * kCalls);
}

// 10,000 SetRenderState calls through the draw context's cache.
void BM_DrawContextSetRenderState(benchmark::State& state)
{
    const std::vector<tState> states = FrameStates();
    cCountingDriver driver;
    cVQMRenderProperties properties;
    properties.AddRef();
    VQMDrawContext context;
    context.SetDriver(&driver);
    context.SetRenderProperties(&properties);
    context.Init();
    for (auto _ : state)
    {
        state.PauseTiming();
        // Every pass starts from the same default state instead of the one the last pass ended in.
        // The count is cleared afterwards, so the calls made by this reset are left out.
        context.SetDefaultRenderStateUnilaterally();
        driver.mCalls = 0;
        state.ResumeTiming();
        for (const tState& each : states)
            context.SetRenderState(each);
        benchmark::DoNotOptimize(driver.mCalls);
    }
    // The count was cleared in each iteration and covers only the last pass. Multiplying makes it
    // the total that ReportCalls divides again: 5,000 calls over 100 iterations become 500,000 and
    // are reported as 5,000.
    driver.mCalls *= int64(state.iterations());
    ReportCalls(state, driver);
}
QM_BENCHMARK(BM_DrawContextSetRenderState);

// The same states through a wrapper that forwards every setting.
void BM_ForwardEverySetting(benchmark::State& state)
{
    const std::vector<tState> states = FrameStates();
    cCountingDriver driver;
    // The count is not cleared here, so it adds up over the iterations as ReportCalls expects.
    for (auto _ : state)
    {
        for (const tState& each : states)
            Forward(driver, each);
        benchmark::DoNotOptimize(driver.mCalls);
    }
    ReportCalls(state, driver);
}
QM_BENCHMARK(BM_ForwardEverySetting);
QM_BENCH_RATIO("BM_DrawContextSetRenderState", "BM_ForwardEverySetting");
} // namespace
} // namespace bench_drawcontext3d
