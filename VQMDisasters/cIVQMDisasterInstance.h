#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMDisasterManager;

// One running disaster, the object of the disaster begun and ended
// messages.
class cIVQMDisasterInstance : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x22223BA4;

    // The manager of its kind; not counted.
    virtual cIVQMDisasterManager* GetManager() = 0;
    // Its type (riot, fire, volcano, ...).
    // Waits for: the disaster layer (`cVQMDisasterLayer`)
    virtual uint32 GetID() { return 0; }
};
