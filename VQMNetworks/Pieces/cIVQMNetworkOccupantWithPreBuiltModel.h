#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "Q3DLib/cQ3DVector3.h"

class cIKZResExemplar;

// A network piece drawn with a 3D model bent onto its cell. The piece
// answers this ID in QueryInterface; bridge and tunnel pieces are such
// pieces too.
class cIVQMNetworkOccupantWithPreBuiltModel : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x49C1A034;

    // The exemplar's model, offset in metres from the piece's position.
    virtual void AddModel(cIKZResExemplar* exemplar, const float* offset, uint8 rotationFlip) = 0;
    // A second model under the piece: its yaw added to the model's, its
    // offset from the model's position.
    virtual void AddSupportModel(uint32 modelId, float angle, cQ3DVector3 offset) = 0;
    // Follows the corner heights; called once they are final.
    virtual void RecomputeShearTransform() = 0;
};
