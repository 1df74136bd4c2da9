/*
 * Compares two routes through the game's layers with their bare equivalents: a Lua call that reads
 * a trend against one that returns a constant, and a page load by URL against a direct record
 * read. cLuaBenchWorld points the WL globals at its own fakes before the advisor system starts,
 * and clears them after it shuts down. cPackageWorld gives both page benchmarks the same 4096-byte
 * record.
 */
#include "HBFrame/HBWWW/cHBWWWSystem.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Files/cJXURL.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "HBFrame/Script/HBLua5/cHBLua5.h"
#include "KZLua/cKZLua.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMAdvisors/tests/SampleWarehouse.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMUI/Links/cVQMUIHTMLHook.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <string>

namespace bench_vqmlinks
{
// 100,000 calls of a game function from Lua (a trend read through the
// history warehouse) against as many calls of a bare C function that
// returns a constant; and a page of the game's scheme loaded through the
// web system and its handler against reading the same record from the
// package directly.
namespace
{
constexpr int kCalls = 100000;
constexpr uint32 kDay = 2451545;
// The instance must stay equal to the hexadecimal tail of the URL in BM_PageThroughWebSystem, or
// the load would ask for another record.
constexpr cHBPersistResourceKey kPage{cVQMUIHTMLHook::kResourceType, cVQMUIHTMLHook::kHTMLGroup, 0xABCDEF12};

int Constant(lua_State* L)
{
    cHBLua5::ThreadOf(L)->PushNumber(1);
    // Lua takes the return value of a C function as its number of results, here the one number
    // pushed.
    return 1;
}

class cLuaBenchWorld
{
public:
    cLuaBenchWorld()
    {
        // Holds a reference on the raw pointer, given back by the Release at the end of the
        // destructor.
        mLua->AddRef();
        mDate.Set(kDay);
        mSimulator.mpSimDate = &mDate;
        mSimulator.mDateNumber = kDay;
        mWarehouse.mSamples[1][kDay - 30] = 5;
        WL::spLua = mLua;
        WL::spSimulator = &mSimulator;
        WL::spHistoryWarehouse = &mWarehouse;
        mSystem = new cVQMAdvisorSystem;
        mSystem->Init();
        mLua->Register(&Constant, "constant");
    }
    ~cLuaBenchWorld()
    {
        // The system is shut down and released while the Lua state and the fakes are still
        // reachable through WL.
        mSystem->Shutdown();
        mSystem = nullptr;
        WL::spLua = nullptr;
        WL::spSimulator = nullptr;
        WL::spHistoryWarehouse = nullptr;
        mLua->Release();
    }
    // WL holds the addresses of this object's members, so a copy would clear the pointers of the
    // original when destroyed.
    cLuaBenchWorld(const cLuaBenchWorld&) = delete;
    cLuaBenchWorld& operator=(const cLuaBenchWorld&) = delete;

    bool Run(const std::string& script) { return mLua->DoString(script.c_str()) == 0; }

private:
    cKZLua* mLua = new cKZLua;
    cFakeSimulator mSimulator;
    cHBDate mDate;
    cSampleWarehouse mWarehouse;
    cJXAutoRefCount<cVQMAdvisorSystem> mSystem;
};

void CallsFromLua(benchmark::State& state, const char* call)
{
    cLuaBenchWorld world;
    // The loop runs inside Lua, so compiling the text is spread over 100000 calls. Adding the
    // result to s also makes a call that returns nil raise an error, which Run reports as false.
    const std::string loop =
        "local s = 0 for i = 1, " + std::to_string(kCalls) + " do s = s + " + call + " end";
    for (auto _ : state)
        if (!world.Run(loop))
        {
            state.SkipWithError("the loop did not run");
            return;
        }
    state.counters["calls_per_s"] =
        benchmark::Counter(double(state.iterations()) * kCalls, benchmark::Counter::kIsRate);
}

void BM_TrendValueCalls(benchmark::State& state)
{
    CallsFromLua(state, "game.trend_value(1, 1)");
}

void BM_ConstantCalls(benchmark::State& state)
{
    CallsFromLua(state, "constant()");
}

// Takes the loaded page and forgets it.
class cPageSink : public cIHBMessageTarget2
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    // The sink lives on the stack, so counting is a constant and Release does not delete it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool DoMessage(cIHBMessage2*) override { return true; }
};

struct cPackageWorld
{
    cPackageWorld()
    {
        segment->Put(kPage, std::vector<uint8>(4096, 'x'));
        resources->RegisterDBSegment(*segment);
    }
    // Declared before the manager, so the segment is destroyed after the manager it is registered
    // with has dropped its own reference to the manager.
    cJXAutoRefCount<cMemorySegment> segment{new cMemorySegment};
    cJXAutoRefCount<cHBPersistResourceManager> resources{new cHBPersistResourceManager};
};

void BM_PageThroughWebSystem(benchmark::State& state)
{
    cPackageWorld world;
    cJXAutoRefCount<cHBWWWSystem> web(new cHBWWWSystem);
    cJXAutoRefCount<cVQMUIHTMLHook> hook(new cVQMUIHTMLHook);
    web->AddURLHandler(hook);
    hook->SetResourceManager(world.resources);
    cPageSink sink;
    cJXURL url(cJXString("vqm://html/abcdef12"));
    for (auto _ : state)
        benchmark::DoNotOptimize(web->LoadDocument(url, &sink, cIHBWWWSystem::kRAMDataKeep, nullptr, false));
    // Takes the hook out of the web system before the locals are destroyed.
    web->RemoveAllURLHandlers();
}

void BM_PageFromPackage(benchmark::State& state)
{
    cPackageWorld world;
    for (auto _ : state)
    {
        uint32 size = 0;
        // Reads in two steps: a null buffer gets the length, then size is set to that length for
        // the real read. The string's allocation is part of the measured time.
        const uint32 length = world.segment->ReadRecord(kPage, nullptr, size);
        std::string bytes(length, '\0');
        size = length;
        benchmark::DoNotOptimize(world.segment->ReadRecord(kPage, bytes.data(), size));
    }
}
} // namespace

QM_BENCHMARK(BM_TrendValueCalls);
QM_BENCHMARK(BM_ConstantCalls);
QM_BENCH_RATIO("BM_TrendValueCalls", "BM_ConstantCalls");
QM_BENCHMARK(BM_PageThroughWebSystem);
QM_BENCHMARK(BM_PageFromPackage);
QM_BENCH_RATIO("BM_PageThroughWebSystem", "BM_PageFromPackage");
} // namespace bench_vqmlinks
