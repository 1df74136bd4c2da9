/*
 * Turns one edge of a lot's box into world-space triangles, then lights and textures them for
 * drawing. Init fixes the edge first, since every later step reads it, then derives the two end
 * vertices, walks the terrain between them one cell at a time, and lights the result. Draw does
 * the view-dependent work lazily: a changed zoom rebinds the texture, a changed rotation recolours
 * the stored vertices without moving them. The piece count ties the halves together, because a
 * wall with no pieces reports failure from setup, gets placeholder bounds and is skipped by Draw.
 */
#include "VQMLib/Occupants/cVQMLotRetainingWallModel.h"

#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"
#include "VQMLib/Occupants/VQMOccupantAllocation.h"
#include "VQMLib/Occupants/cVQMLotRetainingWallOccupant.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>

namespace
{
const VQMOccupantAllocation sRetainingWallModelAllocation{sizeof(cVQMLotRetainingWallModel)};

constexpr float kWallSkirt = cVQMLotRetainingWallOccupant::kWallSkirt;
constexpr float kWallCellSize = cVQMLotRetainingWallOccupant::kCellSize;
// How far the bounds keep inside the wall's ends and off its line.
constexpr float kWallBoundsInset = 0.001f;
// Measured from the wall's line, not from the inset, so the box runs from 0.001 to 0.002 past the
// line and is 0.001 thick.
constexpr float kWallBoundsDepth = 0.002f;
constexpr int kWallEdgeCount = 4;

// Converts metres to a vertex index; the offset, in cells, shifts the rounding so that a box edge
// slightly off the grid still lands on the intended vertex.
int WallEnd(float metres, float offset)
{
    return cVQMLotRetainingWallOccupant::NearestInt(metres / kWallCellSize + offset);
}
} // namespace

cVQMLotRetainingWallModel::~cVQMLotRetainingWallModel()
{
    // The model holds one reference on its current binding, taken through GetBinding in
    // SetupTextures.
    if (mpBinding)
        mpBinding->Release();
}

void* cVQMLotRetainingWallModel::operator new(std::size_t size)
{
    // Memory from this allocation has to go back through VQMOccupantAllocation::Free, so the two
    // operators must change together.
    return sRetainingWallModelAllocation.Allocate(size);
}

void cVQMLotRetainingWallModel::operator delete(void* memory)
{
    VQMOccupantAllocation::Free(memory);
}

cVQMLotRetainingWallModel* cVQMLotRetainingWallModel::GetWallModel()
{
    return this;
}

cIQ3DModelInstance* cVQMLotRetainingWallModel::AsModelInstance()
{
    return this;
}

int cVQMLotRetainingWallModel::GetEdge() const
{
    return mEdge;
}

// Only stores the IDs; a texture already bound stays in use until SetupTextures next runs. The
// float is ignored.
void cVQMLotRetainingWallModel::SetTextureData(const uint32 textures[kZoomLevels], float)
{
    std::copy(textures, textures + kZoomLevels, mTextures);
}

// An edge outside 0 to 3 leaves the model untouched with ok false. With a valid edge, ok is true
// only if at least one piece of wall was built.
void cVQMLotRetainingWallModel::Init(const cQ3DBoundingBox& box, int edge, bool& ok)
{
    ok = false;
    if (edge < 0 || edge >= kWallEdgeCount)
        return;
    mEdge = uint8(edge);
    SetupVerticesFromBBoxAndWallEdge(box);
    SetupVertices(true, true, ok);
}

// For the wall occupant's box these are the lot's corner vertices.
void cVQMLotRetainingWallModel::SetupVerticesFromBBoxAndWallEdge(const cQ3DBoundingBox& box)
{
    const float corners[4] = {box.minimum.x, box.minimum.z, box.maximum.x, box.maximum.z};
    // Converting a NaN or infinite float to int is undefined, so such a box is caught before the
    // rounding below.
    if (!std::all_of(corners, corners + 4, [](float v) { return std::isfinite(v); }))
    {
        // Ends outside the terrain: nothing is built.
        mStart = mEnd = {-1, -1};
        return;
    }
    // A box from 3.0 to 5.0 cells gives 3.1, so 3, for the low end and 4.1, so 4, plus 1 = 5 for
    // the high end. A box drawn in to 3.2 and 4.8 gives the same 3 and 5.
    const int x0 = WallEnd(box.minimum.x, 0.1f), z0 = WallEnd(box.minimum.z, 0.1f);
    const int x1 = WallEnd(box.maximum.x, -0.9f) + 1, z1 = WallEnd(box.maximum.z, -0.9f) + 1;
    // Indexed by edge: 0 is the low z side, 1 high x, 2 high z and 3 low x. Each start is the
    // lower end, which the upward walk in BuildPositions relies on.
    const cVertexPosition starts[kWallEdgeCount] = {{x0, z0}, {x1, z0}, {x0, z1}, {x0, z0}};
    const cVertexPosition ends[kWallEdgeCount] = {{x1, z0}, {x1, z1}, {x1, z1}, {x0, z1}};
    mStart = starts[mEdge];
    mEnd = ends[mEdge];
}

