#pragma once
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"

// How a particle system emits, moves and draws its particles. Shared by
// reference: the collection overwrites a description in place, so every
// system made from it sees the new values. A copy is a new object without
// references.
// Waits for: the particles description (`cVQMParticlesDescriptionReader`)
class cVQMParticlesDescription : public cJXRefCount
{
public:
    cVQMParticlesDescription() = default;
    cVQMParticlesDescription(const cVQMParticlesDescription&) = default;
    cVQMParticlesDescription& operator=(const cVQMParticlesDescription&) = default;
    ~cVQMParticlesDescription() override = default;
};
