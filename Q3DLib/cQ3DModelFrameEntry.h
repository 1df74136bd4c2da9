#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// What one mesh of a model uses in one frame: a vertex, an index and a
// primitive block and a material, each by its place in the model's lists.
struct cQ3DModelFrameEntry
{
    int16 mVertexBlock = 0;
    int16 mIndexBlock = 0;
    int16 mPrimitiveBlock = 0;
    int16 mMaterial = 0;
};
