/*
 * Builds the director over the scripted-window class table; the one instance is a function-local
 * static, so callers share it and must not delete it.
 */
#include "VQM000App/App/cVQMScriptedWindowCOMDirector.h"

#include "VQM000App/App/VQMClassTables.h"

cVQMScriptedWindowCOMDirector::cVQMScriptedWindowCOMDirector()
    : cVQMClassTableCOMDirector(VQMScriptedWindowClassTable())
{
}

cIHBUnknown* cVQMScriptedWindowCOMDirector::CreateVQMWinBuildingFamilyChooser()
{
    return nullptr;
}

cIHBUnknown* cVQMScriptedWindowCOMDirector::CreateVQMWinBuildingChooser()
{
    return nullptr;
}

cVQMScriptedWindowCOMDirector* VQMGetVQMScriptedWindowCOMDirector()
{
    static cVQMScriptedWindowCOMDirector sDirector;
    return &sDirector;
}
