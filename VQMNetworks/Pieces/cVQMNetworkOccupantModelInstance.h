#pragma once
#include "Q3DLib/cQ3DModelInstance.h"
#include "Q3DLib/cQ3DModelProcessor.h"

class cIQ3DResModel;

// A network piece's private copy of a prebuilt model: bent to follow the two
// terrain planes of its cell, or cut off below the ground, mirrored for
// flipped pieces and lit once. Its operations rewrite its own meshes; the
// model resource's arrays are never changed.
class cVQMNetworkOccupantModelInstance : public cQ3DModelInstance
{
public:
    cVQMNetworkOccupantModelInstance() = default;
    ~cVQMNetworkOccupantModelInstance() override;

    // Holds the model and fills the meshes with one of its frames; false
    // when the model has no such frame.
    bool Init(cIQ3DResModel* model, uint32 frame);
    // Cuts the meshes to the box: its two horizontal planes only, or its
    // four vertical ones. Null maximum: unbounded above.
    void Clip(const cQ3DVector3* minimum, const cQ3DVector3* maximum, bool yOnly);
    // Hands the meshes to the model processor for lighting.
    bool Prelight();
    // Mirrors the winding when flipped, then lights what Prelight attached.
    void FlipAndLight(bool flip);
    // Raises every vertex onto the plane of its half of the cell, the halves
    // split along one diagonal.
    void Deform(int rotation, bool flip, const cQ3DVector3& planeA, const cQ3DVector3& planeB,
                const cQ3DVector3& offset, bool otherDiagonal);

private:
    void ClipMesh(cQ3DMesh& mesh, const cQ3DVector3& minimum, const cQ3DVector3& maximum, bool yOnly);
    template <class V>
    bool ClipVertices(cQ3DMesh& mesh, const cQ3DVector3& minimum, const cQ3DVector3& maximum, bool yOnly);
    static void FlipWinding(cQ3DMesh& mesh);
    void TakePrivateVertexArrays();

    cQ3DModelProcessor mProcessor;
    // Until the meshes get arrays of their own, they share the model's.
    bool mbOwnsVertexArrays = false;
};
