#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

#include <initializer_list>

class cIHBMessageTarget2;
class cIVQMCity;

// A simulator joins the city's clock once for each interval, under its name
// and flags, and leaves it with every interval at once; both do nothing
// without a city or clock.
void VQMAddSimulatorAgents(const cIVQMCity* city, cIHBMessageTarget2* simulator, const char* name,
                           uint32 flags, std::initializer_list<int> intervals);
void VQMRemoveSimulatorAgents(const cIVQMCity* city, cIHBMessageTarget2* simulator);
