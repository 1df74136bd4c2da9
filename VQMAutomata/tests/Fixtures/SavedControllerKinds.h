#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAutomata/Controllers/cVQMAutomataAttractor.h"
#include "VQMAutomata/Controllers/cVQMAutomataGenerator.h"

// An attractor and a generator started from their templates in the
// controller world (ControllerWorld.h), with their own saved fields set: a
// record test's and a fuzz seed's starting point.

// Its strength curve is the template's.
inline cJXAutoRefCount<cVQMAutomataAttractor> MakeSavedAttractor(const tAttractorTemplate& attractorTemplate)
{
    cJXAutoRefCount<cVQMAutomataAttractor> attractor(new cVQMAutomataAttractor);
    attractor->SetTemplate(&attractorTemplate);
    attractor->Init();
    return attractor;
}

// One event has picked a group (none of its automata made: no manager makes
// the group) and two ticks of 0.1 h have passed: at a rate of 4 an hour
// the timer stands at 0.1 h of an interval of 0.25 h.
inline cJXAutoRefCount<cVQMAutomataGenerator> MakeSavedGenerator(const tGeneratorTemplate& generatorTemplate)
{
    cJXAutoRefCount<cVQMAutomataGenerator> generator(new cVQMAutomataGenerator);
    generator->SetTemplate(&generatorTemplate);
    generator->Init();
    generator->SetFlag(cIVQMAutomataController::kControllerOnScreen, true);
    generator->TriggerGenerator({12.0f, 0}, 1.0f);
    generator->DoAnimationTick(100.0f, 1, {0.1f, 0});
    generator->DoAnimationTick(100.0f, 2, {0.1f, 0});
    return generator;
}
