#pragma once
#include "VQMAutomata/Controllers/tControllerTemplate.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

// An attractor's template: how strongly it draws automata at each distance
// from the controller, from 0 to its radius.
struct tAttractorTemplate : public tControllerTemplate
{
    cVQMResponseCurve strength;
};
