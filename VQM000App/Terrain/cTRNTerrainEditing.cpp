/*
 * Edits ground heights, sea level and per-cell flags, and tells the view and other listeners.
 * Single-vertex edits go through MoveVertexBy or SetAltitude, which skip locked vertices and
 * update the water depth but redraw nothing; a RedisplayTerrain call over the touched rectangle
 * follows. That call refreshes the stored height range, then normals, textures and messages, and
 * stops after the stored data while the view is not ready. Between StartAccumulatingTextureUpdates
 * and StopAccumulatingTextureUpdates, texture work is gathered into one rectangle. Cell flags are
 * kept in the vertex with the cell's own coordinates and reach the view through UpdateViewCell.
 */
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Terrain/TRNHeightTuning.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Water/cITRNSurfaceWaterRecords.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

bool cTRNTerrain::SetSeaLevel(float level)
{
    const TRNHeightTuning& tuning = TRNCurrentHeightTuning();
    // Written as a negated range test so that a NaN level is refused too.
    if (!(level >= tuning.mMinSeaLevel && level <= tuning.mMaxSeaLevel))
        return false;
    mSeaLevel = level;
    // The water is reset before the messages go out, so that listeners find the new depths.
    if (mpWater && !mVertices.empty())
        mpWater->ResetWaterToSeaLevel(WholeVertexRect());
    PostMessage(kMsgSeaLevelChanged);
    RedisplayTerrain(true, true, WholeVertexRect(), 0);
    return true;
}

bool cTRNTerrain::ChangeSeaLevel(bool raise)
{
    const float step = TRNCurrentHeightTuning().mSeaRaiseLowerAmount;
    // A step that would pass a limit is refused as a whole, not cut short: with a maximum of 300
    // and a step of 10, raising from 295 returns false and leaves 295.
    return SetSeaLevel(raise ? mSeaLevel + step : mSeaLevel - step);
}

bool cTRNTerrain::SetTerrainType(int type)
{
    if (type == mTerrainType)
        return true;
    mTerrainType = type;
    PostMessage(kMsgTerrainTypeChanged, uint32(type));
    VQMRect<int> whole = WholeVertexRect();
    AssignSurfaceTexturesAndColors(whole);
    // Heights and water stay as they are, so only a redraw is asked for. The rectangle is made
    // anew because the texture call was handed a variable it could change.
    RedisplayTerrain(false, false, WholeVertexRect(), 0);
    return true;
}

float cTRNTerrain::GetDefaultTerrainRaiseLowerAmount() const
{
    return TRNCurrentHeightTuning().mTerrainRaiseLowerAmount;
}

// The common step of raising and lowering. The index must already be on the grid; RaiseVertex and
// LowerVertex check that, and ChangeTerrainLevel loops over existing vertices.
void cTRNTerrain::MoveVertexBy(int index, float amount)
{
    tTerrainVertex& vertex = mVertices[size_t(index)];
    if (vertex.flags & kFlagLocked)
        return;
    const TRNHeightTuning& tuning = TRNCurrentHeightTuning();
    vertex.altitude =
        std::clamp(vertex.altitude + amount, tuning.mMinTerrainHeight, tuning.mMaxTerrainHeight);
    // The water is set back to sea level, whatever stood here before. With the sea at 250, ground
    // moved to 240 gets depth 10 and ground moved to 255 gets -5, which is dry.
    SetDepth(index, mSeaLevel - vertex.altitude);
}

void cTRNTerrain::RaiseVertex(int index, float amount)
{
    if (IsIndexOnGrid(index))
        MoveVertexBy(index, amount);
}

void cTRNTerrain::LowerVertex(int index, float amount)
{
    if (IsIndexOnGrid(index))
        MoveVertexBy(index, -amount);
}

void cTRNTerrain::ChangeTerrainLevel(bool raise, float amount)
{
    for (uint32 index = 0; index < mVertices.size(); ++index)
        MoveVertexBy(int(index), raise ? amount : -amount);
    RedisplayTerrain(true, true, WholeVertexRect(), 1);
}

// Stores the altitude as given, without the height limits that MoveVertexBy applies.
void cTRNTerrain::SetAltitude(int index, float altitude)
{
    if (!IsIndexOnGrid(index))
        return;
    tTerrainVertex& vertex = mVertices[size_t(index)];
    if (vertex.flags & kFlagLocked)
        return;
    const float old = vertex.altitude;
    // Taken before the altitude is overwritten, as the old water surface is worked out from the
    // old pair.
    const float depth = Depth(index);
    vertex.altitude = altitude;
    // Water keeps its surface where it was; ground that sinks below the sea
    // fills up to it.
    if (depth > 0.0f)
        SetDepth(index, old + depth - altitude);
    else if (altitude < mSeaLevel)
        SetDepth(index, mSeaLevel - altitude);
}

