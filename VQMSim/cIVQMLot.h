#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// A lot: a rectangle of city cells that a building or a park stands on.
class cIVQMLot : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE818FCED;

    enum HabitationState : int32
    {
        kCreated = 0,
        kEmpty = 1,
        kConstructing = 2,
        kOccupied = 3,
        kVacant = 4,
        kDestructing = 5,
        kDestroyed = 6,
    };

    virtual HabitationState GetState() const = 0;
};
