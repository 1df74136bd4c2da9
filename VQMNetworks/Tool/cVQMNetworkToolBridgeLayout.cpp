/*
 * Builds the list of pieces that make up a bridge and strings wires or cables over it. One builder
 * derives each piece from a design's counts and tables, the other copies recorded pieces; both
 * walk the steps from first to last, number the lanes with BridgeStepLanes and append to
 * bridge.mPieces. Stringing has to follow, because it finds a step's pieces by index, step offset
 * times lanes per step. Wires are stored as a height fraction at each corner of a piece, while
 * cables are cut at cell borders and stored with the piece under each part.
 */
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
// For a reference orientation, the corner where a piece's back edge begins.
constexpr int kRefSpanVert[4] = {1, 0, 3, 2};
// Added to a pylon's step it lands past mPylonLimit on any bridge shorter than this, so no second
// pylon follows the first.
constexpr int32 kNoPylonSpacing = 100000;

// An index past the end gives a default value, so a design whose tables are shorter than its
// counts still yields a piece. An index that wrapped below zero is huge as a size_t and ends the
// same way.
template <class tValue> tValue BridgeDesignValue(const std::vector<tValue>& values, size_t index)
{
    return index < values.size() ? values[index] : tValue{};
}

// Directions 0, 2, 4 and 6 give 3, 0, 1 and 2, and an odd direction counts as the even one below
// it. The result stays within 0 to 3, which the plain comparisons in BridgeStepLanes and
// BridgeSuspensionFlags rely on.
int BridgeReferenceOrientation(int32 straightDirection)
{
    return (straightDirection / 2 + 3) & 3;
}

// Corners c and c + 1 take the back height, the other two the front one.
void SetBridgeEdgeHeights(float (&corners)[4], int orientation, float back, float front)
{
    // The mask lets callers pass orientation + 2 to swap the two edges. Orientation 0 puts back on
    // corners 1 and 2 and front on 3 and 0; 2 does the reverse.
    const int first = kRefSpanVert[orientation & 3];
    corners[first] = corners[(first + 1) & 3] = back;
    corners[(first + 2) & 3] = corners[(first + 3) & 3] = front;
}

// Bits 0-1 say which sides carry the structures; 8 and 16 leave out the
// inner side of a lane of a multi-lane bridge.
uint8 BridgeSuspensionFlags(bool pylonStep, int orientation, int lane, uint32 piecesPerStep)
{
    const int spanVert = kRefSpanVert[orientation & 3];
    // Orientations 1 and 3 have a spanVert of 2 or 0 and get a low value of 2, the others 1. The 4
    // marks the step that carries the pylon.
    int flags = (pylonStep ? 4 : 0) + ((spanVert == 0 || spanVert == 2) ? 1 : 0) + 1;
    // Only lane 0 is told apart from the rest. For orientation 0 on a pylon step with two pieces,
    // lane 0 gets 4 + 1 + 8 = 13 and lane 1 gets 4 + 1 + 16 = 21.
    if (piecesPerStep > 1)
        flags += ((lane == 0) == (orientation == 0 || orientation == 3)) ? 8 : 16;
    return uint8(flags);
}

// Starts the wire at full height at all four corners. PlotBridgeSuspensionWires keeps the smaller
// of the stored and the computed fraction, so this has to run before it; a piece that no run
// covers keeps 1.
void HangWires(cVQMNetworkTool::tBridgePiece& piece, float wireHeight, uint8 flags)
{
    std::fill(std::begin(piece.mWireFractions), std::end(piece.mWireFractions), 1.0f);
    piece.mWireHeight = wireHeight;
    piece.mSuspensionFlags = flags;
}
} // namespace

// Where the next pylon goes, updated while the bridge is built. mFirstPylon is the next step to
// get one, or -1 when none is left; mPylonLimit is the last step that may carry one.
struct cVQMNetworkTool::tPylonLayout
{
    int32 mFirstPylon = -1;
    int32 mSpacing = kNoPylonSpacing;
    int32 mPylonLimit = 0;
};

