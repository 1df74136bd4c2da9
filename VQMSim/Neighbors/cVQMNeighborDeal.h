#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"

// One deal with a neighbouring city (see cIVQMNeighborDeal). It prices
// itself through the city's neighbours simulator and reports each change of
// amount, cost or flags on message server 2 while it is live.
class cVQMNeighborDeal : public cJXCountedObject<cVQMNeighborDeal, eJXLastRelease::kDelete, cIVQMNeighborDeal,
                                                 cIHBSerializable, cKZPropertyHolder>
{
public:
    // The interfaces it answers: not every base it derives from.
    using tFaces = tJXFaces<cIVQMNeighborDeal, cIHBSerializable>;
    static constexpr uint32 kCLSID = 0x2A134F42;
    static constexpr uint16 kRecordVersion = 5;
    // Records before this version have no suspension date.
    static constexpr uint16 kFirstVersionWithSuspension = 5;
    static constexpr uint32 kMsgStatus = 0xEA418D8F;
    static constexpr uint32 kInitialFlags = kProposed | kNotLive;

    cVQMNeighborDeal() = default;

    // cIVQMNeighborDeal
    void SetRegionCellOnCitySideOfConnection(int32 x, int32 z) override;
    void GetRegionCellOnCitySideOfConnection(int32& x, int32& z) const override;
    void SetRegionCellOnOtherSideOfConnection(int32 x, int32 z) override;
    void GetRegionCellOnOtherSideOfConnection(int32& x, int32& z) const override;
    cIVQMRegionalCity* GetCityOnOtherSideOfConnection() const override;
    uint32 GetType() const override { return mType; }
    void SetType(uint32 type) override { mType = type; }
    int32 GetAmount() const override { return mAmount; }
    void SetAmount(int32 amount) override;
    int32 GetLastAmount() const override { return mLastAmount; }
    void SetLastAmount(int32 amount) override { mLastAmount = amount; }
    int32 GetLastIncAmount() const override { return mLastIncAmount; }
    void SetLastIncAmount(int32 amount) override { mLastIncAmount = amount; }
    int32 GetIncAmount() const override { return mIncAmount; }
    void SetIncAmount(int32 amount) override { mIncAmount = amount; }
    int32 GetIncAmount2() const override { return mIncAmount2; }
    void SetIncAmount2(int32 amount) override { mIncAmount2 = amount; }
    int32 GetAmountUsed() const override { return mAmountUsed; }
    void SetAmountUsed(int32 amount) override { mAmountUsed = amount; }
    int64 GetCost() const override { return mCost; }
    void UpdateCost() override;
    void GetStartDate(cIHBDate& date) const override;
    void SetStartDate(const cIHBDate& date) override;
    void GetExpirationDate(cIHBDate& date) const override;
    void SetExpirationDate(const cIHBDate& date) override;
    void GetCurrentDate(cIHBDate& date) const override;
    void SetCurrentDate(const cIHBDate& date) override;
    void GetSuspensionDate(cIHBDate& date) const override;
    void SetSuspensionDate(const cIHBDate& date) override;
    void Copy(const cIVQMNeighborDeal& other) override;
    void UpdateState() override;
    void Cancel() override;
    bool Activate() override;
    uint32 GetFlags() const override { return mFlags; }
    bool SetFlags(uint32 bits, bool on) override;
    bool CheckFlagsAnd(uint32 bits) const override { return (mFlags & bits) == bits; }
    bool CheckFlagsOr(uint32 bits) const override { return (mFlags & bits) != 0; }
    bool Clone(cIVQMNeighborDeal** out, bool notLive) const override;

    // cIHBSerializable. Read takes the versions up to the current one and
    // leaves the deal as it was when the record breaks off.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

protected:
    ~cVQMNeighborDeal() override = default;

    bool IsLive() const { return !(mFlags & kNotLive); }
    // Code 0 to the deal's listeners, sent at once or queued.
    void ReportChange(bool sendNow);
    bool ReadFields(cIHBIStream& stream, uint16 version);

    uint32 mType = 0;
    int32 mOtherX = 0;
    int32 mOtherZ = 0;
    int32 mCityX = 0;
    int32 mCityZ = 0;
    int32 mAmount = 0;
    int32 mIncAmount = 0;
    int32 mIncAmount2 = 0;
    int32 mLastAmount = 0;
    int32 mLastIncAmount = 0;
    int32 mAmountUsed = 0;
    int64 mCost = 0;
    uint32 mStartDate = 0;
    uint32 mExpirationDate = 0;
    uint32 mCurrentDate = 0;
    uint32 mSuspensionDate = 0;
    uint32 mFlags = kInitialFlags;
};
