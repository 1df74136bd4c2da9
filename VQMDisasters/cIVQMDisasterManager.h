#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The manager of one kind of disaster.
class cIVQMDisasterManager : public cIHBUnknown
{
public:
    // Tries to start the disaster at a cell; true when it started.
    virtual bool AttemptDisasterStart(int32 cellX, int32 cellZ) = 0;
    // The kind of disaster it manages (the fire's 0x621CDA33, ...).
    // Waits for: the disaster managers (`cVQMDisasterManager`)
    virtual uint32 GetID() { return 0; }
    // How many of its disasters burn or rage now (started, not yet ending).
    // Waits for: the disaster managers (`cVQMDisasterManager`)
    virtual uint32 GetActiveInstanceCount() { return 0; }
};
