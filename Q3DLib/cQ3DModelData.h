#pragma once
#include "Q3DLib/cQ3DMaterial.h"
#include "Q3DLib/cQ3DMesh.h"

#include <vector>

// The meshes of one frame of a model, and material i for mesh i.
struct cQ3DModelData
{
    std::vector<cQ3DMesh> mMeshes;
    std::vector<cQ3DMaterial> mMaterials;
};
