#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/ilist.h"

class cIVQMDisasterInstance;

// The manager of one kind of disaster, made and owned by the disaster layer.
// Its list holds one reference to each of its instances.
class cIVQMDisasterManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x021E9CBF;

    using tInstanceList = ilist<cIVQMDisasterInstance*>;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // The kind of disaster it manages (the fire's 0x621CDA33, ...).
    virtual uint32 GetID() = 0;
    // Starts a disaster where the manager sees fit; true when it started.
    virtual bool AttemptDisasterStart() = 0;
    // Starts a disaster at (x, z) in the kind's own unit: a city cell for
    // fire, riot, pipe burst and toxic spill, whole metres for earthquake
    // and volcano.
    virtual bool AttemptDisasterStart(int32 x, int32 z) = 0;
    virtual void AddInstanceToList(cIVQMDisasterInstance* instance) = 0;
    // False when the instance is not listed.
    virtual bool RemoveInstanceFromList(cIVQMDisasterInstance* instance) = 0;
    // How many of its disasters burn or rage now (begun, not yet ended).
    virtual uint32 GetActiveInstanceCount() = 0;
    // Read-only for the caller.
    virtual const tInstanceList* GetInstances() = 0;
};
