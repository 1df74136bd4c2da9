/*
 * Hands the scripted windows' class table to the base director, while both chooser creators give
 * null.
 */
#include "VQM000App/cVQMScriptedWindowCOMDirector.h"

#include "VQM000App/VQMClassTables.h"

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
    // Built on the first call; later calls get the same instance.
    static cVQMScriptedWindowCOMDirector sDirector;
    return &sDirector;
}
