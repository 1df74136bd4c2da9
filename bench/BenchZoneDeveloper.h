#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

// The game's zone developer as the city's lot manager, started as a new
// city starts it; the caller releases it.
inline cVQMZoneDeveloper* StartBenchZoneDeveloper()
{
    auto* zones = new cVQMZoneDeveloper;
    zones->AddRef();
    WL::spLotManager = zones;
    zones->Init();
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(cVQMZoneDeveloper::kMsgPostCityInit);
    zones->DoMessage(message);
    return zones;
}
