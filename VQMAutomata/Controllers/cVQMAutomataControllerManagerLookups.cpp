/*
 * Finds controllers that already exist and keeps the grid in step when they move. Lookups by
 * occupant go through that occupant's entry in mControllers, while lookups by position go through
 * a single grid tract. The GetController overloads return a borrowed pointer, whereas
 * GetRelevantControllersByWorldPos takes a reference on each controller it lists, which the caller
 * gives back through ReleaseControllerList.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Controllers/cVQMAutomataControllerManager.h"
#include "VQMAutomata/Controllers/tControllerTemplate.h"

#include <algorithm>

namespace
{
// Returns the first match in list order, or null when there is none, so among several matching
// controllers the one added earliest to the list wins.
cIVQMAutomataController* FindController(const std::list<cIVQMAutomataController*>& controllers,
                                        auto&& matches)
{
    auto found = std::find_if(controllers.begin(), controllers.end(), matches);
    return found == controllers.end() ? nullptr : *found;
}

float DistanceSquared(const float* a, const float* b)
{
    const float dx = a[0] - b[0];
    const float dy = a[1] - b[1];
    const float dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}
} // namespace

// To be called after the occupant has moved. False means that the occupant has no entry at all; an
// entry with an empty list still returns true.
bool cVQMAutomataControllerManager::MoveControllers(cIVQMOccupant* occupant)
{
    auto entry = mControllers.find(occupant);
    if (entry == mControllers.end())
        return false;
    for (cIVQMAutomataController* controller : entry->second)
        MoveController(controller);
    return true;
}

bool cVQMAutomataControllerManager::MoveController(cIVQMAutomataController* controller)
{
    // The grid is brought up to date first, so the controller's view update already finds it under
    // its new cells.
    mGrid.MoveController(controller);
    controller->HandleViewChanged();
    return true;
}

cIVQMAutomataController* cVQMAutomataControllerManager::GetController(cIVQMOccupant* occupant,
                                                                      const cJXString& name)
{
    auto entry = mControllers.find(occupant);
    if (entry == mControllers.end())
        return nullptr;
    return FindController(entry->second, [&name](cIVQMAutomataController* controller)
                          { return controller->GetTemplateName().IsEqual(name, true); });
}

cIVQMAutomataController*
cVQMAutomataControllerManager::GetController(cIVQMOccupant* occupant,
                                             const tControllerTemplate* controllerTemplate)
{
    auto entry = mControllers.find(occupant);
    if (entry == mControllers.end())
        return nullptr;
    return FindController(entry->second, [controllerTemplate](cIVQMAutomataController* controller)
                          { return controller->GetTemplate() == controllerTemplate; });
}

cIVQMAutomataController* cVQMAutomataControllerManager::GetController(const float* position,
                                                                      const cJXString& name, float radius)
{
    if (!position)
        return nullptr;
    // Only the tract containing the position is searched, so a large radius finds nothing beyond
    // what that tract lists.
    return FindController(mGrid.GetTractByWorldPos(position[0], position[2]),
                          [&](cIVQMAutomataController* controller)
                          {
                              float at[3];
                              controller->GetPosition(at);
                              // Squares are compared to avoid a root, height counts, and the edge
                              // is included: an offset of (3, 0, 4) gives 25 and matches a radius
                              // of 5.
                              return controller->GetTemplateName().IsEqual(name, true) &&
                                     DistanceSquared(at, position) <= radius * radius;
                          });
}

bool cVQMAutomataControllerManager::GetRelevantControllersByWorldPos(float x, float z, uint32 controllerType,
                                                                     tControllerList& controllers)
{
    if (!mbEnabled)
        return false;
    // The point is tested at height zero, since the caller gives only x and z.
    const float point[3] = {x, 0.0f, z};
    for (cIVQMAutomataController* controller : mGrid.GetTractByWorldPos(x, z))
        if (controller->IsActive() && controller->GetControllerType() == controllerType &&
            controller->IsPointWithinRadius(point, nullptr))
        {
            controller->AddRef();
            controllers.push_back(controller);
        }
    // Matches are appended to what the caller passed in, so the list should start empty: older
    // items would make the result true without any new match.
    return !controllers.empty();
}

void cVQMAutomataControllerManager::ReleaseControllerList(tControllerList& controllers)
{
    for (cIVQMAutomataController* controller : controllers)
        controller->Release();
    // Clearing drops the released pointers, so a second call on the same list does nothing.
    controllers.clear();
}
