/*
 * Works out the 0xAARRGGBB colours that modulate a window's drawing, from the window's flags and
 * shade and, for a buffer, from the shade the buffer carries.
 */
#include "HBFrame/HBWin/Window/HBWinBltColour.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBufferShader.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXColor.h"

namespace
{
constexpr uint32 kRGBBits = 0x00FFFFFF;

uint32 ShadeOf(cIHBWin& window)
{
    cJXColor shade;
    window.GetShadeColor(shade);
    return shade.value;
}
} // namespace

uint32 HBWinPaintColour(cIHBWin& window)
{
    // A shaded window with PBuff set still gets white here, so its shade is not applied to this
    // painting.
    return window.GetFlag(cIHBWin::Shaded) && !window.GetFlag(cIHBWin::PBuff) ? ShadeOf(window)
                                                                              : kHBWinOpaqueWhite;
}

bool HBWinShadedBltColour(cIHBWin& window, cIHBBuffer* source, uint32& argb)
{
    cJXAutoRefCount<cIHBBufferShader> shader;
    uint8 red = 0, green = 0, blue = 0, alpha = 0;
    if (!source || !source->QueryInterface(cIHBBufferShader::kIID, shader.AsPPVoidParam()) ||
        !shader->GetShadeColor(red, green, blue, alpha))
        return false;
    // The window's shade replaces the colour but not the alpha. In an unshaded window a buffer
    // shade of 10, 20, 30 with alpha 128 gives 0x800A141E.
    const uint32 rgb = window.GetFlag(cIHBWin::Shaded) ? ShadeOf(window) & kRGBBits
                                                       : uint32(red) << 16 | uint32(green) << 8 | blue;
    argb = uint32(alpha) << 24 | rgb;
    return true;
}
