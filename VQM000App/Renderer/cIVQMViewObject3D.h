#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

struct cQ3DVector3;
class VQMDrawContext;

// Anything other than a model instance that the city renderer draws,
// registered with it for a stage and a priority.
class cIVQMViewObject3D : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC989F960;

    // Draws for the stage the context carries; the renderer ignores the result.
    virtual bool Update(VQMDrawContext* context) = 0;
    // On a hit writes the hit point (3 floats, world metres) to hit.
    virtual bool Pick(const cQ3DVector3& origin, const cQ3DVector3& direction, VQMDrawContext* context,
                      float* hit) = 0;
};
