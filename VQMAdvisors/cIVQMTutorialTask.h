#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "VQMLib/Utility/VQMRect.h"

// One task of a running tutorial.
class cIVQMTutorialTask : public cIHBUnknown
{
public:
    // The cells the task expects the player to work on; x1 is negative when
    // the task names no area.
    virtual VQMRect<int> GetRegion() = 0;
};
