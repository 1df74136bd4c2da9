/*
 * Turns messages into actions on vehicles and on the controllers that send them out. DoMessage
 * picks a handler by message type and afterwards hands the message to the base in every case.
 * Light and day or night messages end in ShowAllHeadlights, view messages may end the camera's
 * following, and an exemplar change rereads the shared tuning and tells the other managers. A
 * funds change goes through the hospitals and schools and switches their controllers by each
 * building's local funding.
 */
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/Scripts/cIVQMAutomataScriptSystem.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/Vehicles/cVQMVehicle.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"

namespace
{
// Looked up by name in the script system, so the text has to match the template's name there; the
// same goes for the bus names below.
constexpr const char* kAmbulanceTemplate = "ambulance_out";
constexpr const char* kSchoolBusTemplates[] = {"hs_bus_in", "hs_bus_out", "k6_bus_in", "k6_bus_out"};

// The building's own funding for the item is above nothing: it is listed in
// the department and its local percentage is positive.
bool IsLocallyFunded(cIVQMBudgetSimulator& budget, uint32 department, uint32 item, cIVQMOccupant* building)
{
    cIVQMDepartmentBudget* funds = budget.GetDepartmentBudget(department);
    cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    // The order matters: the percentage is asked for only once the department, the holder and the
    // listing are known to be there.
    return funds && holder && funds->IsLocallyFundedObjectInDepartment(holder, item) &&
           funds->GetLocalFundingPercent(holder, item).GetFraction() > 0.0f;
}

void ActivateIfPresent(cIVQMAutomataController* controller, bool active)
{
    if (controller)
        controller->Activate(active);
}

// The filled lists come with a reference on each building, which is given back here. Clearing the
// list leaves no pointers behind that are no longer held.
void ReleaseBuildings(ilist<cIVQMOccupant*>& buildings)
{
    for (cIVQMOccupant* building : buildings)
        building->Release();
    buildings.clear();
}
} // namespace

bool cVQMVehicleManager::DoMessage(cIHBMessage2* message)
{
    // The cast is unchecked, so the data fields are read only in the cases of the two message
    // types whose handlers need them.
    auto& standard = *static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgFundsChanged:
        HandleFundsChanged();
        break;
    case kMsgDayNightBegan:
        HandleDayNightBegan(uint32(standard.GetData2()));
        break;
    case kMsgLightsOff:
        ShowAllHeadlights(false, true);
        break;
    case kMsgLightsOn:
        ShowAllHeadlights(true, true);
        break;
    case kMsgViewRotatedOrZoomed:
    case kMsgViewScrolled:
        HandleViewMoved();
        break;
    case kMsgExemplarChanged:
        HandleExemplarChanged(uint32(standard.GetData1()));
        break;
    default:
        break;
    }
    return cVQMTrafficAutomataManager::DoMessage(message);
}

void cVQMVehicleManager::ShowAllHeadlights(bool on, bool fade)
{
    for (cIVQMAutomaton* automaton : mAutomata)
    {
        cJXAutoRefCount<cVQMVehicle> vehicle;
        // The list may hold automata of other classes; those don't answer to this id and are
        // skipped.
        if (automaton->QueryInterface(cVQMVehicle::kCLSID, vehicle.AsPPVoidParam()) && vehicle)
            vehicle->ShowHeadlights(on, fade);
    }
}

// Only a clock held at noon or at midnight switches the lights at once; a
// clock that follows the day leaves them to the lighting manager.
void cVQMVehicleManager::HandleDayNightBegan(uint32 dayBegins)
{
    const cIVQM24HourClock* clock = WL::sp24HourClock;
    if (!clock)
        return;
    const auto mode = clock->GetVisualTimeMode();
    // Both conditions have to agree: a day that begins while the clock is held at midnight changes
    // nothing.
    if (dayBegins == 1 && mode == cIVQM24HourClock::kVisualTimeNoon)
        ShowAllHeadlights(false, false);
    else if (dayBegins == 0 && mode == cIVQM24HourClock::kVisualTimeMidnight)
        ShowAllHeadlights(true, false);
}

// The player moved the view away from the followed automaton, unless the
// player is driving it.
void cVQMVehicleManager::HandleViewMoved()
{
    if (!spCamFollow || sbCameraChanging)
        return;
    if (spCamFollow->FindState(tAutomataState::kTypePlayerDrive))
        return;
    SetCameraFollow(nullptr);
}

void cVQMVehicleManager::HandleExemplarChanged(uint32 group)
{
    if (group != kTuningExemplarGroup)
        return;
    // Read first, because the handlers called below take their values from the shared parameters.
    // This manager gets its own call through WL::spVehicleManager.
    ReadTuningParameters();
    for (cIVQMAutomataManager* manager :
         {WL::spVehicleManager, WL::spPedestrianManager, WL::spAircraftManager, WL::spWatercraftManager})
        if (manager)
            manager->HandleTuningParametersChanged();
    if (mpTrafficNetworkMap)
        mpTrafficNetworkMap->HandleTuningParametersChanged();
}

void cVQMVehicleManager::HandleFundsChanged()
{
    // The two functions below use both simulators without checking them again, so this test has to
    // stay ahead of them.
    if (!WL::spResidentialSim || !WL::spBudgetSim)
        return;
    ActivateAmbulances();
    ActivateSchoolBuses();
}

void cVQMVehicleManager::ActivateAmbulances()
{
    if (!mpScriptSystem || !mpControllerManager)
        return;
    const tControllerTemplate* ambulance =
        mpScriptSystem->GetControllerTemplate(cJXString(kAmbulanceTemplate));
    // Leaving before the hospitals are fetched means there are no references to give back.
    if (!ambulance)
        return;
    ilist<cIVQMOccupant*> hospitals;
    WL::spResidentialSim->GetHospitalBuildings(hospitals, nullptr);
    for (cIVQMOccupant* hospital : hospitals)
    {
        const bool funded = IsLocallyFunded(*WL::spBudgetSim, kHealthDepartment, kHospitalItem, hospital);
        // Runs for unfunded hospitals too, so that a cut to zero turns off a controller that was
        // active.
        ActivateIfPresent(mpControllerManager->GetController(hospital, ambulance), funded);
    }
    ReleaseBuildings(hospitals);
}

void cVQMVehicleManager::ActivateSchoolBuses()
{
    if (!mpControllerManager)
        return;
    ilist<cIVQMOccupant*> schools;
    WL::spResidentialSim->GetSchoolBuildings(schools, nullptr);
    for (cIVQMOccupant* school : schools)
    {
        const bool funded = IsLocallyFunded(*WL::spBudgetSim, kEducationDepartment, kSchoolItem, school);
        // All four templates of a school follow the same funding, so two schools make eight
        // lookups. A school without one of the controllers just skips it.
        for (const char* name : kSchoolBusTemplates)
            ActivateIfPresent(mpControllerManager->GetController(school, cJXString(name)), funded);
    }
    ReleaseBuildings(schools);
}
