/*
 * Describes the subway shaft as data for the shared connection piece: a square outline, its index
 * lists, a geometry record and a kind record. The constructor passes the kind record to the base
 * class, and the geometry travels with it as a pointer.
 */
#include "VQMNetworks/Underground/cVQMSubwayConnectionOccupant.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"

namespace
{
using cSubwayShaft = cVQMUndergroundConnectionOccupant;
// The first corner is repeated as the fifth point. Without it the strip would have three sides and
// leave the one along z = -7.5 open.
const sVF_V3F_C4UB_T2F kSubwayShaftVertices[] = {
    // The closed outline of a square 15 m wide, each point as a top and a bottom vertex.
    cSubwayShaft::ShaftPoint(-7.5f, -7.5f), cSubwayShaft::ShaftPoint(-7.5f, -7.5f),
    cSubwayShaft::ShaftPoint(-7.5f, 7.5f),  cSubwayShaft::ShaftPoint(-7.5f, 7.5f),
    cSubwayShaft::ShaftPoint(7.5f, 7.5f),   cSubwayShaft::ShaftPoint(7.5f, 7.5f),
    cSubwayShaft::ShaftPoint(7.5f, -7.5f),  cSubwayShaft::ShaftPoint(7.5f, -7.5f),
    cSubwayShaft::ShaftPoint(-7.5f, -7.5f), cSubwayShaft::ShaftPoint(-7.5f, -7.5f)};
const int32 kSubwayShaftTopIndices[] = {0, 2, 4, 6, 8};
// Must stay as long as the top list, whose length is the only index count stored. Point k has its
// top vertex at 2k and its bottom at 2k + 1, so point 3 uses 6 and 7.
const int32 kSubwayShaftBottomIndices[] = {1, 3, 5, 7, 9};
} // namespace

cVQMUndergroundConnectionOccupant::tCustomGeometryInfo cVQMSubwayConnectionOccupant::sCustomGeometryInfo = {
    0x095A8D70,
    0xE95A8D8D,
    0x6A4E6066,
    0x0AD80000,
    0,
    kSubwayShaftVertices,
    std::size(kSubwayShaftVertices),
    kSubwayShaftTopIndices,
    kSubwayShaftBottomIndices,
    std::size(kSubwayShaftTopIndices),
    false,
    true,
    3.0f,
};

// Ties the shaft to the subway network and to the interface ID of the tube pieces, and points to
// the record above.
const cVQMUndergroundConnectionOccupant::tKind cVQMSubwayConnectionOccupant::sSubwayConnectionKind = {
    cIVQMOccupant::kTypeSubwayToStationConnection, kClassID, VQMUnderground::kIIDSubwayPiece,
    cIVQMNetworkManager::kSubway, &sCustomGeometryInfo};

cVQMSubwayConnectionOccupant::cVQMSubwayConnectionOccupant()
    : cVQMUndergroundConnectionOccupant(sSubwayConnectionKind)
{
}

cIHBUnknown* ZADID_CreatecVQMSubwayConnectionOccupant()
{
    return static_cast<cIVQMOccupant*>(new cVQMSubwayConnectionOccupant);
}

uint32 ZADID_cVQMSubwayConnectionOccupantCLSID()
{
    return cVQMSubwayConnectionOccupant::kClassID;
}
