/*
 * Owns meshes and materials behind a counted interface that reaches them by index, while
 * GetModelData() exposes the lists themselves for filling. MeshCount() speaks for the meshes only;
 * nothing here keeps the two lists equally long.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "Q3DLib/cIQ3DMeshAndMaterial.h"
#include "Q3DLib/cQ3DModelData.h"

// Meshes and materials as a counted object, made empty and filled through
// GetModelData().
class cQ3DMeshAndMaterial
    : public cJXCountedObject<cQ3DMeshAndMaterial, eJXLastRelease::kDelete, cIQ3DMeshAndMaterial>
{
public:
    cQ3DMeshAndMaterial() = default;
    // Copying is off: holders share the one object through its count.
    cQ3DMeshAndMaterial(const cQ3DMeshAndMaterial&) = delete;
    cQ3DMeshAndMaterial& operator=(const cQ3DMeshAndMaterial&) = delete;

    uint32 MeshCount() const override;
    cQ3DMesh& Mesh(uint32 index) override;
    const cQ3DMesh& Mesh(uint32 index) const override;
    cQ3DMaterial& Material(uint32 index) override;
    const cQ3DMaterial& Material(uint32 index) const override;

    ~cQ3DMeshAndMaterial() override = default;

    cQ3DModelData& GetModelData() { return mData; }
    const cQ3DModelData& GetModelData() const { return mData; }

protected:
    cQ3DModelData mData;
};
