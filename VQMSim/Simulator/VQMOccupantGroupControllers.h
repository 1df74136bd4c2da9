#pragma once

class cIVQMCity;
class cIVQMOccupant;

// Starts or stops the automata controllers the automata scripts give a named
// occupant group (strikers, escaped prisoners, escaped apes) at the occupant;
// nothing without the city's automata controller manager.
void VQMStartOccupantGroupControllers(cIVQMCity* city, const char* group, cIVQMOccupant* occupant);
void VQMStopOccupantGroupControllers(cIVQMCity* city, const char* group, cIVQMOccupant* occupant);
// Starts them when on, else stops them.
void VQMSwitchOccupantGroupControllers(cIVQMCity* city, const char* group, cIVQMOccupant* occupant, bool on);
