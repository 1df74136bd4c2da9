#pragma once
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

class cIHBIStream;
class cIHBOStream;

// How a rigid-body particle tumbles, collides and carries what rides on it.
// Shared by reference, overwritten in place like the particles description.
class cVQMDynamicParticleDescription : public cJXRefCount
{
public:
    // Inverse mass of a particle that weighs nothing.
    static constexpr float kWeightlessInverseMass = 1000000.0f;

    cVQMDynamicParticleDescription() = default;
    cVQMDynamicParticleDescription(const cVQMDynamicParticleDescription&) = default;
    cVQMDynamicParticleDescription& operator=(const cVQMDynamicParticleDescription&) = default;
    ~cVQMDynamicParticleDescription() override = default;

    // 1 / mass, or kWeightlessInverseMass when the mass is not above 0.
    float InverseMass() const;

    template <class tStream, class tSelf> static void Fields(tStream& stream, tSelf& self)
    {
        stream.U32(self.mReserved);
        stream.String(self.mEffectBase);
        stream.U32(self.mModelID);
        stream.List(self.mModelIDList, sizeof(uint32), [](tStream& each, auto& id) { each.U32(id); });
        stream.F32(self.mMass);
        stream.F32(self.mReserved1);
        stream.F32(self.mFrictionForward);
        stream.F32(self.mFrictionSide);
        stream.F32(self.mAngularFriction);
        stream.F32(self.mReserved2);
    }
    // A record cut short leaves the description as it was and answers false.
    bool Read(cIHBIStream& stream);
    bool Write(cIHBOStream& stream) const;

    uint32 mReserved = 0;
    // The particle launches mEffectBase "_slave" at its start and
    // mEffectBase "_collide" when it hits something.
    cJXString mEffectBase;
    float mMass = 1.0f;
    float mReserved1 = 0.0f;
    // Speed lost per second along and across the heading, and turning speed.
    float mFrictionForward = 0.0f;
    float mFrictionSide = 0.0f;
    float mAngularFriction = 0.0f;
    float mReserved2 = 0.0f;
    uint32 mModelID = 0;
    // Models to pick from at random; mModelID when empty.
    std::vector<uint32> mModelIDList;
};
