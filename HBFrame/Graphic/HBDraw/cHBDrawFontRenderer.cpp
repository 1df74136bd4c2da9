#include "HBFrame/Graphic/HBDraw/cHBDrawFontRenderer.h"

#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cHBBufferSurfaceDesc.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextAsBuffer.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <vector>

namespace
{
constexpr auto kPageLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockAlphaBlitter);
constexpr uint32 kPaletteTextEntry = 127;

// White with the coverage as alpha, in the page's own alpha bits.
uint32 PageColor(uint32 colorType, uint32 coverage)
{
    switch (colorType)
    {
    case cHBBufferColorType::kColorType1555:
        return (coverage >> 7) << 15 | 0x7FFF;
    case cHBBufferColorType::kColorType4444:
        return (coverage >> 4) << 12 | 0x0FFF;
    case cHBBufferColorType::kColorType888:
    case cHBBufferColorType::kColorType8888:
        return coverage << 24 | 0xFFFFFF;
    default:
        return 0xFFFFFFFF;
    }
}

// The text colour as the context wants it: opaque 0xAARRGGBB.
uint32 ContextColor(uint32 native)
{
    uint8 red = 0, green = 0, blue = 0;
    if (cIHBGraphicSystem* graphics = JX::GS())
        graphics->ConvertNativeValueToRGB(native, red, green, blue);
    return 0xFF000000 | uint32(red) << 16 | uint32(green) << 8 | blue;
}

cIHBUnknown* CreateByClassID(uint32 classID, uint32 iid)
{
    void* object = nullptr;
    cIHBCOM* registry = ZADID();
    if (registry && registry->GetClassObject(classID, iid, &object))
        return static_cast<cIHBUnknown*>(object);
    return nullptr;
}
} // namespace

cHBDrawFontRenderer::cHBDrawFontRenderer()
{
    mpFallback =
        static_cast<cIHBFontRenderer*>(CreateByClassID(kBufferFontRendererCLSID, cIHBFontRenderer::kIID));
}

cHBDrawFontRenderer::~cHBDrawFontRenderer()
{
    if (mpContext)
        mpContext->Release();
    if (mpPage)
        mpPage->Release();
    if (mpFallback)
        mpFallback->Release();
}

bool cHBDrawFontRenderer::QueryInterface(uint32 iid, void** out)
{
    if (!out || (iid != cIHBUnknown::kIID && iid != cIHBFontRenderer::kIID))
        return false;
    *out = static_cast<cIHBFontRenderer*>(this);
    AddRef();
    return true;
}

uint32 cHBDrawFontRenderer::AddRef()
{
    return ++mRefCount;
}

uint32 cHBDrawFontRenderer::Release()
{
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
        delete this;
    return remaining;
}

bool cHBDrawFontRenderer::Init(cIHBFont*)
{
    return true;
}

bool cHBDrawFontRenderer::Shutdown(cIHBFont* font)
{
    auto found = mGlyphMaps.find(font);
    if (found != mGlyphMaps.end())
    {
        if (mpCurrentGlyphMap == &found->second)
            mpCurrentGlyphMap = nullptr;
        mGlyphMaps.erase(found);
    }
    return true;
}

bool cHBDrawFontRenderer::DrawBegin(cIHBFont* font, void* surface, eRenderingMode mode)
{
    mUseFallback = true;
    mOrigin = {};
    cJXAutoRefCount<cIHBDrawContextAsBuffer> asBuffer;
    if (surface && static_cast<cIHBBuffer*>(surface)->QueryInterface(cIHBDrawContextAsBuffer::kIID,
                                                                     asBuffer.AsPPVoidParam()))
    {
        cIHBDrawContext* context = asBuffer->LockContext();
        cHBBufferSurfaceDesc memory;
        const bool inMemory = context && context->Lock(memory, true);
        if (context)
            context->Unlock();
        if (inMemory || !context)
        {
            if (context)
                mOrigin = context->GetOrigin();
            asBuffer->UnlockContext();
        }
        else
        {
            // Stays taken until DrawEnd.
            context->AddRef();
            if (mpContext)
                mpContext->Release();
            mpContext = context;
            mUseFallback = false;
        }
    }
    if (mUseFallback)
        return mpFallback && mpFallback->DrawBegin(font, surface, mode);
    if (!mpPage)
        CreateTexturePages();
    mpCurrentGlyphMap = &mGlyphMaps[font];
    return true;
}

