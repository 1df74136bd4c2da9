#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "Q3DLib/cQ3DVector3.h"

class VQMDrawContext;

// The terrain's view: draws the ground and water and picks cells under rays.
class cITRNTerrainView : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6771477D;

    // Intersects the ray with the terrain's surface; true with the hit point
    // (3 floats) written. The draw context may be null.
    virtual bool Pick(const cQ3DVector3& origin, const cQ3DVector3& direction, VQMDrawContext* context,
                      float* hit, bool flag) = 0;
};
