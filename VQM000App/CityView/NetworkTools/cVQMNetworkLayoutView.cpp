/*
 * Draws a list of coloured triangles, using a render state and a colour table that Init prepares.
 * Init does its work once and must come before drawing; Update then sends the vertices in batches
 * on each call. ColorOf translates table entries into the byte order of the vertices.
 */
#include "VQM000App/CityView/NetworkTools/cVQMNetworkLayoutView.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/App/VQMTuningExemplar.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

bool cVQMNetworkLayoutView::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMViewObject3D::kIID)
        return cVQMViewObject3D::QueryInterface(iid, out);
    *out = static_cast<cIVQMViewObject3D*>(this);
    AddRef();
    return true;
}

uint32 cVQMNetworkLayoutView::AddRef()
{
    return cVQMViewObject3D::AddRef();
}

uint32 cVQMNetworkLayoutView::Release()
{
    return cVQMViewObject3D::Release();
}

bool cVQMNetworkLayoutView::Init()
{
    if (mbInitialised)
        return true;
    if (WL::spRenderer)
    {
        const cIVQMRenderProperties* properties = WL::spRenderProperties;
        // Blending is on unless the render properties ask for opaque drawing; with no properties
        // it stays on.
        const bool blend = !(properties && properties->BoolValue(cIVQMRenderProperties::kPreferOpaque));
        mRenderState.PackRenderState(true, true, true, false, blend, 0, true, kGDTestLessEqual,
                                     kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha, -1, -1.0f, kGDModulate,
                                     -1);
    }
    ReadColors();
    mbInitialised = true;
    return true;
}

void cVQMNetworkLayoutView::ReadColors()
{
    VQMReadTuningExemplar(WL::spRM, kColorExemplarGroup, kColorExemplarInstance,
                          [this](const cIKZPropertyHolder* holder)
                          {
                              std::vector<uint32> colors;
                              if (!cKZPropertyHelp::GetPropertyValue(holder, kColorProperty, colors))
                                  return;
                              // A property with too few colours leaves the remaining entries as
                              // they were, and surplus ones are ignored.
                              const size_t count = std::min(colors.size(), mColors.size());
                              std::copy_n(colors.begin(), count, mColors.begin());
                          });
}

// The index must lie within mColors. An entry of 0 means no colour and leaves rgba untouched.
// 0x80FF4020 gives the bytes FF, 40, 20, 80, with alpha moved from first to last.
bool cVQMNetworkLayoutView::ColorOf(int index, uint8 (&rgba)[4]) const
{
    const uint32 argb = mColors[size_t(index)];
    if (argb == 0)
        return false;
    rgba[0] = uint8(argb >> 16);
    rgba[1] = uint8(argb >> 8);
    rgba[2] = uint8(argb);
    rgba[3] = uint8(argb >> 24);
    return true;
}

bool cVQMNetworkLayoutView::Update(VQMDrawContext* context)
{
    if (!context)
        return true;
    const int savedDepthOffset = context->GetDepthOffset();
    context->SetDepthOffset(kDepthOffset);
    context->ResetModelViewTransform();
    context->SetModelTransform(cQ3DTransform());
    context->ResetTransparency();
    context->SetRenderState(mRenderState);
    // Two and a half batches' worth of vertices make two full draws and a half one. The batch size
    // has to be a multiple of three, or a triangle would be split between draws. An empty list
    // draws nothing.
    for (size_t first = 0; first < mVertices.size(); first += kBatchVertices)
    {
        const size_t count = std::min(kBatchVertices, mVertices.size() - first);
        context->SetVertexBuffer(kGDVertexFormatV3F_C4UB, unsigned(count), &mVertices[first]);
        context->DrawPrims(kGDPrimTriangles, 0, int(count));
    }
    // Puts back the caller's depth offset so that later drawing isn't shifted.
    context->SetDepthOffset(savedDepthOffset);
    return true;
}
