/*
 * Holds a neighbour deal's type, amount, amount used and flags in public fields that a test may
 * read or set directly, and answers the rest of the interface with constants. The last and
 * increment amounts stay 0, and the date getters leave their argument unchanged.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"

// A deal of a type and an amount with the city the test gives it; it keeps
// its amount used and its flags, and nothing else.
class cFakeNeighborDeal : public cUncounted<cIVQMNeighborDeal>
{
public:
    cFakeNeighborDeal(uint32 type, int32 amount, cIVQMRegionalCity* city)
        : mType(type), mnAmount(amount), mpCity(city)
    {
    }
    void SetRegionCellOnCitySideOfConnection(int32, int32) override {}
    void GetRegionCellOnCitySideOfConnection(int32& x, int32& z) const override { x = z = 0; }
    void SetRegionCellOnOtherSideOfConnection(int32, int32) override {}
    void GetRegionCellOnOtherSideOfConnection(int32& x, int32& z) const override { x = z = 0; }
    cIVQMRegionalCity* GetCityOnOtherSideOfConnection() const override { return mpCity; }
    uint32 GetType() const override { return mType; }
    void SetType(uint32 type) override { mType = type; }
    int32 GetAmount() const override { return mnAmount; }
    void SetAmount(int32 amount) override { mnAmount = amount; }
    int32 GetLastAmount() const override { return 0; }
    void SetLastAmount(int32) override {}
    int32 GetLastIncAmount() const override { return 0; }
    void SetLastIncAmount(int32) override {}
    int32 GetIncAmount() const override { return 0; }
    void SetIncAmount(int32) override {}
    int32 GetIncAmount2() const override { return 0; }
    void SetIncAmount2(int32) override {}
    int32 GetAmountUsed() const override { return mnUsed; }
    void SetAmountUsed(int32 amount) override { mnUsed = amount; }
    // The cost is 1 whatever the amount.
    int64 GetCost() const override { return 1; }
    void UpdateCost() override {}
    void GetStartDate(cIHBDate&) const override {}
    void SetStartDate(const cIHBDate&) override {}
    void GetExpirationDate(cIHBDate&) const override {}
    void SetExpirationDate(const cIHBDate&) override {}
    void GetCurrentDate(cIHBDate&) const override {}
    void SetCurrentDate(const cIHBDate&) override {}
    void GetSuspensionDate(cIHBDate&) const override {}
    void SetSuspensionDate(const cIHBDate&) override {}
    void Copy(const cIVQMNeighborDeal&) override {}
    void UpdateState() override {}
    void Cancel() override {}
    // Reports success but touches no flag, so a test that needs certain flags sets them itself.
    bool Activate() override { return true; }
    uint32 GetFlags() const override { return mFlags; }
    bool SetFlags(uint32 bits, bool on) override
    {
        // Changes just the given bits: with flags 5, switching 4 off leaves 1 and switching 2 on
        // gives 7.
        mFlags = on ? (mFlags | bits) : (mFlags & ~bits);
        return true;
    }
    // Flags 5 pass for 4 and fail for 6. An empty mask passes.
    bool CheckFlagsAnd(uint32 bits) const override { return (mFlags & bits) == bits; }
    // One shared bit is enough: flags 5 pass for 6. An empty mask fails.
    bool CheckFlagsOr(uint32 bits) const override { return (mFlags & bits) != 0; }
    bool Clone(cIVQMNeighborDeal**, bool) const override { return false; }
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Other ids leave out as it was. The granted pointer comes with no added reference.
        if (iid != kIID)
            return false;
        *out = static_cast<cIVQMNeighborDeal*>(this);
        return true;
    }

    uint32 mType;
    int32 mnAmount;
    int32 mnUsed = 0;
    uint32 mFlags = 0;
    // A plain pointer, so whoever makes the deal has to keep the city alive.
    cIVQMRegionalCity* mpCity;
};
