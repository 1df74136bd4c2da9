#pragma once
#include "HBFrame/Graphic/cIHBFontRenderer.h"

class cIHBBuffer;

// Writes glyph pixels straight into a locked pixel buffer of 16, 24 or 32
// bits per pixel.
class cHBBufferFontRenderer : public cIHBFontRenderer
{
public:
    static constexpr uint32 kCLSID = 0x08CDA30B;

    cHBBufferFontRenderer();

    // Counts by hand: its QueryInterface refuses a null out-pointer.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init(cIHBFont* font) override;
    bool Shutdown(cIHBFont* font) override;
    bool DrawBegin(cIHBFont* font, void* surface, eRenderingMode mode) override;
    bool DrawEnd(cIHBFont* font, void* surface, eRenderingMode mode) override;
    bool DrawChars(cIHBFont* font, void* surface, sGlyphInfo* glyphs, uint32 count, eRenderingMode mode,
                   const uint32* colours, const cJXRect* clip) override;

protected:
    virtual ~cHBBufferFontRenderer() = default;

private:
    uint32 mRefCount = 0;
};

// The class registry's creator: a new renderer with no references yet.
cIHBUnknown* ZADID_CreatecHBBufferFontRenderer();
