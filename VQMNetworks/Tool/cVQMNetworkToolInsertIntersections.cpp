/*
 * For each junction within the valid steps, the rule is looked up and its owned cells are turned
 * into model pieces that replace the network pieces there. Nothing is made for a preview or for an
 * unknown rule id. The pieces of one junction share the same origin, and each is also handed to
 * the caller's list if there is one.
 */
#include "VQMNetworks/Pieces/cIVQMNetworkOccupantWithPreBuiltModel.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

// The model pieces of multi-cell highway junctions, one per owned cell of
// the junction's rule.

void cVQMNetworkTool::InsertHighwayIntersectionPieces(std::list<cIVQMNetworkOccupant*>* inserted)
{
    for (const tIntersection& intersection : mIntersections)
    {
        // The break relies on the junctions being in step order.
        if (intersection.mStep >= mValidStepCount)
            break;
        InsertHighwayIntersection(intersection.mX, intersection.mZ, intersection.mRuleId, inserted,
                                  mbPlaceForReal, false);
    }
}

void cVQMNetworkTool::InsertHighwayIntersection(int x, int z, uint32 ruleId,
                                                std::list<cIVQMNetworkOccupant*>* inserted, bool forReal,
                                                bool portal)
{
    const auto found = sIntersectionRules.find(ruleId);
    if (found == sIntersectionRules.end() || !forReal)
        return;
    const nVQMNetworks::cIntRule& rule = found->second;
    // CreateNetworkOccupant reads this member to decide whether a piece gets its full flags and
    // edges, so it is forced on and put back after the loop. A return from inside the loop would
    // leave it changed.
    const bool wasForReal = mbPlaceForReal;
    mbPlaceForReal = true;
    for (const VQMPoint<int>& owned : rule.mOwnedCells)
    {
        // Offsets are added as signed values and checked against the city before the unsigned
        // casts.
        const int cellX = x + owned.x, cellZ = z + owned.z;
        if (!IsCellInCity(cellX, cellZ))
            continue;
        cVQMNetworkCellInfo* record = GetCellInfo(cVQMNetworkCellInfo::MakeKey(uint32(cellX), uint32(cellZ)));
        const nVQMNetworks::cIntRule::cTileDef* tile = rule.GetTileInfo(owned.x, owned.z);
        if (!record || !tile)
            continue;
        // The same offset picks both model and path: offset 3 adds 3 to each base. A path base of
        // zero means no override, whatever the offset.
        const uint32 tileValue = uint32(tile->mTileOffset);
        InsertHighwayIntersectionPiece(*record, inserted, portal, tileValue + rule.mAutoTileBase,
                                       tile->mRotationFlip, x, z,
                                       rule.mAutoPathBase ? rule.mAutoPathBase + tileValue : 0);
    }
    mbPlaceForReal = wasForReal;
}

void cVQMNetworkTool::InsertHighwayIntersectionPiece(cVQMNetworkCellInfo& record,
                                                     std::list<cIVQMNetworkOccupant*>* inserted, bool portal,
                                                     uint32 instance, uint8 rotationFlip, int originX,
                                                     int originZ, uint32 pathOverride)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = CreatePiece(record, kPrebuiltPieceClassId);
    if (!piece)
    {
        record.mbInserted = false;
        return;
    }
    SetExemplarForOccupant(piece, instance, kNoModelOffset, rotationFlip, kHighwayPieceExemplarGroup);
    piece->SetQuadDraw(instance, rotationFlip);
    piece->ClearNetworkFlag(kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle);
    piece->SetNetworkFlag(kNetworkFlagCoversWholeCell);
    // Split along the diagonal whose ends lie lower.
    if (record.mHeights[0] + record.mHeights[2] > record.mHeights[1] + record.mHeights[3])
        piece->SetNetworkFlag(kNetworkFlagQuadFlipped);
    // Run again because the model and the flip flag were set after CreatePiece had made its own
    // call.
    cJXAutoRefCount<cIVQMNetworkOccupantWithPreBuiltModel> prebuilt;
    if (piece->QueryInterface(cIVQMNetworkOccupantWithPreBuiltModel::kIID, prebuilt.AsPPVoidParam()))
        prebuilt->RecomputeShearTransform();
    if (pathOverride != 0)
        piece->SetPathIDOverride(pathOverride);
    InsertPieceIntoCell(piece, record);
    if (portal)
    {
        piece->SetNetworkFlag(kNetworkFlagUsable);
        piece->ClearNetworkFlag(kNetworkFlagTranslucent);
    }
    // Set after the portal choice and for portal and ordinary pieces alike.
    piece->SetNetworkFlag(kNetworkFlagImmovable | kNetworkFlagIntersectionPart);
    piece->SetComplexPieceOrigin(originX, originZ);
    if (inserted)
    {
        // The list's own reference, to be released by whoever owns the list.
        piece->AddRef();
        inserted->push_back(piece);
    }
}
