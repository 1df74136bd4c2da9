#pragma once
#include "VQMAutomata/Vehicles/cVQMVehicle.h"

// A vehicle fleeing a crime: once set up it races out of town with a model
// that shows whether the police have the upper hand where it starts.
class cVQMGetawayVan : public cVQMVehicle
{
public:
    static constexpr uint32 kCLSID = 0xEA863423;
    static constexpr uint16 kRecordVersion = 3;
    // The model shown where crime outweighs the police, and elsewhere.
    static constexpr uint32 kModelCrimeWins = 0x117C0000;
    static constexpr uint32 kModelPoliceWin = 0x117B0000;

    using cVQMVehicle::cVQMVehicle;

    // Version 3: the vehicle's record, then a flag and a word that are kept
    // for the record's shape and ignored when read.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool PostInit() override;

protected:
    ~cVQMGetawayVan() override = default;

    // The van a situation chases always wins; any other where the police
    // power of its cell is at most its crime; outside the city or without
    // the grids a coin decides.
    bool CrimeOutweighsPolice() const;
};
