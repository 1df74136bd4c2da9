#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"

#include <vector>

// A bridge laid out along a drag and what it is made of: its pieces, one per
// cell, each with its cables, and how a suspension wire runs over a span.

// A straight cable of a bridge piece; points in city metres (x, height, z).
struct BridgeCablePiece
{
    float mStart[3] = {};
    float mEnd[3] = {};
    float mWidth = 0;
    uint32 mTextureId = 0;
};

// How the suspension wire runs over a run of pieces.
enum BridgeSuspensionMode : int32
{
    kSuspensionRise = 0,
    kSuspensionSag = 1,
    kSuspensionFall = 2,
};

// One cell of a bridge: its piece, deck corners, support and wires.
struct tBridgePiece
{
    int32 mKind = 0;
    uint32 mX = 0;
    uint32 mZ = 0;
    uint32 mPieceId = 0;
    uint8 mRotation = 0;
    float mCornerHeights[4] = {};
    float mModelAltitude = 0;
    float mSupportOffset = -1.0f;
    float mWireFractions[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float mWireHeight = 0;
    uint8 mSuspensionFlags = 0;
    std::vector<BridgeCablePiece> mCables;
};

// The steps a bridge spans, its design and deck altitude, and its pieces.
struct tBridge
{
    cIVQMNetworkManager::eNetworkType mType = cIVQMNetworkManager::kRoad;
    int32 mFirstStep = 0;
    int32 mLastStep = 0;
    int32 mBridgeType = 0;
    float mAltitude = 0;
    float mReferenceAltitude = 0;
    bool mbIsLandBridge = false;
    std::vector<tBridgePiece> mPieces;
};
