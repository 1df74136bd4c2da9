/*
 * Turns clicks into queries. A press first cancels the tip, then lets Shift and Control do their
 * extras, and ends by drawing routes in the traffic query or opening the query dialog in the
 * standard one. The picks rest on PickThrough, which the hover code shares, and a successful pick
 * comes with a reference that the caller must drop. The sound of a queried occupant and the test
 * for the developer's query are kept here too.
 */
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/System/cJXKeyboard.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/City/cVQMAutomatonOccupantFilter.h"
#include "VQM000App/City/cVQMStoplightPropOccupantFilter.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr uint32 kQuerySoundEvent = 1;
constexpr int kQueryTractCells = 4;

// The condition's own sound where the occupant has one, else its plain one.
uint32 QuerySoundProperty(cIVQMOccupant* occupant, const cIKZPropertyHolder& holder)
{
    // An occupant without a lot counts as new and gets the plain sound. The ID returned at the end
    // may itself be missing from the holder; PlayOccupantQuerySound then finds no value and stays
    // silent.
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots ? lots->GetOccupantLot(occupant) : nullptr;
    const int32 condition = lot ? lot->GetCondition() : cIVQMLot::kNew;
    uint32 property = cVQMViewInputControlQuery::kQuerySound;
    if (condition == cIVQMLot::kAbandoned)
        property = cVQMViewInputControlQuery::kQuerySoundAbandoned;
    else if (condition == cIVQMLot::kDistressed1 || condition == cIVQMLot::kDistressed2)
        property = cVQMViewInputControlQuery::kQuerySoundRun;
    return holder.HasProperty(property) ? property : cVQMViewInputControlQuery::kQuerySound;
}
} // namespace

bool cVQMViewInputControlQuery::OnMouseDownL(int32 x, int32 z, uint32 modifiers)
{
    CancelTip();
    // ShiftClick runs only with Shift down, and followed is true only when it picked an automaton.
    // A Shift click on anything else therefore still opens the standard query's dialog.
    const bool followed = (modifiers & kShiftFlag) != 0 && ShiftClick(x, z);
    if (modifiers & kControlFlag)
        ControlClick(x, z);
    mbButtonHeld = true;
    if (mQueryType == kTrafficQuery)
        GetOccupantPaths();
    else if (!followed)
    {
        // The dialog is modal and may swallow the button release, so the flag is cleared
        // beforehand; left set, it would keep OnMouseMove from starting the tip timer.
        mbButtonHeld = false;
        DescribePick(x, z, IsDebugQueryEnabled());
    }
    return true;
}

// Answers whether an automaton was picked, to be followed by the camera.
bool cVQMViewInputControlQuery::ShiftClick(int32 x, int32 z)
{
    cJXAutoRefCount<cIVQMAutomaton> automaton;
    const bool followed = PickAutomaton(x, z, reinterpret_cast<cIVQMAutomaton**>(automaton.AsPPVoidParam()));
    if (!followed)
        SendEffectClick(x, z);
    else if (cIVQMAutomataManager* vehicles = WL::spVehicleManager)
        vehicles->SetCameraFollow(automaton);
    // Tried whether or not an automaton was picked, so one click can do both; the stoplight does
    // not affect the answer.
    cJXAutoRefCount<cIVQMPropOccupant> stoplight;
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    if (map && PickStoplightProp(x, z, reinterpret_cast<cIVQMPropOccupant**>(stoplight.AsPPVoidParam())))
        map->SwitchStoplightStates(stoplight);
    return followed;
}

void cVQMViewInputControlQuery::SendEffectClick(int32 x, int32 z)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kEffectClickMessage);
    // The coordinates travel in unsigned 64-bit fields with their sign extended: x = -5 is stored
    // as 0xFFFFFFFFFFFFFFFB and reads back as -5 when narrowed to int32.
    message->SetData1(uint64(int64(x)));
    message->SetData2(uint64(int64(z)));
    server->MessageSend(message);
}

void cVQMViewInputControlQuery::ControlClick(int32 x, int32 z)
{
    cIVQMView3DWin* view = GetView();
    cIVQMCity* city = WL::City();
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    float point[3] = {};
    if (!view || !city || !residents || !view->PickTerrain(x, z, point, false))
        return;
    int cellX = 0;
    int cellZ = 0;
    // Only point[0] and point[2] choose the cell; the height plays no part. Whole division then
    // gives the 4 by 4 tract: cell (13, 6) falls in tract (3, 1).
    city->PositionToCell(point[0], point[2], cellX, cellZ);
    residents->ToggleTractTracking(cellX / kQueryTractCells, cellZ / kQueryTractCells);
}

bool cVQMViewInputControlQuery::OnMouseUpL(int32, int32, uint32)
{
    CancelTip();
    mbButtonHeld = false;
    return true;
}

bool cVQMViewInputControlQuery::OnMouseExit()
{
    CancelTip();
    // With the mouse gone, no move comes to replace the hovered occupant, so its highlight is put
    // back here.
    ReleaseHovered();
    mbOverSomething = false;
    return true;
}

bool cVQMViewInputControlQuery::PickAutomaton(int32 x, int32 z, cIVQMAutomaton** automaton)
{
    cJXAutoRefCount<cVQMAutomatonOccupantFilter> filter(new cVQMAutomatonOccupantFilter);
    return PickThrough(x, z, filter, cIVQMAutomaton::kIID, reinterpret_cast<void**>(automaton));
}

bool cVQMViewInputControlQuery::PickStoplightProp(int32 x, int32 z, cIVQMPropOccupant** prop)
{
    cJXAutoRefCount<cVQMStoplightPropOccupantFilter> filter(new cVQMStoplightPropOccupantFilter);
    return PickThrough(x, z, filter, cIVQMPropOccupant::kIID, reinterpret_cast<void**>(prop));
}

void cVQMViewInputControlQuery::PlayOccupantQuerySound(cIVQMOccupant* occupant)
{
    cIHBSndSys* sound = WL::spSS;
    const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    uint32 soundID = 0;
    if (!sound || !holder || !holder->GetProperty(QuerySoundProperty(occupant, *holder), soundID))
        return;
    // The occupant's address tells the sound system which source it is.
    const auto tag = uint32(reinterpret_cast<uintptr_t>(occupant));
    sound->PostEvent(kQuerySoundEvent, soundID, tag, 0, 0);
}

// Every keyboard reads the same live key state.
bool cVQMViewInputControlQuery::IsDebugQueryEnabled()
{
    cIVQMApp* app = WL::spVQM;
    if (!app || !app->GetDebugFunctionalityEnabled())
        return false;
    // The live keys are read, not the click's modifiers. Such a click normally carries the Shift
    // and Control flags too, so OnMouseDownL runs ShiftClick and ControlClick first, and a
    // followed automaton leaves the standard query without its report.
    return std::ranges::all_of(kDebugKeys, [](uint32 key) { return cJXKeyboard::IsKeyDownNowStatic(key); });
}
