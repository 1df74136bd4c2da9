#pragma once
#include "VQMNetworks/Underground/cVQMUndergroundConnectionOccupant.h"

// Joins a building to the water pipes under its lot: a half-round shaft
// that turns its curved side to the camera.
class cVQMPipeConnectionOccupant : public cVQMUndergroundConnectionOccupant
{
public:
    static constexpr uint32 kClassID = VQMUnderground::kIIDPipeConnection;

    cVQMPipeConnectionOccupant();

    static tCustomGeometryInfo sCustomGeometryInfo;
    static const tKind sPipeConnectionKind;

protected:
    ~cVQMPipeConnectionOccupant() override = default;
};

// The class registry's creator: a piece with no reference.
cIHBUnknown* ZADID_CreatecVQMPipeConnectionOccupant();
uint32 ZADID_cVQMPipeConnectionOccupantCLSID();
