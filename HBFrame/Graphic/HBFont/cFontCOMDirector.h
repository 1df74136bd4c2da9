#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The director of the font library: registers the font system, the font and
// the buffer font renderer with the class registry and, when started, adds a
// font system to the framework's services.
class cFontCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0x5AA40BD3;

    cFontCOMDirector();

    // True also when the font system could not be made.
    bool OnStart(cIHBCOM* registry) override;
    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cFontCOMDirector* GetFontComDirector();
