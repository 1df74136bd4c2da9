#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBFont;

// Puts the positioned glyph images of a font on a surface. The surface is a
// pixel buffer (cIHBBuffer*): a memory buffer, the screen buffer or a draw
// context seen as a buffer.
class cIHBFontRenderer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA8BC2A75;

    enum eRenderingMode
    {
        kRenderMono = 1,
        kRenderPalette = 2,
        kRenderAlpha = 3,
    };

    // One glyph image placed on the surface; the image is 8-bit coverage,
    // one byte per pixel.
    struct sGlyphInfo
    {
        int32 left = 0;
        int32 top = 0;
        int32 right = 0;
        int32 bottom = 0;
        const uint8* bits = nullptr;
        uint32 pitch = 0;
        uint32 width = 0;
        uint32 height = 0;
        uint32 code = 0;
    };

    // Called when a font takes the renderer and when it drops it.
    virtual bool Init(cIHBFont* font) = 0;
    virtual bool Shutdown(cIHBFont* font) = 0;
    // Bracket one or more DrawChars calls on one surface.
    virtual bool DrawBegin(cIHBFont* font, void* surface, eRenderingMode mode) = 0;
    virtual bool DrawEnd(cIHBFont* font, void* surface, eRenderingMode mode) = 0;
    // colours: one native text colour in modes 1 and 3, the font's
    // 128-entry palette in mode 2.
    virtual bool DrawChars(cIHBFont* font, void* surface, sGlyphInfo* glyphs, uint32 count,
                           eRenderingMode mode, const uint32* colours, const cJXRect* clip) = 0;

protected:
    ~cIHBFontRenderer() override = default;
};
