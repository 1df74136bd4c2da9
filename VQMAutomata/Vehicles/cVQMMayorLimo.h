#pragma once
#include "VQMAutomata/Vehicles/cVQMVehicle.h"

// The mayor's car: while the player drives it, each second of holding the
// pulse command spends city funds and sends a short boost of the aura out
// around it.
class cVQMMayorLimo : public cVQMVehicle
{
public:
    static constexpr uint32 kCLSID = 0x4C0DD224;
    static constexpr uint16 kRecordVersion = 1;
    static constexpr uint32 kPulseCommand = 7;
    static constexpr float kPulseHoldMs = 1000.0f;
    // On the exemplar: the pulse's cost, radius and strength, in order.
    static constexpr uint32 kPropertyPulse = 0xEC15654A;
    static constexpr int32 kDefaultPulseCost = 50;
    static constexpr float kDefaultPulseRadius = 48.0f;
    static constexpr float kDefaultPulseStrength = 10.0f;

    using cVQMVehicle::cVQMVehicle;

    // The vehicle's, then the pulse settings from the exemplar; always true.
    bool Init() override;
    // Version 1: the vehicle's record; the pulse settings are not kept.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* state, float dt) override;

    int32 GetPulseCost() const { return mPulseCost; }
    float GetPulseRadius() const { return mfPulseRadius; }
    float GetPulseStrength() const { return mfPulseStrength; }

    // The exemplar's cost truncated toward zero; a negative or non-finite
    // one costs nothing, so data never makes the pulse pay the city.
    static int32 PulseCostFrom(float listed);

protected:
    ~cVQMMayorLimo() override = default;

    void ReadPulseSettings();
    // Withdraws the cost when the funds exceed it; false when they do not.
    bool PayForPulse();

    int32 mPulseCost = kDefaultPulseCost;
    float mfPulseRadius = kDefaultPulseRadius;
    float mfPulseStrength = kDefaultPulseStrength;
};
