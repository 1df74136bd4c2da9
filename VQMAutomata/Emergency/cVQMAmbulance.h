#pragma once
#include "VQMAutomata/Emergency/cVQMEmergencyVehicle.h"

// The medical emergency vehicle: it drives to its call and waits there until
// the dispatch manager sends it home; it does nothing at the scene itself.
class cVQMAmbulance : public cVQMEmergencyVehicle
{
public:
    static constexpr uint32 kCLSID = 0x6C1ACDE1;
    static constexpr uint16 kAmbulanceRecordVersion = 1;
    static constexpr uint32 kDispatchType = 7;
    static constexpr float kEffectiveRadius = 80.0f;

    cVQMAmbulance(cVQMTrafficAutomataManager* manager, const cHBPersistResourceKey& modelKey)
        : cVQMEmergencyVehicle(manager, modelKey)
    {
    }

    // Version 1, then the emergency vehicle's record.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    uint32 GetDispatchType() const override { return kDispatchType; }
    float GetEffectiveRadius() const override { return kEffectiveRadius; }

protected:
    ~cVQMAmbulance() override = default;
};
