/*
 * Creates shadow overlays and the height map overlay. A shadow gets two matrices, one mapping its
 * own texture and one placing the generic shadow texture around it, and the draw passes use one or
 * both. Shadow decals are placed flat like other decals, while AddShadow works from a model's
 * vertices and the lighting manager's projection. With a shadow quality of 0 no shadows are
 * created.
 */
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/TerrainView/TRNOverlayGeometry.h"
#include "VQM000App/TerrainView/cTRNOverlayManager.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

cIVQMLightingManager* cTRNOverlayManager::LightingManager(VQMDrawContext* context) const
{
    // A context may bring its own lighting; AddShadow has no context and gets the global manager.
    if (context && context->GetLightingManager())
        return context->GetLightingManager();
    return WL::spLightingManager;
}

uint32 cTRNOverlayManager::AddShadowDecal(uint32 textureInstance, const cQ3DVector2& pos, float size,
                                          float rotation, bool flipV)
{
    const uint32 group = mpBindings ? mpBindings->GetResGroup() : 0;
    return AddShadowDecal(cHBPersistResourceKey{kShapeTextureType, group, textureInstance}, pos, size,
                          rotation, flipV);
}

uint32 cTRNOverlayManager::AddShadowDecal(const cHBPersistResourceKey& key, const cQ3DVector2& pos,
                                          float size, float rotation, bool flipV)
{
    if (mShadowQuality == 0)
        return kInvalidHandle;
    const tBinding binding = BindingFor(key);
    if (!binding)
        return kInvalidHandle;
    cDecal decal = MakeDecal(pos, size, rotation, AspectOf(binding));
    decal.mOverlay = mOverlays.AddSlot(MakeOverlay(binding, kShadow));
    UpdateDecal(decal, false);
    cOverlay& overlay = mOverlays[decal.mOverlay];
    // UpdateDecal has just written mTextureMatrix, so the flip and the shadow matrix derived from
    // it have to follow. The flip replaces v by 1 - v, so 0.2 becomes 0.8.
    if (flipV)
        for (auto& row : overlay.mTextureMatrix.m)
            row[1] = row[3] - row[1];
    // The decal's square lands in the middle half of the generic shadow.
    overlay.mShadowMatrix = overlay.mTextureMatrix * TRNMiddleHalfMatrix(0.0f, 1.0f, 0.0f, 1.0f);
    RegisterOverlay(decal.mOverlay);
    return AddDecalRecord(decal);
}

uint32 cTRNOverlayManager::AddShadow(const cQ3DTextureBinding* binding, int vertexCount,
                                     const cQ3DVector3* vertices, const cQ3DVector2* uvs,
                                     const cQ3DBoundingBox& bounds, const cQ3DTransform& transform)
{
    cIVQMLightingManager* lighting = LightingManager(nullptr);
    // The count check also protects the minmax calls below, whose results could not be
    // dereferenced on an empty range.
    if (mShadowQuality == 0 || !binding || !lighting || vertexCount <= 0 || !vertices || !uvs)
        return kInvalidHandle;
    cQ3DMatrix4 projection;
    if (!lighting->CalcShadowProjection(vertexCount, vertices, uvs, transform, &projection))
        return kInvalidHandle;
    cJXRect rect;
    if (mShadowQuality < 5)
        rect = CalcShadowTerrainRect(lighting->GetShadowDirection(), bounds);
    else
    {
        cJXRect inclusive;
        lighting->CalcShadowTerrainRect(vertexCount, vertices, bounds, &inclusive);
        // The lighting manager names its last cells; overlays end past them.
        rect = ClipToTerrain({inclusive.left, inclusive.top, inclusive.right + 1, inclusive.bottom + 1});
    }
    // This is a bare slot index; the handle with its generation is built at the end.
    const uint32 index = AddOverlay(binding, rect, projection, kShadow);
    if (index == kInvalidHandle)
        return kInvalidHandle;
    // The range of the model's texture coordinates tells where its picture lies, so the generic
    // texture can be fitted around it.
    const auto [uMin, uMax] = std::minmax_element(
        uvs, uvs + vertexCount, [](const cQ3DVector2& a, const cQ3DVector2& b) { return a.x < b.x; });
    const auto [vMin, vMax] = std::minmax_element(
        uvs, uvs + vertexCount, [](const cQ3DVector2& a, const cQ3DVector2& b) { return a.y < b.y; });
    mOverlays[index].mShadowMatrix =
        projection * TRNMiddleHalfMatrix(uMin->x, uMax->x - uMin->x, vMin->y, vMax->y - vMin->y);
    return HandleOf(mOverlayGenerations, index, 0);
}

cJXRect cTRNOverlayManager::CalcShadowTerrainRect(const cQ3DVector3& direction,
                                                  const cQ3DBoundingBox& bounds) const
{
    // Pulling the bounds in by 0.07 keeps a model that barely oversteps a cell edge from claiming
    // the next cell: 15.95 to 32.05 at width 16 gives cell 1 alone, not cells 0 to 2.
    float cells[4] = {std::floor((bounds.minimum.x + 0.07f) * mInverseCellWidth),
                      std::floor((bounds.minimum.z + 0.07f) * mInverseCellWidth),
                      std::ceil((bounds.maximum.x - 0.07f) * mInverseCellWidth),
                      std::ceil((bounds.maximum.z - 0.07f) * mInverseCellWidth)};
    // Taller models cast further.
    const float extension = std::ceil((bounds.maximum.y - bounds.minimum.y) * 0.0625f);
    // The extension is one cell per 16 units of height, rounded up, so 40 units give 3. It goes on
    // the side the direction points to; zero counts as negative.
    if (direction.x > 0)
        cells[2] += extension;
    else
        cells[0] -= extension;
    if (direction.z > 0)
        cells[3] += extension;
    else
        cells[1] -= extension;
    return ClipToTerrain(TRNCellsCovering(cells[0], cells[1], cells[2], cells[3]));
}

uint32 cTRNOverlayManager::AddHeightMap(uint32 textureInstance)
{
    const tBinding binding = BindingFor(textureInstance);
    if (!binding)
        return kInvalidHandle;
    // One texture period per half the city's width in metres of height.
    cQ3DMatrix4 matrix;
    // With 128 cells this is 1/64, one period per 64 units of height. Zero cells must not be
    // divided by.
    matrix.m[1][1] = mCellsX ? 2.0f / float(mCellsX) : 0.0f;
    matrix.m[3][3] = 1.0f;
    return HandleOf(mOverlayGenerations, AddOverlay(binding, mTerrainRect, matrix, kTiled | kDecalPass), 0);
}
