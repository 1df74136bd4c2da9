#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The director of the resource library: registers the classes other code
// creates by class ID and, when started, adds the resource manager to the
// framework's services and idle list.
class cHBResManCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0xC3CAEC3B;

    cHBResManCOMDirector();

    // True also when the resource manager could not be made.
    bool OnStart(cIHBCOM* registry) override;
    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cHBResManCOMDirector* GetHBResManCOMDirector();
