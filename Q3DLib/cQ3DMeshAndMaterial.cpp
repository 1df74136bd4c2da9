/*
 * Hands out references into the stored lists without a range check, so an index must be below the
 * size of its list. Refilling the lists ends the references.
 */
#include "Q3DLib/cQ3DMeshAndMaterial.h"

uint32 cQ3DMeshAndMaterial::MeshCount() const
{
    return uint32(mData.mMeshes.size());
}

cQ3DMesh& cQ3DMeshAndMaterial::Mesh(uint32 index)
{
    return mData.mMeshes[index];
}

const cQ3DMesh& cQ3DMeshAndMaterial::Mesh(uint32 index) const
{
    return mData.mMeshes[index];
}

cQ3DMaterial& cQ3DMeshAndMaterial::Material(uint32 index)
{
    return mData.mMaterials[index];
}

const cQ3DMaterial& cQ3DMeshAndMaterial::Material(uint32 index) const
{
    return mData.mMaterials[index];
}
