/*
 * Turns an exemplar's properties into one bridge design record. The counts are read first and
 * checked against the caps, because they size the end and middle tables that the list properties
 * then fill. Counts over the caps are the one reason to refuse a design; an absent property
 * otherwise leaves a default in place. The end heights become running sums, and the outlines and
 * one set of cable points gain turned or mirrored copies, so those need not be worked out again
 * later.
 */
#include "VQMNetworks/Pieces/cVQMNetworkBridgeTypeInfo.h"

#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMNetworks/Pieces/VQMNetworkDataProperties.h"

#include <algorithm>

using namespace nVQMNetworkData;

namespace
{
// These are the keys under which the holder is asked for each property. A changed value makes its
// property look absent, and the member then silently keeps its default.
enum : uint32
{
    kDeckHeight = 0x482CB441,
    kEndStepCount = 0x482CB442,
    kEndPieceIDs = 0x482CB443,
    kEndPieceRotations = 0x482CB444,
    kDeckPieceID = 0x482CB445,
    kDeckPieceRotation = 0x482CB446,
    kMiddleSpanSteps = 0x482CB447,
    kMiddlePieceCount = 0x482CB448,
    kMiddlePieceIDs = 0x482CB449,
    kMiddlePieceRotations = 0x482CB44A,
    kEndHeights = 0x482CB44B,
    kMiddleValues = 0x482CB44C,
    kEndValues = 0x482CB44D,
    kOutline = 0x482CB44E,
    kLandBridge = 0x482CB44F,
    kWaterBridge = 0x482CB450,
    kMiddleSpanLowestWire = 0x482CB455,
    kSideSpanLowestWire = 0x482CB456,
    kWireHeight = 0x482CB457,
    kMinSpan = 0x482CB458,
    kEndToPylonSteps = 0x482CB459,
    kMinMiddleSpans = 0x482CB45A,
    kMaxMiddleSpans = 0x482CB45B,
    kHangerTopTexture = 0x482CB45C,
    kHangerTexture = 0x482CB45D,
    kSecondOutline = 0x482CB45E,
    kPiecesPerStep = 0x482CB45F,
    kMaxSpan = 0x482CB467,
    kPassageClearance = 0x482CB468,
    kCablePointsA = 0x482CB469,
    kCablePointsB = 0x482CB46A,
    kCableModel = 0x482CB46B,
    kCableValue = 0x482CB46C,
    kCablePointsC = 0x482CB46D,
    kCableCount = 0x482CB46E,
    kPictureKey = 0x482CB46F,
    kCost = 0x482CB470,
    kHangerSegmentLength = 0x482CB471,
    kModelAltitudeOffset = 0x482CB472,
    kHangerBaseAboveDeck = 0x482CD460,
    kHangerInset = 0x482CD461,
    kPylonSectionAltitude = 0x482CD462,
    kMinDeckClearance = 0x482CD463,
    kMaxDeckClearance = 0x482CD464,
    kSideSpanRatio = 0x482CD465,
    kNameText = 0x482CD466,
};

// IDs and rotations of pieces, each list filling from the start.
void ReadPieces(const cIKZPropertyHolder& holder, uint32 idsID, uint32 rotationsID,
                std::vector<cVQMNetworkBridgePiece>& pieces)
{
    // The caller sizes the table beforehand and the shorter length wins. With 6 pieces and 4 IDs,
    // the last two pieces keep ID 0; values beyond the table are ignored.
    std::vector<uint32> values;
    if (ReadUint32List(holder, idsID, values))
        for (size_t i = 0; i < pieces.size() && i < values.size(); ++i)
            pieces[i].mID = values[i];
    // Emptied so that no ID can carry over into the rotations.
    values.clear();
    if (ReadUint32List(holder, rotationsID, values))
        for (size_t i = 0; i < pieces.size() && i < values.size(); ++i)
            pieces[i].mRotation = uint8(values[i]);
}

void ReadFloats(const cIKZPropertyHolder& holder, uint32 id, std::vector<float>& out)
{
    // An absent property leaves the caller's values as they were.
    std::vector<float> values;
    if (cKZPropertyHelp::GetPropertyValue(&holder, id, values))
        FillFromStart(out, values);
}

// Two 3D points; false unless all six values are there.
bool ReadPoints(const cIKZPropertyHolder& holder, uint32 id, std::array<float, 6>& points)
{
    std::vector<float> values;
    if (!cKZPropertyHelp::GetPropertyValue(&holder, id, values) || values.size() < points.size())
        return false;
    std::copy_n(values.begin(), points.size(), points.begin());
    return true;
}

bool ReadPair(const cIKZPropertyHolder& holder, uint32 id, std::array<uint32, 2>& pair)
{
    std::vector<uint32> values;
    // A list that is too short fails before the pair is written, so the caller's earlier values
    // stay; values after the second are ignored.
    if (!ReadUint32List(holder, id, values) || values.size() < pair.size())
        return false;
    pair = {values[0], values[1]};
    return true;
}
} // namespace

