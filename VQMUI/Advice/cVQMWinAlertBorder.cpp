/*
 * Draws a picture as a frame along the window's edges, using one cell of its three-by-three grid
 * as the measure. SetImage prepares a keyed copy once per picture, and HBPaint draws from that
 * copy alone. The render property is read at each paint, so a change to it shows at the next one.
 */
#include "VQMUI/Advice/cVQMWinAlertBorder.h"

#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "VQMLib/Windows/WLAccessors.h"

cVQMWinAlertBorder::cVQMWinAlertBorder() : mpRenderProperties(WL::spRenderProperties) {}

cVQMWinAlertBorder::~cVQMWinAlertBorder() = default;

bool cVQMWinAlertBorder::QueryInterface(uint32 iid, void** out)
{
    if (iid == 1 || iid == cIVQMWinAlertBorder::kIID)
    {
        *out = static_cast<cIVQMWinAlertBorder*>(this);
        AddRef();
        return true;
    }
    return cHBWin::QueryInterface(iid, out);
}

void cVQMWinAlertBorder::SetImage(cIHBBuffer* image)
{
    // Giving the same picture again only repaints; pixels changed in place since then are not
    // copied anew.
    if (image != mpImage)
    {
        mpImage = image;
        // Magenta is see-through in the border's own copy: the picture as
        // given may be a resource every other holder shares.
        mpKeyedImage = image ? CopyBufferWithoutKey(image, image->GetColorType()) : nullptr;
        if (mpKeyedImage)
            mpKeyedImage->SetTransparency(mpKeyedImage->ConvertRGBValueToNative(255, 0, 255));
    }
    InvalidateSelfAndParents();
}

cJXRect cVQMWinAlertBorder::CornerCell(cIHBBuffer* image)
{
    // The division drops remainders: a picture of 50 by 32 gives a cell of 16 by 10.
    const int32 width = image ? int32(image->Width() / 3) : 0;
    const int32 height = image ? int32(image->Height() / 3) : 0;
    if (width <= 0 || height <= 0)
        return {};
    return {0, 0, width, height};
}

// Without render properties the border shows, as the property's default.
bool cVQMWinAlertBorder::BordersShown() const
{
    return !mpRenderProperties || mpRenderProperties->BoolValue(kDisplayAlertBordersProperty);
}

bool cVQMWinAlertBorder::HBPaint()
{
    const cJXRect cell = CornerCell(mpKeyedImage);
    if (cell.Width() <= 0 || !BordersShown())
        return true;
    cIHBBuffer* target = GetBufferToDrawTo();
    // Unlock is reached only after a successful Lock, with the same flags. A paint that draws
    // nothing still answers true.
    if (!target || !target->Lock(kLockFlags))
        return true;
    if (cIHBDrawContext* context = GetDrawContext())
        JXDrawBltEdge(context, mpKeyedImage, cell, GetPaintArea(), false);
    else
        JXDrawBltEdge(target, mpKeyedImage, cell, GetPaintArea(), false);
    target->Unlock(kLockFlags);
    return true;
}
