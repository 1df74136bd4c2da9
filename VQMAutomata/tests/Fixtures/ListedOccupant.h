#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"

#include <initializer_list>

// An occupant whose occupant-group list holds the groups it is given.
class cListedOccupant : public cUncounted<cFakeOccupant>
{
public:
    explicit cListedOccupant(std::initializer_list<uint32> groups) { mGroups = groups; }
};
