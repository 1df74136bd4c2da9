/*
 * Asks the city's controller manager which attraction acts on the automaton and turns the answer
 * into states on the stack. UpdateAttraction drops the top states of a controller that no longer
 * attracts, then gives the new one a chance to push its behaviour. The pull it stores in
 * mAttractionVector also steers the random walk.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/States/tBehaviorTemplate.h"
#include "VQMLib/Windows/WLAccessors.h"

// Attractors draw automata that pass them into their behaviours.

namespace
{
cIVQMAutomataControllerManager* AttractionControllerManager()
{
    return WL::City() ? WL::City()->GetAutomataControllerManager() : nullptr;
}
} // namespace

void cVQMAutomaton::PopStatesOfAttraction(cIVQMAutomataController* controller,
                                          const tBehaviorTemplate& behavior)
{
    cIVQMOccupant* occupant = controller->GetOccupant();
    // Controllers are compared by their occupant, so states from several controllers of one
    // occupant go together. A state of the wanted type stops the loop and stays.
    for (tAutomataState* top = GetState();
         top && top->controller && top->type != behavior.state && top->controller->GetOccupant() == occupant;
         top = GetState())
    {
        if (!PopState() || GetState() == top)
            break;
    }
}

void cVQMAutomaton::UpdateAttraction()
{
    if (CheckAutomataFlag(kFlagIgnoreAttractors))
        return;
    cIVQMAutomataController* controller = nullptr;
    // Cleared first, so that no pull remains when there is no manager.
    mAttractionVector = {};
    if (cIVQMAutomataControllerManager* manager = AttractionControllerManager())
        controller = manager->GetCompositeAttractionEffect(AsOccupant(), mAttractionVector,
                                                           mfAttractionDistance, mfAttractionStrength);
    if (controller != mpAttractionController)
    {
        // A final state answers a pop with the remove state: stop there.
        while (mpAttractionController && GetState() && GetState()->controller == mpAttractionController)
            if (!PopState() || GetState()->type == tAutomataState::kTypeRemove)
                break;
        mpAttractionController = controller;
    }
    if (!mpAttractionController)
        return;
    const tBehaviorTemplate* behavior =
        mpAttractionController->GetBehaviorTemplate(mfAttractionDistance, mPosition);
    // Drawn anew on each call: 0.25 lets through draws up to 0.25, so over many ticks even a small
    // share gets its turn.
    if (!behavior || sRandom.RandomDoubleUniform() > behavior->percentage)
        return;
    PopStatesOfAttraction(mpAttractionController, *behavior);
    const tAutomataState* top = GetState();
    // Templates are compared by address; the one already running is not started again.
    if (!top || top->behavior != behavior)
        PushBehavior(behavior, mpAttractionController);
}