void cVQMLotRetainingWallModel::SetupVertices(bool positions, bool lighting, bool& ok, cIVQMLotManager* lots,
                                              cITRNTerrain* terrain, cIVQMLightingManager* lightingManager)
{
    // Positions come before lighting because Light reads the finished vertices. With positions
    // false the geometry stays as it is, and ok reports on the wall built earlier.
    if (positions)
        BuildPositions(lots ? lots : WL::spLotManager, terrain ? terrain : WL::spTerrain);
    if (lighting && !mVertices.empty())
        Light(lightingManager ? lightingManager : WL::spLightingManager);
    ok = mPieceCount > 0;
}

// Walls whose ends leave the terrain are refused: a damaged box would
// otherwise walk far outside the city.
bool cVQMLotRetainingWallModel::EndsInsideTerrain(cITRNTerrain& terrain) const
{
    // The cap keeps a huge unsigned count from turning negative as an int. The ends are vertices,
    // one more than the cells per axis, so an index equal to the cell count is still inside.
    const int lastX = int(std::min<uint32>(terrain.CellCountX(), 1u << 20));
    const int lastZ = int(std::min<uint32>(terrain.CellCountZ(), 1u << 20));
    const auto inside = [&](const cVertexPosition& v)
    { return v.x >= 0 && v.z >= 0 && v.x <= lastX && v.z <= lastZ; };
    return inside(mStart) && inside(mEnd);
}

void cVQMLotRetainingWallModel::BuildPositions(cIVQMLotManager* lots, cITRNTerrain* terrain)
{
    mPieceCount = 0;
    mVertices.clear();
    mAlongMin = mAlongMax = 0.0f;
    // The lot is looked up by cell, but on edges 1 and 2 the start vertex lies just past the lot's
    // last cell. With cells 3 and 4 along x, edge 1 starts at vertex 5 and must ask for cell 4.
    cIVQMLot* lot =
        lots && terrain && EndsInsideTerrain(*terrain)
            ? lots->GetLot(mStart.x - (mEdge == 1 ? 1 : 0), mStart.z - (mEdge == 2 ? 1 : 0), false)
            : nullptr;
    if (!lot)
    {
        FinishBounds(terrain, 0.0f);
        return;
    }
    const float altitude = lot->GetAltitude(), bottom = altitude - kWallSkirt;
    mLowest = mHighest = altitude;
    const bool alongX = AlongX();
    const int line = Line(), first = alongX ? mStart.x : mStart.z, last = alongX ? mEnd.x : mEnd.z;
    const int outside = (mEdge == 0 || mEdge == 3) ? line - 1 : line;
    for (int n = first; n < last; ++n)
    {
        const float q =
            alongX ? terrain->GetAltitudeAtVertex(n, line) : terrain->GetAltitudeAtVertex(line, n);
        const float h =
            alongX ? terrain->GetAltitudeAtVertex(n + 1, line) : terrain->GetAltitudeAtVertex(line, n + 1);
        // A step is needed only where the ground outside rises above the lot at one end or the
        // other; level or falling ground gets none.
        if (!(q > altitude || h > altitude))
            continue;
        if (SegmentIsAdjacentToFlatLot(alongX ? n : outside, alongX ? outside : n, lots, terrain))
            continue;
        AddStep(n, bottom, q, h);
    }
    FinishBounds(terrain, altitude);
}

