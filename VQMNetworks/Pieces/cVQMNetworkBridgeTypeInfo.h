#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMNetworks/Pieces/cVQMNetworkBridgePiece.h"
#include "VQMNetworks/Pieces/cVQMNetworkBridgeSpecialization.h"

#include <array>
#include <map>
#include <vector>

class cIKZPropertyHolder;

// One bridge design of a network type, read from its exemplar. S is the end
// step count, P the pieces per step, M the middle piece count.
struct cVQMNetworkBridgeTypeInfo
{
    // Designs beyond these are dropped before anything is sized after them.
    static constexpr uint32 kMaxPiecesPerStep = 4;
    static constexpr uint32 kMaxEndSteps = 64;
    static constexpr uint32 kMaxMiddlePieces = 64;

    uint32 mID = 0;
    uint32 mMinSpan = 0;
    uint32 mMaxSpan = 0;
    uint32 mPiecesPerStep = 0;
    uint32 mEndStepCount = 0;
    std::vector<cVQMNetworkBridgePiece> mEndPieces; // S x P
    std::vector<float> mEndValues;                  // S
    // The highest end step from 1 on whose value is 0 or more; 0 for none.
    int32 mLastEndStepWithValue = 0;
    uint32 mDeckPieceID = 0;
    uint8 mDeckPieceRotation = 0;
    uint32 mMiddleSpanSteps = 0;
    uint32 mEndToPylonSteps = 0;
    float mSideSpanRatio = 0;
    uint32 mMiddlePieceCount = 0;
    std::vector<cVQMNetworkBridgePiece> mMiddlePieces; // M x P
    std::vector<float> mMiddleValues;                  // M
    float mDeckHeight = 0;
    std::vector<float> mEndSums; // S + 1
    std::vector<float> mEndTops; // S
    float mTotalEndSum = 0;
    // Four (x, z) points, then the same turned by 90, 180 and 270 degrees.
    std::vector<float> mOutline;
    std::vector<float> mSecondOutline;
    bool mbLandBridge = false;
    bool mbWaterBridge = false;
    float mMiddleSpanLowestWire = 0;
    float mSideSpanLowestWire = 0;
    float mWireHeight = 0;
    uint32 mMinMiddleSpans = 0;
    uint32 mMaxMiddleSpans = 0;
    uint32 mHangerTopTexture = 0;
    uint32 mHangerTexture = 0;
    // 0: the cell's own extent.
    float mHangerSegmentLength = 0;
    float mHangerBaseAboveDeck = 0;
    float mHangerInset = 0;
    float mPylonSectionAltitude = 0;
    float mMinDeckClearance = 0;
    float mMaxDeckClearance = 0;
    float mPassageClearance = 0;
    float mModelAltitudeOffset = 0;
    bool mbHasCables = false;
    uint32 mCableModel = 0;
    float mCableValue = 0;
    std::array<float, 6> mCablePointsA{};
    std::array<float, 6> mCablePointsB{};
    std::array<float, 6> mCablePointsC{};
    std::array<float, 6> mMirroredCablePointsC{};
    uint32 mCableCount = 0;
    // Group and instance; none when either is 0.
    std::array<uint32, 2> mPictureKey{};
    // Fixed cost and cost per spanned step.
    std::array<uint32, 2> mCost{};
    cJXString mName;
    std::map<int32, cVQMNetworkBridgeSpecialization> mLengthSpecializations;

    // Fills the record from its exemplar's properties, the name given in the
    // ini first; false (the design is to be dropped) when its counts exceed
    // the caps.
    bool ReadProperties(const cIKZPropertyHolder& holder, const cJXString& name);

private:
    bool ReadCounts(const cIKZPropertyHolder& holder);
    void ReadEndPart(const cIKZPropertyHolder& holder);
    void ReadMiddlePart(const cIKZPropertyHolder& holder);
    void ReadEndSumsAndTops(const cIKZPropertyHolder& holder);
    void ReadOutlines(const cIKZPropertyHolder& holder);
    void ReadScalars(const cIKZPropertyHolder& holder);
    void ReadName(const cIKZPropertyHolder& holder);
    void ReadCables(const cIKZPropertyHolder& holder);
};