// Numbers the cells of a step across the bridge. Orientations 2 and 3 reverse the order of
// ForEachStepCell, so lane 0 is then the last cell visited. The piece tables, the flags and the
// wire runs all count on this one numbering.
std::vector<cVQMNetworkTool::tCell> cVQMNetworkTool::BridgeStepLanes(int32 step, int orientation) const
{
    std::vector<tCell> lanes;
    ForEachStepCell(step, [&](const tCell& cell) { lanes.push_back(cell); });
    if (orientation > 1)
        std::reverse(lanes.begin(), lanes.end());
    return lanes;
}

// Places the pylons in at most two passes. The first estimates the number of middle spans and how
// far the side spans push the outer pylons inward; if they move, the second counts the spans again
// in the smaller room. With 60 steps from 0, an endRoom of 4, spans of 15 and a ratio of 0.5, a
// room of 51 gives 3 spans and a shift of 3, then pylons at 7, 22, 37 and 52.
cVQMNetworkTool::tPylonLayout cVQMNetworkTool::LayOutPylons(const tBridge& bridge,
                                                            const cVQMNetworkBridgeTypeInfo& design) const
{
    const int32 first = bridge.mFirstStep;
    const int32 last = bridge.mLastStep;
    const int32 endRoom = design.mLastEndStepWithValue + int32(design.mEndToPylonSteps);
    int32 from = first + endRoom;
    int32 to = last - endRoom;
    tPylonLayout layout;
    layout.mPylonLimit = to;
    // mFirstPylon is still -1 here, which makes the caller build plain deck between the ends.
    if (design.mMiddlePieceCount == 0 || to < from)
        return layout;

    const int32 minSpans = int32(design.mMinMiddleSpans);
    const int32 maxSpans = int32(design.mMaxMiddleSpans);
    int32 room = to - from;
    for (int pass = 0; pass < 2; ++pass)
    {
        // No middle-span length means no middle spans.
        int32 spans = design.mMiddleSpanSteps ? room / int32(design.mMiddleSpanSteps) : 0;
        // A limit of 1 is not applied. Otherwise a count over the maximum drops to one below it,
        // so with a maximum of 4, 6 spans become 3.
        if (spans > maxSpans && maxSpans != 1)
            spans = std::max(maxSpans - 1, 0);
        if (minSpans > spans && minSpans != 1)
            spans = std::max(minSpans - 1, 0);
        // Comes after the minimum, so the room has the last word and a span is at least 2 steps
        // long.
        spans = std::min(spans, room / 2);
        if (spans <= 0)
        {
            // A single pylon, since mSpacing keeps its default.
            layout.mFirstPylon = from;
            layout.mPylonLimit = to;
            return layout;
        }
        // The whole bridge measured in middle spans: 3 spans and two sides of 0.5 make 4.
        const float sideShare = 2.0f * design.mSideSpanRatio + float(spans);
        // Length of a side span less the steps already reserved: 60 / 4 * 0.5 rounds down to 7,
        // and less 4 leaves 3. The second pass takes 0, so it accepts its layout.
        const int32 shift =
            pass == 0 && sideShare > 0
                ? int32(std::floor(float(last - first + 1) / sideShare * design.mSideSpanRatio)) - endRoom
                : 0;
        if (shift < 1)
        {
            layout.mFirstPylon = from;
            // Whole steps only: 50 steps over 3 spans give 16, and the 2 left over lengthen the
            // far side span.
            layout.mSpacing = room / spans;
            layout.mPylonLimit = to;
            return layout;
        }
        from += shift;
        to -= shift;
        room -= 2 * shift;
    }
    layout.mFirstPylon = from;
    layout.mPylonLimit = to;
    return layout;
}

