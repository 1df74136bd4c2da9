#pragma once
#include "VQMNetworks/cIVQMNetworkManager.h"

#include <vector>

// A network manager that keeps only the pieces handed to it for retrofit.
// QueryInterface, AddRef and Release are the test double's own.
class cNullVQMNetworkManager : public cIVQMNetworkManager
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMNetworkTool* GetNetworkTool(uint32, bool) override { return nullptr; }
    void AddToRetrofitList(cIVQMNetworkOccupant* piece) override { mRetrofitList.push_back(piece); }
    bool FindPipeOccupant(int, int, cVQMPipeOccupant*& out) override { return out = nullptr, false; }
    bool FindPipeConnectionOccupant(int, int, cVQMPipeConnectionOccupant*& out) override
    {
        return out = nullptr, false;
    }

    std::vector<cIVQMNetworkOccupant*> mRetrofitList;
};