bool cHBDrawFontRenderer::DrawEnd(cIHBFont* font, void* surface, eRenderingMode mode)
{
    if (mUseFallback)
        return mpFallback && mpFallback->DrawEnd(font, surface, mode);
    mpCurrentGlyphMap = nullptr;
    cJXAutoRefCount<cIHBDrawContextAsBuffer> asBuffer;
    if (surface && static_cast<cIHBBuffer*>(surface)->QueryInterface(cIHBDrawContextAsBuffer::kIID,
                                                                     asBuffer.AsPPVoidParam()))
        asBuffer->UnlockContext();
    return true;
}

bool cHBDrawFontRenderer::DrawChars(cIHBFont* font, void* surface, sGlyphInfo* glyphs, uint32 count,
                                    eRenderingMode mode, const uint32* colours, const cJXRect* clip)
{
    if (!glyphs || count == 0 || !colours)
        return true;
    if (mUseFallback)
        return DrawThroughFallback(font, surface, glyphs, count, mode, colours, clip, mOrigin);
    if (!mpContext || !mpCurrentGlyphMap)
        return true;

    // A glyph larger than the page cannot be placed on it; the buffer
    // renderer draws it where the surface's memory can be reached.
    std::vector<sGlyphInfo> paged;
    std::vector<sGlyphInfo> oversized;
    paged.reserve(count);
    for (uint32 i = 0; i < count; ++i)
        (FitsOnPage(glyphs[i]) ? paged : oversized).push_back(glyphs[i]);
    if (!paged.empty())
        DrawFromPage(paged.data(), uint32(paged.size()), mode, colours, clip, font);
    if (!oversized.empty() && mpFallback && mpFallback->DrawBegin(font, surface, mode))
    {
        DrawThroughFallback(font, surface, oversized.data(), uint32(oversized.size()), mode, colours, clip,
                            {});
        mpFallback->DrawEnd(font, surface, mode);
    }
    return true;
}

bool cHBDrawFontRenderer::DrawThroughFallback(cIHBFont* font, void* surface, sGlyphInfo* glyphs, uint32 count,
                                              eRenderingMode mode, const uint32* colours, const cJXRect* clip,
                                              cJXPoint origin)
{
    if (!mpFallback)
        return true;
    std::vector<sGlyphInfo> moved(glyphs, glyphs + count);
    for (sGlyphInfo& glyph : moved)
    {
        glyph.left += origin.x;
        glyph.right += origin.x;
        glyph.top += origin.y;
        glyph.bottom += origin.y;
    }
    cJXRect movedClip;
    if (clip)
        movedClip = {clip->left + origin.x, clip->top + origin.y, clip->right + origin.x,
                     clip->bottom + origin.y};
    return mpFallback->DrawChars(font, surface, moved.data(), count, mode, colours,
                                 clip ? &movedClip : nullptr);
}

void cHBDrawFontRenderer::DrawFromPage(sGlyphInfo* glyphs, uint32 count, eRenderingMode mode,
                                       const uint32* colours, const cJXRect* clip, cIHBFont* font)
{
    cIHBDrawContext* context = mpContext;
    context->SetColor(ContextColor(mode == kRenderPalette ? colours[kPaletteTextEntry] : colours[0]));
    context->PushTransform();
    if (clip)
        context->Clip(*clip);
    context->PushState();
    context->SetAlphaBlend(2);
    context->SetBltModulate(true);

    // Glyphs already on the page go first; new ones are placed while there
    // is room; the page is flushed only when nothing pending can be placed,
    // after everything drawable has been drawn.
    std::list<const sGlyphInfo*> pending;
    for (uint32 i = 0; i < count; ++i)
        pending.push_back(&glyphs[i]);
    bool mayPlace = false;
    bool mayFlush = false;
    struct sBatchEntry
    {
        const sGlyphInfo* glyph;
        cCachedGlyphImgInfo placed;
    };
    std::vector<sBatchEntry> batch;
    while (!pending.empty())
    {
        batch.clear();
        for (auto it = pending.begin(); it != pending.end() && batch.size() < kBatchSize;)
        {
            cCachedGlyphImgInfo placed;
            auto found = mpCurrentGlyphMap->find((*it)->code);
            bool collected = found != mpCurrentGlyphMap->end();
            if (collected)
                placed = found->second;
            else if (mayPlace)
            {
                collected = CreateCachedGlyphImg(font, **it, mayFlush, placed);
                // A second flush in one pass would overwrite images of this
                // batch before they are drawn.
                if (collected && mayFlush)
                    mayFlush = false;
            }
            if (collected)
            {
                batch.push_back({*it, placed});
                it = pending.erase(it);
            }
            else
                ++it;
        }
        if (batch.empty())
        {
            if (mayPlace)
                mayFlush = true;
            mayPlace = true;
            continue;
        }
        for (const sBatchEntry& entry : batch)
        {
            if (!mpPage)
                break;
            const sGlyphInfo& glyph = *entry.glyph;
            const cJXRect source{entry.placed.x, entry.placed.y, entry.placed.x + (glyph.right - glyph.left),
                                 entry.placed.y + (glyph.bottom - glyph.top)};
            context->Blt(mpPage, source, {glyph.left, glyph.top, glyph.right, glyph.bottom});
        }
        mayPlace = false;
        mayFlush = false;
    }

    context->SetAlphaBlend(0);
    context->SetBltModulate(false);
    context->PopState();
    context->PopTransform();
}

