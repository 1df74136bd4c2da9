/*
 * Keeps two maps of marked cells, one for plain colours and one for textures, and draws each
 * marked cell as two triangles lying on the ground or water. Init must supply a terrain first,
 * since its grid size turns a cell into a map key and decides which cells are accepted. The
 * marking calls only fill the maps; Update later turns each key back into corners, splits the quad
 * along the terrain's own diagonal and draws it. The render states are static, shared by all
 * instances, and are checked again in Init and on clearing, not while drawing.
 */
#include "VQM000App/Terrain/cTRNSelectedTerrainArea.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DVector3.h"
#include "Q3DLib/cQ3DVector4.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kSelectionDepthOffset = 4;
constexpr cGDCombiner::tOp kSelectionModulate = 2;
constexpr cGDCombiner::tOp kSelectionAddSigned = 3;
constexpr cGDCombiner::tOp kSelectionAdd = 1;
constexpr float kTexColorTolerance = 0.0001f;

// One row per highlight type: the colour and alpha of a plain cell, and the tint for a textured
// one. The two may differ, as in the fourth row, where the tint is darker than the plain yellow.
struct cHighlightColors
{
    float plain[3];
    float plainAlpha;
    float textured[3];
};
constexpr cHighlightColors kHighlightColors[] = {
    {{1, 0, 0}, 0.5f, {1, 0, 0}},       {{0, 1, 0}, 0.5f, {0, 1, 0}}, {{0, 0, 1}, 0.5f, {0, 0, 1}},
    {{1, 1, 0}, 0.5f, {0.4f, 0.3f, 0}}, {{0, 0, 0}, 1.0f, {0, 0, 0}},
};

// Types outside the table take the nearest row: with five rows, 7 gives row 4 and -1 gives row 0.
const cHighlightColors& HighlightColors(int type)
{
    const int count = int(std::size(kHighlightColors));
    return kHighlightColors[std::clamp(type, 0, count - 1)];
}

constexpr float kSelectionTextureU[4] = {0, 0, 1, 1};
constexpr float kSelectionTextureV[4] = {0, 1, 1, 0};
// Both tables index the four corners of a quad. This one splits it along corners 0 and 2, the
// flipped one along 1 and 3. Both corner orders used below put (x, z) at 0 and (x + 1, z + 1) at
// 2, so the tables serve plain and textured cells alike.
constexpr uint16 kUnflippedSelectionIndices[6] = {0, 3, 2, 0, 2, 1};
constexpr uint16 kFlippedSelectionIndices[6] = {0, 3, 1, 1, 3, 2};

// Reads as false while there are no render properties, which selects blended drawing and the real
// signed add.
bool SelectionRenderProperty(uint32 index)
{
    const cIVQMRenderProperties* properties = WL::spRenderProperties;
    return properties && properties->BoolValue(index);
}

bool SameTextureKey(const cHBPersistResourceKey& a, const cHBPersistResourceKey& b)
{
    return a.type == b.type && a.group == b.group && a.instance == b.instance;
}

// A fraction as a colour byte, rounded to the nearest 256th with 256 folded
// onto 255, as the ground's colours are.
uint8 SelectionColorByte(float fraction)
{
    const int n = int(std::lround(fraction * 256.0f));
    // Only 256 has a bit left after the shift, so 1.0 gives 256 - 1 = 255, while 0.5 gives 128
    // unchanged. Without this, full intensity would wrap to 0 in the byte.
    return uint8(n - (n >> 8));
}
} // namespace

cTRNSelectedTerrainArea::cTRNSelectedTerrainArea() = default;

cTRNSelectedTerrainArea::~cTRNSelectedTerrainArea()
{
    Shutdown();
}

// May be called again: a null or already held terrain leaves the grid size as it is, and a
// different one replaces both the reference and the size.
bool cTRNSelectedTerrainArea::Init(cTRNTerrain* terrain)
{
    BuildRenderStatesIfChanged();
    if (terrain && terrain != mpTerrain)
    {
        terrain->AddRef();
        if (mpTerrain)
            mpTerrain->Release();
        mpTerrain = terrain;
        mCellsX = terrain->CellCountX();
        mCellsZ = terrain->CellCountZ();
        mVertsX = mCellsX + 1;
        mCellWidth = terrain->CellWidth();
    }
    // Takes a reference only when the factory exists; otherwise the pointer stays null, textured
    // cells are not drawn, and a later Init tries again.
    if (!mpBindings && (mpBindings = WL::spTextureBindingFactory))
        mpBindings->AddRef();
    return true;
}

