#pragma once
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkBridgeOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupantWithPreBuiltModel.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceFixture.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceRecordsFixture.h"

// Pieces whose records hold a bit of every field, for the record tests and
// the record fuzz target's seeds.

// A piece with a bit of everything the record holds.
inline Piece RichPiece()
{
    Piece piece = MakePieceInCell(10, 3, {1, 2, 3, 4});
    piece->SetNetworkFlag(0x0041 | kNetworkFlagUsable | kNetworkFlagIntersectionPart);
    piece->SetQuadDraw(0x04003500, 0x81);
    piece->SetVariation(2);
    piece->SetUnderTexture(0x08200000);
    piece->SetEdgeTypesFlag(eType::kRoad, 0x00020002);
    piece->SetEdgeTypesFlag(eType::kAvenue, 0x04040404);
    piece->SetEdgeTypesFlag(eType::kRail, 0x02000200);
    const float positions[3][3] = {{160, 1, 48}, {170, 6, 48}, {160, 1, 60}};
    const float uvs[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    const uint32 indices[3] = {0, 1, 2};
    piece->AddPart(positions, uvs, indices, 0x7000);
    piece->AddPart(positions, uvs, indices, 0x7001);
    piece->SetConnectionNodeEdgeTypes(1, 2);
    piece->SetPassageCeiling(20.0f);
    piece->SetConnectionPathIDOverride(0x55);
    piece->SetOneWayDirections(0x22);
    piece->SetComplexPieceOrigin(10, 3);
    piece->SetRetrofitFlag(true);
    piece->SetCostOfDemolition(-123456789012);
    return piece;
}

// A model piece with a support model and a shadow-free record tail of
// 12 + 4 + 1 + 4 + 4 + 12 bytes.
inline constexpr size_t kPrebuiltTailBytes = 37;

template <class tPiece = cVQMNetworkOccupantWithPreBuiltModel>
inline cJXAutoRefCount<tPiece> RichPrebuiltPiece()
{
    cJXAutoRefCount<tPiece> piece(new tPiece);
    const float corners[4][3] = {{32, 1, 48}, {32, 2, 64}, {48, 3, 64}, {48, 4, 48}};
    piece->Init(corners);
    piece->SetQuadDraw(0x0A001000, 0x02);
    const float offset[3] = {1.5f, -2, 3};
    piece->AddModel(nullptr, offset, 0x02);
    piece->AddSupportModel(0x77, 0.25f, {4, 5, 6});
    return piece;
}

// A bridge piece carrying a cable ribbon among its parts.
inline cJXAutoRefCount<cVQMNetworkBridgeOccupant> RichBridgePiece()
{
    auto piece = RichPrebuiltPiece<cVQMNetworkBridgeOccupant>();
    piece->SetNetworkFlag(kNetworkFlagBridge);
    const float ribbon[4][3] = {{34, 9, 50}, {34, 8, 50}, {46, 10, 50}, {46, 11, 50}};
    const float uv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    const uint32 triangle[3] = {0, 1, 2};
    piece->AddPart(ribbon, uv, triangle, 0x99);
    return piece;
}

// The version-4 record as version 3 kept it: six words after the model
// offset and one at the end.
inline RecordBytes AsVersion3(RecordBytes bytes)
{
    bytes[0] = 3;
    const RecordBytes dropped(6 * 4, 0xAB);
    bytes.insert(bytes.end() - (kPrebuiltTailBytes - 12), dropped.begin(), dropped.end());
    bytes.insert(bytes.end(), 4, 0xCD);
    return bytes;
}
