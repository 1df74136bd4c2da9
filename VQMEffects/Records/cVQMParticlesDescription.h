#pragma once
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "VQMEffects/Records/cVQMParticlesDescriptionBase.h"

class cIHBIStream;
class cIHBOStream;

// A particles description shared by reference: the collection overwrites a
// description in place, so every system made from it sees the new values.
// A copy is a new object without references; assignment keeps the count.
class cVQMParticlesDescription : public cVQMParticlesDescriptionBase, public cJXRefCount
{
public:
    cVQMParticlesDescription() = default;
    cVQMParticlesDescription(const cVQMParticlesDescription&) = default;
    cVQMParticlesDescription& operator=(const cVQMParticlesDescription&) = default;
    ~cVQMParticlesDescription() override = default;

    // The stored forms carry no version: the resource that holds them keeps
    // one for its whole particles section. A record that does not arrive
    // whole leaves the description as it was and answers false.
    bool Read(cIHBIStream& stream);
    bool ReadVersion1(cIHBIStream& stream);
    bool Write(cIHBOStream& stream) const;
};

cIHBIStream& operator>>(cIHBIStream& stream, cVQMParticlesDescription& description);
cIHBOStream& operator<<(cIHBOStream& stream, const cVQMParticlesDescription& description);
