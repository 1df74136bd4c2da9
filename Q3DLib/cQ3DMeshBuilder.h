#pragma once
#include "HBFrame/Graphic/GDTypes.h"
#include "Q3DLib/cQ3DMesh.h"
#include "Q3DLib/cQ3DVector3.h"
#include "Q3DLib/cQ3DVector4.h"

// Builds a coloured mesh (position and colour per vertex) one vertex at a
// time, shading each vertex by its normal under one directional light.
// Every operation but Clear and Mesh returns the builder, so calls chain.
class cQ3DMeshBuilder
{
public:
    // Opens a group of the type from the next vertex on.
    cQ3DMeshBuilder& Begin(eGDPrimType type);
    // Adds a vertex with the current normal and colour.
    cQ3DMeshBuilder& P(const cQ3DVector3& position);
    cQ3DMeshBuilder& N(const cQ3DVector3& normal);
    // An opaque colour.
    cQ3DMeshBuilder& C(const cQ3DVector3& rgb);
    cQ3DMeshBuilder& C(const cQ3DVector4& rgba);
    cQ3DMeshBuilder& SetDirLight(const cQ3DVector3& direction);
    // Closes the last group at the current vertex.
    cQ3DMeshBuilder& End();

    // Drops the vertices and groups; the bounds stay.
    void Clear();
    // The mesh; after building, its box is widened by every vertex.
    cQ3DMesh& Mesh();

private:
    void WriteShadedColor(uint8* rgba) const;

    cQ3DMesh mMesh;
    cQ3DVector3 mLightDirection;
    cQ3DVector3 mNormal;
    cQ3DVector4 mColor;
    bool mbBuilding = false;
};

namespace nQ3D
{
// Six faces of four vertices, each with its outward normal, as one quad list
// over the corners of MakeBoxCorners.
void AddBoxMesh(cQ3DMeshBuilder& builder, const cQ3DVector3 corners[8]);
} // namespace nQ3D
