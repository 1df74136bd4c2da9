#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// The manager of one kind of disaster.
class cIVQMDisasterManager : public cIHBUnknown
{
public:
    // Tries to start the disaster at a cell; true when it started.
    virtual bool AttemptDisasterStart(int32 cellX, int32 cellZ) = 0;
};
