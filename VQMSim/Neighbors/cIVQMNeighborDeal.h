#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBDate;
class cIVQMRegionalCity;

// A contract with a neighbouring city: one side supplies power, water or
// garbage disposal, the other pays a monthly cost, from a start date to an
// expiration date. Region cells name the two cities' tiles.
class cIVQMNeighborDeal : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0773FEF1;

    // Deal types come in mirrored pairs: in the first of each pair this city
    // buys and pays; seen from the other city the pair swaps.
    static constexpr uint32 kBuyPower = 0x4773FFE0;
    static constexpr uint32 kSellPower = 0x4773FFE1;
    static constexpr uint32 kBuyWater = 0x4773FFE2;
    static constexpr uint32 kSellWater = 0x4773FFE3;
    static constexpr uint32 kBuyGarbageDisposal = 0x4773FFE4;
    static constexpr uint32 kSellGarbageDisposal = 0x4773FFE5;

    // Flags.
    static constexpr uint32 kProposed = 0x001;
    static constexpr uint32 kActive = 0x002;
    static constexpr uint32 kCancelled = 0x004;
    static constexpr uint32 kNoConnection = 0x008;
    static constexpr uint32 kPayerCannotPay = 0x010;
    static constexpr uint32 kOverCapacity = 0x020;
    static constexpr uint32 kRenewalDue = 0x040;
    // A proposal or a copy outside any deal list: it sends no status.
    static constexpr uint32 kNotLive = 0x080;
    static constexpr uint32 kSuspended = 0x100;
    static constexpr uint32 kRecovering = 0x200;
    static constexpr uint32 kProblemFlags = kNoConnection | kPayerCannotPay | kOverCapacity;
    static constexpr uint32 kEndingFlags = kCancelled | kProblemFlags;

    static constexpr bool IsBuyingType(uint32 type) { return (type & 1) == 0; }
    static constexpr uint32 MirroredType(uint32 type) { return type ^ 1; }

    virtual void SetRegionCellOnCitySideOfConnection(int32 x, int32 z) = 0;
    virtual void GetRegionCellOnCitySideOfConnection(int32& x, int32& z) const = 0;
    virtual void SetRegionCellOnOtherSideOfConnection(int32 x, int32 z) = 0;
    virtual void GetRegionCellOnOtherSideOfConnection(int32& x, int32& z) const = 0;
    // The region's city at the other-side cell, no reference added; null
    // when there is none.
    virtual cIVQMRegionalCity* GetCityOnOtherSideOfConnection() const = 0;
    virtual uint32 GetType() const = 0;
    virtual void SetType(uint32 type) = 0;
    // In commodity units. Left alone while suspended or recovering; sends a
    // status unless not live, then prices the deal again.
    virtual int32 GetAmount() const = 0;
    virtual void SetAmount(int32 amount) = 0;
    // Values other parts keep on the deal.
    virtual int32 GetLastAmount() const = 0;
    virtual void SetLastAmount(int32 amount) = 0;
    virtual int32 GetLastIncAmount() const = 0;
    virtual void SetLastIncAmount(int32 amount) = 0;
    virtual int32 GetIncAmount() const = 0;
    virtual void SetIncAmount(int32 amount) = 0;
    virtual int32 GetIncAmount2() const = 0;
    virtual void SetIncAmount2(int32 amount) = 0;
    virtual int32 GetAmountUsed() const = 0;
    virtual void SetAmountUsed(int32 amount) = 0;
    // The monthly payment; UpdateCost prices it anew, at least 1.
    virtual int64 GetCost() const = 0;
    virtual void UpdateCost() = 0;
    virtual void GetStartDate(cIHBDate& date) const = 0;
    virtual void SetStartDate(const cIHBDate& date) = 0;
    virtual void GetExpirationDate(cIHBDate& date) const = 0;
    virtual void SetExpirationDate(const cIHBDate& date) = 0;
    virtual void GetCurrentDate(cIHBDate& date) const = 0;
    virtual void SetCurrentDate(const cIHBDate& date) = 0;
    virtual void GetSuspensionDate(cIHBDate& date) const = 0;
    virtual void SetSuspensionDate(const cIHBDate& date) = 0;
    // Everything but inc amount 2 and last inc amount.
    virtual void Copy(const cIVQMNeighborDeal& other) = 0;
    // Flags a payer that cannot pay or a missing connection.
    virtual void UpdateState() = 0;
    virtual void Cancel() = 0;
    // A proposal without a problem becomes active.
    virtual bool Activate() = 0;
    virtual uint32 GetFlags() const = 0;
    // While suspended the problem flags are not set.
    virtual bool SetFlags(uint32 bits, bool on) = 0;
    virtual bool CheckFlagsAnd(uint32 bits) const = 0;
    virtual bool CheckFlagsOr(uint32 bits) const = 0;
    // A copy seen from the current city, with one reference; cancelled when
    // either city cannot be found.
    virtual bool Clone(cIVQMNeighborDeal** out, bool notLive) const = 0;
};