void cTRNTerrain::SetAltitudeAtVertex(int x, int z, float altitude)
{
    if (!IsVertexOnGrid(x, z))
        return;
    const int index = GetVertIndex(x, z);
    // Going through the raise and lower calls brings in their height limits and their reset of the
    // water to sea level. An equal altitude does neither, so the water there is left alone.
    const float difference = altitude - mVertices[size_t(index)].altitude;
    if (difference > 0.0f)
        RaiseVertex(index, difference);
    else if (difference < 0.0f)
        LowerVertex(index, -difference);
}

// Without redisplay, each vertex keeps the depth that the single-vertex SetAltitude gave it, and
// the stored height range is not refreshed.
void cTRNTerrain::SetAltitude(VQMRect<int>& r, float altitude, bool redisplay, uint32 tag)
{
    VQMRect<int> on;
    if (!ClipToGrid(r, on))
        return;
    for (int z = on.z1; z <= on.z2; ++z)
        for (int x = on.x1; x <= on.x2; ++x)
            SetAltitude(GetVertIndex(x, z), altitude);
    if (!redisplay)
        return;
    for (int z = on.z1; z <= on.z2; ++z)
        for (int x = on.x1; x <= on.x2; ++x)
        {
            const float ground = Vertex(uint32(x), uint32(z)).altitude;
            // Replaces the depths from the first pass: water above sea level disappears, and dry
            // ground gets exactly 0. The altitude is read back because locked vertices did not
            // take the new one.
            SetDepth(GetVertIndex(x, z), ground < mSeaLevel ? mSeaLevel - ground : 0.0f);
        }
    RedisplayTerrain(true, true, on, tag);
}

void cTRNTerrain::LockAltitude(VQMRect<int>& r, bool lock)
{
    VQMRect<int> on;
    if (!ClipToGrid(r, on))
        return;
    for (int z = on.z1; z <= on.z2; ++z)
        for (int x = on.x1; x <= on.x2; ++x)
        {
            // Cells share this word for their hidden and flip bits, so only the lock bit may
            // change.
            uint16& flags = Vertex(uint32(x), uint32(z)).flags;
            flags = lock ? uint16(flags | kFlagLocked) : uint16(flags & ~kFlagLocked);
        }
}

int cTRNTerrain::NumberOfWaterVertices() const
{
    int count = 0;
    for (uint32 index = 0; index < mVertices.size(); ++index)
        count += IsWetIndex(int(index)) ? 1 : 0;
    return count;
}

int cTRNTerrain::NumberOfWaterVertices(const VQMRect<int>& r)
{
    VQMRect<int> on;
    if (!ClipToGrid(r, on))
        return 0;
    int count = 0;
    for (int z = on.z1; z <= on.z2; ++z)
        for (int x = on.x1; x <= on.x2; ++x)
            count += IsWetIndex(GetVertIndex(x, z)) ? 1 : 0;
    return count;
}

void cTRNTerrain::DoLighting(const VQMRect<int>& r)
{
    VQMRect<int> on;
    if (!WL::spLightingManager || !ClipToGrid(r, on))
        return;
    constexpr int kStride = int(sizeof(tTerrainVertex));
    for (int z = on.z1; z <= on.z2; ++z)
    {
        tTerrainVertex& first = Vertex(uint32(on.x1), uint32(z));
        // One call lights a whole row, since its vertices lie next to each other in memory; the
        // stride leads from one vertex to the next for both normals and colours. The count
        // includes both ends: x 3 to 7 is 5 vertices.
        WL::spLightingManager->GetTerrainVertexColors(z, on.x1, on.x2 - on.x1 + 1, &first.normal.x, kStride,
                                                      first.litColor, kStride);
    }
}

void cTRNTerrain::RedisplayTerrain(bool heightsChanged, bool waterChanged, const VQMPoint<int>& p1,
                                   const VQMPoint<int>& p2, uint32 tag)
{
    // The points may come in any order. The far side grows by one to take in the far corners of
    // the last cells and is then held to the grid: (5, 2) and (3, 9) give x 3 to 6 and z 2 to 10.
    const VQMRect<int> r{std::min(p1.x, p2.x), std::min(p1.z, p2.z),
                         std::min(std::max(p1.x, p2.x) + 1, int(mCellsX)),
                         std::min(std::max(p1.z, p2.z) + 1, int(mCellsZ))};
    RedisplayTerrain(heightsChanged, waterChanged, r, tag);
}

