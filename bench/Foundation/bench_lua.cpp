// Calls from Lua into the host: a "vqmapp" command and a "vqmgame" value
// read, each against a bare host function in the same interpreter. Every
// iteration makes kCalls calls from one Lua loop, so the loop costs the
// same in all three.
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cIHBCommandDispatcher.h"
#include "HBFrame/Halberd/tests/TestCounted.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Script/HBLua5/cHBLua5CommandGenerator.h"
#include "KZLua/cKZLua.h"
#include "KZLua/tests/FakeGameDataRegistry.h"

#include "bench/QMBenchmark.h"

#include <string>

namespace bench_lua
{
namespace
{
constexpr int kCalls = 1000;

int Bare(lua_State*)
{
    return 0;
}

class cNoCommands : public cTestCounted<cIHBCommandDispatcher>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    int32 ExecuteCommand(uint32, cIHBCommandParameterSet*, cIHBCommandParameterSet*) override { return 0; }
};

// The game's interpreter over a registry with one value, the command server
// with one command, and the bare function "bare".
class cScene
{
public:
    cScene()
    {
        mRegistry->AddRef();
        mFramework.Start(mRegistry);
        const auto city = mRegistry->AddNode(&mCity, "city", mRegistry->GetRootNodeEntry());
        mRegistry->AddValue("money", city, cJXVariant(int32(1200)));
        mCity.AddRef();
        mLua->AddRef();
        mLua->Open(0x7E);
        mLua->Register(&Bare, "bare");
        mServer->SetCommandDispatcher(&mDispatcher);
        mServer->Init();
        mServer->RegisterCommand(0x10, "Noop", nullptr);
        mGenerator->AddRef();
        mGenerator->Init(mServer, mLua, cJXString("vqmapp"));
    }
    ~cScene()
    {
        mGenerator->Shutdown();
        mGenerator->Release();
        mServer->Shutdown();
        mLua->Close();
        mLua->Release();
        mRegistry->Release();
    }

    // Pushes a function that calls the named function kCalls times.
    void PushLoop(const char* callee)
    {
        const std::string text = "local f = " + std::string(callee) + " return function() for i = 1, " +
                                 std::to_string(kCalls) + " do f() end end";
        mLua->DoString(text.c_str());
    }

    void Run(benchmark::State& state, const char* callee)
    {
        mLua->SetTop(0);
        PushLoop(callee);
        for (auto _ : state)
        {
            mLua->PushValue(1);
            mLua->CallProtected(0, 0);
        }
        state.SetItemsProcessed(state.iterations() * kCalls);
    }

    TestFramework mFramework;
    cFakeGameDataRegistry* mRegistry = new cFakeGameDataRegistry;
    cJXUnknown mCity;
    cKZLua* mLua = new cKZLua;
    cJXAutoRefCount<cHBCommandServer> mServer{new cHBCommandServer};
    cNoCommands mDispatcher;
    cHBLua5CommandGenerator* mGenerator = new cHBLua5CommandGenerator;
};
} // namespace

static void BM_BareHostFunction(benchmark::State& state)
{
    cScene scene;
    scene.Run(state, "bare");
}
QM_BENCHMARK(BM_BareHostFunction);

static void BM_VqmappCommand(benchmark::State& state)
{
    cScene scene;
    scene.Run(state, "vqmapp.Noop");
}
QM_BENCHMARK(BM_VqmappCommand);

static void BM_VqmgameValueRead(benchmark::State& state)
{
    cScene scene;
    scene.Run(state, "vqmgame.city.money");
}
QM_BENCHMARK(BM_VqmgameValueRead);
} // namespace bench_lua
