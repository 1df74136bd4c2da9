/*
 * Holds the state of the marked cells and runs their drawing. Init packs the render state and
 * makes the network filter, and Update then draws the cells once in their own colours and, if
 * asked for, a second time in one added colour where they lie behind the scene. Both passes go
 * through DrawCells, which asks ColorOf for each cell's colour.
 */
#include "VQM000App/Overlays/VQMMarkedCellView.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
bool MarkedCellsPreferOpaque(VQMDrawContext* context)
{
    const cIVQMRenderProperties* properties = context->GetRenderProperties();
    return properties && properties->BoolValue(cIVQMRenderProperties::kPreferOpaque);
}
} // namespace

VQMMarkedCellView::~VQMMarkedCellView()
{
    Shutdown();
}

// The depth setting is packed into the render state here, and a second Init returns early, so a
// later change needs Shutdown first.
bool VQMMarkedCellView::Init()
{
    if (mbInitialised)
        return true;
    const int depthFunc = mbIgnoreDepthBuffer ? -1 : int(kGDTestLessEqual);
    mRenderState.PackRenderState(true, false, !mbIgnoreDepthBuffer, false, true, 0, true, depthFunc,
                                 kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha, -1, -1.0f, 1, -1);
    mpNetworkFilter = new cVQMNetworkOccupantFilter(kNetworkMask);
    mbInitialised = true;
    return true;
}

bool VQMMarkedCellView::Shutdown()
{
    mpNetworkFilter = nullptr;
    mbInitialised = false;
    return true;
}

uint8 VQMMarkedCellView::ColorByte(float channel)
{
    // 1.0 gives 256, less 256 >> 8 is 255, so it doesn't wrap to 0 in a byte; 0.5 gives 128 and
    // stays 128.
    const int n = int(std::lround(std::clamp(channel, 0.0f, 1.0f) * 256.0f));
    return uint8(n - (n >> 8));
}

uint32 VQMMarkedCellView::PackColor(const float rgba[4])
{
    // Channel 0 lands in the lowest byte: {1, 0, 0, 0.5} packs to 0x800000FF.
    uint32 packed = 0;
    for (int i = 0; i < 4; ++i)
        packed |= uint32(ColorByte(rgba[i])) << (8 * i);
    return packed;
}

void VQMMarkedCellView::SetCellColor(const float rgba[4])
{
    mCellColor = PackColor(rgba);
    mCellColors.clear();
}

void VQMMarkedCellView::SetCellColorDepthInvert(const float rgba[4])
{
    mDepthInvertColor = PackColor(rgba);
    mbDepthInvertPass = true;
}

// Neither size may be 0, as both reciprocals are taken here.
void VQMMarkedCellView::SetCellSize(float x, float z)
{
    mCellSize[0] = x;
    mCellSize[1] = z;
    mCellSizeReciprocal[0] = 1.0f / x;
    mCellSizeReciprocal[1] = 1.0f / z;
}

bool VQMMarkedCellView::Update(VQMDrawContext* context)
{
    if (mCells.empty() || !context)
        return true;
    // The context is shared with other drawing, so its depth offset is put back at the end.
    const int savedOffset = context->GetDepthOffset();
    context->SetDepthOffset(kDepthOffset);
    context->ResetModelViewTransform();
    context->SetRenderState(mRenderState);
    context->SetModelTransform(cQ3DTransform{});
    DrawCells(context, mCellColors.empty() ? &mCellColor : nullptr);
    if (mbDepthInvertPass && !MarkedCellsPreferOpaque(context))
    {
        // Where the cells lie behind what is drawn, added on top of it.
        context->EnableDepthTestFlag(true);
        context->SetDepthFunc(kGDTestGreater);
        context->EnableBlendStateFlag(true);
        context->SetBlendFunc(kGDBlendOne, kGDBlendOne);
        DrawCells(context, &mDepthInvertColor);
    }
    context->SetDepthOffset(savedOffset);
    return true;
}

// A fixed colour wins over the per-cell ones, which gives the second pass its single colour.
// Otherwise, with 3 colours in the list, cell index 5 takes mCellColor.
uint32 VQMMarkedCellView::ColorOf(size_t cell, const uint32* fixed) const
{
    if (fixed)
        return *fixed;
    return cell < mCellColors.size() ? mCellColors[cell] : mCellColor;
}
