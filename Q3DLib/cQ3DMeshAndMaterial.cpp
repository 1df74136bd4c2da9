#include "Q3DLib/cQ3DMeshAndMaterial.h"

bool cQ3DMeshAndMaterial::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIQ3DMeshAndMaterial::kIID && iid != cIHBUnknown::kIID)
        return false;
    *out = static_cast<cIQ3DMeshAndMaterial*>(this);
    AddRef();
    return true;
}

uint32 cQ3DMeshAndMaterial::AddRef()
{
    return ++mRefCount;
}

uint32 cQ3DMeshAndMaterial::Release()
{
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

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
