/*
 * Links the game's class factories into the framework's class registry. The single director is
 * built on the first call of VQMGetCOMDirector, serves the main class table through its base
 * class, and while being constructed adds the directors of the libraries to the framework's
 * director. Some of those are started at once, others are only added. Its own OnStart later hooks
 * it into the framework.
 */
#include "VQM000App/App/cVQMCOMDirector.h"

#include "HBFrame/Game/HBScript/cHBScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptCOMDirector.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawCOMDirector.h"
#include "HBFrame/Graphic/HBFont/cFontCOMDirector.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicCOMDirector.h"
#include "HBFrame/HBWWW/cHBWWWCOMDirector.h"
#include "HBFrame/HBWin/HBWinSDL/cHBWin32COMDirector.h"
#include "HBFrame/HBWin/Window/cHBWinCOMDirector.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Persist/HBPersistUnix/cHBResourceCOMDirectorW32.h"
#include "HBFrame/Persist/cHBResManCOMDirector.h"
#include "HBFrame/Pictavo/cPVCOMDirector.h"
#include "KZLua/cKZLuaCOMDirector.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/App/cVQMScriptedWindowCOMDirector.h"
#include "VQM000App/Renderer/cVQMGDriversCOMDirector.h"
#include "VQMAutomata/Managers/cVQMAutomataCOMDirector.h"
#include "VQMRes/Exemplars/cVQMResourceLibCOMDirector.h"

namespace
{
// Each library's getter returns its own director type, and function pointers with different return
// types cannot share a table. This wrapper makes the conversion to the base pointer inside a
// function of the common type.
template <auto tGetter> cJXCOMDllDirector* AsDirector()
{
    return tGetter();
}

// The last value says whether AddChildDirectors also calls OnStart. With false the director still
// joins the framework's director, but nothing here starts it.
const cVQMCOMDirector::ChildDirector kChildDirectors[] = {
    {"scripted windows", &AsDirector<&VQMGetVQMScriptedWindowCOMDirector>, true},
    {"3D drivers", &AsDirector<&GetVQMGDriversCOMDirector>, true},
    {"fonts", &AsDirector<&GetFontComDirector>, false},
    {"2D drawing", &AsDirector<&GetHBDrawCOMDllDirector>, true},
    {"graphics", &AsDirector<&GetHBGraphicCOMDllDirector>, false},
    {"resource manager", &AsDirector<&GetHBResManCOMDirector>, false},
    {"platform resources", &AsDirector<&GetHBResourceCOMDirectorW32>, true},
    // Not started: the start-up makes the window and control managers itself,
    // in their place among the services.
    {"windows", &AsDirector<&GetHBWinCOMDllDirector>, false},
    {"platform windows", &AsDirector<&GetHBWin32COMDllDirector>, false},
    {"web", &AsDirector<&GetHBWWWCOMDllDirector>, true},
    {"image codecs", &AsDirector<&GetPictavoCOMDllDirector>, true},
    {"exemplar library", &AsDirector<&GetVQMResourceLibCOMDirector>, true},
    {"tag scripts", &AsDirector<&GetHBScriptCOMDirector>, true},
    {"UI scripts", &AsDirector<&GetHBUIScriptCOMDllDirector>, true},
    {"automata", &VQMAutomataGetCOMDirector, true},
    {"game Lua", &AsDirector<&GetKZLuaCOMDirector>, true},
};
} // namespace

// The children are added during construction, so the framework's director must already exist when
// this object is first asked for.
cVQMCOMDirector::cVQMCOMDirector() : cVQMClassTableCOMDirector(VQMMainClassTable())
{
    AddChildDirectors();
}

std::span<const cVQMCOMDirector::ChildDirector> cVQMCOMDirector::ChildDirectors()
{
    // The span refers to a static table, so callers may keep it.
    return kChildDirectors;
}

void cVQMCOMDirector::AddChildDirectors()
{
    // They join the framework's director, not this one, so each is asked
    // directly by the class registry.
    cJXCOMDllDirector* framework = JXGetCOMDllDirector();
    cIHBCOM* registry = framework->ZADID();
    for (const ChildDirector& child : kChildDirectors)
    {
        if (!child.getter)
            continue;
        // Each director joins the framework's director before it is started. The pointer is used
        // without a test, so a getter in the table must not return null.
        cJXCOMDllDirector* director = child.getter();
        framework->AddDirector(director);
        if (child.start)
            director->OnStart(registry);
    }
}

// The hook is added only when there is a registry with a framework. The base class is started in
// either case, and its result is the one returned.
bool cVQMCOMDirector::OnStart(cIHBCOM* registry)
{
    if (cIHBFrameWork* framework = registry ? registry->FrameWork() : nullptr)
        framework->AddHook(this);
    return cVQMClassTableCOMDirector::OnStart(registry);
}

// The object is made on the first call, which also runs AddChildDirectors; later calls return the
// same one. Callers get a pointer to a static object and must not delete it.
cVQMCOMDirector* VQMGetCOMDirector()
{
    static cVQMCOMDirector sDirector;
    return &sDirector;
}