// Builds the pieces step by step and lane by lane, then strings them. Steps near either end take
// end pieces; the rest take plain deck or, near a pylon, section pieces that mirror around it.
// With an unknown bridge type the bridge is left as it was.
void cVQMNetworkTool::ConstructParametricBridge(tBridge& bridge)
{
    const cVQMNetworkBridgeTypeInfo* designPointer = GetBridgeType(bridge.mBridgeType);
    if (!designPointer)
        return;
    const cVQMNetworkBridgeTypeInfo& design = *designPointer;
    const int32 first = bridge.mFirstStep;
    const int32 last = bridge.mLastStep;
    const float deck = bridge.mAltitude;
    const int orientation = BridgeReferenceOrientation(mStraightDirection);
    const int32 endSteps = int32(design.mEndStepCount);
    const int32 middleSteps = int32(design.mMiddlePieceCount);
    const uint32 perStep = design.mPiecesPerStep;
    // Wires need both textures; with either one zero the design falls back to cables, if it has
    // them.
    const bool hangers = design.mHangerTopTexture && design.mHangerTexture;
    tPylonLayout layout = LayOutPylons(bridge, design);
    // Step of the latest pylon, or -1 before the first.
    int32 sectionStart = -1;
    std::vector<int32> pylons;
    int lanesPerStep = 0;

    for (int32 step = first; step <= last; ++step)
    {
        const std::vector<tCell> lanes = BridgeStepLanes(step, orientation);
        lanesPerStep = int(lanes.size());
        for (int lane = 0; lane < int(lanes.size()); ++lane)
        {
            tBridgePiece piece;
            piece.mX = lanes[lane].x;
            piece.mZ = lanes[lane].z;
            const bool startEnd = step < first + endSteps;
            if (startEnd || step > last - endSteps)
            {
                // The far end reads the table backwards, which turns the layout half round. With 2
                // pieces per step, lanes 0 and 1 of the last step take entries 1 and 0, and those
                // of the step before take 3 and 2.
                const size_t index = startEnd ? size_t(lane) + size_t(step - first) * perStep
                                              : size_t(perStep) * size_t(last - step + 1) - size_t(lane) - 1;
                const cVQMNetworkBridgePiece endPiece = BridgeDesignValue(design.mEndPieces, index);
                // Steps counted inward from the nearer end, so both ends share one set of heights.
                const size_t endStep = perStep ? index / perStep : 0;
                const int turn = startEnd ? endPiece.mRotation : endPiece.mRotation + 2;
                piece.mKind = 0;
                piece.mPieceId = endPiece.mID;
                piece.mSupportOffset = BridgeDesignValue(design.mEndValues, endStep);
                piece.mRotation = uint8((orientation + turn) & 3);
                // The outer edge lies one sum below the deck and the inner edge the next, so
                // neighbouring steps meet at the same height. Sums of 8, 4 and 0 climb from 8
                // below to 4 below and then to the deck. At the far end, orientation + 2 keeps the
                // outer edge facing away from the bridge.
                SetBridgeEdgeHeights(piece.mCornerHeights, startEnd ? orientation : orientation + 2,
                                     deck - BridgeDesignValue(design.mEndSums, endStep),
                                     deck - BridgeDesignValue(design.mEndSums, endStep + 1));
                piece.mModelAltitude =
                    deck - BridgeDesignValue(design.mEndTops, endStep) + design.mModelAltitudeOffset;
            }
            else
            {
                cVQMNetworkBridgePiece chosen{design.mDeckPieceID,
                                              uint8(design.mDeckPieceRotation + 2 * lane)};
                int32 sectionStep = -1;
                bool mirrored = false;
                // Tested first because lane 0 of a pylon step has just set sectionStart. The
                // step's other lanes land here with section step 0, so the pylon is listed only
                // once.
                if (sectionStart >= 0 && step - sectionStart < middleSteps)
                    sectionStep = step - sectionStart;
                else if (layout.mFirstPylon >= 1 && step >= layout.mFirstPylon)
                {
                    sectionStart = layout.mFirstPylon;
                    pylons.push_back(step);
                    const int32 next = layout.mFirstPylon + layout.mSpacing;
                    layout.mFirstPylon = next > layout.mPylonLimit ? -1 : next;
                    sectionStep = 0;
                }
                else if (layout.mFirstPylon >= 1 && layout.mFirstPylon - step < middleSteps)
                {
                    // Approach to the pylon ahead. With 3 middle steps and a pylon at 20, steps 18
                    // and 19 use section steps 2 and 1 turned half round, then 20 to 22 use 0 to
                    // 2.
                    sectionStep = layout.mFirstPylon - step;
                    mirrored = true;
                }
                // 0 is an end piece, 1 a piece of a pylon section and 2 plain deck.
                piece.mKind = 2;
                if (sectionStep >= 0)
                {
                    chosen =
                        BridgeDesignValue(design.mMiddlePieces, size_t(lane) + size_t(sectionStep) * perStep);
                    if (mirrored)
                        chosen.mRotation = uint8(chosen.mRotation + 2);
                    piece.mKind = 1;
                    piece.mSupportOffset = BridgeDesignValue(design.mMiddleValues, size_t(sectionStep));
                }
                piece.mPieceId = chosen.mID;
                piece.mRotation = uint8((orientation + chosen.mRotation) & 3);
                std::fill(std::begin(piece.mCornerHeights), std::end(piece.mCornerHeights), deck);
                piece.mModelAltitude = deck + design.mModelAltitudeOffset +
                                       (piece.mKind == 1 ? design.mPylonSectionAltitude : 0.0f);
            }
            // The second test covers the steps before the first pylon; the first one still holds
            // after the last pylon, when mFirstPylon is back to -1.
            const bool pylonPlaced = sectionStart >= 0 || layout.mFirstPylon >= 0;
            if (pylonPlaced && hangers)
                HangWires(piece, design.mWireHeight,
                          BridgeSuspensionFlags(step == sectionStart, orientation, lane, perStep));
            bridge.mPieces.push_back(piece);
        }
    }
    // The wire runs read pylons.front() and pylons.back(), which an empty list does not have.
    if (pylons.empty() || lanesPerStep == 0)
        return;
    if (hangers)
        StringParametricWires(bridge, design, pylons, lanesPerStep);
    else if (design.mbHasCables)
        StringParametricCables(bridge, design, pylons, lanesPerStep);
}

