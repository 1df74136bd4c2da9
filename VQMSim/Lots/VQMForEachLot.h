#pragma once
#include "VQMLib/Utility/cVQMSafeListIterator.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

// Calls visit with every lot of the manager; nothing without one. The walk
// stays valid when visit removes lots.
template <class tVisit> void VQMForEachLot(cIVQMLotManager* manager, tVisit visit)
{
    cVQMSafeListIterator<cIVQMLot*>* lots = manager ? manager->GetSafeLotIterator() : nullptr;
    if (!lots)
        return;
    cIVQMLot* lot = nullptr;
    while (lots->GetNext(lot))
        if (lot)
            visit(*lot);
    lots->Release();
}
