/*
 * Keeps a list of coloured polylines and draws them from the front of the list to the back.
 * NewPath opens a path and makes it current; textures and vertices then go to that path, so they
 * must follow it. Init packs the two render states that DrawPath switches between, and Update
 * lends the context its depth offset and transforms for the whole list.
 */
#include "VQM000App/Overlays/cVQMPathView.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <bit>

void cVQMPathView::cReleaseBinding::operator()(cQ3DTextureBinding* binding) const
{
    binding->Release();
}

bool cVQMPathView::Init()
{
    if (mbInitialised)
        return true;
    // Blending is on unless the properties exist and ask for opaque drawing.
    const cIVQMRenderProperties* properties = WL::spRenderProperties;
    const bool blend = !(properties && properties->BoolValue(cIVQMRenderProperties::kPreferOpaque));
    mPlainState.PackRenderState(true, false, false, false, blend, 0, true, -1, kGDBlendSourceAlpha,
                                kGDBlendOneMinusSourceAlpha, -1, -1.0f, 1, -1);
    mTexturedState.PackRenderState(true, false, false, false, blend, 1, true, -1, kGDBlendSourceAlpha,
                                   kGDBlendOneMinusSourceAlpha, -1, -1.0f, 1, -1);
    mbInitialised = true;
    return true;
}

bool cVQMPathView::Shutdown()
{
    mbInitialised = false;
    return true;
}

void cVQMPathView::ClearPaths()
{
    mPaths.clear();
    // Clearing destroys the node mCurrent pointed at; the end iterator stands for no current path.
    mCurrent = mPaths.end();
}

void cVQMPathView::NewPath(cJXColor color, float sortValue, unsigned int flags)
{
    // With 1, 3 and 5 in the list, a new 3 goes in front of the old 3 and is therefore drawn
    // beneath it.
    const auto before = std::find_if(mPaths.begin(), mPaths.end(),
                                     [&](const PathInfo& path) { return path.sortValue >= sortValue; });
    mCurrent = mPaths.emplace(before);
    mCurrent->color = color;
    mCurrent->sortValue = sortValue;
    mCurrent->flags = flags;
}

void cVQMPathView::SetPathTexture(unsigned int textureID, float length)
{
    if (mCurrent == mPaths.end())
        return;
    // The old binding is released first, so a failed lookup leaves the path untextured.
    mCurrent->texture.reset();
    mCurrent->textureLength = length;
    cIQ3DTextureBindingFactory* factory = WL::spTextureBindingFactory;
    cQ3DTextureBinding* binding = nullptr;
    if (factory && factory->GetBinding(uint32(textureID), &binding) && binding)
        mCurrent->texture.reset(binding);
}

void cVQMPathView::AddPathVertex(const cQ3DVector3& point)
{
    if (mCurrent == mPaths.end())
        return;
    std::vector<cQ3DVector3>& points = mCurrent->points;
    if (!points.empty())
    {
        const float dx = point.x - points.back().x;
        const float dz = point.z - points.back().z;
        // Height does not count, so a point straight above the last one is dropped too. The limit
        // is a spacing of about 0.0032.
        if (dx * dx + dz * dz < kMinPointSpacingSquared)
            return;
    }
    points.push_back(point);
}

uint32 cVQMPathView::VertexColor(cJXColor color)
{
    // The rotation gives 0xRRGGBBAA and the shifts reverse its bytes: 0x80FF4020 becomes
    // 0xFF402080, then 0x802040FF.
    const uint32 rotated = std::rotl(color.value, 8);
    return (rotated >> 24) | ((rotated >> 8) & 0xFF00) | ((rotated << 8) & 0xFF0000) | (rotated << 24);
}

bool cVQMPathView::Update(VQMDrawContext* context)
{
    if (mPaths.empty() || !context)
        return true;
    const int savedOffset = context->GetDepthOffset();
    context->SetDepthOffset(kDepthOffset);
    context->ResetModelViewTransform();
    context->SetModelTransform(cQ3DTransform{});
    for (const PathInfo& path : mPaths)
        DrawPath(context, path);
    context->SetDepthOffset(savedOffset);
    return true;
}

void cVQMPathView::DrawPath(VQMDrawContext* context, const PathInfo& path) const
{
    if (path.points.size() < 2)
        return;
    context->SetRenderState(mPlainState);
    // Texture repeats per world unit: a length of 1 at half-width 2 gives 0.25, one repeat every 4
    // units, which is the ribbon's full width.
    const float rate = path.textureLength / (2.0f * mThickness);
    const uint32 color = VertexColor(path.color);
    // A copy, because each arrowhead moves its end point back to its base and the stored path must
    // stay whole for the next drawing.
    std::vector<cQ3DVector3> points = path.points;
    if (path.flags & kArrowAtStart)
        DrawArrowhead(context, points[0], points[1], color);
    if (path.flags & kArrowAtEnd)
        DrawArrowhead(context, points.back(), points[points.size() - 2], color);
    std::vector<cVertex> vertices = RibbonVertices(points, color, rate);
    const cQ3DTextureBinding* texture = path.texture.get();
    if (texture)
    {
        context->SetRenderState(mTexturedState);
        context->SetTexture(int(texture->GetTextureID()), 0);
        context->SetTexWrapModes(kGDRepeat, kGDRepeat, 0);
    }
    context->DrawPrims(kGDPrimTriangleStrip, kGDVertexFormatV3F_C4UB_T2F, unsigned(vertices.size()),
                       vertices.data());
    if (texture)
        context->SetRenderState(mPlainState);
}
