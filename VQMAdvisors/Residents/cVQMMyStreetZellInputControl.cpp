/*
 * Turns the pointer's position into a followed automaton. Each mouse move works out mHovered
 * afresh, first from the occupant under the pointer and otherwise from pedestrians near the ground
 * point, and a left click hands that automaton to the street resident. The click does no picking
 * of its own, so it acts on what the last move found. The tool stays on the view after a click,
 * and Escape ends it.
 */
#include "VQMAdvisors/Residents/cVQMMyStreetZellInputControl.h"

#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAdvisors/Residents/cVQMMyStreetZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace nsMyStreetZellTool
{
// The groups a click on the automaton itself may follow.
constexpr uint32 kDirectGroups[] = {0x420B, 0x4201, 0x4215, cVQMMyStreetZellInputControl::kPedestrianGroup,
                                    0x4200};
// Set on an automaton on its way out of the city.
constexpr uint32 kRemovedFlag = 1;
} // namespace nsMyStreetZellTool

cVQMMyStreetZellInputControl::cVQMMyStreetZellInputControl()
{
    SetID(kToolID);
}

cVQMMyStreetZellInputControl::~cVQMMyStreetZellInputControl() = default;

bool cVQMMyStreetZellInputControl::Init()
{
    SetCursor(kCursor);
    return cVQMViewInputControl::Init();
}

bool cVQMMyStreetZellInputControl::Init(cVQMMyStreetZell* resident)
{
    // A null resident is accepted: the tool then hovers as usual, but its clicks attach nothing.
    if (!Init())
        return false;
    mStreetZell = resident ? static_cast<cIVQMMyStreetZell*>(resident) : nullptr;
    return true;
}

bool cVQMMyStreetZellInputControl::Shutdown()
{
    mStreetZell = nullptr;
    cVQMViewInputControl::Shutdown();
    return true;
}

bool cVQMMyStreetZellInputControl::OnKeyDown(uint32 key, uint32)
{
    // Other keys are answered with false, as not handled here.
    if (key != kEscapeKey)
        return false;
    EndInput();
    return true;
}

// Null when the occupant is null or is not a traffic automaton, so callers can pass a pick that
// found nothing.
cJXAutoRefCount<cVQMTrafficAutomaton>
cVQMMyStreetZellInputControl::AsTrafficAutomaton(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cVQMTrafficAutomaton> automaton;
    if (!occupant || !occupant->QueryInterface(cVQMTrafficAutomaton::kIID, automaton.AsPPVoidParam()))
        return nullptr;
    return automaton;
}

bool cVQMMyStreetZellInputControl::IsPickedDirectly(cVQMTrafficAutomaton& automaton)
{
    const cIVQMOccupant* occupant = automaton.AsOccupant();
    // An automaton carrying the removed flag is refused before its groups are looked at, since it
    // is about to leave the city.
    if (!occupant || automaton.CheckAutomataFlag(nsMyStreetZellTool::kRemovedFlag))
        return false;
    for (uint32 group : nsMyStreetZellTool::kDirectGroups)
        if (occupant->IsOccupantGroup(group))
            return true;
    return false;
}

bool cVQMMyStreetZellInputControl::OnMouseMove(int32 x, int32 z, uint32)
{
    // Cleared first, so that a move over empty ground leaves nothing for the next click to follow.
    mHovered = nullptr;
    cIVQMView3DWin* view = GetView();
    cJXAutoRefCount<cIVQMOccupant> picked;
    if (view)
        view->PickOccupant(x, z, *reinterpret_cast<cIVQMOccupant**>(picked.AsPPVoidParam()));
    cJXAutoRefCount<cVQMTrafficAutomaton> automaton = AsTrafficAutomaton(picked);
    // An automaton under the pointer settles the matter even when it may not be followed; the
    // search for pedestrians runs only when the pick gave no automaton.
    if (automaton)
    {
        if (IsPickedDirectly(*automaton))
            mHovered = automaton;
    }
    else if (view)
        hover_pedestrian_near(x, z);
    SetCursor(mHovered ? kFollowCursor : kCursor);
    return true;
}

void cVQMMyStreetZellInputControl::hover_pedestrian_near(int32 x, int32 z)
{
    float point[3] = {};
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants || !GetView()->PickTerrain(x, z, point, true))
        return;
    // The box is centred on the ground point, so it spans twice the reach along x and z and twice
    // the height vertically.
    const float min[3] = {point[0] - kPedestrianReach, point[1] - kPedestrianHeight,
                          point[2] - kPedestrianReach};
    const float max[3] = {point[0] + kPedestrianReach, point[1] + kPedestrianHeight,
                          point[2] + kPedestrianReach};
    ilist<cIVQMOccupant*> near;
    occupants->GetOccupantsByBBox(near, min, max, uint32(0), 0xFFFFFFFF);
    for (cIVQMOccupant* occupant : near)
    {
        cJXAutoRefCount<cVQMTrafficAutomaton> automaton = AsTrafficAutomaton(occupant);
        if (automaton && !automaton->CheckAutomataFlag(nsMyStreetZellTool::kRemovedFlag) &&
            occupant->IsOccupantGroup(kPedestrianGroup))
        {
            // The first match in the list is taken, which need not be the nearest. mHovered holds
            // its own reference, so the pedestrian stays valid after the list is released below.
            mHovered = automaton;
            break;
        }
    }
    occupants->ReleaseOccupantList(near);
}

bool cVQMMyStreetZellInputControl::OnMouseDownL(int32, int32, uint32)
{
    // With another control on top, the click is left unhandled.
    if (!IsOnTop())
        return false;
    cIVQMOccupant* occupant = mHovered ? mHovered->AsOccupant() : nullptr;
    cIKZPropertyHolder* properties = occupant ? occupant->AsPropertyHolder() : nullptr;
    // A resident's own car or walker is not for the street resident.
    const bool residents =
        properties && properties->HasProperty(cVQMMyZellDispatch::kPropertyResidentAutomaton);
    // AttachAutomaton lets go of the earlier automaton first, so a second click simply changes
    // whom the resident follows. The click counts as handled even when nothing could be followed.
    if (occupant && !residents && mStreetZell)
        mStreetZell->AttachAutomaton(mHovered);
    return true;
}
