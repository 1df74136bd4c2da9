/*
 * Starts leaks at pipes that pass the watered pipe filter. A start without a place searches
 * outwards from a random cell, one with a place tries that cell alone, and both hand the pipe to
 * CreateDisasterInstance. The filter is made in Init and dropped in Shutdown; without it no pipe
 * is found.
 */
#include "VQMDisasters/cVQMDisasterManagerPipeBurst.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAutomata/Helpers/SpiralIterator.h"
#include "VQMDisasters/cVQMDisasterInstancePipeBurst.h"
#include "VQMDisasters/cVQMWateredPipeFilter.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Underground/cIVQMPipeOccupant.h"

cVQMDisasterManagerPipeBurst::~cVQMDisasterManagerPipeBurst() = default;

bool cVQMDisasterManagerPipeBurst::Init()
{
    cVQMDisasterManager::Init();
    if (!mpFilter)
        mpFilter = new cVQMWateredPipeFilter(WL::spPlumbingSim);
    return true;
}

bool cVQMDisasterManagerPipeBurst::Shutdown()
{
    // Dropped before the base shuts down, so no new burst can start while the instances are
    // ending.
    mpFilter = nullptr;
    return cVQMDisasterManager::Shutdown();
}

bool cVQMDisasterManagerPipeBurst::AttemptDisasterStart()
{
    cIVQMCity* city = WL::City();
    // An empty city would give a last cell of -1 and a random draw out of zero cells.
    if (!city || city->CellCountX() <= 0 || city->CellCountZ() <= 0)
        return false;
    const int32 maxX = city->CellCountX() - 1;
    const int32 maxZ = city->CellCountZ() - 1;
    SpiralIterator spiral(int(mRandom.RandomUint32Uniform(uint32(maxX + 1))),
                          int(mRandom.RandomUint32Uniform(uint32(maxZ + 1))), 0, 0, maxX, maxZ);
    int x = 0;
    int z = 0;
    while (spiral.GetNext(x, z))
        if (const cJXAutoRefCount<cIVQMOccupant> pipe = WateredPipeAt(x, z))
            return CreateDisasterInstance(pipe);
    return false;
}

bool cVQMDisasterManagerPipeBurst::AttemptDisasterStart(int32 x, int32 z)
{
    const cJXAutoRefCount<cIVQMOccupant> pipe = WateredPipeAt(x, z);
    return pipe && CreateDisasterInstance(pipe);
}

cJXAutoRefCount<cIVQMOccupant> cVQMDisasterManagerPipeBurst::WateredPipeAt(int32 x, int32 z)
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    cIVQMOccupant* found = nullptr;
    if (!occupants || !mpFilter || !occupants->GetFirstOccupantByStandardCityCell(found, x, z, mpFilter))
        return nullptr;
    cJXAutoRefCount<cIVQMOccupant> pipe(found);
    // The smart pointer has taken a reference of its own, so the one from the lookup is given back
    // here.
    if (found)
        found->Release();
    return pipe;
}

bool cVQMDisasterManagerPipeBurst::CreateDisasterInstance(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMPipeOccupant> pipe;
    if (!occupant->QueryInterface(cIVQMPipeOccupant::kIID, pipe.AsPPVoidParam()) || !pipe)
        return false;
    const cJXAutoRefCount<cVQMDisasterInstancePipeBurst> burst(new cVQMDisasterInstancePipeBurst(this));
    // The burst is not listed here. The local reference ends with this call, so the burst lives on
    // only if something else has taken one.
    return burst->Init(pipe);
}