// Splits the bridge at its pylons into a rising run, a sagging run between each two neighbouring
// pylons and a falling run. Neighbouring runs share the pylon's step, whose corners keep the lower
// of the two results.
void cVQMNetworkTool::StringParametricWires(tBridge& bridge, const cVQMNetworkBridgeTypeInfo& design,
                                            const std::vector<int32>& pylons, int perStep)
{
    const int32 first = bridge.mFirstStep;
    const auto plot = [&](int32 from, int32 to, float lowest, BridgeSuspensionMode mode)
    {
        // With 2 lanes and a pylon 7 steps in, the run starts at piece 14. This holds only while
        // mPieces begins with the first step and each step has perStep pieces. A run that would
        // pass the end of the list is skipped.
        const size_t offset = size_t(from - first) * size_t(perStep);
        const int steps = to - from + 1;
        if (offset + size_t(steps) * size_t(perStep) <= bridge.mPieces.size())
            PlotBridgeSuspensionWires(&bridge.mPieces[offset], steps, perStep, lowest, mode);
    };
    plot(first, pylons.front(), design.mSideSpanLowestWire, kSuspensionRise);
    for (size_t index = 1; index < pylons.size(); ++index)
        plot(pylons[index - 1], pylons[index], design.mMiddleSpanLowestWire, kSuspensionSag);
    plot(pylons.back(), bridge.mLastStep, design.mSideSpanLowestWire, kSuspensionFall);
}

// Gives each pylon two fans of cables, one from the C points to the A points and one from the
// mirrored C points to the B points.
void cVQMNetworkTool::StringParametricCables(tBridge& bridge, const cVQMNetworkBridgeTypeInfo& design,
                                             const std::vector<int32>& pylons, int perStep)
{
    // The last fan always has this many cables, whatever the design says.
    constexpr int kLastFanCables = 10;
    const int steps = bridge.mLastStep - bridge.mFirstStep + 1;
    // Each table holds two points as x, y, z. x runs along the bridge at 16 per step plus 8 to the
    // middle of the cell, so a pylon 6 steps in adds 104; y is counted from the deck.
    const auto point = [&](const std::array<float, 6>& points, int which, int32 pylon)
    {
        return cQ3DVector3{points[3 * which] + 16.0f * float(pylon - bridge.mFirstStep) + 8.0f,
                           points[3 * which + 1] + bridge.mAltitude, points[3 * which + 2] + 8.0f};
    };
    for (size_t index = 0; index < pylons.size(); ++index)
    {
        const int32 pylon = pylons[index];
        const bool lastPylon = index + 1 == pylons.size();
        PlotBridgeCables(bridge.mPieces.data(), steps, perStep, point(design.mCablePointsC, 0, pylon),
                         point(design.mCablePointsC, 1, pylon), point(design.mCablePointsA, 0, pylon),
                         design.mCableValue, point(design.mCablePointsA, 1, pylon), int(design.mCableCount),
                         design.mCableModel);
        PlotBridgeCables(bridge.mPieces.data(), steps, perStep, point(design.mMirroredCablePointsC, 0, pylon),
                         point(design.mMirroredCablePointsC, 1, pylon), point(design.mCablePointsB, 0, pylon),
                         design.mCableValue, point(design.mCablePointsB, 1, pylon),
                         lastPylon ? kLastFanCables : int(design.mCableCount), design.mCableModel);
    }
}

