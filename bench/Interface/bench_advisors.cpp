/*
 * Times two sides of the advisors, each as a pair of benchmarks whose ratio is reported. The first
 * pair builds a world of its own per run: a Lua interpreter loaded from a generated script, a fake
 * simulator and an advisor system, tied together through the WL globals, which must be set before
 * the system's Init and cleared after its Shutdown. The second pair shares one scene that is built
 * on first use, and draws the same frame through it with or without the heads. Setup stays outside
 * the timed loops.
 */
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "KZLua/cKZLua.h"
#include "Platform/ZTK/MacGL.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "VQM000App/tests/Renderer/CameraRendererWiring.h"
#include "VQMAdvisors/System/cVQMAdvisor.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMAdvisors/UI/cVQMAdvisorUIImageWinProc.h"
#include "VQMAdvisors/tests/AdvisorClasses.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMAdvisor.h"
#include "VQMLib/tests/Utility/NullVQMAdvisorSystem.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "bench/cBenchDriverWindow.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace bench_advisors
{
// One game day of an advisor with 1,000 advices whose triggers are trivial
// Lua functions: its monthly step, so that the day's sweep tests advices,
// and its daily sweep, which tests one advice in thirty and looks over the
// current ones; against calling the same 1,000 trigger functions from a
// plain loop.
namespace
{
constexpr int kAdvices = 1000;
constexpr int32 kAdvisorID = 1;
constexpr uint32 kDay = 2451545;

std::string Script()
{
    // The loop bound is pasted in from kAdvices, so the script and the plain loop below run over
    // the same number of triggers. The advisor's id of 1 must stay equal to kAdvisorID, or
    // Advisor() would ask for an advisor the script does not define.
    return "function trivial() return 0 end\n"
           "advisors = { { id = 1, class_id = 0xEAC937B4, advice_type = 1 } }\n"
           "advices = {}\n"
           "for i = 1, " +
           std::to_string(kAdvices) +
           " do advices[i] = { type = 1, guid = i, class_id = 0x8A09F5F4, title = 'x',"
           " trigger = 'trivial()' } end\n";
}

// The advisor system on its own interpreter, with the scripts loaded.
class cAdvisorBenchWorld
{
public:
    // The order matters: the framework and the advisor classes come first, then the interpreter
    // with its script, then the date and the globals, and only then the system's Init, which takes
    // no arguments and so depends on what was set up before it.
    cAdvisorBenchWorld()
    {
        mFramework->GetCOMObject()->RealInit();
        RegisterAdvisorClasses();
        mLua->AddRef();
        mLua->Open(0x7E);
        mLua->DoString(Script().c_str());
        // The fake simulator holds the date twice, as an object and as a day number; both are set
        // from kDay so that they agree.
        mDate.Set(kDay);
        mSimulator.mpSimDate = &mDate;
        mSimulator.mDateNumber = kDay;
        WL::spLua = mLua;
        WL::spSimulator = &mSimulator;
        mSystem = new cVQMAdvisorSystem;
        mSystem->Init();
    }
    // Undoes the constructor in reverse: the system is shut down and let go while the globals
    // still point to a live interpreter and simulator, then the globals are cleared, because
    // mSimulator dies with this object, and the interpreter's reference is given back last.
    ~cAdvisorBenchWorld()
    {
        mSystem->Shutdown();
        mSystem = nullptr;
        WL::spLua = nullptr;
        WL::spSimulator = nullptr;
        mLua->Release();
    }
    // A copy would release mLua a second time, and its simulator would still point to the date of
    // the first object.
    cAdvisorBenchWorld(const cAdvisorBenchWorld&) = delete;
    cAdvisorBenchWorld& operator=(const cAdvisorBenchWorld&) = delete;

    cIVQMAdvisor* Advisor() { return mSystem->GetAdvisor(kAdvisorID); }
    cKZLua& Lua() { return *mLua; }

private:
    // Declared first, so it is destroyed after the other members, which were set up on top of it.
    TestFramework mFramework;
    cKZLua* mLua = new cKZLua;
    cFakeSimulator mSimulator;
    cHBDate mDate;
    cJXAutoRefCount<cVQMAdvisorSystem> mSystem;
};

void BM_DailySweep(benchmark::State& state)
{
    cAdvisorBenchWorld world;
    cIVQMAdvisor* advisor = world.Advisor();
    // A script that gives no advisor with this ID would otherwise end in a call through null; the
    // benchmark reports an error instead.
    if (!advisor)
    {
        state.SkipWithError("the advisor did not load");
        return;
    }
    for (auto _ : state)
    {
        // The two calls together make one game day, so one iteration counts as one day in the
        // days_per_s counter.
        advisor->Simulate(1);
        advisor->Simulate(0);
    }
    state.counters["days_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PlainTriggerCalls(benchmark::State& state)
{
    // The same world is built although no advisor runs here, so that the triggers are called in an
    // interpreter holding the same script.
    cAdvisorBenchWorld world;
    cKZLua& lua = world.Lua();
    std::vector<int> functions;
    for (int i = 0; i < kAdvices; ++i)
    {
        // One function is referenced 1,000 times, which gives the timed loop a reference to fetch
        // for each call without looking up the global's name. The references are given back after
        // the loop, while the interpreter still exists.
        lua.GetGlobal("trivial");
        functions.push_back(lua.Ref(1));
    }
    for (auto _ : state)
    {
        int fired = 0;
        for (const int function : functions)
        {
            lua.GetRef(function);
            // Zero means the call succeeded and left its one result on the stack, so the Pop
            // belongs inside this branch. As trivial() returns 0, fired stays 0; it is there to
            // have each result read.
            if (lua.CallProtected(0, 1) == 0)
            {
                fired += lua.ToNumber(-1) != 0.0;
                lua.Pop(1);
            }
        }
        benchmark::DoNotOptimize(fired);
    }
    for (const int function : functions)
        lua.Unref(function);
}
} // namespace

QM_BENCHMARK(BM_DailySweep);
QM_BENCHMARK(BM_PlainTriggerCalls);
// The names are plain strings, so the compiler does not notice when a benchmark is renamed and its
// ratio is not.
QM_BENCH_RATIO("BM_DailySweep", "BM_PlainTriggerCalls");

// A frame of the city view on the driver with the advisor panel's seven
// animated heads, each drawn by its own head procedure into a 56 x 56 window
// of the panel's row, against the same frame without them. Heads redraw
// every frame while the panel shows, so the difference over seven is what a
// shown head costs a frame. Each head is a lit-by-itself sphere of 384
// quads. Needs a display (Xvfb is enough).
namespace
{
constexpr int32 kHeadsWidth = 800;
constexpr int32 kHeadsHeight = 600;
constexpr int32 kHeadPanelIDs[] = {25, 21, 22, 23, 24, 26, 27};
constexpr int32 kHeadSide = 56;
// With heads 56 wide, a step of 64 leaves 8 pixels between neighbours.
constexpr int32 kHeadStep = 64;
constexpr int32 kHeadRowLeft = 20;
constexpr int32 kHeadRowTop = 380;
constexpr uint32 kFirstHeadModel = 0x7A0D0400;
constexpr int kHeadSlices = 24;
constexpr int kHeadStacks = 16;
constexpr float kHeadFrameMs = 33.0f;

// Twelve bytes of position followed by four of colour, 16 in all. The vertices are copied as raw
// bytes into an array of the format V3F_C4UB, so the order and sizes of the fields must match it.
struct sHeadVertex
{
    float x, y, z;
    uint8 rgba[4];
};

// Gives a point on a sphere of radius 0.5 that stands on y = 0: stack 0 is the bottom pole, stack
// 16 the top one at y = 1. Slice 0 at stack 8 gives about (0.5, 0.5, 0). Slice 24 falls on slice 0
// again but for rounding, which closes the seam.
cQ3DVector3 SpherePoint(int slice, int stack)
{
    const float around = 6.2831853f * float(slice) / float(kHeadSlices);
    const float up = 3.1415927f * float(stack) / float(kHeadStacks);
    return {0.5f * std::sin(up) * std::cos(around), 0.5f - 0.5f * std::cos(up),
            0.5f * std::sin(up) * std::sin(around)};
}

// A unit-high sphere of quads in one mesh, one untextured material.
void MakeHeadMesh(cQ3DModelData& data)
{
    std::vector<sHeadVertex> vertices;
    for (int stack = 0; stack < kHeadStacks; ++stack)
        for (int slice = 0; slice < kHeadSlices; ++slice)
        {
            // Runs from 120 at stack 0 to 240 at stack 15, so it fits in a byte.
            const uint8 shade = uint8(120 + 8 * (stack % 16));
            // The corners go round the quad's edge, as quads need; taking them row by row would
            // cross the sides. With 24 x 16 quads this makes 1,536 vertices.
            for (const auto& [ds, dt] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
            {
                const cQ3DVector3 p = SpherePoint(slice + ds, stack + dt);
                vertices.push_back({p.x, p.y, p.z, {shade, 160, 224, 255}});
            }
        }
    cQ3DMesh& mesh = data.mMeshes.emplace_back();
    mesh.mpVertexArray = new cQ3DVertexArray;
    // Format and count are set before the copy, which needs room for 1,536 vertices of 16 bytes,
    // 24,576 bytes.
    mesh.mpVertexArray->SetFormat(kGDVertexFormatV3F_C4UB, sizeof(sHeadVertex));
    mesh.mpVertexArray->SetCount(uint32(vertices.size()));
    std::memcpy(mesh.mpVertexArray->GetData(), vertices.data(), vertices.size() * sizeof(sHeadVertex));
    mesh.mpPrimitiveArray = new cQ3DPrimitiveArray;
    mesh.mpPrimitiveArray->mGroups.push_back({kGDPrimQuads, 0, uint32(vertices.size())});
    cQ3DMaterial& material = data.mMaterials.emplace_back();
    // With depth test and depth writes on, the near side of the sphere hides the far side whatever
    // the order of the quads.
    material.mRenderFlags =
        cQ3DMaterial::kColorWrites | cQ3DMaterial::kDepthWrites | cQ3DMaterial::kDepthTest;
    material.mDepthFunc = kGDTestLessEqual;
}

// The head models of every advisor: each instance a fresh sphere.
class cBenchHeadModel : public cIQ3DResModel
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != kIID)
            return false;
        *out = static_cast<cIQ3DResModel*>(this);
        return true;
    }
    // The model is a member of HeadsScene, so its lifetime is not counted: Release does not delete
    // it, and QueryInterface hands it out without counting.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    const cQ3DAnimInfo* GetAnimInfo() override { return nullptr; }
    bool GetModelInstance(uint32, cIQ3DModelInstance**) override { return false; }
    // The one overload that succeeds. The instance is made anew for each call, and the reference
    // taken here goes to the caller with the pointer.
    bool GetModelInstance(uint32, cIQ3DModelInstanceAnimated** out) override
    {
        auto* head = new cQ3DModelInstanceAnimated;
        MakeHeadMesh(head->GetModelData());
        head->AddRef();
        *out = head;
        return true;
    }
    bool GetMeshAndMaterial(uint32, cIQ3DMeshAndMaterial**) override { return false; }
    void GetModelBounds(cQ3DBoundingBox&) override {}
    bool GetModelFrame(uint32, cQ3DModelData*) override { return false; }
};

// Numbers the models by element, so element 3 gives 0x7A0D0403. HeadsScene registers the IDs of
// elements 0 to 7. It lives inside cBenchHeadAdvisors, hence the constant reference counts.
class cBenchHeadAdvisor : public cNullVQMAdvisor
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    uint32 GetHeadAnimID(int32 element) override { return kFirstHeadModel + uint32(element); }
};

// Returns the same advisor for every ID, so it does not matter which one a head asks for.
class cBenchHeadAdvisors : public cNullVQMAdvisorSystem
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cIVQMAdvisor* GetAdvisor(int32) override { return &mAdvisor; }
    cBenchHeadAdvisor mAdvisor;
};

