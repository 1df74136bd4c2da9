/*
 * Works out, for each row of cells, which columns show each surface cover type, and hands the
 * drawing code one type at a time with the spans to draw. ComputeTextureSpansForRow fills the
 * shared row lists, sorted by type, and has to run on a row before GetNextTextureToDraw looks at
 * it. The spans are then clipped to the draw window, and SetSpanAlphas writes the type's weights
 * into the shared vertices for the draw that follows. Spans count vertex columns with both ends
 * included, so 2 to 7 covers cells 2 to 6.
 */
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"

#include <algorithm>

namespace
{
// The three surface-cover slots of a vertex, as (type, weight) pairs.
constexpr int kCoverSlots = 3;

uint16 SlotType(const cTRNTerrain::tTerrainVertex& vertex, int slot)
{
    const uint16 types[kCoverSlots] = {vertex.coverType1, vertex.coverType2, vertex.coverType3};
    return types[slot];
}

uint16 SlotWeight(const cTRNTerrain::tTerrainVertex& vertex, int slot)
{
    const uint16 weights[kCoverSlots] = {vertex.coverWeight1, vertex.coverWeight2, vertex.coverWeight3};
    return weights[slot];
}

// One slot's walk along a row: the value being followed and where its run
// started.
struct cSpanWalk
{
    uint32 current = 0;
    int start = 0;
};
} // namespace

void cTRNTerrainView3D::ComputeTextureSpansForRow(int row)
{
    if (row < 0 || size_t(row) >= sTextureSpansForRows.size())
        return;
    tRowSpans& list = sTextureSpansForRows[size_t(row)];
    list.clear();
    if (size_t(row) < sTexSpanInfoDirty.size())
        sTexSpanInfoDirty[size_t(row)] = false;
    // A row of cells also reads the vertex row below it, so the last row allowed is sCellsZ - 1.
    // By this point the list is already empty and marked clean.
    if (!mpTerrain || uint32(row) >= sCellsZ)
        return;
    for (int slot = 0; slot < kCoverSlots; ++slot)
    {
        cSpanWalk walk;
        // A change seen on the upper vertex ends the run a column earlier
        // than one seen on the lower vertex.
        auto look = [&](int c, uint32 value, bool upper)
        {
            if (walk.current == 0)
            {
                if (value != 0)
                    walk = {value, c};
                return;
            }
            if (value == walk.current)
                return;
            // The walk visits the upper, then the lower vertex of each column. If the slot holds
            // type 5 from column 3 on and the upper vertex of column 7 differs, the run is 3 to 6;
            // if only the lower one differs there, it is 3 to 7.
            AddTextureSpan(list, walk.current, walk.start, upper ? c - 1 : c);
            walk.current = value;
            if (value != 0)
                walk.start = c;
        };
        for (int c = 0; c < int(sVertsX); ++c)
        {
            look(c, SlotType(mpTerrain->GetVertexRecord(uint32(c), uint32(row)), slot), true);
            look(c, SlotType(mpTerrain->GetVertexRecord(uint32(c), uint32(row) + 1), slot), false);
        }
        if (walk.current != 0)
            AddTextureSpan(list, walk.current, walk.start, int(sCellsX));
    }
}

void cTRNTerrainView3D::AddTextureSpan(tRowSpans& list, uint32 value, int first, int last)
{
    // A cell shows a texture when any of its corners carries it.
    first = std::max(0, first - 1);
    last = std::min(int(sCellsX), last + 1);
    // Keeps the list sorted with one entry per value, since the same type can turn up in several
    // slots and runs.
    auto at = std::find_if(list.begin(), list.end(),
                           [value](const tTextureSpanInfo& entry) { return entry.value >= value; });
    if (at != list.end() && at->value == value)
        MergeTextureSpan(*at, first, last);
    else
        list.insert(at, tTextureSpanInfo{value, {tSpan{first, last}}});
}