// Clearing the pointers lets the destructor call this a second time without releasing twice. The
// marks and the grid size are kept.
bool cTRNSelectedTerrainArea::Shutdown()
{
    if (mpTerrain)
        mpTerrain->Release();
    mpTerrain = nullptr;
    if (mpBindings)
        mpBindings->Release();
    mpBindings = nullptr;
    return true;
}

// The states depend on a single property, so they are packed on first use and again only when that
// property has changed.
void cTRNSelectedTerrainArea::BuildRenderStatesIfChanged()
{
    const bool preferOpaque = SelectionRenderProperty(cIVQMRenderProperties::kPreferOpaque);
    if (!sbRenderStatesBuilt || preferOpaque != sbRenderStatesPreferOpaque)
        InitRenderState(preferOpaque);
}

void cTRNSelectedTerrainArea::InitRenderState(bool preferOpaque)
{
    // Opaque drawing replaces the ground; otherwise the highlight blends
    // over it by its alpha.
    const int source = preferOpaque ? -1 : int(kGDBlendSourceAlpha);
    // With these factors a plain cell of alpha 0.5 shows half highlight and half ground.
    const int destination = preferOpaque ? -1 : int(kGDBlendOneMinusSourceAlpha);
    sPlainState.PackRenderState(true, true, true, false, !preferOpaque, 0, false, kGDTestLessEqual, source,
                                destination, -1, -1.0f, -1, -1);
    sTexturedState.PackRenderState(true, true, true, false, !preferOpaque, 1, false, kGDTestLessEqual, source,
                                   destination, -1, -1.0f, 1, -1);
    sTexturedCombiner = preferOpaque ? cGDCombiner{0, {0x00, 0x02, 0x20}, 0x00, {0x03, 0x03, 0x01}, 0, 0}
                                     : cGDCombiner{0, {0x00, 0x02, 0x20}, 0x01, {0x00, 0x03, 0x01}, 0, 0};
    sbRenderStatesPreferOpaque = preferOpaque;
    sbRenderStatesBuilt = true;
}

// The key is the index of the cell's lowest corner in the vertex grid, so a row is one longer than
// its cells. On a terrain 64 cells wide, cell (3, 2) gives 3 + 2 * 65 = 133, and 133 % 65 and 133
// / 65 give 3 and 2 back.
uint32 cTRNSelectedTerrainArea::KeyOf(const VQMPoint<int>& cell) const
{
    return uint32(cell.x) + uint32(cell.z) * mVertsX;
}

// Before a terrain is set both counts are 0, so no cell passes and nothing can be marked. Cells
// that pass also have their x + 1 and z + 1 corners on the vertex grid.
bool cTRNSelectedTerrainArea::OnTerrain(const VQMPoint<int>& cell) const
{
    return cell.x >= 0 && cell.z >= 0 && uint32(cell.x) < mCellsX && uint32(cell.z) < mCellsZ;
}

bool cTRNSelectedTerrainArea::MarkSelected(std::vector<VQMPoint<int>>& cells,
                                           cITRNTerrain::eHilightColorType type, bool clearFirst)
{
    if (clearFirst)
        ClearCurrentSelections();
    // Cells off the terrain are skipped, and a cell listed twice ends up as one entry.
    for (const VQMPoint<int>& cell : cells)
        AddUntexturedSelection(cell, type);
    return true;
}

bool cTRNSelectedTerrainArea::MarkSelected(VQMRect<int>& rect, cITRNTerrain::eHilightColorType type,
                                           bool clearFirst)
{
    if (clearFirst)
        ClearCurrentSelections();
    // Clipped to the terrain first, so that a huge rectangle costs no more
    // than the city.
    const int left = std::max(rect.x1, 0);
    const int top = std::max(rect.z1, 0);
    const int right = std::min(rect.x2, int(mCellsX) - 1);
    const int bottom = std::min(rect.z2, int(mCellsZ) - 1);
    // Bounds that are reversed or wholly off the terrain leave the loops nothing to do.
    for (int z = top; z <= bottom; ++z)
        for (int x = left; x <= right; ++x)
            AddUntexturedSelection({x, z}, type);
    return true;
}

