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
    void AddToRetrofitList(cIVQMNetworkOccupant* piece) override { mRetrofitList.push_back(piece); }

    std::vector<cIVQMNetworkOccupant*> mRetrofitList;
};
