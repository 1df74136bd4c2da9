/*
 * Picks the concrete pixel format for screen-typed buffers from the depth that cIHBGraphicSystem2
 * reports, or from cIHBGraphicSystem's own answer when that interface is not available.
 */
#include "HBFrame/Graphic/HBDraw/ScreenColorType.h"

#include "HBFrame/Graphic/cHBGPixelFormatDesc.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

cHBBufferColorType ScreenColorType()
{
    cIHBGraphicSystem* graphicSystem = JX::GS();
    if (!graphicSystem)
        return {cHBBufferColorType::kColorType565, 16};
    cJXAutoRefCount<cIHBGraphicSystem2> second;
    if (!graphicSystem->QueryInterface(cIHBGraphicSystem2::kIID, second.AsPPVoidParam()))
        return graphicSystem->GetScreenColorType();
    cHBGPixelFormatDesc format;
    second->GetScreenPixelFormat(format);
    // Only the depth decides: 16 bits or fewer give 4444 whatever the screen's channel layout, and
    // 24 gives 8888 stored in 32 bits.
    return format.Depth() <= 16 ? kScreen16StoredColorType
                                : cHBBufferColorType{cHBBufferColorType::kColorType8888, 32};
}
