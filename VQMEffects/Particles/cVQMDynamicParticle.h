#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Particles/cVQMRigidBodySimulator2D.h"

// One rigid-body particle of the dynamic particle system: its body, what is
// drawn of it and the ground sectors it keeps awake.
struct cVQMDynamicParticle
{
    // Before the particle's first step it stands in no sector.
    static constexpr int32 kNoSector = -8388607;

    // Null once the body has left the city.
    cVQMRigidBodySimulator2D::Object* mpBody = nullptr;
    cJXAutoRefCount<cIQ3DModelInstance> mpModel;
    // Half the side, in sectors, of the square of sectors kept awake.
    int32 mSectorRadius = 0;
    int32 mSectorX = kNoSector;
    int32 mSectorZ = kNoSector;
    // What links find the particle by; 0 until given.
    uint32 mLinkID = 0;
    cQ3DTransform mTransform;
};
