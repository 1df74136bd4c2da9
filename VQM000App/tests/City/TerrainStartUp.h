#pragma once
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQMLib/Utility/VQMUtility.h"

// Stands in for the terrain's first ticks once its view is ready, which a
// city opened without a view never has: once the city is initialised, the
// terrain says its edges are reconciled, and the regional city answers that
// the connections are ready.
class cTerrainStartUp : public cUncounted<cIHBMessageTarget2>
{
public:
    static constexpr uint32 kMsgCityInitialized = 0x26D31EC1;

    bool DoMessage(cIHBMessage2* message) override
    {
        if (message->GetType() == kMsgCityInitialized)
            VQMPostMessage2(cTRNTerrain::kMsgEdgesReconciled, 0, 0, 0, 0, nullptr);
        return true;
    }
};