bool cTRNSelectedTerrainArea::MarkSelected(const VQMPoint<int>& cell, cITRNTerrain::eHilightColorType type,
                                           bool clearFirst)
{
    if (clearFirst)
        ClearCurrentSelections();
    AddUntexturedSelection(cell, type);
    return true;
}

bool cTRNSelectedTerrainArea::MarkSelected(const VQMPoint<int>& cell, const cHBPersistResourceKey& texture,
                                           uint8 rotation, bool mirrored,
                                           cITRNTerrain::eHilightColorType type, uint8 alpha, bool clearFirst)
{
    if (clearFirst)
        ClearCurrentSelections();
    // The tint comes from the type's row and the opacity from alpha alone, which reaches the
    // context as a transparency when the cell is drawn.
    tTexturedSelectionInfo info = PlacedTexture(texture, rotation, mirrored);
    info.alpha = alpha;
    const float* color = HighlightColors(type).textured;
    std::copy(color, color + 3, info.color);
    info.color[3] = 1.0f;
    info.operation = kSelectionModulate;
    AddTexturedSelection(cell, info);
    return true;
}

bool cTRNSelectedTerrainArea::MarkSelected(const VQMPoint<int>& cell, const cHBPersistResourceKey& texture,
                                           uint8 rotation, bool mirrored, uint32 color,
                                           cGDCombiner::tOp operation, bool clearFirst)
{
    if (clearFirst)
        ClearCurrentSelections();
    tTexturedSelectionInfo info = PlacedTexture(texture, rotation, mirrored);
    // For example, 0xFF8000C0 gives red 1.0, green 128 / 255 = 0.502, blue 0 and an alpha byte of
    // 192, drawn as a transparency of 0.753.
    info.color[0] = float(color >> 24) / 255.0f;
    info.color[1] = float((color >> 16) & 255) / 255.0f;
    info.color[2] = float((color >> 8) & 255) / 255.0f;
    info.color[3] = 1.0f;
    info.alpha = uint8(color & 255);
    info.operation = operation;
    // Drivers without a signed add get an add at half strength instead.
    if (operation == kSelectionAddSigned && SelectionRenderProperty(cIVQMRenderProperties::kNoAddSigned))
    {
        info.color[3] = 0.5f;
        info.operation = kSelectionAdd;
    }
    AddTexturedSelection(cell, info);
    return true;
}

cTRNSelectedTerrainArea::tTexturedSelectionInfo
cTRNSelectedTerrainArea::PlacedTexture(const cHBPersistResourceKey& texture, uint8 rotation, bool mirrored)
{
    tTexturedSelectionInfo info;
    info.texture = texture;
    // Quarter turns wrap, so 5 is the same as 1.
    info.rotation = uint8(rotation & 3);
    info.mirrored = mirrored;
    return info;
}

void cTRNSelectedTerrainArea::AddUntexturedSelection(const VQMPoint<int>& cell, int type)
{
    if (!OnTerrain(cell))
        return;
    const uint32 key = KeyOf(cell);
    // Erasing the key from the other map keeps a cell in one map at most; otherwise it would be
    // drawn twice. AddTexturedSelection does the same the other way round.
    mTextured.erase(key);
    mUntextured[key].colorType = type;
}

void cTRNSelectedTerrainArea::AddTexturedSelection(const VQMPoint<int>& cell,
                                                   const tTexturedSelectionInfo& info)
{
    if (!OnTerrain(cell))
        return;
    const uint32 key = KeyOf(cell);
    mUntextured.erase(key);
    mTextured[key] = info;
}

// Besides emptying both maps, this is where a change of the opaque setting is picked up after
// Init.
void cTRNSelectedTerrainArea::ClearCurrentSelections()
{
    mTextured.clear();
    mUntextured.clear();
    BuildRenderStatesIfChanged();
}