// The order matters: the counts size the tables, the first outline must be read before
// ReadOutlines copies it, and the given name is set before ReadName may replace it. After a false
// return the tables have not been sized for the new counts, so the record must not be used.
bool cVQMNetworkBridgeTypeInfo::ReadProperties(const cIKZPropertyHolder& holder, const cJXString& name)
{
    mName = name;
    if (!ReadCounts(holder))
        return false;
    ReadEndPart(holder);
    ReadOr(holder, kDeckPieceID, mDeckPieceID, 0u);
    ReadOr(holder, kDeckPieceRotation, mDeckPieceRotation, uint8(0));
    ReadMiddlePart(holder);
    mOutline = ReadOutline(holder, kOutline);
    ReadEndSumsAndTops(holder);
    ReadOutlines(holder);
    ReadScalars(holder);
    ReadName(holder);
    ReadPair(holder, kPictureKey, mPictureKey);
    ReadPair(holder, kCost, mCost);
    ReadCables(holder);
    return true;
}

bool cVQMNetworkBridgeTypeInfo::ReadCounts(const cIKZPropertyHolder& holder)
{
    ReadOr(holder, kDeckHeight, mDeckHeight, 0.0f);
    ReadOr(holder, kPiecesPerStep, mPiecesPerStep, 1u);
    ReadOr(holder, kEndStepCount, mEndStepCount, 0u);
    // A local is enough for the cap check, as ReadMiddlePart reads the count again into its
    // member. An absent count stays 0 and passes, meaning a design without a middle part.
    uint32 middleCount = 0;
    cKZPropertyHelp::GetPropertyValue(&holder, kMiddlePieceCount, middleCount);
    // Every table below is sized by these, so a design past them is refused
    // before any of them is.
    return mPiecesPerStep <= kMaxPiecesPerStep && mEndStepCount <= kMaxEndSteps &&
           middleCount <= kMaxMiddlePieces;
}

void cVQMNetworkBridgeTypeInfo::ReadEndPart(const cIKZPropertyHolder& holder)
{
    // 3 end steps with 2 pieces each give 6 pieces. The sums get one entry more than there are
    // steps, a closing 0 that the last step can add to.
    mEndPieces.assign(size_t(mEndStepCount) * mPiecesPerStep, {});
    mEndSums.assign(mEndStepCount + 1, 0.0f);
    mEndTops.assign(mEndStepCount, 0.0f);
    mEndValues.assign(mEndStepCount, 0.0f);
    ReadPieces(holder, kEndPieceIDs, kEndPieceRotations, mEndPieces);
    ReadFloats(holder, kEndValues, mEndValues);
    // Later steps overwrite earlier ones: values 5, -1, 0, 2, -1 give 3. The tables start at 0,
    // which counts as a value, so a design without the list ends up with its last step.
    mLastEndStepWithValue = 0;
    for (uint32 step = 1; step < mEndStepCount; ++step)
        if (mEndValues[step] >= 0)
            mLastEndStepWithValue = int32(step);
}

void cVQMNetworkBridgeTypeInfo::ReadMiddlePart(const cIKZPropertyHolder& holder)
{
    // Without middle pieces the whole middle part is skipped, and its members keep what they held
    // before.
    if (!cKZPropertyHelp::GetPropertyValue(&holder, kMiddlePieceCount, mMiddlePieceCount) ||
        mMiddlePieceCount == 0)
        return;
    mMiddlePieces.assign(size_t(mMiddlePieceCount) * mPiecesPerStep, {});
    mMiddleValues.assign(mMiddlePieceCount, 0.0f);
    ReadOr(holder, kMiddleSpanSteps, mMiddleSpanSteps, 0u);
    // Falls back to the middle span's steps, so that member has to be read first.
    ReadOr(holder, kEndToPylonSteps, mEndToPylonSteps, mMiddleSpanSteps);
    ReadOr(holder, kSideSpanRatio, mSideSpanRatio, 0.0f);
    ReadPieces(holder, kMiddlePieceIDs, kMiddlePieceRotations, mMiddlePieces);
    ReadFloats(holder, kMiddleValues, mMiddleValues);
}