// Here q and h are the ground heights at the step's near and far ends. For a lot at 20 and a skirt
// of 0.5, bottom is 19.5: ground at 25 and 22 gives a quad with its top at 25.5 and 22.5. Ground
// at 25 and 15 gives one triangle from 19.5 and 25.5 at the near end to 14.5 at the far end. Every
// triangle winds the same way.
void cVQMLotRetainingWallModel::AddStep(int n, float bottom, float q, float h)
{
    const float s = kWallCellSize * float(n), t = s + kWallCellSize;
    if (bottom < q && bottom < h)
    {
        AddVertex(s, bottom);
        AddVertex(t, bottom);
        AddVertex(s, q + kWallSkirt);
        AddVertex(s, q + kWallSkirt);
        AddVertex(t, bottom);
        AddVertex(t, h + kWallSkirt);
        // Passing mLowest leaves the lower bound unchanged; the triangle cases pass the lower
        // ground height instead.
        WidenBounds(s, mLowest, std::max(q, h));
    }
    else if (bottom < q)
    {
        AddVertex(s, bottom);
        AddVertex(t, h - kWallSkirt);
        AddVertex(s, q + kWallSkirt);
        WidenBounds(s, h, q);
    }
    else
    {
        AddVertex(s, q - kWallSkirt);
        AddVertex(t, bottom);
        AddVertex(t, h + kWallSkirt);
        WidenBounds(s, q, h);
    }
    // Counted after WidenBounds, which takes a count of 0 as the sign to start the range afresh.
    ++mPieceCount;
}

void cVQMLotRetainingWallModel::AddVertex(float along, float y)
{
    const float across = kWallCellSize * float(Line());
    sVF_V3F_C4UB_T2F vertex{};
    vertex.x = AlongX() ? along : across;
    vertex.y = y;
    vertex.z = AlongX() ? across : along;
    std::fill(vertex.color, vertex.color + 4, uint8(255));
    // Texture coordinates come from world metres, not from the step, so the pattern runs on
    // unbroken between neighbouring steps: 48 metres along gives u = 3.
    vertex.u = along * kTextureScale;
    vertex.v = y * kTextureScale;
    mVertices.push_back(vertex);
}

void cVQMLotRetainingWallModel::WidenBounds(float along, float low, float high)
{
    // The range covers the first to the last built step, including any skipped steps between them.
    mAlongMin = mPieceCount == 0 ? along : std::min(mAlongMin, along);
    mAlongMax = mPieceCount == 0 ? along + kWallCellSize : std::max(mAlongMax, along + kWallCellSize);
    mLowest = std::min(mLowest, low);
    mHighest = std::max(mHighest, high);
}

void cVQMLotRetainingWallModel::FinishBounds(cITRNTerrain* terrain, float lotAltitude)
{
    // An empty wall still gets a valid box, one metre on each side, at its start vertex.
    if (mPieceCount == 0)
    {
        const float ground = terrain ? terrain->GetAltitudeAtVertex(mStart.x, mStart.z) : lotAltitude;
        const cQ3DVector3 corner{kWallCellSize * float(mStart.x), ground, kWallCellSize * float(mStart.z)};
        mWorldBounds = {corner, {corner.x + 1.0f, corner.y + 1.0f, corner.z + 1.0f}};
        return;
    }
    const float across = kWallCellSize * float(Line());
    const float alongMin = mAlongMin + kWallBoundsInset, alongMax = mAlongMax - kWallBoundsInset;
    const float acrossMin = across + kWallBoundsInset, acrossMax = across + kWallBoundsDepth;
    if (AlongX())
        mWorldBounds = {{alongMin, mLowest, acrossMin}, {alongMax, mHighest, acrossMax}};
    else
        mWorldBounds = {{acrossMin, mLowest, alongMin}, {acrossMax, mHighest, alongMax}};
}

// The wall faces into the lot.
void cVQMLotRetainingWallModel::Light(cIVQMLightingManager* lighting)
{
    // Without a lighting manager the vertices keep their present colours, which are white after a
    // fresh build.
    if (!lighting)
        return;
    float outward[3] = {};
    VQMGeometryUtilities::GetVectorForEdge(outward, mEdge);
    const cQ3DVector3 normal{-outward[0], -outward[1], -outward[2]};
    for (sVF_V3F_C4UB_T2F& vertex : mVertices)
    {
        lighting->GetColor({vertex.x, vertex.y, vertex.z}, normal, vertex.color[0], vertex.color[1],
                           vertex.color[2]);
        vertex.color[3] = 255;
    }
}

bool cVQMLotRetainingWallModel::SegmentIsAdjacentToFlatLot(int x, int z, cIVQMLotManager* lots,
                                                           cITRNTerrain* terrain)
{
    // The sign tests come first, since a negative index cast to uint32 would become a huge number.
    if (!lots || !terrain || x < 0 || z < 0 || uint32(x) >= terrain->CellCountX() ||
        uint32(z) >= terrain->CellCountZ())
        return false;
    cIVQMLot* lot = lots->GetLot(x, z, false);
    return lot && (lot->GetFlags() & cIVQMLot::kFlagLevelled) != 0;
}

void cVQMLotRetainingWallModel::GetWorldBounds(cQ3DBoundingBox& out)
{
    out = mWorldBounds;
}

