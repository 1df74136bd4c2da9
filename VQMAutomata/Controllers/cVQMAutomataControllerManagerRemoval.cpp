/*
 * Takes controllers away from occupants: by name, by pointer, by occupant group, or all at once
 * when the occupant itself goes. Removals that start from an occupant find its entry in
 * mControllers and pass it to one shared loop with a test that picks the controllers to drop. A
 * picked controller leaves its list first and is then announced, taken out of the grid, shut down
 * and released. When that loop leaves the list empty, the entry and the occupant's queue point go
 * too, along with the reference held for each.
 */
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Controllers/cVQMAutomataControllerManager.h"
#include "VQMAutomata/Controllers/tControllerTemplate.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
// Network pieces answer this interface; removing one may take the tile a
// queue point stood on.
constexpr uint32 kNetworkOccupantIID = 0xA821EF94;

bool IsNetworkPiece(cIVQMOccupant* occupant)
{
    // QueryInterface hands back a counted reference; this holder drops it on return, so the test
    // leaves the occupant's count as it was.
    cJXAutoRefCount<cIHBUnknown> piece;
    return occupant && occupant->QueryInterface(kNetworkOccupantIID, piece.AsPPVoidParam());
}
} // namespace

void cVQMAutomataControllerManager::SendControllerMessage(uint32 type, cIVQMAutomataController* controller)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    message->SetVoid1(controller);
    server->MessageSend(message);
}

void cVQMAutomataControllerManager::DestroyController(cIVQMAutomataController* controller)
{
    // The message carries the bare pointer, so it goes out while the controller is still in the
    // grid and not yet shut down. Release comes last because it may destroy the controller.
    SendControllerMessage(kMsgControllerRemoved, controller);
    mGrid.RemoveController(controller);
    controller->Shutdown();
    controller->Release();
}

// The entry must not be end(), and callers must not use it afterwards, since it may be erased
// here. The result tells whether at least one controller matched.
template <typename Predicate>
bool cVQMAutomataControllerManager::RemoveControllersWhere(tControllerMap::iterator entry,
                                                           Predicate&& matches)
{
    bool removed = false;
    tControllers& controllers = entry->second;
    for (auto next = controllers.begin(); next != controllers.end();)
    {
        cIVQMAutomataController* controller = *next;
        if (!matches(controller))
        {
            ++next;
            continue;
        }
        // erase returns the following position, so next is not stepped here. With A, B, C in the
        // list and A and C matching, next moves to B, is stepped to C, and then becomes end().
        next = controllers.erase(next);
        DestroyController(controller);
        removed = true;
    }
    if (controllers.empty())
        EraseEntry(entry);
    return removed;
}

// An occupant without controllers keeps neither its entry nor its queue
// point, nor the references both held on it.
void cVQMAutomataControllerManager::EraseEntry(tControllerMap::iterator entry)
{
    // Copied first, because erasing the entry leaves the iterator unusable.
    cIVQMOccupant* occupant = entry->first;
    mControllers.erase(entry);
    if (!occupant)
        return;
    // The entry's reference is released after this, so the occupant is still held while its queue
    // point is looked up and cleared.
    EraseQueuePoint(occupant);
    occupant->Release();
}

void cVQMAutomataControllerManager::EraseQueuePoint(cIVQMOccupant* occupant)
{
    auto queuePoint = mQueuePoints.find(occupant);
    if (queuePoint == mQueuePoints.end())
        return;
    queuePoint->second.Clear();
    mQueuePoints.erase(queuePoint);
    occupant->Release();
}

// Several controllers can go in one call, as the loop does not stop at the first matching template
// name.
bool cVQMAutomataControllerManager::RemoveController(cIVQMOccupant* occupant, const cJXString& name)
{
    auto entry = mControllers.find(occupant);
    return entry != mControllers.end() &&
           RemoveControllersWhere(entry, [&name](cIVQMAutomataController* controller)
                                  { return controller->GetTemplateName().IsEqual(name, true); });
}

// TickControllers calls this for expired controllers while walking a snapshot of counted
// references, so changing a list here does not disturb its loop.
bool cVQMAutomataControllerManager::RemoveController(cIVQMAutomataController* controller)
{
    for (auto& [occupant, controllers] : mControllers)
    {
        auto found = std::find(controllers.begin(), controllers.end(), controller);
        if (found == controllers.end())
            continue;
        controllers.erase(found);
        DestroyController(controller);
        return true;
    }
    return false;
}

// Controllers match by the address of their template, not by its name. A null group, which the
// callers below pass when there is no script system, removes nothing.
bool cVQMAutomataControllerManager::RemoveControllersOfGroup(const cVQMOccupantGroupTemplate* group,
                                                             cIVQMOccupant* occupant)
{
    auto entry = mControllers.find(occupant);
    if (!group || entry == mControllers.end())
        return false;
    const auto& templates = group->mControllerTemplates;
    return RemoveControllersWhere(entry,
                                  [&templates](cIVQMAutomataController* controller) {
                                      return std::find(templates.begin(), templates.end(),
                                                       controller->GetTemplate()) != templates.end();
                                  });
}

bool cVQMAutomataControllerManager::RemoveControllersFromOccupantGroup(const cJXString& groupName,
                                                                       cIVQMOccupant* occupant)
{
    return RemoveControllersOfGroup(mpScriptSystem ? mpScriptSystem->GetOccupantGroup(groupName) : nullptr,
                                    occupant);
}

bool cVQMAutomataControllerManager::RemoveControllersFromOccupantGroup(uint32 groupID,
                                                                       cIVQMOccupant* occupant)
{
    return RemoveControllersOfGroup(mpScriptSystem ? mpScriptSystem->GetOccupantGroup(groupID) : nullptr,
                                    occupant);
}

bool cVQMAutomataControllerManager::RemoveControllers(cIVQMOccupant* occupant)
{
    auto entry = mControllers.find(occupant);
    return entry != mControllers.end() &&
           RemoveControllersWhere(entry, [](cIVQMAutomataController*) { return true; });
}

void cVQMAutomataControllerManager::HandleRemoveOccupant(cIVQMOccupant* occupant)
{
    // Done before the preview test, so a preview network piece also invalidates the queue points.
    if (IsNetworkPiece(occupant))
        InvalidateQueuePoints();
    // The null test matters: mControllers can hold an entry under a null occupant, and
    // RemoveControllers would clear it.
    if (occupant && !IsPreview(occupant))
        RemoveControllers(occupant);
}
