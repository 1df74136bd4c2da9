#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullVQMNetworkManager.h"

#include <utility>
#include <vector>

// Hands out one tool for every type and notes what it was asked.
class cToolHandingManager : public cUncounted<cNullVQMNetworkManager>
{
public:
    cIVQMNetworkTool* GetNetworkTool(uint32 type, bool makeNew) override
    {
        mRequests.emplace_back(type, makeNew);
        return mpTool;
    }

    cIVQMNetworkTool* mpTool = nullptr;
    std::vector<std::pair<uint32, bool>> mRequests;
};
