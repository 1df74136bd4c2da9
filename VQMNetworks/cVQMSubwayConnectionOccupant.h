#pragma once
#include "VQMNetworks/cVQMUndergroundConnectionOccupant.h"

// Joins a subway station to the tubes under its lot: a square shaft lit
// face by face.
class cVQMSubwayConnectionOccupant : public cVQMUndergroundConnectionOccupant
{
public:
    static constexpr uint32 kClassID = VQMUnderground::kIIDSubwayConnection;

    cVQMSubwayConnectionOccupant();

    bool Init() override;
    using cVQMUndergroundConnectionOccupant::Init;
    uint32 GetHBIID() const override;
    uint32 GetNetworkOccupantHBIID() const override;
    cIVQMNetworkManager::eNetworkType GetNetworkType() const override;

    static tCustomGeometryInfo sCustomGeometryInfo;

protected:
    ~cVQMSubwayConnectionOccupant() override = default;
};

// The class registry's creator: a piece with no reference.
cIHBUnknown* ZADID_CreatecVQMSubwayConnectionOccupant();
uint32 ZADID_cVQMSubwayConnectionOccupantCLSID();