bool cHBDrawFontRenderer::FitsOnPage(const sGlyphInfo& glyph) const
{
    return glyph.width <= mPageWidth && glyph.height <= mPageHeight &&
           glyph.right - glyph.left <= int32(glyph.width) && glyph.bottom - glyph.top <= int32(glyph.height);
}

bool cHBDrawFontRenderer::CreateCachedGlyphImg(cIHBFont* font, const sGlyphInfo& glyph, bool mayFlush,
                                               cCachedGlyphImgInfo& placed)
{
    const int32 width = int32(glyph.width);
    const int32 height = int32(glyph.height);
    if (mNextX + width <= int32(mPageWidth) && mNextY + height <= int32(mPageHeight))
    {
        mRowHeight = std::max(mRowHeight, height);
    }
    else
    {
        mNextX = 0;
        mNextY += mRowHeight;
        if (mNextY + height > int32(mPageHeight))
        {
            if (!mayFlush)
                return false;
            FlushPage();
        }
        mRowHeight = height;
    }
    placed = {mNextX, mNextY};
    GlyphMap& map = mGlyphMaps[font];
    map.emplace(glyph.code, placed);
    mpCurrentGlyphMap = &map;
    WriteGlyphToPage(glyph, placed);
    mNextX += width;
    return true;
}

void cHBDrawFontRenderer::WriteGlyphToPage(const sGlyphInfo& glyph, const cCachedGlyphImgInfo& placed)
{
    if (!mpPage || !glyph.bits || !mpPage->Lock(kPageLock))
        return;
    uint8* bits = mpPage->GetColorSurfaceBits();
    const uint32 stride = mpPage->GetColorSurfaceStride();
    const uint32 bytes = mpPage->GetBytesPerPixel();
    const uint32 rows = std::min(glyph.height, mpPage->Height() - uint32(placed.y));
    const uint32 columns = std::min(glyph.width, mpPage->Width() - uint32(placed.x));
    for (uint32 row = 0; bits && bytes <= 4 && row < rows; ++row)
    {
        const uint8* source = glyph.bits + uint64(row) * glyph.pitch;
        uint8* pixel = bits + uint64(placed.y + row) * stride + uint64(placed.x) * bytes;
        for (uint32 x = 0; x < columns; ++x, pixel += bytes)
            std::memcpy(pixel, &mColorTable[source[x]], bytes);
    }
    mpPage->Unlock(kPageLock);
}

void cHBDrawFontRenderer::FlushPage()
{
    mNextX = mNextY = mRowHeight = 0;
    for (auto& [font, map] : mGlyphMaps)
        map.clear();
}

void cHBDrawFontRenderer::CreateTexturePages()
{
    if (mpPage)
        mpPage->Release();
    mpPage = static_cast<cIHBBuffer*>(CreateByClassID(cHBBuffer::kCLSID, cIHBBuffer::kIID));
    if (!mpPage)
    {
        mpPage = static_cast<cIHBBuffer*>(ZADID_CreatecHBBuffer());
        mpPage->AddRef();
    }
    if (!mpPage->Init(mPageWidth, mPageHeight, {cHBBufferColorType::kColorType4444, 16}))
    {
        mpPage->Release();
        mpPage = nullptr;
    }
    const uint32 colorType = mpPage ? mpPage->GetColorType().type : cHBBufferColorType::kColorType4444;
    for (uint32 coverage = 0; coverage < mColorTable.size(); ++coverage)
        mColorTable[coverage] = PageColor(colorType, coverage);
    FlushPage();
}

bool cHBDrawFontRenderer::PrepChar(uint32, const uint8*, const cJXRect*, uint32)
{
    return true;
}

void cHBDrawFontRenderer::SetGlyphCacheDimensionsHint(uint32 width, uint32 height)
{
    mPageWidth = width;
    mPageHeight = height;
    CreateTexturePages();
}

cIHBUnknown* ZADID_CreatecHBDrawFontRenderer()
{
    return static_cast<cIHBFontRenderer*>(new cHBDrawFontRenderer);
}
