/*
 * Creates, hands out and shuts down the model maker's animation coordinator, and passes occupant
 * animation requests on to it while there is one.
 */
#include "VQM000App/Models/cVQMAnimationCoordinator.h"
#include "VQM000App/Models/cVQMModelMaker.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <utility>

void cVQMModelMaker::CreateAnimationCoordinator()
{
    // A repeated call keeps the coordinator already there, so Init does not run twice on it.
    if (mpAnimationCoordinator)
        return;
    mpAnimationCoordinator = new cVQMAnimationCoordinator;
    mpAnimationCoordinator->Init();
}

void cVQMModelMaker::ShutdownAnimationCoordinator()
{
    if (!mpAnimationCoordinator)
        return;
    // Taken out of the member first: a call that comes back during the
    // shutdown finds no coordinator.
    cJXAutoRefCount<cVQMAnimationCoordinator> coordinator = std::move(mpAnimationCoordinator);
    coordinator->Shutdown();
}

void cVQMModelMaker::SetOccupantAnimation(cIVQMOccupant* occupant, bool visible)
{
    // Without a coordinator, or for a null occupant, the request is dropped.
    if (mpAnimationCoordinator && occupant)
        mpAnimationCoordinator->SetOccupantAnimation(occupant, visible);
}

cVQMAnimationCoordinator* cVQMModelMaker::GetAnimationCoordinator() const
{
    return mpAnimationCoordinator;
}
