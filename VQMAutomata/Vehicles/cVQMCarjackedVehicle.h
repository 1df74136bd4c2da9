#pragma once
#include "VQMAutomata/Vehicles/cVQMVehicle.h"

// A stolen car: once set up it races out of town with its own model and
// sound.
class cVQMCarjackedVehicle : public cVQMVehicle
{
public:
    static constexpr uint32 kCLSID = 0xCBB32B0A;
    static constexpr uint16 kRecordVersion = 1;
    static constexpr uint32 kModelInstance = 0x112A0000;
    static constexpr uint32 kEscapeSound = 0xCBC17DDF;

    using cVQMVehicle::cVQMVehicle;

    // Version 1: the vehicle's record.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool PostInit() override;

protected:
    ~cVQMCarjackedVehicle() override = default;
};
