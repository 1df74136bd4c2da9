/*
 * Creates controllers from script templates and attaches them to an occupant or to a bare
 * position. The calls by template name, group name, group ID and occupant all end in
 * AddControllerFromTemplate, which checks the lot and the exclusive radius, creates the object,
 * stores it in the occupant's entry of mControllers and then places it in the grid. Both checks
 * read those two containers, so each controller added can cause a later one to be refused. The
 * names and groups come from the script system, and without it nothing is looked up.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Controllers/cVQMAutomataControllerManager.h"
#include "VQMAutomata/Controllers/tControllerTemplate.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
// Templates set this flag to allow one controller per occupant on a shared
// lot.
constexpr uint32 kTemplateIgnoresLot = 0x40;

// Null stands for no lot manager, no occupant or an occupant without a lot; callers treat these
// alike.
cIVQMLot* LotOf(cIVQMOccupant* occupant)
{
    cIVQMLotManager* lots = WL::spLotManager;
    return lots && occupant ? lots->GetOccupantLot(occupant) : nullptr;
}

// Templates are compared by address, so two templates with equal contents count as different.
bool HasControllerOf(const std::list<cIVQMAutomataController*>& controllers,
                     const tControllerTemplate* controllerTemplate)
{
    return std::any_of(controllers.begin(), controllers.end(),
                       [controllerTemplate](cIVQMAutomataController* controller)
                       { return controller->GetTemplate() == controllerTemplate; });
}
} // namespace

cIVQMAutomataController* cVQMAutomataControllerManager::AddControllerFromTemplateName(cIVQMOccupant* occupant,
                                                                                      const cJXString& name,
                                                                                      const float* position)
{
    const tControllerTemplate* found = mpScriptSystem ? mpScriptSystem->GetControllerTemplate(name) : nullptr;
    return found ? AddControllerFromTemplate(occupant, found, position) : nullptr;
}

cIVQMAutomataController* cVQMAutomataControllerManager::AddControllerFromTemplate(
    cIVQMOccupant* occupant, const tControllerTemplate* controllerTemplate, const float* position)
{
    // Both refusals come before creation, so a refused request leaves no object to release and no
    // empty entry in mControllers.
    if (!controllerTemplate || IsRefusedByLot(occupant, *controllerTemplate) ||
        IsRefusedByExclusiveRadius(occupant, *controllerTemplate, position))
        return nullptr;
    cIVQMAutomataController* controller = CreateController(*controllerTemplate);
    if (!controller)
        return nullptr;
    // The reference obtained from GetClassObject passes to this list without another AddRef;
    // whoever takes the controller out of the list must release it.
    EntryOf(occupant).push_back(controller);
    PlaceController(controller, occupant, controllerTemplate, position);
    return controller;
}

bool cVQMAutomataControllerManager::IsRefusedByLot(cIVQMOccupant* occupant,
                                                   const tControllerTemplate& controllerTemplate) const
{
    if (controllerTemplate.flags & kTemplateIgnoresLot)
        return false;
    cIVQMLot* lot = LotOf(occupant);
    if (!lot)
        return false;
    // With occupants A and B on one lot and a controller of this template on A, a request for B is
    // refused. Entries under the null key, placed by position alone, never refuse anything here.
    // An occupant without a lot has already been let through above.
    return std::any_of(mControllers.begin(), mControllers.end(),
                       [&](const auto& entry)
                       {
                           return entry.first && HasControllerOf(entry.second, &controllerTemplate) &&
                                  (entry.first == occupant || LotOf(entry.first) == lot);
                       });
}

bool cVQMAutomataControllerManager::IsRefusedByExclusiveRadius(cIVQMOccupant* occupant,
                                                               const tControllerTemplate& controllerTemplate,
                                                               const float* position)
{
    // A radius below 1 switches the check off, and the negated form makes NaN do the same.
    if (!(controllerTemplate.exclusiveRadius >= 1.0f))
        return false;
    cQ3DVector3 centre;
    // The occupant's own position wins over the one passed in, as in PlaceController. GetPosition
    // writes three floats starting at x, so the vector's members must stay adjacent and in x, y, z
    // order.
    if (occupant)
        occupant->GetPosition(&centre.x);
    else if (position)
        centre = {position[0], position[1], position[2]};
    // The check goes by whole cells and measures no distance, so a controller a little outside the
    // radius can still refuse the new one.
    VQMRect<uint8> cells;
    mGrid.GetGridBounds(centre, controllerTemplate.exclusiveRadius, cells);
    constexpr float kSide = cVQMControllerGrid::kMetresPerGridCell;
    // The counters are wider than the uint8 bounds on purpose: an 8-bit counter could never pass
    // an upper bound of 255 and the loop would not end.
    for (uint32 z = cells.z1; z <= cells.z2; ++z)
        for (uint32 x = cells.x1; x <= cells.x2; ++x)
            if (HasControllerOf(
                    mGrid.GetTractByWorldPos((float(x) + 0.5f) * kSide, (float(z) + 0.5f) * kSide),
                    &controllerTemplate))
                return true;
    return false;
}

cIVQMAutomataController*
cVQMAutomataControllerManager::CreateController(const tControllerTemplate& controllerTemplate) const
{
    cIHBCOM* registry = ZADID();
    cIVQMAutomataController* created = nullptr;
    // Success needs both a true result and a non-null object; anything else, a missing registry
    // included, falls through to the diagnostic and returns null.
    if (registry &&
        registry->GetClassObject(controllerTemplate.classID, cIVQMAutomataController::kIID,
                                 reinterpret_cast<void**>(&created)) &&
        created)
        return created;
    char message[96];
    std::snprintf(message, sizeof message, "Couldn't create automata controller of class ID 0x%x!\n",
                  unsigned(controllerTemplate.classID));
    LogDiagnostic(message);
    return nullptr;
}

cVQMAutomataControllerManager::tControllers& cVQMAutomataControllerManager::EntryOf(cIVQMOccupant* occupant)
{
    // The map holds one reference on each occupant key, taken only when the entry is new, however
    // many controllers follow. The null key is allowed and gathers the controllers that have no
    // occupant.
    auto [entry, inserted] = mControllers.try_emplace(occupant);
    if (inserted && occupant)
        occupant->AddRef();
    return entry->second;
}

// The order matters: the controller gets its place and template before Init, and enters the grid
// only after that. HandlePostCityInit keeps the same order for loaded controllers. With neither
// occupant nor position, the controller keeps the place it was created with.
void cVQMAutomataControllerManager::PlaceController(cIVQMAutomataController* controller,
                                                    cIVQMOccupant* occupant,
                                                    const tControllerTemplate* controllerTemplate,
                                                    const float* position)
{
    if (occupant)
        controller->SetOccupant(occupant);
    else if (position)
        controller->SetPosition(position);
    controller->SetTemplate(controllerTemplate);
    controller->Init();
    mGrid.AddController(controller);
}

bool cVQMAutomataControllerManager::AddControllersOfGroup(const cVQMOccupantGroupTemplate* group,
                                                          cIVQMOccupant* occupant, const float* position)
{
    // Only a missing group returns false; the result stays true even if every template in the
    // group was refused.
    if (!group)
        return false;
    for (const tControllerTemplate* controllerTemplate : group->mControllerTemplates)
        AddControllerFromTemplate(occupant, controllerTemplate, position);
    return true;
}

bool cVQMAutomataControllerManager::AddControllersFromOccupantGroup(const cJXString& groupName,
                                                                    cIVQMOccupant* occupant,
                                                                    const float* position)
{
    return AddControllersOfGroup(mpScriptSystem ? mpScriptSystem->GetOccupantGroup(groupName) : nullptr,
                                 occupant, position);
}

bool cVQMAutomataControllerManager::AddControllersFromOccupantGroup(uint32 groupID, cIVQMOccupant* occupant,
                                                                    const float* position)
{
    return AddControllersOfGroup(mpScriptSystem ? mpScriptSystem->GetOccupantGroup(groupID) : nullptr,
                                 occupant, position);
}

bool cVQMAutomataControllerManager::AddControllers(cIVQMOccupant* occupant)
{
    if (!occupant || !mpScriptSystem)
        return true;
    // The vector stays empty when the occupant has no property holder, and the special filter
    // groups below are still tried.
    std::vector<uint32> groups;
    if (cIKZPropertyHolder* holder = occupant->AsPropertyHolder())
        cKZPropertyHelp::GetPropertyValue(holder, kPropOccupantGroups, groups);
    for (uint32 groupID : groups)
        AddControllersOfGroup(mpScriptSystem->GetOccupantGroup(groupID), occupant, nullptr);
    // These groups are not named by the occupant's property; each decides for itself through
    // IsOccupantIncluded.
    for (cVQMOccupantGroupTemplate* filter : mpScriptSystem->GetSpecialFilterOccupantGroups())
        if (filter && filter->IsOccupantIncluded(occupant))
            AddControllersOfGroup(filter, occupant, nullptr);
    return true;
}

void cVQMAutomataControllerManager::HandleOccupantGroupAdded(cIVQMOccupant* occupant, uint32 groupID)
{
    if (!occupant || IsPreview(occupant) || !mpScriptSystem)
        return;
    cVQMOccupantGroupTemplate* group = mpScriptSystem->GetOccupantGroup(groupID);
    // The group is added only if a random draw does not exceed mPercentage, which is compared as
    // it stands, without dividing by 100. AddControllers makes no such draw.
    if (group && mRandom.RandomDoubleUniform() <= group->mPercentage)
        AddControllersOfGroup(group, occupant, nullptr);
}

// The presence of the property decides, whatever its value. A null occupant or one without a
// property holder counts as no preview.
bool cVQMAutomataControllerManager::IsPreview(cIVQMOccupant* occupant)
{
    const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    return holder && holder->HasProperty(kPropPreview);
}
