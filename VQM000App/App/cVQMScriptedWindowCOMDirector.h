#pragma once
#include "VQMLib/Utility/cVQMClassTableCOMDirector.h"

// The director of the game's scripted windows: the windows a UI script can
// name by class ID.
class cVQMScriptedWindowCOMDirector : public cVQMClassTableCOMDirector
{
public:
    static constexpr uint32 kDirectorID = 0xE8C5B006;

    cVQMScriptedWindowCOMDirector();

    uint32 GetDirectorID() const override { return kDirectorID; }

    // The two building choosers are never made: a script asking for one
    // gets a failed request.
    static cIHBUnknown* CreateVQMWinBuildingFamilyChooser();
    static cIHBUnknown* CreateVQMWinBuildingChooser();
};

// The one director, made on first use.
cVQMScriptedWindowCOMDirector* VQMGetVQMScriptedWindowCOMDirector();
