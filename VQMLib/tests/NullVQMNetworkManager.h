#pragma once
#include "VQMNetworks/cIVQMNetworkManager.h"

#include <vector>

// A network manager that keeps only the pieces handed to it for retrofit.
// QueryInterface, AddRef, Release and the two phases are the test double's own.
class cNullVQMNetworkManager : public cIVQMNetworkManager
{
public:
    void AddToRetrofitList(cIVQMNetworkOccupant* piece) override { mRetrofitList.push_back(piece); }

    std::vector<cIVQMNetworkOccupant*> mRetrofitList;
};
