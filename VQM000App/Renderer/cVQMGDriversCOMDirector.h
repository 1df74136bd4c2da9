#pragma once
#include "VQMLib/Utility/cVQMClassTableCOMDirector.h"

// The director of the game's 3D driver classes.
class cVQMGDriversCOMDirector : public cVQMClassTableCOMDirector
{
public:
    static constexpr uint32 kDirectorID = 0x64B2A903;

    cVQMGDriversCOMDirector();

    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cVQMGDriversCOMDirector* GetVQMGDriversCOMDirector();
