#pragma once
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/tAutomataState.h"

// Knocked aside; the subclasses tick it.
struct tAutomataStateBumped : tAutomataState
{
    cQ3DVector3 vectors[4];
};
