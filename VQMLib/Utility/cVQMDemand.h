#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Utility/cIVQMDemand.h"

class cIHBMessageServer2;
class cIVQMCity;

// A demand of the city's economy (see cIVQMDemand). Each change of the active
// value is posted, so that the demand bars follow it. Main thread only.
class cVQMDemand : public cIVQMDemand, public cIHBSerializable
{
public:
    static constexpr uint32 kCLSID = 0x8990C12D;
    static constexpr uint16 kRecordVersion = 2;
    // The version whose cap is a byte of percent.
    static constexpr uint16 kPercentCapVersion = 1;
    // Posted with the demand ID and the active value in per mille of its range.
    static constexpr uint32 kMsgDemandChanged = 0x426840A0;

    // Everything the record holds, so that Read can fill a copy and take it
    // only once the whole record has been read.
    struct tValues
    {
        uint32 id = 0;
        float supply = 0.0f;
        float demand = 0.0f;
        float newSupply = 0.0f;
        float newDemand = 0.0f;
        float reserved1 = 0.0f;
        float reserved2 = 0.0f;
        float activeMin = 0.0f;
        float activeMax = 0.0f;
        float active = 0.0f;
        bool reservedFlag = true;
        float economyModifier = 0.0f;
        float taxModifier = 0.0f;
        VQMPercentage cap;

        tValues();
    };

    cVQMDemand();

    // Counts by hand: the last release shuts it down first, with the count at zero.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool SimulationBegin() override;

    uint32 GetId() const override { return mValues.id; }
    void SetId(uint32 id) override { mValues.id = id; }

    float QuerySupplyValue() const override { return mValues.supply; }
    float QueryDemandValue() const override { return mValues.demand; }
    float QueryNewSupply() const override { return mValues.newSupply; }
    float QueryNewDemand() const override { return mValues.newDemand; }
    float QueryActiveDemandValue() const override { return mValues.active; }
    float QueryEconomyModifier() const override { return mValues.economyModifier; }
    float QueryActiveDemandMax() const override { return mValues.activeMax; }
    float QueryActiveDemandMin() const override { return mValues.activeMin; }

    bool AddToSupplyValue(float value) override;
    bool AddToDemandValue(float value) override;
    bool SetSupplyValue(float value) override;
    bool SetDemandValue(float value) override;
    void SetActiveDemandMax(float value) override;
    void SetActiveDemandMin(float value) override;

    float GetEconomyModifier() const override { return mValues.economyModifier; }
    void SetEconomyModifier(float modifier) override { mValues.economyModifier = modifier; }
    float GetTaxModifier() const override { return mValues.taxModifier; }
    void SetTaxModifier(float modifier) override { mValues.taxModifier = modifier; }
    const VQMPercentage& GetDemandCap() const override { return mValues.cap; }
    void SetDemandCap(const VQMPercentage& cap) override { mValues.cap = cap; }
    RegionUse GetRegionUse() const override { return mRegionUse; }
    void SetRegionUse(RegionUse use) override { mRegionUse = use; }

    bool EndOfCycle() override;

    void DebugLockValue(float) override {}
    void DebugUnlockValue() override {}
    bool DebugIsValueLocked() const override { return false; }

    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // Works out the active value from the committed ones and posts it.
    // Callers pass false; true means the same.
    void CalculateActiveDemand(bool unused);

    // The active value in per mille of the side of the range it lies on,
    // within -1000 .. 1000; 0 where that side is 0 or nothing is known.
    float ActivePerMille() const;

private:
    ~cVQMDemand();

    void PostDemandChanged(int32 perMille);

    bool mbLoaded = false;
    bool mbInitialized = false;
    uint32 mRefCount = 0;
    tValues mValues;
    RegionUse mRegionUse = kRegionUseNone;
    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
};
