#pragma once
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "VQMAutomata/tAutomataState.h"

// An extra animated model played on the automaton until it ends.
struct tAutomataStateAttachAnim : tAutomataState
{
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> model;
    // What the tick answers while the animation runs.
    bool handled = false;
    uint32 playMode = 0;
    // The model has no opacity getter: the fade keeps its own.
    float opacity = 0.0f;
};