// Sets the wire height at each corner as a fraction of the full height, lowest at t = 0 and full
// at t = 1. The direction comes from the first two steps, so a run of a single step has none, gets
// a length of 0 and is left unchanged.
void cVQMNetworkTool::PlotBridgeSuspensionWires(tBridgePiece* pieces, int steps, int perStep, float lowest,
                                                BridgeSuspensionMode mode)
{
    // A catenary through 0 at t = 0 and 1 at t = 1: e^t + e^-t - 2 at t = 1.
    constexpr double kCatenaryAtOne = 1.0861612696304876;
    constexpr int kCornerX[4] = {0, 0, 1, 1};
    constexpr int kCornerZ[4] = {0, 1, 1, 0};
    if (!pieces || steps < 1 || perStep < 1)
        return;
    const tBridgePiece& lastStep = pieces[size_t(steps - 1) * size_t(perStep)];
    const int axisX = steps > 1 ? int(pieces[perStep].mX) - int(pieces[0].mX) : 0;
    const int axisZ = steps > 1 ? int(pieces[perStep].mZ) - int(pieces[0].mZ) : 0;
    // Position along the bridge in cells. It grows from the first step to the last even where the
    // map coordinates fall, because the axis is negative there.
    const auto along = [&](const tBridgePiece& piece, int corner) {
        return float((int(piece.mX) + kCornerX[corner]) * axisX + (int(piece.mZ) + kCornerZ[corner]) * axisZ);
    };
    float runStart = along(pieces[0], 0);
    float runEnd = along(lastStep, 0);
    for (int corner = 1; corner < 4; ++corner)
    {
        runStart = std::min(runStart, along(pieces[0], corner));
        runEnd = std::max(runEnd, along(lastStep, corner));
    }
    const float length = runEnd - runStart;
    // The half cell puts t = 1 at the middle of the pylon's cell. A rise over 8 steps has a reach
    // of 7.5, and a sag over 16 steps has 7.5 to either side of its middle.
    const float reach = mode == kSuspensionSag ? length / 2 - 0.5f : length - 0.5f;
    if (reach <= 0)
        return;
    for (int index = 0; index < steps * perStep; ++index)
        for (int corner = 0; corner < 4; ++corner)
        {
            const float position = along(pieces[index], corner);
            float t = 0;
            if (mode == kSuspensionRise)
                t = (position - runStart) / reach;
            else if (mode == kSuspensionFall)
                t = (runEnd - position) / reach;
            else
                t = std::fabs(position - (runStart + runEnd) / 2) / reach;
            // At t = 0.5 the curve is 0.255 / 1.086 = 0.235, and a lowest of 0.2 makes the
            // fraction 0.388.
            const double curve = (std::exp(double(t)) + std::exp(-double(t)) - 2) / kCatenaryAtOne;
            const float fraction = float(curve * (1.0 - lowest) + lowest);
            // The outer edge of a pylon's cell has t above 1 and so a fraction above 1, which the
            // 1 stored by HangWires cuts off.
            pieces[index].mWireFractions[corner] = std::min(pieces[index].mWireFractions[corner], fraction);
        }
}

// Spreads the cables evenly by moving both ends along their own lines by the same share: 5 cables
// stand at 0, 0.25, 0.5, 0.75 and 1. A count of 0 draws nothing.
void cVQMNetworkTool::PlotBridgeCables(tBridgePiece* pieces, int steps, int perStep, const cQ3DVector3& fromA,
                                       const cQ3DVector3& fromB, const cQ3DVector3& toA, float width,
                                       const cQ3DVector3& toB, int count, uint32 texture)
{
    // A single cable runs between the first two points.
    for (int cable = 0; cable < count; ++cable)
    {
        const float share = count > 1 ? float(cable) / float(count - 1) : 0.0f;
        PlotBridgeCable(pieces, steps, perStep, fromA + (fromB - fromA) * share, toA + (toB - toA) * share,
                        texture, width);
    }
}

