#pragma once
#include "VQMNetworks/cVQMUndergroundConnectionOccupant.h"

// Joins a building to the water pipes under its lot: a half-round shaft
// that turns its curved side to the camera.
class cVQMPipeConnectionOccupant : public cVQMUndergroundConnectionOccupant
{
public:
    static constexpr uint32 kClassID = VQMUnderground::kIIDPipeConnection;

    cVQMPipeConnectionOccupant();

    bool Init() override;
    using cVQMUndergroundConnectionOccupant::Init;
    uint32 GetHBIID() const override;
    uint32 GetNetworkOccupantHBIID() const override;
    cIVQMNetworkManager::eNetworkType GetNetworkType() const override;

    static tCustomGeometryInfo sCustomGeometryInfo;

protected:
    ~cVQMPipeConnectionOccupant() override = default;
};

// The class registry's creator: a piece with no reference.
cIHBUnknown* ZADID_CreatecVQMPipeConnectionOccupant();
uint32 ZADID_cVQMPipeConnectionOccupantCLSID();
