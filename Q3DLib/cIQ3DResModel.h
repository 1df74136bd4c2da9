#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIQ3DMeshAndMaterial;
class cIQ3DModelInstance;
class cIQ3DModelInstanceAnimated;
struct cQ3DAnimInfo;
struct cQ3DBoundingBox;
struct cQ3DModelData;

// A 3D model resource: vertex, index and primitive blocks and materials held
// once, and per mesh a table of which of them it uses in each frame. Frames
// are handed out as instances or plain mesh lists that share the blocks.
class cIQ3DResModel : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x9AD0E7E3;
    static constexpr uint32 kType = 0x5AD0E817;

    // Valid while the model lives.
    virtual const cQ3DAnimInfo* GetAnimInfo() = 0;
    virtual bool GetModelInstance(uint32 frame, cIQ3DModelInstance** out) = 0;
    virtual bool GetModelInstance(uint32 frame, cIQ3DModelInstanceAnimated** out) = 0;
    virtual bool GetMeshAndMaterial(uint32 frame, cIQ3DMeshAndMaterial** out) = 0;
    // The box of every vertex block any frame uses; the empty box (minimum
    // above maximum) when there is none.
    virtual void GetModelBounds(cQ3DBoundingBox& box) = 0;
    // One mesh and one material per model mesh, for the frame; false for a
    // frame beyond the last.
    virtual bool GetModelFrame(uint32 frame, cQ3DModelData* data) = 0;
};