namespace
{
constexpr float kBridgeCellMetres = 16.0f;

// Parameters along from-to where the run crosses a cell boundary of one axis.
void AddBridgeCableCrossings(float from, float to, std::vector<float>& parameters)
{
    if (std::fabs(to - from) < 1e-6f)
        return;
    const float low = std::min(from, to);
    const float high = std::max(from, to);
    // Starts at the first border strictly above the low end, so an end lying on a border adds
    // none. From 10 to 40, the borders 16 and 32 give 0.2 and 0.733; from 40 to 10 they give 0.8
    // and 0.267.
    for (float boundary = std::floor(low / kBridgeCellMetres + 1) * kBridgeCellMetres; boundary < high;
         boundary += kBridgeCellMetres)
        parameters.push_back((boundary - from) / (to - from));
}
} // namespace

// Turns a cable from the bridge's local coordinates into city coordinates, cuts it at the cell
// borders and hands each part to the piece standing on that cell.
void cVQMNetworkTool::PlotBridgeCable(tBridgePiece* pieces, int steps, int perStep, const cQ3DVector3& from,
                                      const cQ3DVector3& to, uint32 texture, float width)
{
    // A cable steeper than this is drawn no wider.
    constexpr float kMaxSteepWidening = 4.0f;
    if (!pieces || steps < 1 || perStep < 1)
        return;
    // A vertical cable has no length on the map and is dropped.
    if (std::fabs(from.x - to.x) < 0.01f && std::fabs(from.z - to.z) < 0.01f)
        return;
    // A single step shows no direction, so it is taken to run along x.
    const float axisX = steps > 1 ? float(int(pieces[perStep].mX) - int(pieces[0].mX)) : 1.0f;
    const float axisZ = steps > 1 ? float(int(pieces[perStep].mZ) - int(pieces[0].mZ)) : 0.0f;
    // The corner of the first cell that the bridge's local square starts from.
    const float originX =
        kBridgeCellMetres * (float(pieces[0].mX) - std::min(0.0f, axisX) - std::min(0.0f, -axisZ));
    const float originZ =
        kBridgeCellMetres * (float(pieces[0].mZ) - std::min(0.0f, axisZ) - std::min(0.0f, axisX));
    // Local x follows the bridge and local z goes across it. For an axis of (-1, 0) the origin is
    // the corner at X + 1 and Z + 1 of the first cell, so local 0 to 16 still covers that cell.
    const auto toCity = [&](const cQ3DVector3& local)
    {
        return cQ3DVector3{originX + local.x * axisX - local.z * axisZ, local.y,
                           originZ + local.x * axisZ + local.z * axisX};
    };
    const cQ3DVector3 start = toCity(from);
    const cQ3DVector3 run = toCity(to) - start;

    // Both ends plus each crossing; once sorted, neighbouring values bound a part that lies within
    // one cell.
    std::vector<float> parameters{0.0f, 1.0f};
    AddBridgeCableCrossings(start.x, start.x + run.x, parameters);
    AddBridgeCableCrossings(start.z, start.z + run.z, parameters);
    std::sort(parameters.begin(), parameters.end());

    const float flat = std::sqrt(run.x * run.x + run.z * run.z);
    // A cable that covers 30 on the ground and climbs 40 is 50 long, so its width grows by 50 / 30
    // = 1.67.
    if (flat > 0.01f)
        width *= std::min(std::sqrt(flat * flat + run.y * run.y) / flat, kMaxSteepWidening);
    const int count = steps * perStep;
    for (size_t index = 1; index < parameters.size(); ++index)
    {
        const cQ3DVector3 a = start + run * parameters[index - 1];
        const cQ3DVector3 b = start + run * parameters[index];
        // The ends of a part can lie on a border, where rounding might pick either cell, so the
        // middle decides.
        const cQ3DVector3 middle = (a + b) * 0.5f;
        const int cellX = int(std::floor(middle.x / kBridgeCellMetres));
        const int cellZ = int(std::floor(middle.z / kBridgeCellMetres));
        tBridgePiece* owner = std::find_if(pieces, pieces + count,
                                           [&](const tBridgePiece& piece)
                                           { return int(piece.mX) == cellX && int(piece.mZ) == cellZ; });
        // A part over a cell without a piece is not stored.
        if (owner != pieces + count)
            owner->mCables.push_back({{a.x, a.y, a.z}, {b.x, b.y, b.z}, width, texture});
    }
}

