/*
 * Starts an earthquake at a given place unless one is already listed, and takes it off the list
 * again if it cannot begin.
 */
#include "VQMDisasters/cVQMDisasterManagerEarthquake.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMDisasters/cVQMDisasterInstanceEarthquake.h"

bool cVQMDisasterManagerEarthquake::AttemptDisasterStart(int32 x, int32 z)
{
    const tInstanceList* instances = GetInstances();
    if (instances && !instances->empty())
        return false;
    const cJXAutoRefCount<cVQMDisasterInstanceEarthquake> instance(new cVQMDisasterInstanceEarthquake(this));
    AddInstanceToList(instance);
    if (!instance->Init(float(x), float(z)))
    {
        // Gives back the list's reference, so a failed earthquake does not block the next attempt.
        RemoveInstanceFromList(instance);
        return false;
    }
    instance->StartDeformation();
    return true;
}