// From the last step backwards over the pairs (a, b) of each step: a step's
// sum adds its rise b - a to the sum of the steps after it.
void cVQMNetworkBridgeTypeInfo::ReadEndSumsAndTops(const cIKZPropertyHolder& holder)
{
    // Two heights per step, zero where the exemplar gives none. Without the property the sums and
    // tops keep the zeros from ReadEndPart.
    std::vector<float> heights(size_t(mEndStepCount) * 2, 0.0f);
    std::vector<float> values;
    if (mEndStepCount == 0 || !cKZPropertyHelp::GetPropertyValue(&holder, kEndHeights, values))
        return;
    FillFromStart(heights, values);
    mEndSums[mEndStepCount] = 0;
    // The test comes before the decrement, so the unsigned counter runs from the last step down to
    // 0 without wrapping inside the body.
    for (uint32 step = mEndStepCount; step-- > 0;)
    {
        // Example with two steps, (1, 2) and (1, 4): step 1 gets sum 3 and top 4, then step 0 gets
        // sum 1 + 3 = 4 and top 2 + 3 = 5. The total is 4.
        const float a = heights[2 * step], b = heights[2 * step + 1];
        mEndSums[step] = (b - a) + mEndSums[step + 1];
        mEndTops[step] = b + mEndSums[step + 1];
    }
    mTotalEndSum = mEndSums[0];
}

void cVQMNetworkBridgeTypeInfo::ReadOutlines(const cIKZPropertyHolder& holder)
{
    // The fallback copy has to be taken before the turned copies are appended. Taken afterwards,
    // it would already hold all four turns and be turned once more.
    mSecondOutline = holder.HasProperty(kSecondOutline) ? ReadOutline(holder, kSecondOutline) : mOutline;
    AppendTurnedCopies(mOutline);
    AppendTurnedCopies(mSecondOutline);
}

void cVQMNetworkBridgeTypeInfo::ReadScalars(const cIKZPropertyHolder& holder)
{
    // The default is the steps of both ends plus two: 3 end steps give a minimum of 8. It relies
    // on ReadCounts having run.
    ReadOr(holder, kMinSpan, mMinSpan, 2 * mEndStepCount + 2);
    ReadOr(holder, kMaxSpan, mMaxSpan, 100000u);
    ReadOr(holder, kLandBridge, mbLandBridge, false);
    ReadOr(holder, kWaterBridge, mbWaterBridge, false);
    ReadOr(holder, kMiddleSpanLowestWire, mMiddleSpanLowestWire, 0.0f);
    ReadOr(holder, kSideSpanLowestWire, mSideSpanLowestWire, 0.0f);
    ReadOr(holder, kWireHeight, mWireHeight, 0.0f);
    ReadOr(holder, kMinMiddleSpans, mMinMiddleSpans, 0u);
    ReadOr(holder, kMaxMiddleSpans, mMaxMiddleSpans, 100u);
    ReadOr(holder, kHangerTopTexture, mHangerTopTexture, 0u);
    ReadOr(holder, kHangerTexture, mHangerTexture, 0u);
    ReadOr(holder, kHangerSegmentLength, mHangerSegmentLength, 0.0f);
    ReadOr(holder, kHangerBaseAboveDeck, mHangerBaseAboveDeck, 0.0f);
    ReadOr(holder, kHangerInset, mHangerInset, 0.0f);
    ReadOr(holder, kPylonSectionAltitude, mPylonSectionAltitude, 0.0f);
    ReadOr(holder, kMinDeckClearance, mMinDeckClearance, 0.0f);
    ReadOr(holder, kMaxDeckClearance, mMaxDeckClearance, 10000.0f);
    ReadOr(holder, kPassageClearance, mPassageClearance, 0.0f);
    ReadOr(holder, kModelAltitudeOffset, mModelAltitudeOffset, 0.0f);
}

void cVQMNetworkBridgeTypeInfo::ReadName(const cIKZPropertyHolder& holder)
{
    std::array<uint32, 2> text{};
    if (!ReadPair(holder, kNameText, text))
        return;
    // An empty text does not replace the name passed to ReadProperties.
    cWLString name(text[0], text[1], true);
    if (name.Strlen() != 0)
        mName = name;
}

void cVQMNetworkBridgeTypeInfo::ReadCables(const cIKZPropertyHolder& holder)
{
    // The chain stops at the first property that fails, so some cable members may be filled while
    // the flag is false. Check mbHasCables before using them.
    mbHasCables = cKZPropertyHelp::GetPropertyValue(&holder, kCableModel, mCableModel) &&
                  cKZPropertyHelp::GetPropertyValue(&holder, kCableValue, mCableValue) &&
                  ReadPoints(holder, kCablePointsA, mCablePointsA) &&
                  ReadPoints(holder, kCablePointsB, mCablePointsB) &&
                  ReadPoints(holder, kCablePointsC, mCablePointsC) &&
                  cKZPropertyHelp::GetPropertyValue(&holder, kCableCount, mCableCount);
    mMirroredCablePointsC = mCablePointsC;
    // Elements 0 and 3 are the x values of the two points: (4, 10, 2) and (-6, 8, 2) become (-4,
    // 10, 2) and (6, 8, 2).
    mMirroredCablePointsC[0] = -mMirroredCablePointsC[0];
    mMirroredCablePointsC[3] = -mMirroredCablePointsC[3];
}