void cTRNTerrain::RedisplayTerrain(bool heightsChanged, bool waterChanged, const VQMRect<int>& r, uint32 tag)
{
    // The stored heights and the cells waiting for their textures are the
    // terrain's own, kept whether or not anything is drawn.
    if (heightsChanged)
    {
        FindMinAndMaxHeights();
        if (mbAccumulatingTextureUpdates)
            mAccumulatedTextureRect.UnionRect(mAccumulatedTextureRect, r);
    }
    // Redisplays are dropped until the terrain view exists, after the city's
    // initialisation, so a terrain being created or loaded announces nothing.
    if (!mbViewReady)
        return;
    VQMRect<int> display = r;
    if (heightsChanged)
    {
        // A vertex's normal depends on the heights around it, so the ring just outside the changed
        // rectangle is worked out again as well. If nothing of it is on the grid, the given
        // rectangle is used.
        VQMRect<int> grown;
        if (!ClipToGrid({r.x1 - 1, r.z1 - 1, r.x2 + 1, r.z2 + 1}, grown))
            grown = r;
        CalculateNormalsAndAssignCliffTextures(grown);
        if (mpView)
            mpView->SetLightingUpdateRect(&r);
        // While texture updates accumulate, the cells were already noted above and get their
        // textures in StopAccumulatingTextureUpdates; only the redraw area is widened here.
        if (mbAccumulatingTextureUpdates)
            display = grown;
        else
        {
            AssignSurfaceTexturesAndColors(display);
            display.UnionRect(display, grown);
        }
        PostMessage(kMsgTerrainChanged, PackedColumns(r), PackedRows(r), 0, tag);
    }
    if (waterChanged)
        PostMessage(kMsgWaterChanged, PackedColumns(r), PackedRows(r), 0, tag);
    // Sent last, when normals and textures are up to date, and also when neither heights nor water
    // changed.
    PostMessage(kMsgRedisplayRegion, PackedColumns(display), PackedRows(display),
                DisplayAltitudeRange(display), tag);
}

// Gives the height span to redraw for a rectangle, with the low end in the upper 16 bits and the
// high end in the lower 16. A span of 20 to 300 becomes 20 * 65536 + 300.
uint32 cTRNTerrain::DisplayAltitudeRange(const VQMRect<int>& display) const
{
    float min = mMinHeight;
    float max = mMaxHeight;
    // The stored range already covers the whole terrain, so only a smaller rectangle needs a scan.
    if (!(display == WholeVertexRect()))
        FindMinAndMaxHeights(display, min, max);
    bool minFinal = false;
    bool maxFinal = false;
    if (const cIVQMViewUtilities* utilities = WL::spViewUtilities)
    {
        // The city's edges that face the viewer show the ground's side down
        // to the zero plane.
        int first = 0;
        int second = 0;
        utilities->GetVisibleEdges(first, second);
        // The order here follows the view's edge numbers: low z, high x, high z, low x. It is not
        // the numbering used for matching city borders.
        const bool touches[4] = {display.z1 < 1, display.x2 >= int(mCellsX), display.z2 >= int(mCellsZ),
                                 display.x1 < 1};
        minFinal =
            (first >= 0 && first < 4 && touches[first]) || (second >= 0 && second < 4 && touches[second]);
        if (minFinal)
            min = 0.0f;
    }
    // These limits span every float, and DrawnHeightRange leaves them so. The span then opens
    // fully and is cut below to run from 0 to the greatest terrain height.
    float drawnMin = -std::numeric_limits<float>::max();
    float drawnMax = std::numeric_limits<float>::max();
    DrawnHeightRange(drawnMin, drawnMax);
    if (drawnMax > mMaxHeight)
    {
        max = drawnMax;
        maxFinal = true;
    }
    if (!minFinal)
        min = mMinHeight > drawnMin ? drawnMin
                                    : std::max(min - kRedisplayHeightMargin, std::min(drawnMin, mMinHeight));
    if (!maxFinal)
        max = std::min(max + kRedisplayHeightMargin, std::max(drawnMax, mMaxHeight));
    min = std::max(min, 0.0f);
    max = std::min(max, TRNCurrentHeightTuning().mMaxTerrainHeight);
    // The span must reach the water surface even when that lies above the allowed ground.
    if (max < mSeaLevel)
        max = mSeaLevel;
    return uint32(int32(min)) * 65536u + uint32(int32(max));
}