// Builds a bridge from recorded pieces in step and lane order, and plots wires between the steps
// marked as end or pylon. A marked step closes the open run and starts the next, except that an
// end closing a run starts none. Once the records run out, later cells get no piece.
void cVQMNetworkTool::ConstructSpecializedBridge(tBridge& bridge,
                                                 const cVQMNetworkBridgeSpecialization& specialization)
{
    using tKind = cVQMNetworkBridgeSpecialization::eKind;
    const cVQMNetworkBridgeTypeInfo* design = GetBridgeType(bridge.mBridgeType);
    if (!design)
        return;
    const int orientation = BridgeReferenceOrientation(mStraightDirection);
    const float deck = bridge.mAltitude;
    size_t record = 0;
    // First step of the open wire run, or -1 while none is open.
    int32 runStart = -1;
    uint32 runKind = cVQMNetworkBridgeSpecialization::kOrdinary;
    for (int32 step = bridge.mFirstStep; step <= bridge.mLastStep; ++step)
    {
        const size_t stepIndex = size_t(step - bridge.mFirstStep);
        const std::vector<tCell> lanes = BridgeStepLanes(step, orientation);
        uint32 stepKind = cVQMNetworkBridgeSpecialization::kOrdinary;
        for (int lane = 0; lane < int(lanes.size()) && record < specialization.mPieces.size();
             ++lane, ++record)
        {
            const cVQMNetworkBridgeSpecialization::tPiece& source = specialization.mPieces[record];
            tBridgePiece piece;
            piece.mX = lanes[lane].x;
            piece.mZ = lanes[lane].z;
            piece.mPieceId = source.mID;
            piece.mSupportOffset = source.mValue;
            piece.mRotation = uint8((source.mRotation + orientation) & 3);
            piece.mModelAltitude = deck + source.mLevel + design->mModelAltitudeOffset;
            // Levels are added to the deck here. A step's front level is the next step's back
            // level, so the table needs one entry more than there are steps; a missing entry
            // counts as deck height.
            SetBridgeEdgeHeights(piece.mCornerHeights, orientation,
                                 deck + BridgeDesignValue(specialization.mLevels, stepIndex),
                                 deck + BridgeDesignValue(specialization.mLevels, stepIndex + 1));
            // runStart changes only after the lanes are done. The step that closes a run therefore
            // still gets wires on all its pieces, while the step that opens one gets them only on
            // its marked pieces.
            if (runStart >= 0 || source.mKind != cVQMNetworkBridgeSpecialization::kOrdinary)
                HangWires(piece, design->mWireHeight,
                          BridgeSuspensionFlags(source.mKind == tKind::kPylon, orientation, lane,
                                                design->mPiecesPerStep));
            if (source.mKind != cVQMNetworkBridgeSpecialization::kOrdinary)
                stepKind = source.mKind;
            bridge.mPieces.push_back(piece);
        }
        if (stepKind == cVQMNetworkBridgeSpecialization::kOrdinary)
            continue;
        const int perStep = int(lanes.size());
        const bool endStep = stepKind == cVQMNetworkBridgeSpecialization::kEnd;
        // Finding the run's first piece by index needs perStep pieces in each step so far;
        // otherwise the run stays unplotted.
        if (runStart >= 0 && perStep > 0 && bridge.mPieces.size() == (stepIndex + 1) * size_t(perStep))
        {
            tBridgePiece* runPieces = &bridge.mPieces[size_t(runStart - bridge.mFirstStep) * size_t(perStep)];
            const int steps = step - runStart + 1;
            // From a pylon the wire falls to an end or sags to the next pylon, and from an end it
            // rises to a pylon. Two ends in a row plot nothing.
            if (runKind == cVQMNetworkBridgeSpecialization::kPylon)
                PlotBridgeSuspensionWires(runPieces, steps, perStep,
                                          endStep ? design->mSideSpanLowestWire
                                                  : design->mMiddleSpanLowestWire,
                                          endStep ? kSuspensionFall : kSuspensionSag);
            else if (!endStep)
                PlotBridgeSuspensionWires(runPieces, steps, perStep, design->mSideSpanLowestWire,
                                          kSuspensionRise);
        }
        const bool closes = runStart >= 0 && endStep;
        runStart = closes ? -1 : step;
        runKind = stepKind;
    }
}
