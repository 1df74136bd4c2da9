#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cJXRandom;

// What a cell player takes from the score player that owns it: the
// generator of its random draws and the two volumes above its own.
class cITarnCellOwner
{
public:
    virtual cJXRandom& CellRandom() = 0;
    virtual int32 CellOwnerVolume() = 0;
    virtual int32 CellScoreVolume() = 0;

protected:
    ~cITarnCellOwner() = default;
};
