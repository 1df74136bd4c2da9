/*
 * Keeps one queue point per occupant, made on first request and holding a reference on its
 * occupant until ClearControllerQInfo drops them all.
 */
#include "VQMAutomata/Controllers/cVQMAutomataControllerManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

tControllerQInfo* cVQMAutomataControllerManager::GetControllerQInfo(cIVQMOccupant* occupant, bool create)
{
    auto found = mQueuePoints.find(occupant);
    if (found != mQueuePoints.end())
        return &found->second;
    // Null is never used as a key, even when creation is asked for.
    if (!create || !occupant)
        return nullptr;
    occupant->AddRef();
    tControllerQInfo& queuePoint = mQueuePoints.try_emplace(occupant).first->second;
    queuePoint.InitQueuePoint(occupant);
    return &queuePoint;
}

// A network changed under the queue points: each is placed again when next
// asked for.
void cVQMAutomataControllerManager::InvalidateQueuePoints()
{
    for (auto& [occupant, queuePoint] : mQueuePoints)
        queuePoint.valid = false;
}

void cVQMAutomataControllerManager::ClearControllerQInfo()
{
    for (auto& [occupant, queuePoint] : mQueuePoints)
    {
        // Queue and occupant references are given back before the map is emptied, while the
        // pointers can still be reached.
        queuePoint.Clear();
        if (occupant)
            occupant->Release();
    }
    mQueuePoints.clear();
}
