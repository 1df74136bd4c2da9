#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

class cIVQMOccupant;

// One end of a dispatch: an occupant (none means where the automaton
// stands), a world position, a cell or a cell rectangle.
struct tDispatchLocation
{
    enum eKind : uint32
    {
        kOccupant = 0,
        kPosition = 1,
        kCell = 2,
        kCellRect = 3,
    };

    static tDispatchLocation AtOccupant(cIVQMOccupant* occupant)
    {
        tDispatchLocation location;
        location.occupant = occupant;
        return location;
    }
    static tDispatchLocation AtPosition(const cQ3DVector3& at)
    {
        tDispatchLocation location;
        location.kind = kPosition;
        location.position = at;
        return location;
    }

    uint32 kind = kOccupant;
    cIVQMOccupant* occupant = nullptr;
    cQ3DVector3 position{};
    int32 cellX = 0, cellZ = 0;
    int32 cellX2 = 0, cellZ2 = 0;
};
