// Arbitrary bytes read as a network piece's record, as a model piece's and
// as a bridge piece's, the occupant record included, through the game save stream, then saved and loaded
// again (see FuzzSavedRecord.h).
#include "VQMNetworks/VQMNetworkTypes.h"
#include "VQMNetworks/cVQMNetworkBridgeOccupant.h"
#include "VQMNetworks/cVQMNetworkOccupant.h"
#include "VQMNetworks/cVQMNetworkOccupantWithPreBuiltModel.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>

namespace
{
// A loaded piece waits for its Init and keeps none of the bits that never
// outlive a save; its first corner and its parts are opaque.
void CheckPiece(const cVQMNetworkOccupant& piece)
{
    FuzzRequire(!piece.IsInitialized());
    FuzzRequire(!(piece.NetworkFlags() &
                  (kNetworkFlagPathConnectionsValid | kNetworkFlagTranslucent | kNetworkFlagLightingValid)));
    FuzzRequire(piece.GetCorner(0).color[3] == 255);
    for (const auto& part : piece.GetAddOnParts())
        for (const auto& vertex : part.vertices)
            FuzzRequire(vertex.color[3] == 255);
}

// Loading places no shadow decal and builds no model.
void CheckModelPiece(const cVQMNetworkOccupantWithPreBuiltModel& piece)
{
    CheckPiece(piece);
    FuzzRequire(piece.GetShadowDecal(0) == cVQMNetworkOccupantWithPreBuiltModel::kNoDecal);
    FuzzRequire(piece.GetShadowDecal(1) == cVQMNetworkOccupantWithPreBuiltModel::kNoDecal);
}

// A loaded bridge piece has no model for its effects yet.
void CheckBridgePiece(const cVQMNetworkBridgeOccupant& piece)
{
    CheckModelPiece(piece);
    FuzzRequire(piece.GetEffects().GetModel() == nullptr);
}

const nFuzzSavedRecord::Loader kNetworkPieceRecords[] = {
    {"network piece", &nFuzzSavedRecord::LoadSaveLoad<cVQMNetworkOccupant, &CheckPiece>},
    {"model network piece",
     &nFuzzSavedRecord::LoadSaveLoad<cVQMNetworkOccupantWithPreBuiltModel, &CheckModelPiece>},
    {"bridge network piece", &nFuzzSavedRecord::LoadSaveLoad<cVQMNetworkBridgeOccupant, &CheckBridgePiece>},
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kNetworkPieceRecords);
    return 0;
}