// A head's window in a panel without a window manager: its main window is
// the view's.
class cBenchHeadWindow : public cHBWin
{
public:
    explicit cBenchHeadWindow(cIHBWin* main) : mpMain(main) {}
    cIHBWin* GetMainWindow() override { return mpMain; }

private:
    // Held without a reference, so the main window has to outlive this one.
    cIHBWin* mpMain;
};

// The renderer on the driver in an 800 x 600 window, with seven heads
// attached to their windows; built once and kept for the whole run.
struct HeadsScene
{
    // The next member reads window.driver in its initialiser, so window must stay declared before
    // it.
    cBenchDriverWindow window;
    nKGLDX7::cGDriver* driver = window.driver;
    cJXAutoRefCount<cQ3DCamera> camera{new cQ3DCamera};
    cJXAutoRefCount<cVQMCameraControl> control{new cVQMCameraControl};
    cJXAutoRefCount<cVQM3DRender> renderer{new cVQM3DRender};
    cJXAutoRefCount<cRecordingResourceManager> resources{new cRecordingResourceManager};
    cBenchHeadModel model;
    cBenchHeadAdvisors advisors;
    cJXAutoRefCount<cHBWin> view{new cHBWin};
    std::vector<cJXAutoRefCount<cHBWin>> headWindows;
    std::vector<cJXAutoRefCount<cVQMAdvisorUIImageWinProc>> heads;
    // Stays false when the constructor returns early, which is how RunHeadFrames learns that there
    // is nothing to draw.
    bool ready = false;

