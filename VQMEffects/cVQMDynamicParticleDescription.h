#pragma once
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"

// How a rigid-body particle tumbles, collides and carries what rides on it.
// Shared by reference, overwritten in place like the particles description.
// Waits for: the dynamic particles (`cVQMDynamicParticleSystem`)
class cVQMDynamicParticleDescription : public cJXRefCount
{
public:
    cVQMDynamicParticleDescription() = default;
    cVQMDynamicParticleDescription(const cVQMDynamicParticleDescription&) = default;
    cVQMDynamicParticleDescription& operator=(const cVQMDynamicParticleDescription&) = default;
    ~cVQMDynamicParticleDescription() override = default;
};
