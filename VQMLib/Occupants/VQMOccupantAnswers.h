#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIVQMOccupant;

// True when the occupant answers the interface; the reference the query
// hands out is given back at once.
bool VQMOccupantAnswers(cIVQMOccupant* occupant, uint32 iid);
