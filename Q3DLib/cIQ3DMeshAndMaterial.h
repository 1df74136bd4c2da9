#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

struct cQ3DMesh;
class cQ3DMaterial;

// A list of meshes, each drawn with the material of the same index.
class cIQ3DMeshAndMaterial : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x26A68448;

    virtual uint32 MeshCount() const = 0;
    // index must be below MeshCount().
    virtual cQ3DMesh& Mesh(uint32 index) = 0;
    virtual const cQ3DMesh& Mesh(uint32 index) const = 0;
    virtual cQ3DMaterial& Material(uint32 index) = 0;
    virtual const cQ3DMaterial& Material(uint32 index) const = 0;

protected:
    ~cIQ3DMeshAndMaterial() override = default;
};