    HeadsScene()
    {
        if (!window.Open(kHeadsWidth, kHeadsHeight))
            return;
        WL::spMS2 = window.server;
        renderer->SetGDriver(driver);
        WireCameraRenderer(*renderer, camera, *control, {2048.0f, 0, 2048.0f});
        if (!renderer->Init())
            return;
        // AddHead gives a procedure only its ID and a window, so the services it may look up are
        // put in place before the first head is made.
        WL::spRenderer = renderer;
        WL::spGDriver = driver;
        WL::spRM = resources;
        WL::spAdvisorSystem = &advisors;
        // All eight keys lead to the one model object; the heads still get spheres of their own,
        // because the model builds a new instance on each request.
        for (uint32 animation = 0; animation < 8; ++animation)
            resources->mObjects[{cVQMAdvisorUIImageWinProc::kModelType,
                                 cVQMAdvisorUIImageWinProc::kModelGroup, kFirstHeadModel + animation}] =
                &model;
        view->SetArea(0, 0, kHeadsWidth, kHeadsHeight);
        for (size_t index = 0; index < std::size(kHeadPanelIDs); ++index)
            AddHead(index);
        // The last head stands for all seven: if it has an instance, the models could be loaded.
        ready = heads.back()->GetCurrentInstance() != nullptr;
    }