bool cVQMLotRetainingWallModel::Pick(cVQMPickContext*)
{
    return false;
}

uint32 cVQMLotRetainingWallModel::GetSortValue(uint32& out) const
{
    // The value follows the binding, so it can change whenever a zoom change rebinds the texture.
    out = mpBinding ? mpBinding->GetTextureID() | kSortValueBits : kUnboundSortValue;
    return out;
}

void cVQMLotRetainingWallModel::DoZoomChange(int zoom)
{
    // The unset marker reads as -1 here and in Draw, so the first draw at any zoom from 0 up
    // counts as a change.
    const int old = mZoom == kUnset ? -1 : mZoom;
    mZoom = uint8(zoom);
    SetupPackedRenderState();
    SetupTextures(old, zoom);
}

// A texture that cannot be bound is replaced, once and for good, by the
// stand-in of its zoom; an ID of 0 leaves the wall unbound.
void cVQMLotRetainingWallModel::SetupTextures(int, int newZoom)
{
    if (mpBinding)
        mpBinding->Release();
    mpBinding = nullptr;
    cIQ3DTextureBindingFactory* factory = WL::spTextureBindingFactory;
    // The range test guards the array index after it.
    if (!factory || newZoom < 0 || newZoom >= kZoomLevels || mTextures[newZoom] == 0)
        return;
    if (factory->GetBinding({kWallTextureType, kWallTextureGroup, mTextures[newZoom]}, &mpBinding) &&
        mpBinding)
        return;
    mpBinding = nullptr;
    mTextures[newZoom] = cVQMLotRetainingWallOccupant::kFallbackTextureID + uint32(newZoom);
    if (!factory->GetBinding({kWallTextureType, kWallTextureGroup, mTextures[newZoom]}, &mpBinding))
        mpBinding = nullptr;
}

cVQMPackedRenderState& cVQMLotRetainingWallModel::SharedRenderState()
{
    static cVQMPackedRenderState state;
    return state;
}

bool& cVQMLotRetainingWallModel::SharedRenderStateReady()
{
    static bool ready = false;
    return ready;
}

const cVQMPackedRenderState& cVQMLotRetainingWallModel::GetPackedRenderState()
{
    return SharedRenderState();
}

// Opaque, depth-tested and written, one texture modulated by the vertex
// colours.
void cVQMLotRetainingWallModel::SetupPackedRenderState()
{
    // One state serves all walls, so only the first zoom change of any wall packs it.
    if (SharedRenderStateReady())
        return;
    SharedRenderState().PackRenderState(true, true, true, false, false, 1, false, kGDTestLessEqual, -1, -1,
                                        -1, -1.0f, kGDModulate, -1);
    SharedRenderStateReady() = true;
}

int32 cVQMLotRetainingWallModel::Draw(cIQ3DModelRenderer* renderer, bool skip)
{
    if (skip || !renderer)
        return kDrawDone;
    // The cast is unchecked: callers must pass a renderer that is a cIVQMDrawContext.
    auto* context = static_cast<cIVQMDrawContext*>(renderer);
    if (context->GetZoom() != (mZoom == kUnset ? -1 : mZoom))
        DoZoomChange(context->GetZoom());
    // Runs before the facing test, so a wall turned away from the view is relit too. Only the
    // colours are redone, with the context's own lighting manager.
    if (context->GetRotation() != (mRotation == kUnset ? -1 : mRotation))
    {
        mRotation = uint8(context->GetRotation());
        bool ok = false;
        SetupVertices(false, true, ok, nullptr, nullptr, context->GetLightingManager());
    }
    const int rotation = context->GetRotation();
    // Adding 3 modulo 4 steps back one edge without going negative: rotation 0 shows edges 0 and
    // 3, rotation 1 shows edges 1 and 0.
    const bool facing = mEdge == rotation || mEdge == (rotation + 3) % kWallEdgeCount;
    if (mPieceCount == 0 || !mpBinding || !facing)
        return kDrawDone;
    // The vertices are already in world coordinates, so no model transform may be left in force.
    context->ResetModelViewTransform();
    context->SetRenderState(SharedRenderState());
    context->SetTexture(int(mpBinding->GetTextureID()), 0);
    context->DrawPrims(kGDPrimTriangles, kGDVertexFormatV3F_C4UB_T2F, unsigned(mVertices.size()),
                       mVertices.data());
    return kDrawDone;
}

cIHBUnknown* ZADID_CreatecVQMLotRetainingWallModel()
{
    return static_cast<cIVQMLotRetainingWallModel*>(new cVQMLotRetainingWallModel());
}
