#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMNetworks/Rules/cIntCheckCell.h"
#include "VQMNetworks/Rules/cIntPiece.h"

#include <list>
#include <unordered_map>
#include <vector>

class cVQMNetworkTool;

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

    // Fills the cells, box and tile map from a picture whose '<' marks the
    // origin's row and '^' its column.
    void ParseCellsFromASCIIArt(const std::list<cJXString>& lines);
    // Fills the height-pattern codes of the owned cells.
    void ParseConstraintsFromASCIIArt(const std::list<cJXString>& lines);

    // Mirrors the rule across the line x = z.
    void Transpose();
    // Quarter turns, each taking (x, z) to (-z, x).
    void Rotate(int quarterTurns);
    void Translate(int dx, int dz);

    // Whether the owned cells fit a city of width x height cells with the
    // origin at (x, z).
    bool IsWithinBounds(int x, int z, uint32 width, uint32 height) const;
    // 0 when the junction can be built with its origin at (x, z); 2 for a
    // check cell without a record or with the wrong edges or one-way
    // direction; 1 for any other refusal.
    int Test(int x, int z, cVQMNetworkTool* tool) const;
    // Asks the tool to draw the edges the check cells lack; always true.
    bool DoAutoComplete(int x, int z, cVQMNetworkTool* tool) const;
    // The network type the rule expects at its origin.
    int GetTypeAtOrigin() const;
    // The tile of the owned cell at that offset from the origin, or null.
    const cTileDef* GetTileInfo(int dx, int dz) const;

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

private:
    // Moves every listed cell; coordinates wrap rather than overflow.
    void MoveCells(int32 dx, int32 dz);
    void BuildTileMap();
    void RotateBox(int turns);
    // 0 when the check cell passes, else the refusal of Test.
    int TestCheckCell(int x, int z, const cIntCheckCell& cell, cVQMNetworkTool* tool) const;
    int TestPlacementCells(int x, int z, cVQMNetworkTool* tool) const;
    void AutoCompleteSlot(int x, int z, const cIntCheckCell& cell, const CheckType& type, int slot,
                          cVQMNetworkTool* tool) const;
};
} // namespace nVQMNetworks
