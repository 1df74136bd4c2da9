#pragma once
#include "Q3DLib/cQ3DModelFrameEntry.h"

#include <string>
#include <vector>

// A mesh of a model resource: one frame entry per animation frame.
struct cQ3DModelMesh
{
    uint8 mFlags = 0;
    std::string mName;
    std::vector<cQ3DModelFrameEntry> mFrames;
};
