#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMLib/Windows/WLAccessors.h"

bool nsVQMTutorialSystem::FilterUICommandMessage(cHBMessage& message)
{
    cIVQMTutorialSystem* tutorial = WL::spTutorialSystem;
    if (!WL::spCity || !tutorial || !tutorial->IsTutorial())
        return true;
    return tutorial->FilterMessage(message);
}
