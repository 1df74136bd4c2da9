#pragma once
#include "Q3DLib/cQ3DPrimitiveData.h"
#include "Q3DLib/cQ3DSharedArray.h"

#include <vector>

// The groups of a mesh, in drawing order.
class cQ3DPrimitiveArray : public cQ3DSharedArray<cQ3DPrimitiveArray>
{
public:
    std::vector<cQ3DPrimitiveData> mGroups;
};
