#pragma once
#include "VQMNetworks/Underground/cVQMUndergroundConnectionOccupant.h"

// Joins a subway station to the tubes under its lot: a square shaft lit
// face by face.
class cVQMSubwayConnectionOccupant : public cVQMUndergroundConnectionOccupant
{
public:
    static constexpr uint32 kClassID = VQMUnderground::kIIDSubwayConnection;

    cVQMSubwayConnectionOccupant();

    static tCustomGeometryInfo sCustomGeometryInfo;
    static const tKind sSubwayConnectionKind;

protected:
    ~cVQMSubwayConnectionOccupant() override = default;
};

// The class registry's creator: a piece with no reference.
cIHBUnknown* ZADID_CreatecVQMSubwayConnectionOccupant();
uint32 ZADID_cVQMSubwayConnectionOccupantCLSID();