// Takes the higher of the two surfaces, so a cell on a lake is marked on the water and not on its
// bed. The points come from the terrain view's shared arrays; a vertex missing from the ground
// array counts as height 0, and one missing from the water array leaves the ground height.
float cTRNSelectedTerrainArea::SurfaceHeight(uint32 x, uint32 z) const
{
    const uint32 index = x + z * mVertsX;
    const auto& ground = cTRNTerrainView3D::TerrainPoints();
    const auto& water = cTRNTerrainView3D::WaterPoints();
    const float groundY = index < ground.size() ? ground[index].y : 0.0f;
    return index < water.size() ? std::max(groundY, water[index].y) : groundY;
}

void cTRNSelectedTerrainArea::DetermineQuadCoordinates(uint32 key, cTexturedVertex quad[4]) const
{
    const uint32 x = key % mVertsX;
    const uint32 z = key / mVertsX;
    const uint32 corners[4][2] = {{x, z}, {x, z + 1}, {x + 1, z + 1}, {x + 1, z}};
    for (int i = 0; i < 4; ++i)
    {
        quad[i].x = float(corners[i][0]) * mCellWidth;
        quad[i].y = SurfaceHeight(corners[i][0], corners[i][1]);
        quad[i].z = float(corners[i][1]) * mCellWidth;
    }
}

void cTRNSelectedTerrainArea::DetermineQuadCoordinates(uint32 key, cColoredVertex quad[4]) const
{
    const uint32 x = key % mVertsX;
    const uint32 z = key / mVertsX;
    const uint32 corners[4][2] = {{x, z}, {x + 1, z}, {x + 1, z + 1}, {x, z + 1}};
    for (int i = 0; i < 4; ++i)
    {
        quad[i].x = float(corners[i][0]) * mCellWidth;
        quad[i].y = SurfaceHeight(corners[i][0], corners[i][1]);
        quad[i].z = float(corners[i][1]) * mCellWidth;
    }
}

void cTRNSelectedTerrainArea::AssignTextureCoordinates(uint8 rotation, bool mirrored, cTexturedVertex quad[4])
{
    for (int i = 0; i < 4; ++i)
    {
        // Each turn moves every corner one place along the texture's outline: corner 0 takes (0,
        // 0) unturned and (0, 1) after one turn.
        quad[i].u = kSelectionTextureU[(rotation + i) & 3];
        quad[i].v = kSelectionTextureV[(rotation + i) & 3];
    }
    if (!mirrored)
        return;
    // Mirroring swaps across the texture's axis that stays upright after
    // the turn.
    const bool swapU = (rotation & 1) == 0;
    // Each pair differs only in x on the ground. With an even turn its corners differ in u, with
    // an odd one in v; swapping the other coordinate would change nothing.
    for (auto [a, b] : {std::pair{0, 3}, {1, 2}})
        std::swap(swapU ? quad[a].u : quad[a].v, swapU ? quad[b].u : quad[b].v);
}

// Follows the cell's diagonal in the ground, since on uneven land the other split would cut
// through or float above the surface. Without a terrain the unflipped split is used.
const uint16* cTRNSelectedTerrainArea::IndicesFor(uint32 key) const
{
    const bool flipped = mpTerrain && mpTerrain->IsTriangulationFlipped(key % mVertsX, key / mVertsX);
    return flipped ? kFlippedSelectionIndices : kUnflippedSelectionIndices;
}

bool cTRNSelectedTerrainArea::Update(VQMDrawContext* context)
{
    if (!context || (mTextured.empty() && mUntextured.empty()))
        return true;
    // The offset belongs to the context and is put back after both passes, so that it does not
    // carry over to whatever is drawn next.
    const int savedDepthOffset = context->GetDepthOffset();
    context->SetDepthOffset(kSelectionDepthOffset);
    DrawUntexturedSelections(context);
    DrawTexturedSelections(context);
    context->SetDepthOffset(savedDepthOffset);
    return true;
}