    // Makes a window and its procedure at the same index of the two vectors; Frame relies on that
    // pairing when it sends paint messages.
    void AddHead(size_t index)
    {
        cHBWin& head = *headWindows.emplace_back(new cBenchHeadWindow(view));
        // Head 6 gets left = 20 + 6 * 64 = 404 and right = 460, well inside the 800 pixels of the
        // view.
        const int32 left = kHeadRowLeft + int32(index) * kHeadStep;
        head.SetArea(left, kHeadRowTop, left + kHeadSide, kHeadRowTop + kHeadSide);
        view->ChildAdd(&head);
        cVQMAdvisorUIImageWinProc& proc =
            *heads.emplace_back(new cVQMAdvisorUIImageWinProc(kHeadPanelIDs[index]));
        // The procedure is not installed on the window here, so the message that tells it of its
        // window is sent by hand, before it is enabled.
        cHBMessage attached{};
        attached.mType = cIHBWinProc::kAttached;
        proc.DoWinProcMessage(&head, attached);
        proc.Enable(true);
    }

    // Draws the city first and the heads over it, each stepped and then painted by a direct
    // message.
    void Frame(bool withHeads)
    {
        renderer->Draw();
        if (withHeads)
            for (size_t index = 0; index < heads.size(); ++index)
            {
                // A fixed step, not the time that has passed, so a slow machine animates the same
                // amount per frame as a fast one.
                heads[index]->DoAnimationTick(kHeadFrameMs);
                cHBMessage paint{};
                paint.mType = cIHBWinProc::kPaintAfterBackground;
                heads[index]->DoWinProcMessage(headWindows[index], paint);
            }
        driver->Flush();
        // Waits until OpenGL has carried out the frame's commands; without it the loop would time
        // little more than queueing them.
        gl().Finish();
    }
};

// The first caller pays for building the scene and both benchmarks then share it. A scene that
// failed to open is kept as well and not tried again.
HeadsScene& TheHeadsScene()
{
    // Never torn down: the display outlives the benchmarks.
    static HeadsScene* scene = new HeadsScene;
    return *scene;
}

void RunHeadFrames(benchmark::State& state, bool withHeads)
{
    HeadsScene& scene = TheHeadsScene();
    if (!scene.ready)
        return state.SkipWithError("no display, OpenGL context or head models");
    // Eight untimed frames, so that work done only on first drawing stays out of the result.
    for (int frame = 0; frame < 8; ++frame)
        scene.Frame(withHeads);
    for (auto _ : state)
        scene.Frame(withHeads);
    state.counters["heads"] = withHeads ? double(scene.heads.size()) : 0.0;
}

void BM_FrameWithSevenHeads(benchmark::State& state)
{
    RunHeadFrames(state, true);
}

void BM_FrameWithoutHeads(benchmark::State& state)
{
    RunHeadFrames(state, false);
}
} // namespace

QM_BENCHMARK(BM_FrameWithSevenHeads)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_FrameWithoutHeads)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_FrameWithSevenHeads", "BM_FrameWithoutHeads");
} // namespace bench_advisors
