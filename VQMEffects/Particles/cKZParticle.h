#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

// The least a particle is: alive or not, its age and life span in seconds
// and where it is, in whatever frame its system keeps. A new one is all
// zero and not alive.
struct cKZParticle
{
    bool mbAlive = false;
    float mAge = 0.0f;
    float mLife = 0.0f;
    cQ3DVector3 mPosition;
    // Free for the owning system.
    uint32 mUserWord = 0;
};
