#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cITarnCell;

// A grid of cells that a score player layers on its beat clock.
class cITarnScore : public cIHBUnknown
{
public:
    // The cell at [row][column], or null; no reference is added. The index
    // is there for scores of several layers and not looked at.
    virtual cITarnCell* GetCell(uint32 row, uint32 column, uint32 index) = 0;
};
