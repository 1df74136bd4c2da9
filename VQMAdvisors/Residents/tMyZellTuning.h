#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIKZLua;

// The residents' tuning, from the scripts' table "tuning_constants": read
// at every start of a resident and never saved. A missing key keeps its
// default.
struct tMyZellTuning
{
    static constexpr const char* kTable = "tuning_constants";

    // Milliseconds.
    int32 balloonFadeDuration = 300;
    int32 balloonShownDuration = 1500;
    int32 balloonHiddenDuration = 300;
    // Minutes of the resident's dispatch.
    int32 tripMinTimeAtLocation = 1;
    int32 tripMinTimeAtSwitch = 1;
    int32 tripMinTimeIdling = 1;
    // Cells.
    int32 tripDestinationProximityMin = 10;
    int32 tripMinLocalAreaSize = 10;
    int32 tripDestinationApproachDistance = 10;
    int32 tripDefaultCarModelInstanceID = 0;

    // Each key's value over the default; defaults alone without a script
    // state or table.
    void Read(cIKZLua* lua);
};
