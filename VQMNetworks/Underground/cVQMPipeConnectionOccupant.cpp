/*
 * Supplies the data that makes the shared connection piece a pipe shaft: an outline, its index
 * lists, a geometry record and a kind record. The constructor hands the kind record to the base
 * class, which reaches the geometry through the pointer in it. No drawing logic is added here.
 */
#include "VQMNetworks/Underground/cVQMPipeConnectionOccupant.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"

namespace
{
using cPipeShaft = cVQMUndergroundConnectionOccupant;
// The points lie 36 degrees apart, as in 2 * cos 36 = 1.618 and 2 * sin 36 = 1.176. Six points
// give five flat faces, and the half circle stays open at the back.
const sVF_V3F_C4UB_T2F kPipeShaftVertices[] = {
    // A half circle of radius 2 on the +z side, each point as a top and a bottom vertex.
    cPipeShaft::ShaftPoint(-2.0f, 0),        cPipeShaft::ShaftPoint(-2.0f, 0),
    cPipeShaft::ShaftPoint(-1.618f, 1.176f), cPipeShaft::ShaftPoint(-1.618f, 1.176f),
    cPipeShaft::ShaftPoint(-0.618f, 1.902f), cPipeShaft::ShaftPoint(-0.618f, 1.902f),
    cPipeShaft::ShaftPoint(0.618f, 1.902f),  cPipeShaft::ShaftPoint(0.618f, 1.902f),
    cPipeShaft::ShaftPoint(1.618f, 1.176f),  cPipeShaft::ShaftPoint(1.618f, 1.176f),
    cPipeShaft::ShaftPoint(2.0f, 0),         cPipeShaft::ShaftPoint(2.0f, 0)};
const int32 kPipeShaftTopIndices[] = {0, 2, 4, 6, 8, 10};
// Has no count of its own in the geometry record, which takes the length of the top list, so both
// lists must stay equally long.
const int32 kPipeShaftBottomIndices[] = {1, 3, 5, 7, 9, 11};
} // namespace

cVQMUndergroundConnectionOccupant::tCustomGeometryInfo cVQMPipeConnectionOccupant::sCustomGeometryInfo = {
    0x095A8D70,
    0xE95A8D8D,
    0x0A08B06E,
    0x6A089741,
    0x6A089740,
    kPipeShaftVertices,
    std::size(kPipeShaftVertices),
    kPipeShaftTopIndices,
    kPipeShaftBottomIndices,
    std::size(kPipeShaftTopIndices),
    true,
    false,
    0.0f,
};

// Points to the static geometry record above, which therefore has to outlive every piece.
const cVQMUndergroundConnectionOccupant::tKind cVQMPipeConnectionOccupant::sPipeConnectionKind = {
    cIVQMOccupant::kTypePipeToBuildingConnection, kClassID, VQMUnderground::kIIDWaterPipePiece,
    cIVQMNetworkManager::kPipe, &sCustomGeometryInfo};

cVQMPipeConnectionOccupant::cVQMPipeConnectionOccupant()
    : cVQMUndergroundConnectionOccupant(sPipeConnectionKind)
{
}

cIHBUnknown* ZADID_CreatecVQMPipeConnectionOccupant()
{
    return static_cast<cIVQMOccupant*>(new cVQMPipeConnectionOccupant);
}

uint32 ZADID_cVQMPipeConnectionOccupantCLSID()
{
    return cVQMPipeConnectionOccupant::kClassID;
}
