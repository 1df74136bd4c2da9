/*
 * Starts riots up to a tuned limit and looks after the network pieces marked for them. A piece is
 * referenced and flagged once when added, and all pieces are unflagged and released together when
 * the instance list is found empty, at Shutdown or on destruction.
 */
#include "VQMDisasters/cVQMDisasterManagerRiot.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMDisasters/cVQMDisasterInstanceRiot.h"
#include "VQMDisasters/cVQMRiotTuning.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

cVQMDisasterManagerRiot::~cVQMDisasterManagerRiot()
{
    // The base destructor calls its own Shutdown, not the override here, so the pieces have to be
    // let go now.
    ClearRiotNetworkOccupants();
}

bool cVQMDisasterManagerRiot::Init()
{
    if (!cVQMDisasterManager::Init())
        return false;
    if (const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(cVQMRiotTuning::kKey))
    {
        const cIKZPropertyHolder* tuning = exemplar->AsIKZPropertyHolder();
        cKZPropertyHelp::GetPropertyValue(tuning, cVQMRiotTuning::kPropMaxInstances, snRiotMaxInstances);
        cKZPropertyHelp::GetPropertyValue(tuning, cVQMRiotTuning::kPropMaxLeaders, snRiotMaxLeaders);
    }
    return true;
}

bool cVQMDisasterManagerRiot::Shutdown()
{
    // Must come before the base Shutdown, which clears the initialized flag tested here.
    if (IsInitialized())
        ClearRiotNetworkOccupants();
    return cVQMDisasterManager::Shutdown();
}

bool cVQMDisasterManagerRiot::RemoveInstanceFromList(cIVQMDisasterInstance* instance)
{
    const bool removed = cVQMDisasterManager::RemoveInstanceFromList(instance);
    // Checked even when nothing was removed; clearing an already empty set does nothing.
    if (const tInstanceList* instances = GetInstances(); instances && instances->empty())
        ClearRiotNetworkOccupants();
    return removed;
}

bool cVQMDisasterManagerRiot::AttemptDisasterStart(int32 x, int32 z)
{
    // Only riots in the active phase count, so one still waiting to begin does not use up the
    // limit.
    if (GetActiveInstanceCount() >= snRiotMaxInstances)
        return false;
    const cJXAutoRefCount<cVQMDisasterInstanceRiot> riot(new cVQMDisasterInstanceRiot(this));
    AddInstanceToList(riot);
    riot->Init();
    // A riot without its first leader would wait for ever without beginning.
    if (!riot->AddRiotLeader(x, z, false) && riot->GetLeaders().empty())
        riot->Shutdown();
    // False is returned even when a leader was added, so the result does not tell whether a riot
    // was started.
    return false;
}

void cVQMDisasterManagerRiot::AddRiotNetworkOccupant(cIVQMNetworkOccupant* piece)
{
    // A piece already in the set is skipped, which keeps it at one reference for the single
    // release later.
    if (!piece || !mRiotPieces.insert(piece).second)
        return;
    piece->AddRef();
    if (cIVQMOccupant* occupant = piece->AsOccupant())
        occupant->SetRemovalFlags(kRiotRemovalFlag);
}

void cVQMDisasterManagerRiot::ClearRiotNetworkOccupants()
{
    // Emptying the member first means that calls made during the loop see no piece that is about
    // to be released.
    std::set<cIVQMNetworkOccupant*> pieces;
    pieces.swap(mRiotPieces);
    for (cIVQMNetworkOccupant* piece : pieces)
    {
        if (cIVQMOccupant* occupant = piece->AsOccupant())
            occupant->UnsetRemovalFlags(kRiotRemovalFlag);
        piece->Release();
    }
}
