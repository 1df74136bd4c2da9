#pragma once
#include "HBFrame/Graphic/cIHBFontRenderer.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"

#include <array>
#include <unordered_map>

class cIHBBuffer;
class cIHBDrawContext;

// Draws glyphs through a draw context. A context over memory hands the work
// to a buffer font renderer; a context that draws through the hardware gets
// glyph images copied onto a glyph page (a buffer used as a texture) and
// drawn as blits from it.
class cHBDrawFontRenderer : public cIHBFontRenderer
{
public:
    static constexpr uint32 kCLSID = 0x8B3255F9;
    static constexpr uint32 kBufferFontRendererCLSID = 0x08CDA30B;
    static constexpr uint32 kDefaultPageSide = 256;
    static constexpr uint32 kBatchSize = 64;

    // Where a glyph image lies on the page.
    struct cCachedGlyphImgInfo
    {
        int32 x = 0;
        int32 y = 0;
    };
    struct cFontRefHash
    {
        size_t operator()(const cIHBFont* font) const { return std::hash<const void*>()(font); }
    };
    using GlyphMap = std::unordered_map<uint32, cCachedGlyphImgInfo>;

    cHBDrawFontRenderer();

    // Counts by hand: its QueryInterface refuses a null out-pointer.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init(cIHBFont* font) override;
    // Forgets the font's glyph map.
    bool Shutdown(cIHBFont* font) override;
    bool DrawBegin(cIHBFont* font, void* surface, eRenderingMode mode) override;
    bool DrawEnd(cIHBFont* font, void* surface, eRenderingMode mode) override;
    bool DrawChars(cIHBFont* font, void* surface, sGlyphInfo* glyphs, uint32 count, eRenderingMode mode,
                   const uint32* colours, const cJXRect* clip) override;

    virtual ~cHBDrawFontRenderer();
    // Does nothing; true.
    virtual bool PrepChar(uint32 code, const uint8* bits, const cJXRect* rect, uint32 pitch);
    // Sets the page size and makes a new page at once, dropping every image.
    virtual void SetGlyphCacheDimensionsHint(uint32 width, uint32 height);

private:
    bool CreateCachedGlyphImg(cIHBFont* font, const sGlyphInfo& glyph, bool mayFlush,
                              cCachedGlyphImgInfo& placed);
    void WriteGlyphToPage(const sGlyphInfo& glyph, const cCachedGlyphImgInfo& placed);
    void CreateTexturePages();
    void FlushPage();
    bool FitsOnPage(const sGlyphInfo& glyph) const;
    void DrawFromPage(sGlyphInfo* glyphs, uint32 count, eRenderingMode mode, const uint32* colours,
                      const cJXRect* clip, cIHBFont* font);
    bool DrawThroughFallback(cIHBFont* font, void* surface, sGlyphInfo* glyphs, uint32 count,
                             eRenderingMode mode, const uint32* colours, const cJXRect* clip,
                             cJXPoint origin);

    uint32 mRefCount = 0;
    uint32 mPageWidth = kDefaultPageSide;
    uint32 mPageHeight = kDefaultPageSide;
    cIHBBuffer* mpPage = nullptr;
    int32 mNextX = 0;
    int32 mNextY = 0;
    int32 mRowHeight = 0;
    std::unordered_map<const cIHBFont*, GlyphMap, cFontRefHash> mGlyphMaps;
    GlyphMap* mpCurrentGlyphMap = nullptr;
    std::array<uint32, 256> mColorTable{};
    cIHBFontRenderer* mpFallback = nullptr;
    cIHBDrawContext* mpContext = nullptr;
    bool mUseFallback = true;
    cJXPoint mOrigin;
};

// The class registry's creator: a new renderer with no references yet.
cIHBUnknown* ZADID_CreatecHBDrawFontRenderer();