// Keeps the spans sorted and free of shared columns by absorbing each one that overlaps the new
// span. Adding 4 to 9 to the spans 2-5 and 9-12 leaves 2 to 12; adding 6 to 8 leaves three spans,
// because none of them covers the cell between columns 5 and 6.
void cTRNTerrainView3D::MergeTextureSpan(tTextureSpanInfo& entry, int first, int last)
{
    std::vector<tSpan>& spans = entry.spans;
    auto at = spans.begin();
    while (at != spans.end() && at->first <= last)
    {
        if (at->last < first)
        {
            ++at;
            continue;
        }
        first = std::min(first, at->first);
        last = std::max(last, at->last);
        at = spans.erase(at);
    }
    spans.insert(at, tSpan{first, last});
}

bool cTRNTerrainView3D::AddSpansThatNeedToBeRendered(const tTextureSpanInfo& entry, int row,
                                                     std::vector<tSpan>& out)
{
    const cWindow& window = sDrawWindow;
    const int firstColumn = window.firstColumn[size_t(row)];
    const int lastColumn = window.endColumn[size_t(row)] - 1;
    const size_t before = out.size();
    for (const tSpan& span : entry.spans)
    {
        const tSpan clipped{std::max(span.first, firstColumn), std::min(span.last, lastColumn)};
        if (clipped.first <= clipped.last)
            out.push_back(clipped);
    }
    return out.size() > before;
}

void cTRNTerrainView3D::AddSpansCorrespondingToTexture(const std::vector<int>& rows, size_t after,
                                                       uint32 value, std::vector<tRenderTexInfo>& out)
{
    // Rows before the cursor need no search: GetNextTextureToDraw moves past a row only when each
    // of its types is drawn already or has no columns in the window.
    for (size_t k = after + 1; k < rows.size(); ++k)
    {
        const tRowSpans& list = sTextureSpansForRows[size_t(rows[k])];
        const auto entry = std::find_if(list.begin(), list.end(),
                                        [value](const tTextureSpanInfo& e) { return e.value == value; });
        if (entry == list.end())
            continue;
        tRenderTexInfo info{rows[k], {}};
        if (AddSpansThatNeedToBeRendered(*entry, rows[k], info.spans))
            out.push_back(std::move(info));
    }
}

bool cTRNTerrainView3D::GetNextTextureToDraw(const std::vector<int>& rows, size_t& cursor,
                                             const std::vector<uint32>& drawn, uint32& value,
                                             std::vector<tRenderTexInfo>& out) const
{
    out.clear();
    // The cursor stays on the row just used, because that row may hold further types. The caller
    // must add the returned value to drawn before calling again, or the same value comes back.
    for (; cursor < rows.size(); ++cursor)
    {
        const int row = rows[cursor];
        for (const tTextureSpanInfo& entry : sTextureSpansForRows[size_t(row)])
        {
            if (std::find(drawn.begin(), drawn.end(), entry.value) != drawn.end())
                continue;
            tRenderTexInfo info{row, {}};
            if (!AddSpansThatNeedToBeRendered(entry, row, info.spans))
                continue;
            value = entry.value;
            out.push_back(std::move(info));
            AddSpansCorrespondingToTexture(rows, cursor, value, out);
            return true;
        }
    }
    return false;
}

uint8 cTRNTerrainView3D::WeightOfValue(uint32 x, uint32 z, uint32 value) const
{
    const cTRNTerrain::tTerrainVertex& vertex = mpTerrain->GetVertexRecord(x, z);
    for (int slot = 0; slot < kCoverSlots; ++slot)
    {
        const uint16 type = SlotType(vertex, slot);
        // The slots fill from the first; an empty one ends the list.
        if (type == 0)
            return 0;
        if (type == value)
            return uint8(SlotWeight(vertex, slot) & 0xFF);
    }
    return 0;
}

void cTRNTerrainView3D::SetSpanAlphas(uint32 value, int row, const tSpan& span)
{
    // A vertex's alpha depends only on its own slots and on value, so rewriting a shared vertex
    // row for the next row of the same texture gives the same result.
    for (int r = row; r <= row + 1; ++r)
        for (int c = span.first; c <= span.last; ++c)
            sPoints[size_t(c) + size_t(r) * sVertsX].a = WeightOfValue(uint32(c), uint32(r), value);
}
