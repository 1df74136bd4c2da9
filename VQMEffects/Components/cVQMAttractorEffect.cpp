/*
 * Places a dummy occupant in the city and hangs automata controllers on it for as long as the
 * effect runs. Start inserts the occupant, adds the controllers and then moves both to the last
 * known position; Stop undoes this in reverse. SetTransforms may come before Start, since the
 * position is kept either way. The city and the managers are looked up at each use and may be
 * absent.
 */
#include "VQMEffects/Components/cVQMAttractorEffect.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMEffects/Text/VQMComponentPlacement.h"
#include "VQMLib/Windows/WLAccessors.h"

cVQMAttractorEffect::cVQMAttractorEffect(cVQMAttractorDescription& description) : mpDescription(&description)
{
}

cVQMAttractorEffect::~cVQMAttractorEffect()
{
    // Takes the occupant and its controllers out of the city if the effect is destroyed while
    // running; after an earlier Stop this does nothing.
    Stop(cIVQMVisualEffect::kTransitionHard);
}

cIVQMAutomataControllerManager* cVQMAttractorEffect::ControllerManager()
{
    return WL::spCity ? WL::spCity->GetAutomataControllerManager() : nullptr;
}

void cVQMAttractorEffect::Start(tTransitionType)
{
    if (mbStarted || !WL::spOccupantManager)
        return;
    mbStarted = true;
    // Has to exist and be filed before AddControllers, which attaches the controllers to it.
    mpDummyOccupant = new cVQMDummyOccupant;
    mpDummyOccupant->Init();
    WL::spOccupantManager->InsertOccupant(mpDummyOccupant, 0);
    cIVQMAutomataControllerManager* controllers = ControllerManager();
    if (!AddControllers(controllers))
    {
        // Nothing would ever take the occupant away again.
        RemoveDummy();
        mbStarted = false;
        return;
    }
    mpDummyOccupant->SetPosition(mPosition);
    WL::spOccupantManager->MoveOccupant(mpDummyOccupant, false);
    if (controllers)
        controllers->MoveControllers(mpDummyOccupant);
}

bool cVQMAttractorEffect::AddControllers(cIVQMAutomataControllerManager* controllers)
{
    if (mpDescription->mbIsGroup)
    {
        // A group counts as started even without a controller manager, because no controller is
        // returned that could be checked.
        if (controllers)
            controllers->AddControllersFromOccupantGroup(mpDescription->mName, mpDummyOccupant, nullptr);
        return true;
    }
    if (controllers)
        mpController =
            controllers->AddControllerFromTemplateName(mpDummyOccupant, mpDescription->mName, nullptr);
    // Also false when there is no controller manager, so a template then fails to start.
    return mpController != nullptr;
}

void cVQMAttractorEffect::Stop(tTransitionType)
{
    if (!mbStarted)
        return;
    // Controllers go first: removing a group needs the occupant they were attached to.
    RemoveControllers();
    RemoveDummy();
    mbStarted = false;
}

void cVQMAttractorEffect::RemoveControllers()
{
    cIVQMAutomataControllerManager* controllers = ControllerManager();
    if (mpDescription->mbIsGroup)
    {
        if (controllers && mpDummyOccupant)
            controllers->RemoveControllersFromOccupantGroup(mpDescription->mName, mpDummyOccupant);
        return;
    }
    if (mpController && controllers)
        controllers->RemoveController(mpController);
    // Dropped even without a manager, so that a later start can't mistake an old controller for a
    // new one.
    mpController = nullptr;
}

void cVQMAttractorEffect::RemoveDummy()
{
    if (!mpDummyOccupant)
        return;
    // Without an occupant manager there is nothing to unfile from, but the occupant is still shut
    // down and released.
    if (WL::spOccupantManager)
        WL::spOccupantManager->RemoveOccupant(mpDummyOccupant, false, 0);
    mpDummyOccupant->Shutdown();
    mpDummyOccupant = nullptr;
}

void cVQMAttractorEffect::SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect)
{
    const cQ3DVector3 position = VQMComponentPosition(source, effect);
    mPosition[0] = position.x;
    mPosition[1] = position.y;
    mPosition[2] = position.z;
    // Not running: the stored position waits for the next Start.
    if (!mpDummyOccupant)
        return;
    mpDummyOccupant->SetPosition(mPosition);
    if (cIVQMAutomataControllerManager* controllers = ControllerManager())
        controllers->MoveControllers(mpDummyOccupant);
}
