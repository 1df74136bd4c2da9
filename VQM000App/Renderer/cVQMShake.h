#pragma once
#include "VQM000App/Renderer/VQMShakeDescriptionTypes.h"

// One running shake of the city view.
struct cVQMShake
{
    cVQMShakeDescription mDescription;
    // Seconds on the renderer's shake timer.
    float mStartTime = 0.0f;
    // Table steps walked so far.
    float mPhase = 0.0f;
    bool mbHasPosition = false;
    float mX = 0.0f;
    float mZ = 0.0f;
    uint32 mKey = 0;
};
