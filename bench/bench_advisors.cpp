/*
 * Times one simulated day of an advisor against a bare loop over the same Lua trigger calls, and
 * registers the two as a ratio. Both benchmarks build a cAdvisorBenchWorld, which loads a
 * generated script into its own interpreter and puts that interpreter and a fake simulator in the
 * WL globals. The globals are set before the advisor system is created and cleared after it has
 * shut down, so two such worlds cannot be in place at once.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/cHBDate.h"
#include "KZLua/cKZLua.h"
#include "VQMAdvisors/cVQMAdvisor.h"
#include "VQMAdvisors/cVQMAdvisorSystem.h"
#include "VQMAdvisors/tests/AdvisorClasses.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <string>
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

// Each guid equals its index in the Lua table, 1 to kAdvices. The advisor's id has to stay equal
// to kAdvisorID, by which Advisor() looks it up.
std::string Script()
{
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
    cAdvisorBenchWorld()
    {
        mFramework->GetCOMObject()->RealInit();
        RegisterAdvisorClasses();
        // The raw pointer is held by this one reference until the destructor releases it.
        mLua->AddRef();
        mLua->Open(0x7E);
        mLua->DoString(Script().c_str());
        mDate.Set(kDay);
        mSimulator.mpSimDate = &mDate;
        mSimulator.mDateNumber = kDay;
        WL::spLua = mLua;
        WL::spSimulator = &mSimulator;
        mSystem = new cVQMAdvisorSystem;
        mSystem->Init();
    }
    ~cAdvisorBenchWorld()
    {
        // The system goes first, while the interpreter and simulator it was started with are still
        // in place. Left to the member destructors, it would go only after the globals had been
        // cleared.
        mSystem->Shutdown();
        mSystem = nullptr;
        WL::spLua = nullptr;
        WL::spSimulator = nullptr;
        mLua->Release();
    }
    cAdvisorBenchWorld(const cAdvisorBenchWorld&) = delete;
    cAdvisorBenchWorld& operator=(const cAdvisorBenchWorld&) = delete;

    cIVQMAdvisor* Advisor() { return mSystem->GetAdvisor(kAdvisorID); }
    cKZLua& Lua() { return *mLua; }

private:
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
    if (!advisor)
    {
        state.SkipWithError("the advisor did not load");
        return;
    }
    for (auto _ : state)
    {
        advisor->Simulate(1);
        advisor->Simulate(0);
    }
    state.counters["days_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PlainTriggerCalls(benchmark::State& state)
{
    cAdvisorBenchWorld world;
    cKZLua& lua = world.Lua();
    std::vector<int> functions;
    for (int i = 0; i < kAdvices; ++i)
    {
        // The same global is referenced once per advice, so the timed loop fetches each function
        // by its reference and does no lookup by name.
        lua.GetGlobal("trivial");
        functions.push_back(lua.Ref(1));
    }
    for (auto _ : state)
    {
        int fired = 0;
        for (const int function : functions)
        {
            lua.GetRef(function);
            if (lua.CallProtected(0, 1) == 0)
            {
                // The trigger returns 0, so this adds 0 each time; the read stands for looking at
                // a trigger's result.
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
QM_BENCH_RATIO("BM_DailySweep", "BM_PlainTriggerCalls");
} // namespace bench_advisors
