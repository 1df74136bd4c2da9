/*
 * Passes requests about burning on to a single fire instance. Those that ignite, burn or deal with
 * the cause go through FireInstance, which makes the instance if the list is empty. ExtinguishCell
 * and GetFireInstance only look for one that is already listed.
 */
#include "VQMDisasters/cVQMDisasterManagerFire.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMDisasters/cIVQMDisasterInstance.h"
#include "VQMDisasters/cVQMDisasterInstanceFire.h"

bool cVQMDisasterManagerFire::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMDisasterManagerFire::kIID)
        return cVQMDisasterManager::QueryInterface(iid, out);
    *out = static_cast<cIVQMDisasterManagerFire*>(this);
    AddRef();
    return true;
}

uint32 cVQMDisasterManagerFire::AddRef()
{
    return cVQMDisasterManager::AddRef();
}

uint32 cVQMDisasterManagerFire::Release()
{
    return cVQMDisasterManager::Release();
}

bool cVQMDisasterManagerFire::Init()
{
    cVQMDisasterManager::Init();
    // Asking for the instance here creates it ahead of the first request.
    if (const cJXAutoRefCount<cIVQMDisasterInstanceFire> instance = FireInstance())
        instance->Init();
    return true;
}

bool cVQMDisasterManagerFire::AttemptDisasterStart()
{
    return false;
}

bool cVQMDisasterManagerFire::AttemptDisasterStart(int32 x, int32 z)
{
    // The cell is handed on for ignition, yet the answer is false, so callers must not take false
    // to mean that nothing was lit.
    IgniteCell(uint32(x), uint32(z), false, false, 0);
    return false;
}

bool cVQMDisasterManagerFire::IgniteOccupant(cIVQMOccupant* occupant)
{
    // Tested before FireInstance is called, so a null occupant does not bring an instance into
    // being.
    if (!occupant)
        return false;
    FireInstance()->Ignite(occupant, false, 0, true);
    return true;
}

bool cVQMDisasterManagerFire::IgniteCell(uint32 x, uint32 z, bool useChance, bool force, uint32 family)
{
    // True means that the request was passed on, not that the cell caught fire.
    FireInstance()->IgniteCell(x, z, useChance, force, family);
    return true;
}

bool cVQMDisasterManagerFire::ExtinguishCell(uint32 x, uint32 z, int32 amount)
{
    cJXAutoRefCount<cIVQMDisasterInstanceFire> instance;
    // With no instance there is nothing to put out, so none is made and the answer is false.
    return FirstInstance(instance) && instance->ExtinguishCell(x, z, amount);
}

bool cVQMDisasterManagerFire::QuickBurnCell(uint32 x, uint32 z)
{
    FireInstance()->QuickBurnCell(x, z);
    return true;
}

bool cVQMDisasterManagerFire::IgniteCellRadius(uint32 x, uint32 z, uint32 burnRadius, uint32 igniteRadius)
{
    FireInstance()->IgniteCellRadius(x, z, burnRadius, igniteRadius);
    return true;
}

uint32 cVQMDisasterManagerFire::SetCause(uint32 cause)
{
    return FireInstance()->SetCause(cause);
}

uint32 cVQMDisasterManagerFire::GetCause()
{
    return FireInstance()->GetCause();
}

cIVQMDisasterInstanceFire* cVQMDisasterManagerFire::GetFireInstance()
{
    const tInstanceList* instances = GetInstances();
    cIVQMDisasterInstanceFire* fire = nullptr;
    if (!instances || instances->empty() ||
        !instances->front()->QueryInterface(cIVQMDisasterInstanceFire::kIID, reinterpret_cast<void**>(&fire)))
        return nullptr;
    // The reference taken by the query goes out with the pointer and passes to the caller.
    return fire;
}

bool cVQMDisasterManagerFire::FirstInstance(cJXAutoRefCount<cIVQMDisasterInstanceFire>& out)
{
    const tInstanceList* instances = GetInstances();
    return instances && !instances->empty() &&
           instances->front()->QueryInterface(cIVQMDisasterInstanceFire::kIID, out.AsPPVoidParam()) && out;
}

cJXAutoRefCount<cIVQMDisasterInstanceFire> cVQMDisasterManagerFire::FireInstance()
{
    cJXAutoRefCount<cIVQMDisasterInstanceFire> instance;
    // Reusing the listed instance keeps all requests on the same fire. Once Shutdown has emptied
    // the list, the next request makes a new one.
    if (FirstInstance(instance))
        return instance;
    // Init lists the new instance, whose list entry keeps it.
    instance = new cVQMDisasterInstanceFire(this);
    instance->Init();
    return instance;
}

bool cVQMDisasterManagerFire::OnStandardMessage(cIHBMessage2Standard*)
{
    return true;
}
