#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIVQMRegionalCity;

// A deal to buy or sell a commodity with a neighbouring city: an amount a
// cycle and the part of it used in the current cycle.
class cIVQMNeighborDeal : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0773FEF1;

    // Deal types: this city buys or sells water.
    static constexpr uint32 kBuyWater = 0x4773FFE2;
    static constexpr uint32 kSellWater = 0x4773FFE3;

    virtual uint32 GetType() const = 0;
    virtual int64 GetAmount() const = 0;
    virtual int64 GetAmountUsed() const = 0;
    virtual void SetAmountUsed(int64 amount) = 0;
    // The city the deal is made with; no reference added.
    virtual cIVQMRegionalCity* GetCityOnOtherSideOfConnection() const = 0;
    // Flag 8: the buyer's connection is not on the network; 0x20: the buyer
    // was not fully served.
    virtual void SetFlags(uint32 bits, bool on) = 0;
};