void cTRNTerrain::DrawnHeightRange(float&, float&) const
{
    // Without a view nothing was drawn: the whole range counts.
}

void cTRNTerrain::StartAccumulatingTextureUpdates()
{
    // Starts are not counted: a second one is ignored, and the first stop ends the accumulating.
    if (mbAccumulatingTextureUpdates)
        return;
    mbAccumulatingTextureUpdates = true;
    mAccumulatedTextureRect = kEmptyRect;
}

void cTRNTerrain::StopAccumulatingTextureUpdates()
{
    if (!mbAccumulatingTextureUpdates)
        return;
    mbAccumulatingTextureUpdates = false;
    // The flag is cleared and the rectangle taken out first, so the redisplay below runs in the
    // normal mode and the next round begins empty.
    VQMRect<int> accumulated = std::exchange(mAccumulatedTextureRect, kEmptyRect);
    if (accumulated.x1 > accumulated.x2 || accumulated.z1 > accumulated.z2)
        return;
    AssignSurfaceTexturesAndColors(accumulated);
    // Heights were handled by each change as it came, so neither they nor the water are announced
    // again.
    RedisplayTerrain(false, false, accumulated, 0);
}

void cTRNTerrain::FindMinAndMaxHeights()
{
    if (mVertices.empty())
        return;
    FindMinAndMaxHeights(WholeVertexRect(), mMinHeight, mMaxHeight);
}

void cTRNTerrain::FindMinAndMaxHeights(const VQMRect<int>& r, float& min, float& max) const
{
    // Starts inverted so that the first vertex sets both. A rectangle off the grid leaves them
    // inverted, with min above max.
    min = std::numeric_limits<float>::max();
    max = -std::numeric_limits<float>::max();
    VQMRect<int> on;
    if (!ClipToGrid(r, on))
        return;
    for (int z = on.z1; z <= on.z2; ++z)
        for (int x = on.x1; x <= on.x2; ++x)
        {
            const float altitude = Vertex(uint32(x), uint32(z)).altitude;
            min = std::min(min, altitude);
            max = std::max(max, altitude);
        }
}

// One bit for each of the eight directions, cleared where the neighbour would be off the grid. Bit
// 0 is low x, and the bits go round by way of low z, high x and high z, with the odd ones
// diagonal. At corner (0, 0), 0x7C and 0xF1 leave 0x70: bits 4, 5 and 6.
uint8 cTRNTerrain::GetNeighbors(int x, int z) const
{
    uint8 mask = 0xFF;
    if (x <= 0)
        mask &= 0x7C;
    if (x >= int(mCellsX))
        mask &= 0xC7;
    if (z <= 0)
        mask &= 0xF1;
    if (z >= int(mCellsZ))
        mask &= 0x1F;
    return mask;
}

bool cTRNTerrain::IsTriangulationFlipped(uint32 x, uint32 z) const
{
    return IsCellOnGrid(x, z) && (Vertex(x, z).flags & (kFlagInternalFlip | kFlagExternalFlip));
}

// Returns whether a bit really changed, which the flip functions use to spare the view. The flag
// may hold several bits, as when HideTerrainCell passes both triangles.
bool cTRNTerrain::ChangeCellFlag(uint32 x, uint32 z, uint16 flag, bool set)
{
    if (!IsCellOnGrid(x, z))
        return false;
    uint16& flags = Vertex(x, z).flags;
    const uint16 before = flags;
    flags = set ? uint16(flags | flag) : uint16(flags & ~flag);
    return flags != before;
}

void cTRNTerrain::UpdateViewCell(uint32 x, uint32 z)
{
    if (mbViewReady && mpView && IsCellOnGrid(x, z))
        mpView->SetTriangleIndicesForCell(int(z), int(x));
}

void cTRNTerrain::HideTerrainCell(uint32 x, uint32 z, bool hide)
{
    ChangeCellFlag(x, z, kFlagEvenHidden | kFlagOddHidden, hide);
    UpdateViewCell(x, z);
}

void cTRNTerrain::HideEvenTriangle(uint32 x, uint32 z, bool hide)
{
    ChangeCellFlag(x, z, kFlagEvenHidden, hide);
    UpdateViewCell(x, z);
}

void cTRNTerrain::HideOddTriangle(uint32 x, uint32 z, bool hide)
{
    ChangeCellFlag(x, z, kFlagOddHidden, hide);
    UpdateViewCell(x, z);
}

