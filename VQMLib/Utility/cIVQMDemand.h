#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMPercentage.h"

// One node of the city's economy: committed supply and demand, the amounts
// added to them during a cycle, and the active demand derived from both
// within a range, moved by the tax and economy modifiers and held under the
// demand cap.
class cIVQMDemand : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0797A4E8;

    // Where the census and the region add to this demand.
    enum RegionUse : int32
    {
        kRegionUseNone = 0,
        kRegionUseSupply = 1,
        kRegionUseDemand = 2,
    };

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Announces the active value as the simulation starts.
    virtual bool SimulationBegin() = 0;

    virtual uint32 GetId() const = 0;
    virtual void SetId(uint32 id) = 0;

    virtual float QuerySupplyValue() const = 0;
    virtual float QueryDemandValue() const = 0;
    virtual float QueryNewSupply() const = 0;
    virtual float QueryNewDemand() const = 0;
    virtual float QueryActiveDemandValue() const = 0;
    virtual float QueryEconomyModifier() const = 0;
    virtual float QueryActiveDemandMax() const = 0;
    virtual float QueryActiveDemandMin() const = 0;

    // Pending amounts, committed by EndOfCycle.
    virtual bool AddToSupplyValue(float value) = 0;
    virtual bool AddToDemandValue(float value) = 0;
    // The committed values themselves.
    virtual bool SetSupplyValue(float value) = 0;
    virtual bool SetDemandValue(float value) = 0;

    // The range never inverts: a maximum below the minimum stops at it, and
    // the other way round.
    virtual void SetActiveDemandMax(float value) = 0;
    virtual void SetActiveDemandMin(float value) = 0;

    virtual float GetEconomyModifier() const = 0;
    virtual void SetEconomyModifier(float modifier) = 0;
    virtual float GetTaxModifier() const = 0;
    virtual void SetTaxModifier(float modifier) = 0;
    virtual const VQMPercentage& GetDemandCap() const = 0;
    virtual void SetDemandCap(const VQMPercentage& cap) = 0;
    virtual RegionUse GetRegionUse() const = 0;
    virtual void SetRegionUse(RegionUse use) = 0;

    // Commits the pending amounts and works out the active value again; true
    // when anything was pending.
    virtual bool EndOfCycle() = 0;

    // Kept for the debug tools; values are never locked.
    virtual void DebugLockValue(float value) = 0;
    virtual void DebugUnlockValue() = 0;
    virtual bool DebugIsValueLocked() const = 0;
};
