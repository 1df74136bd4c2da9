#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The dispatch vehicle view's indicators as the automata see them: a cheat
// shows or hides every indicator of a kind.
class cIVQMDispatchVehicleView : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x3A5D1C07;

    // The kinds of indicator (tracker types).
    static constexpr uint32 kTrackerSituationVehicle = 4;

    virtual void ShowAllIndicators(uint32 kind, bool show) = 0;
};