void cTRNTerrain::FlipInternalTriangulation(uint32 x, uint32 z, bool flip)
{
    if (ChangeCellFlag(x, z, kFlagInternalFlip, flip))
        UpdateViewCell(x, z);
}

void cTRNTerrain::FlipExternalTriangulation(uint32 x, uint32 z, bool flip)
{
    if (ChangeCellFlag(x, z, kFlagExternalFlip, flip))
        UpdateViewCell(x, z);
}

bool cTRNTerrain::IsEvenTriangleHidden(uint32 x, uint32 z) const
{
    return IsCellOnGrid(x, z) && (Vertex(x, z).flags & kFlagEvenHidden);
}

bool cTRNTerrain::IsOddTriangleHidden(uint32 x, uint32 z) const
{
    return IsCellOnGrid(x, z) && (Vertex(x, z).flags & kFlagOddHidden);
}

bool cTRNTerrain::IsWholeCellHidden(uint32 x, uint32 z) const
{
    return IsEvenTriangleHidden(x, z) && IsOddTriangleHidden(x, z);
}

bool cTRNTerrain::IsPointHidden(float x, float z) const
{
    // NaN would pass through the clamp and have no defined conversion to a cell number.
    if (mVertices.empty() || std::isnan(x) || std::isnan(z))
        return false;
    // Points off the ground take the nearest cell.
    const float column = std::clamp(std::floor(x / kCellWidth), 0.0f, float(mCellsX - 1));
    const float row = std::clamp(std::floor(z / kCellWidth), 0.0f, float(mCellsZ - 1));
    const float dx = x - kCellWidth * column;
    const float dz = z - kCellWidth * row;
    const uint16 flags = Vertex(uint32(column), uint32(row)).flags;
    const bool flipped = flags & (kFlagInternalFlip | kFlagExternalFlip);
    // Unflipped, the cell is split along dx = dz and the odd triangle is the side with the larger
    // dx. Flipped, the split joins the other two corners and the odd triangle is the side away
    // from the cell's origin.
    const bool odd = flipped ? dx + dz > kCellWidth : dz < dx;
    return flags & (odd ? kFlagOddHidden : kFlagEvenHidden);
}

// Replaces the hidden, reversed and external flip bits with those of cellFlags, translating
// between the two sets of constants. The internal flip stays as it is. Returns whether anything
// changed.
bool cTRNTerrain::SetTerrainCellFlags(uint32 x, uint32 z, uint32 cellFlags)
{
    if (!IsCellOnGrid(x, z))
        return false;
    uint16& flags = Vertex(x, z).flags;
    const uint16 before = flags;
    flags &= uint16(~(kFlagEvenHidden | kFlagOddHidden | kFlagReversed));
    if (cellFlags & kCellEvenHidden)
        flags |= kFlagEvenHidden;
    if (cellFlags & kCellOddHidden)
        flags |= kFlagOddHidden;
    if (cellFlags & kCellReversed)
        flags |= kFlagReversed;
    // This writes to the same flags word that the reference names, so the comparison below also
    // notices a changed flip.
    FlipExternalTriangulation(x, z, cellFlags & kCellExternalFlip);
    // The hidden and reversed bits change what the view draws as much as
    // the flip does.
    if (flags == before)
        return false;
    UpdateViewCell(x, z);
    return true;
}

// The reverse of SetTerrainCellFlags: what it sets is returned here, and an internal flip is not
// reported.
uint32 cTRNTerrain::GetTerrainCellFlags(uint32 x, uint32 z) const
{
    if (!IsCellOnGrid(x, z))
        return 0;
    const uint16 flags = Vertex(x, z).flags;
    return ((flags & kFlagEvenHidden) ? kCellEvenHidden : 0) |
           ((flags & kFlagOddHidden) ? kCellOddHidden : 0) | ((flags & kFlagReversed) ? kCellReversed : 0) |
           ((flags & kFlagExternalFlip) ? kCellExternalFlip : 0);
}

void cTRNTerrain::SetWaterSurfaceDisplayState(bool shown)
{
    if (shown == mbWaterSurfaceShown)
        return;
    mbWaterSurfaceShown = shown;
    PostMessage(kMsgWaterSurfaceDisplay, shown ? 1 : 0);
}

// Only a message goes out and no count is kept, so callers have to pair the begin and end calls
// themselves.
void cTRNTerrain::BeginLongTerrainOperation()
{
    PostMessage(kMsgLongOperationBegun);
}

void cTRNTerrain::EndLongTerrainOperation()
{
    PostMessage(kMsgLongOperationEnded);
}
