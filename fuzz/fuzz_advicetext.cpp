// Arbitrary bytes as an advice text and as an advisor script. The text binds
// an advice string's key, is percent-decoded and runs through the string
// detokenizer with the advisors' token function installed; the script runs
// as a packaged advisor script would, then the advisors load and step one
// day. Scripts that could run without end (loops, function definitions,
// string repetition) and scripts that reach files or the process are
// skipped: the interpreter has no step limit.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/cHBDate.h"
#include "KZLua/cKZLua.h"
#include "VQMAdvisors/AdviceText.h"
#include "VQMAdvisors/cADVString.h"
#include "VQMAdvisors/cVQMAdvisorSystem.h"
#include "VQMAdvisors/tests/AdvisorClasses.h"
#include "VQMLib/Properties/cKZStringDetokenizer.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <string>

namespace fuzz_advicetext
{
namespace
{
constexpr uint32 kDay = 2451545;

bool MayRunWithoutEnd(const std::string& script)
{
    for (const char* word :
         {"while", "repeat", "for", "function", "goto", "rep", "load", "dofile", "require", "io.", "os."})
        if (script.find(word) != std::string::npos)
            return true;
    return false;
}

void DeliverTick(cVQMAdvisorSystem& system)
{
    cJXAutoRefCount<cJXMessage2Standard> tick(new cJXMessage2Standard);
    tick->SetType(cVQMAdvisorSystem::kMsgTick);
    system.DoMessage(tick);
}

void TryText(const std::string& bytes, cKZStringDetokenizer& detokenizer)
{
    cADVString bound;
    bound.FromScriptText(bytes.c_str());
    cJXString text;
    text.FromChar(bytes.data(), uint32(bytes.size()));
    cJXString decoded;
    gConvertURLFromEndodedForm(text, decoded);
    FuzzRequire(decoded.Strlen() <= text.Strlen());
    cJXString out;
    if (!MayRunWithoutEnd(bytes))
        detokenizer.Detokenize(decoded, out);
}

void TryScript(const std::string& bytes, cKZLua& lua, cVQMAdvisorSystem& system)
{
    if (MayRunWithoutEnd(bytes))
        return;
    lua.Open(0x7E);
    lua.DoBuffer(bytes.data(), bytes.size(), "=fuzz");
    lua.SetTop(0);
    FuzzRequire(system.Init());
    DeliverTick(system);
    FuzzRequire(system.Shutdown());
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (RegisterAdvisorClasses(), true);
    (void)started;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    cKZLua* lua = new cKZLua;
    lua->AddRef();
    lua->SetErrorReporter(nullptr, false);
    lua->Open(0x7E);
    cKZStringDetokenizer* detokenizer = new cKZStringDetokenizer;
    detokenizer->AddRef();
    cFakeSimulator simulator;
    cHBDate date;
    date.Set(kDay);
    simulator.mpSimDate = &date;
    simulator.mDateNumber = kDay;
    WL::spLua = lua;
    WL::spStringDetokenizer = detokenizer;
    WL::spSimulator = &simulator;
    WL::spMS2 = nullptr;
    WL::spCity = nullptr;
    WL::spVQM = nullptr;
    {
        // The script first, on the fresh interpreter; the system's
        // Shutdown closes it and the next Init opens it again.
        cJXAutoRefCount<cVQMAdvisorSystem> system(new cVQMAdvisorSystem);
        TryScript(bytes, *lua, *system);
        FuzzRequire(system->Init());
        TryText(bytes, *detokenizer);
        FuzzRequire(system->Shutdown());
    }
    WL::spLua = nullptr;
    WL::spStringDetokenizer = nullptr;
    WL::spSimulator = nullptr;
    lua->Release();
    detokenizer->Release();
    return 0;
}
} // namespace fuzz_advicetext

QM_FUZZ_ENTRY(advicetext)
