/*
 * Passes a group name and an occupant on to the city's automata controller manager. The manager is
 * looked up again on each call, so no pointer to it outlives the city here.
 */
#include "VQMSim/Simulator/VQMOccupantGroupControllers.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"

namespace
{
cIVQMAutomataControllerManager* ControllersOf(cIVQMCity* city)
{
    return city ? city->GetAutomataControllerManager() : nullptr;
}
} // namespace

void VQMStartOccupantGroupControllers(cIVQMCity* city, const char* group, cIVQMOccupant* occupant)
{
    if (cIVQMAutomataControllerManager* controllers = ControllersOf(city))
        controllers->AddControllersFromOccupantGroup(cJXString(group), occupant, nullptr);
}

void VQMStopOccupantGroupControllers(cIVQMCity* city, const char* group, cIVQMOccupant* occupant)
{
    // No handle is kept from the start, so the manager finds what to remove by group name and
    // occupant alone.
    if (cIVQMAutomataControllerManager* controllers = ControllersOf(city))
        controllers->RemoveControllersFromOccupantGroup(cJXString(group), occupant);
}

void VQMSwitchOccupantGroupControllers(cIVQMCity* city, const char* group, cIVQMOccupant* occupant, bool on)
{
    // No earlier state is remembered: calling twice with on set asks the manager to add the
    // controllers twice.
    if (on)
        VQMStartOccupantGroupControllers(city, group, occupant);
    else
        VQMStopOccupantGroupControllers(city, group, occupant);
}
