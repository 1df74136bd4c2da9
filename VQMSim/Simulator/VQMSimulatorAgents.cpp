/*
 * Registers a simulator with the city's clock and takes it off again, looking the clock up on each
 * call.
 */
#include "VQMSim/Simulator/VQMSimulatorAgents.h"

#include "HBFrame/Jaxell/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

namespace
{
cIVQMSimulator* ClockOf(const cIVQMCity* city)
{
    return city ? city->GetSimulator() : nullptr;
}
} // namespace

void VQMAddSimulatorAgents(const cIVQMCity* city, cIHBMessageTarget2* simulator, const char* name,
                           uint32 flags, std::initializer_list<int> intervals)
{
    cIVQMSimulator* clock = ClockOf(city);
    if (!clock)
        return;
    const cJXString agentName(name);
    // Intervals of 1 and 30 make two AddAgent calls for the same target, while an empty list makes
    // none. Removal names only the target.
    for (int interval : intervals)
        clock->AddAgent(simulator, interval, agentName, flags);
}

void VQMRemoveSimulatorAgents(const cIVQMCity* city, cIHBMessageTarget2* simulator)
{
    if (cIVQMSimulator* clock = ClockOf(city))
        clock->RemoveAgent(simulator);
}
