#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DAnimInfo.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DIndexArray.h"
#include "Q3DLib/cQ3DMaterial.h"
#include "Q3DLib/cQ3DModelMesh.h"
#include "Q3DLib/cQ3DPrimitiveArray.h"
#include "Q3DLib/cQ3DVertexArray.h"

#include <vector>

// Everything a model record holds, each block and material once. An index
// block without indices is absent: its meshes address vertices directly.
struct cQ3DModelContents
{
    std::vector<cJXAutoRefCount<cQ3DVertexArray>> mVertexBlocks;
    std::vector<cJXAutoRefCount<cQ3DIndexArray>> mIndexBlocks;
    std::vector<cJXAutoRefCount<cQ3DPrimitiveArray>> mPrimitiveBlocks;
    std::vector<cJXAutoRefCount<cQ3DMaterial>> mMaterials;
    cQ3DAnimInfo mAnimInfo;
    std::vector<cQ3DModelMesh> mMeshes;
    // Of the vertex blocks the meshes use, once read.
    cQ3DBoundingBox mBounds = cQ3DBoundingBox::Empty();
};
