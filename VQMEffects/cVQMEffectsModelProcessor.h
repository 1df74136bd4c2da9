#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DModelProcessor.h"
#include "VQMEffects/cVQMParticlesDescription.h"

// The vertex processor of model particles: lights their model, and for
// warping descriptions moves its vertices in waves, slides its texture and
// fades its vertices by their facing.
class cVQMEffectsModelProcessor : public cQ3DModelProcessor
{
public:
    // Only a warping description is kept.
    void SetDescription(cVQMParticlesDescription* description) { mpDescription = description; }
    const cVQMParticlesDescription* Description() const { return mpDescription; }

    // The processed vertices at time seconds, from the model's own.
    void DeformModel(float time);

private:
    void DeformMesh(const cQ3DVertexArray& source, cQ3DVertexArray& destination,
                    const std::vector<cQ3DVector3>& normals, float time, float du, float dv) const;

    cJXAutoRefCount<cVQMParticlesDescription> mpDescription;
};
