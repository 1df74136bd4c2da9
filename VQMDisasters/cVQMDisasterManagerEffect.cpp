/*
 * Wraps a visual effect in a disaster instance and passes later steering on to it.
 * StartDisasterEffect creates and places the instance, while AttractDisasterEffect and
 * CancelAttract look it up again through RunningInstance and return false when nothing runs.
 */
#include "VQMDisasters/cVQMDisasterManagerEffect.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMDisasters/cIVQMDisasterInstance.h"
#include "VQMDisasters/cVQMDisasterInstanceEffect.h"

bool cVQMDisasterManagerEffect::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMDisasterManagerEffect::kIID)
        return cVQMDisasterManager::QueryInterface(iid, out);
    *out = static_cast<cIVQMDisasterManagerEffect*>(this);
    AddRef();
    return true;
}

uint32 cVQMDisasterManagerEffect::AddRef()
{
    return cVQMDisasterManager::AddRef();
}

uint32 cVQMDisasterManagerEffect::Release()
{
    return cVQMDisasterManager::Release();
}

cIVQMDisasterInstanceEffect* cVQMDisasterManagerEffect::StartDisasterEffect(cIVQMVisualEffect* effect,
                                                                            cQ3DVector3& position, uint32 id)
{
    // Init lists the instance, whose list entry keeps it.
    const cJXAutoRefCount<cVQMDisasterInstanceEffect> instance(
        new cVQMDisasterInstanceEffect(effect, id, this));
    // The result is not tested here; whether the instance has a manager afterwards decides if the
    // start counts.
    instance->Init();
    const float place[3] = {position.x, position.y, position.z};
    instance->SetLocation(place);
    // The returned pointer carries no reference of its own, because the local one is given back on
    // return. It stays valid only while something else, such as the list, holds the instance.
    return instance->GetManager() ? static_cast<cIVQMDisasterInstanceEffect*>(instance) : nullptr;
}

bool cVQMDisasterManagerEffect::AttractDisasterEffect(float* position)
{
    cVQMDisasterInstanceEffect* instance = RunningInstance();
    return instance && instance->SetLocation(position);
}

bool cVQMDisasterManagerEffect::CancelAttract()
{
    cVQMDisasterInstanceEffect* instance = RunningInstance();
    return instance && instance->CancelAttract();
}

bool cVQMDisasterManagerEffect::OnStandardMessage(cIHBMessage2Standard*)
{
    return true;
}

cVQMDisasterInstanceEffect* cVQMDisasterManagerEffect::RunningInstance()
{
    const tInstanceList* instances = GetInstances();
    // One active instance anywhere in the list is enough, but the first entry is returned whatever
    // its own phase.
    if (GetActiveInstanceCount() == 0 || !instances || instances->empty())
        return nullptr;
    // Only effect instances list themselves here.
    return dynamic_cast<cVQMDisasterInstanceEffect*>(instances->front());
}
