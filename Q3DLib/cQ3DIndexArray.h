#pragma once
#include "Q3DLib/cQ3DSharedArray.h"

#include <vector>

// The 16-bit vertex numbers of a mesh's indexed groups.
class cQ3DIndexArray : public cQ3DSharedArray<cQ3DIndexArray>
{
public:
    std::vector<uint16> mIndices;
};
