#pragma once
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"

// A lot developer's demolition operations, answering that nothing was done,
// for stand-ins that take no buildings down.
template <class tBase> class cNullLotDemolitionWork : public tBase
{
public:
    using tBase::tBase;

    void StartDemolishLot(cIVQMLot*) override {}
    void EndDemolishLot(cIVQMLot*) override {}
    void ExplodeLot(cIVQMLot*, bool) override {}
};
