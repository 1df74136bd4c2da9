#pragma once
#include "HBFrame/Jaxell/JXTypes.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "VQMLib/VQMPoint.h"
#include "VQMNetworks/cIntCheckCell.h"
#include "VQMNetworks/cIntPiece.h"

#include <unordered_map>
#include <vector>

namespace nVQMNetworks
{
// A junction over several cells, read from data: the cells it occupies,
// what its neighbours must hold, its heights, models and cost.
class cIntRule
{
public:
    static constexpr uint32 kNoRing = 0xFFFFFFFF;

    // What a tagged cell must hold: up to two types, each with the edge
    // word it must match on the mask's bits.
    struct CheckType
    {
        int8 mTypes[2] = {-1, -1};
        uint32 mEdges[2] = {0, 0};
        uint32 mMasks[2] = {0xFFFFFFFF, 0xFFFFFFFF};
        bool mbMultiOK = false;
        bool mbOwned = true;
        bool mbOptional = false;
    };

    struct cTileDef
    {
        int32 mTileOffset = 0;
        uint8 mRotationFlip = 0;
        uint8 mbPlacementOnly = 0;
    };

    uint32 mID = 0;
    std::vector<cIntPiece> mPieces;
    int32 mFirstStepOffset = 0;
    int32 mLastStepOffset = 0;
    int32 mMinX = 0;
    int32 mMinZ = 0;
    int32 mMaxX = 0;
    int32 mMaxZ = 0;
    std::vector<VQMPoint<int>> mPlacementCells;
    int32 mReplaceOffsetX = 0;
    int32 mReplaceOffsetZ = 0;
    bool mbReplacement = false;
    std::vector<VQMPoint<int>> mOwnedCells;
    std::vector<cIntCheckCell> mCheckCells;
    std::unordered_map<uint8, CheckType> mCheckTypes;
    uint32 mConvertQueryID = 0;
    uint32 mPlaceQueryID = 0;
    cJXString mPreviewEffect;
    int32 mHandleOffsetX = 0;
    int32 mHandleOffsetZ = 0;
    std::vector<uint8> mConstraintMap;
    int32 mConstraintWidth = 0;
    int32 mConstraintOriginX = 0;
    int32 mConstraintOriginZ = 0;
    int32 mCost = 0;
    std::vector<uint8> mTileMap;
    int32 mTileMapWidth = 0;
    uint32 mAutoTileBase = 0;
    uint32 mAutoPathBase = 0;
    std::unordered_map<uint8, cTileDef> mTileDefs;
    uint32 mNetworkTypeMask = 0;
    uint8 mOneWayDir = 0;
    bool mbAutoPlace = false;
    uint32 mPrevRotation = kNoRing;
    uint32 mNextRotation = kNoRing;
    uint32 mPrevType = kNoRing;
    uint32 mNextType = kNoRing;
};
} // namespace nVQMNetworks