void cTRNSelectedTerrainArea::DrawUntexturedSelections(VQMDrawContext* context)
{
    if (mUntextured.empty())
        return;
    context->SetSelfLitShade(cQ3DVector3{1, 1, 1});
    context->SetTransparency(1.0f);
    // The corners are already in terrain coordinates, so no model transform may remain.
    context->ResetModelViewTransform();
    context->SetRenderState(sPlainState);
    for (const auto& [key, info] : mUntextured)
    {
        cColoredVertex quad[4];
        DetermineQuadCoordinates(key, quad);
        const cHighlightColors& colors = HighlightColors(info.colorType);
        for (cColoredVertex& corner : quad)
        {
            corner.r = SelectionColorByte(colors.plain[0]);
            corner.g = SelectionColorByte(colors.plain[1]);
            corner.b = SelectionColorByte(colors.plain[2]);
            corner.a = SelectionColorByte(colors.plainAlpha);
        }
        const uint16* indices = IndicesFor(key);
        cColoredVertex triangles[6];
        for (int i = 0; i < 6; ++i)
            triangles[i] = quad[indices[i]];
        context->DrawPrims(kGDPrimTriangles, kGDVertexFormatV3F_C4UB, 6, triangles);
    }
    // Puts the shade back to black, so that the white set for these cells does not light later
    // drawing.
    context->SetSelfLitShade(cQ3DVector3{0, 0, 0});
    context->SetTransparency(1.0f);
}

void cTRNSelectedTerrainArea::DrawTexturedSelections(VQMDrawContext* context)
{
    if (mTextured.empty())
        return;
    context->ResetModelViewTransform();
    context->SetRenderState(sTexturedState);
    // Other drawing may have changed the stage since the last pass, so what was remembered is
    // dropped. No colour has a component of -1, so the first cell drawn sends both colour and
    // operation.
    std::fill(std::begin(mLastTexColor), std::end(mLastTexColor), -1.0f);
    mLastOperation = -1;
    cQ3DTextureBinding* binding = nullptr;
    const cHBPersistResourceKey* boundKey = nullptr;
    for (const auto& [key, info] : mTextured)
    {
        cTexturedVertex quad[4];
        DetermineQuadCoordinates(key, quad);
        AssignTextureCoordinates(info.rotation, info.mirrored, quad);
        context->SetTransparency(float(info.alpha) / 255.0f);
        // The binding is kept while successive cells share a texture. The pointer refers to a key
        // inside the map, which does not change during the loop. A texture that gave no binding is
        // remembered too, so the cells right after it with the same key do not ask again.
        if (!boundKey || !SameTextureKey(*boundKey, info.texture))
        {
            if (binding)
                binding->Release();
            binding = nullptr;
            boundKey = &info.texture;
            if (mpBindings)
                mpBindings->GetBinding(info.texture, &binding);
        }
        if (!binding)
            continue;
        context->SetTexture(int(binding->GetTextureID()), 0);
        context->SetTexWrapModes(kGDClamp, kGDClamp, 0);
        context->SetTexFiltering(kGDLinear, kGDLinear, 0);
        // Without combiners the tint and operation are left out, and only the texture and its
        // transparency apply.
        if (context->HasCombiners())
            SetStageColorAndOperation(context, info);
        const uint16* indices = IndicesFor(key);
        cTexturedVertex triangles[6];
        for (int i = 0; i < 6; ++i)
            triangles[i] = quad[indices[i]];
        context->DrawPrims(kGDPrimTriangles, kGDVertexFormatV3F_T2F, 6, triangles);
    }
    // Releases the last texture's binding, which no change of key has released.
    if (binding)
        binding->Release();
    context->SetTransparency(1.0f);
}

void cTRNSelectedTerrainArea::SetStageColorAndOperation(VQMDrawContext* context,
                                                        const tTexturedSelectionInfo& info)
{
    bool colorChanged = false;
    // Colours made from bytes differ by at least 1 / 255, about 0.0039, so the tolerance hides
    // only rounding and never a different byte.
    for (int i = 0; i < 4; ++i)
        colorChanged = colorChanged || std::fabs(info.color[i] - mLastTexColor[i]) >= kTexColorTolerance;
    if (colorChanged)
    {
        std::copy(info.color, info.color + 4, mLastTexColor);
        context->SetTexColor(cQ3DVector4{info.color[0], info.color[1], info.color[2], info.color[3]});
    }
    if (info.operation == mLastOperation)
        return;
    mLastOperation = info.operation;
    // Works on a copy because the combiner is shared by all cells; only its colour mode varies
    // with the operation.
    cGDCombiner combiner = sTexturedCombiner;
    combiner.colourMode = uint8(info.operation);
    context->SetTexCombiner(combiner, 0);
}
