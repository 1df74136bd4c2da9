#include "HBFrame/Graphic/HBFont/cHBFont.h"

#include "HBFrame/Graphic/HBFont/HBFontFace.h"
#include "HBFrame/Graphic/HBFont/cHBBufferFontRenderer.h"
#include "HBFrame/Graphic/HBFont/cHBFontSysLibraryInitializer.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>

namespace
{
constexpr uint32 kMaxCachedPalettes = 4;

// The charmaps a font prefers, best first.
constexpr FT_Encoding kPreferredCharmaps[] = {FT_ENCODING_UNICODE, FT_ENCODING_APPLE_ROMAN,
                                              FT_ENCODING_OLD_LATIN_2, FT_ENCODING_SJIS, FT_ENCODING_BIG5};

// IsCharEncodingAvailable's numbering, 1 to 12.
constexpr FT_Encoding kNumberedEncodings[] = {
    FT_ENCODING_MS_SYMBOL,    FT_ENCODING_UNICODE,      FT_ENCODING_OLD_LATIN_2,
    FT_ENCODING_SJIS,         FT_ENCODING_PRC,          FT_ENCODING_BIG5,
    FT_ENCODING_WANSUNG,      FT_ENCODING_JOHAB,        FT_ENCODING_ADOBE_STANDARD,
    FT_ENCODING_ADOBE_EXPERT, FT_ENCODING_ADOBE_CUSTOM, FT_ENCODING_APPLE_ROMAN};

// Characters a face must have to show text of a code page.
struct sCodePageTest
{
    int32 codePage;
    uint32 characters[2];
};

constexpr sCodePageTest kCodePageTests[] = {
    {0, {0x0061, 0}},         {874, {0x0E01, 0x0E2C}},  {932, {0x3061, 0x30A4}}, {936, {0x70A7, 0x7535}},
    {949, {0xC2B9, 0xC9D1}},  {950, {0x6F54, 0x70B5}},  {1250, {0x0142, 0}},     {1251, {0x0401, 0}},
    {1252, {0x0061, 0}},      {1253, {0x0370, 0x0393}}, {1254, {0x011E, 0}},     {1255, {0x05D0, 0x05E2}},
    {1256, {0x0621, 0x0641}}, {1257, {0x0160, 0}},
};

float Clamped(float value, float low, float high)
{
    return std::clamp(value, low, high);
}

void SplitNative(uint32 native, uint8 rgb[3])
{
    if (cIHBGraphicSystem* graphics = JX::GS())
        graphics->ConvertNativeValueToRGB(native, rgb[0], rgb[1], rgb[2]);
    else
        rgb[0] = uint8(native >> 16), rgb[1] = uint8(native >> 8), rgb[2] = uint8(native);
}

uint32 JoinNative(const int32 rgb[3])
{
    if (cIHBGraphicSystem* graphics = JX::GS())
        return graphics->ConvertRGBValueToNative(uint8(rgb[0]), uint8(rgb[1]), uint8(rgb[2]));
    return uint32(rgb[0]) << 16 | uint32(rgb[1]) << 8 | uint32(rgb[2]);
}
} // namespace

cHBFont::cHBFont() = default;

cHBFont::~cHBFont()
{
    Shutdown();
    SetRenderer(nullptr);
}

bool cHBFont::QueryInterface(uint32 iid, void** out)
{
    if (!out || (iid != cIHBUnknown::kIID && iid != cIHBFont::kIID))
        return false;
    *out = static_cast<cIHBFont*>(this);
    AddRef();
    return true;
}

uint32 cHBFont::AddRef()
{
    return ++mRefCount;
}

uint32 cHBFont::Release()
{
    if (mRefCount <= 1)
    {
        Shutdown();
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cHBFont::Init()
{
    if (mInitialised)
        return true;
    if (mFilePath.Strlen() == 0 || !cJXFile::FileExists(mFilePath))
        return false;
    mFace = HBFontOpenFace(HBFontLibrary(), mFilePath);
    if (!mFace)
        return false;
    for (FT_Encoding encoding : kPreferredCharmaps)
        if (FT_Select_Charmap(mFace, encoding) == 0)
            break;
    if (mSize != 0 && !SetSize(mSize))
    {
        FT_Done_Face(mFace);
        mFace = nullptr;
        return false;
    }
    if (mFace->family_name)
        mName = mFace->family_name;
    mStyle = FT_HBFont_GetStyleFlags(mFace) | (mStyle & kStyleSettable);
    mType = FT_IS_FIXED_WIDTH(mFace) ? kTypeFixedWidth : kTypeProportional;
    if (mScaleX != 1.0f || mScaleY != 1.0f)
        ApplyTransform();
    mFallbackGlyphIndex = FT_Get_Char_Index(mFace, mFallbackChar);
    mInitialised = true;
    if (!mpRenderer)
    {
        mpRenderer = new cHBBufferFontRenderer;
        mpRenderer->AddRef();
    }
    BuildAntialiasingTable();
    return true;
}

bool cHBFont::Shutdown()
{
    if (!mInitialised)
        return true;
    SetRenderer(nullptr);
    ClearGlyphCache(mMonoCache);
    ClearGlyphCache(mAntialiasedCache);
    mPaletteCache.clear();
    mpCurrentPalette = nullptr;
    if (mFace)
        FT_Done_Face(mFace);
    mFace = nullptr;
    mInitialised = false;
    return true;
}

void cHBFont::GetName(cIHBString& name) const
{
    name.Copy(mName);
}

uint32 cHBFont::GetStyle() const
{
    return mStyle;
}

bool cHBFont::GetStyle(int bits) const
{
    return (mStyle & uint32(bits)) == uint32(bits);
}

void cHBFont::SetStyle(int bits, bool on)
{
    const uint32 settable = uint32(bits) & kStyleSettable;
    mStyle = on ? mStyle | settable : mStyle & ~settable;
}

uint32 cHBFont::GetType() const
{
    return mType;
}

uint32 cHBFont::GetSize() const
{
    return mSize;
}

bool cHBFont::SetSize(uint32 size)
{
    // Cached images keep the size they were made with.
    if (size == 0 || HasCachedGlyphs())
        return false;
    mSize = std::min(size, kMaxSize);
    if (!mFace)
        return true;
    if (FT_Set_Pixel_Sizes(mFace, mSize, mSize) != 0)
        return false;
    FT_BBox& box = mFace->bbox;
    // Such faces carry the box in 16.16 form.
    if (box.yMax > 65536)
    {
        box.xMin /= 65536;
        box.yMin /= 65536;
        box.xMax /= 65536;
        box.yMax /= 65536;
    }
    // The box comes from the file: one far beyond the size is corrupt and
    // would make every strip huge.
    const int64 limit = int64(4 * mSize + 64) * 64;
    const int64 top = std::clamp<int64>(FT_MulFix(box.yMax, mFace->size->metrics.y_scale), -limit, limit);
    const int64 bottom = std::clamp<int64>(FT_MulFix(box.yMin, mFace->size->metrics.y_scale), -limit, limit);
    mAscent = int32(top / 64);
    const int64 extent = bottom < -63 ? top - bottom : top;
    const int64 pixels = extent / 64;
    mHeight = pixels <= 1 ? 1 : uint32(pixels - 1);
    return true;
}

uint32 cHBFont::GetFontColor() const
{
    return mFontColor;
}

uint32 cHBFont::GetFontBackgroundColor() const
{
    return mBackgroundColor;
}

void cHBFont::SetFontColor(uint32 colour, uint32 background)
{
    mFontColor = colour;
    mBackgroundColor = background;
}

int cHBFont::GetAntialiasing() const
{
    return mAntialiasing;
}

void cHBFont::SetAntialiasing(int antialiasing)
{
    if (antialiasing != 0)
        mAntialiasing = antialiasing;
}

float cHBFont::GetAntialiasingGammaCorrection() const
{
    return mGammaCorrection;
}

void cHBFont::SetAntialiasingGammaCorrection(float gamma)
{
    const float clamped = Clamped(gamma, 0.0f, 10.0f);
    if (clamped == mGammaCorrection)
        return;
    mGammaCorrection = clamped;
    BuildAntialiasingTable();
}

float cHBFont::GetAntialiasingSharpness() const
{
    return mSharpness;
}

void cHBFont::SetAntialiasingSharpness(float sharpness)
{
    const float clamped = Clamped(sharpness, -1.0f, 1.0f);
    if (clamped == mSharpness)
        return;
    mSharpness = clamped;
    BuildAntialiasingTable();
}

void cHBFont::GetFilePath(cIHBString& path) const
{
    path.Copy(mFilePath);
}

void cHBFont::SetFilePath(const cIHBString& path)
{
    mFilePath = path;
}

bool cHBFont::GetCodePage(int& codePage) const
{
    codePage = mCodePage;
    return true;
}

bool cHBFont::SetCodePage(int codePage)
{
    mCodePage = codePage;
    return true;
}

bool cHBFont::IsCodePageAvailable(int codePage)
{
    for (const sCodePageTest& test : kCodePageTests)
    {
        if (test.codePage != codePage)
            continue;
        for (uint32 character : test.characters)
            if (character && (!mFace || FT_Get_Char_Index(mFace, character) == 0))
                return false;
        return true;
    }
    return true;
}

bool cHBFont::IsCharEncodingAvailable(int encoding)
{
    if (!mFace)
        return false;
    const FT_Encoding probed =
        encoding >= 1 && encoding <= 12 ? kNumberedEncodings[encoding - 1] : FT_ENCODING_NONE;
    const bool available = FT_Select_Charmap(mFace, probed) == 0;
    FT_Select_Charmap(mFace, FT_ENCODING_UNICODE);
    return available;
}

bool cHBFont::IsCharAvailable(const void* text, uint32 len)
{
    uint32 count = 0;
    const uint16* units = GetTextAsUnicode(text, len, kBufferLine, false, count);
    for (uint32 i = 0; i < count; ++i)
        if (!mFace || FT_Get_Char_Index(mFace, units[i]) == 0)
            return false;
    return true;
}

bool cHBFont::PreloadChars(const void* text, uint32 len)
{
    uint32 count = 0;
    const uint16* units = GetTextAsUnicode(text, len, kBufferLine, false, count);
    for (uint32 i = 0; mInitialised && i < count; ++i)
        GetCharData(units[i]);
    return mInitialised;
}

void cHBFont::GetScaling(float& x, float& y) const
{
    x = mScaleX;
    y = mScaleY;
}

void cHBFont::SetScaling(float x, float y)
{
    x = Clamped(x, 0.01f, 1000.0f);
    y = Clamped(y, 0.01f, 1000.0f);
    if (x == mScaleX && y == mScaleY)
        return;
    mScaleX = x;
    mScaleY = y;
    ClearGlyphCache(mMonoCache);
    ClearGlyphCache(mAntialiasedCache);
    ApplyTransform();
}

void cHBFont::ApplyTransform()
{
    if (!mFace)
        return;
    FT_Matrix matrix{FT_Fixed(mScaleX * 65536.0f), 0, 0, FT_Fixed(mScaleY * 65536.0f)};
    FT_Set_Transform(mFace, &matrix, nullptr);
}

void cHBFont::GetAdvanceScaling(float& x, float& y) const
{
    x = mAdvanceScale;
    y = 1.0f;
}

void cHBFont::SetAdvanceScaling(float x, float)
{
    x = Clamped(x, 0.1f, 10.0f);
    if (x == mAdvanceScale)
        return;
    mAdvanceScale = x;
    ClearGlyphCache(mMonoCache);
    ClearGlyphCache(mAntialiasedCache);
}

void cHBFont::GetSpacingAdjustment(int& character, int& line) const
{
    character = mCharacterSpacing;
    line = mLineSpacing;
}

void cHBFont::SetSpacingAdjustment(int character, int line)
{
    mCharacterSpacing = character;
    mLineSpacing = line;
}

int cHBFont::GetLineHeight()
{
    return int(mHeight) + mLineSpacing;
}

const cHBFont::CachedBitmapDataDetail* cHBFont::SingleCharData(const void* ch, uint32 len)
{
    return mInitialised ? GetCharData(ReadSingleChar(ch, len)) : nullptr;
}

int cHBFont::CharWidth(const void* ch, uint32 len)
{
    const CachedBitmapDataDetail* detail = SingleCharData(ch, len);
    return detail ? detail->rect.Width() : 0;
}

int cHBFont::CharHeight(const void*, uint32)
{
    return int(mHeight);
}

int cHBFont::GetSizeAboveBaseline()
{
    return mLineSpacing + mAscent;
}

int cHBFont::GetSizeBelowBaseline()
{
    return GetLineHeight() - GetSizeAboveBaseline();
}

int cHBFont::GetAdvanceWidth(const void* ch, uint32 len)
{
    const CachedBitmapDataDetail* detail = SingleCharData(ch, len);
    return detail ? detail->advance + mCharacterSpacing : 0;
}

int cHBFont::UnitAdvance(uint32 unit)
{
    const CachedBitmapDataDetail* detail = mInitialised ? GetCharData(unit) : nullptr;
    return detail ? detail->advance + mCharacterSpacing : 0;
}

int cHBFont::GetXOffset(const void* ch, uint32 len)
{
    const CachedBitmapDataDetail* detail = SingleCharData(ch, len);
    return detail ? detail->xOffset : 0;
}

cIHBFontRenderer::eRenderingMode cHBFont::GetRenderingMode() const
{
    return mAntialiasing >= 1 && mAntialiasing <= 3 ? cIHBFontRenderer::eRenderingMode(mAntialiasing)
                                                    : cIHBFontRenderer::kRenderMono;
}

bool cHBFont::DrawTextLine(void* surface, int x, int y, const void* text, uint32 len, uint32 colour,
                           uint32 background, const cJXRect* clip, cJXPoint* pen)
{
    if (!text || len == 0 || !mInitialised)
        return mInitialised;
    uint32 count = 0;
    const uint16* units = GetTextAsUnicode(text, len, kBufferLine, false, count);
    const cIHBFontRenderer::eRenderingMode mode = GetRenderingMode();
    CachedBitmapData* cache = GetAppropriateCachedBitmapData();
    if (colour == kFontColorUnset)
        colour = mFontColor;
    if (mode == cIHBFontRenderer::kRenderPalette)
        SetCurrentPalette(colour,
                          background == kFontColorUnset ? (colour == 0 ? 0xFFFFFFFF : 0) : background);

    // Everything is cached first: the strip may move while it grows. A strip
    // that is full starts again empty; a line that still does not fit fails.
    if (!CacheLine(units, count))
    {
        ClearGlyphCache(*cache);
        if (!CacheLine(units, count))
            return false;
    }

    const bool begun = surface && mSurfaceLockCount == 0 && mpRenderer;
    if (begun && !mpRenderer->DrawBegin(this, surface, mode))
        return false;
    if (begun)
        ++mSurfaceLockCount;

    cJXPoint position = pen ? *pen : cJXPoint{x, y};
    mGlyphs.clear();
    mGlyphs.reserve(count);
    for (uint32 i = 0; i < count; ++i)
    {
        uint32 code = units[i];
        const CachedBitmapDataDetail* detail = GetCharData(code);
        if (!detail)
        {
            code = mFallbackChar;
            detail = GetCharData(code);
        }
        if (!detail)
            continue;
        const cJXRect dest{position.x + detail->xOffset, position.y + detail->yOffset + mLineSpacing,
                           position.x + detail->xOffset + detail->rect.Width(),
                           position.y + detail->yOffset + mLineSpacing + detail->rect.Height()};
        const bool outside = clip && (dest.left >= clip->right || dest.top >= clip->bottom ||
                                      dest.right <= clip->left || dest.bottom <= clip->top);
        if (detail->rect.Width() > 0 && detail->rect.Height() > 0 && !outside)
            mGlyphs.push_back({dest.left, dest.top, dest.right, dest.bottom,
                               cache->data + int64(detail->rect.top) * cache->pitch + detail->rect.left,
                               cache->pitch, uint32(detail->rect.Width()), uint32(detail->rect.Height()),
                               code});
        position.x += detail->advance + mCharacterSpacing;
    }
    if (surface && mpRenderer && !mGlyphs.empty())
        mpRenderer->DrawChars(this, surface, mGlyphs.data(), uint32(mGlyphs.size()), mode,
                              mode == cIHBFontRenderer::kRenderPalette ? mpCurrentPalette : &colour, clip);
    if (pen)
        *pen = position;
    if (begun)
    {
        mpRenderer->DrawEnd(this, surface, mode);
        --mSurfaceLockCount;
    }
    return true;
}

bool cHBFont::CacheLine(const uint16* units, uint32 count)
{
    bool cached = GetCharData(mFallbackChar) != nullptr;
    for (uint32 i = 0; cached && i < count; ++i)
        cached = GetCharData(units[i]) != nullptr;
    return cached;
}

cIHBFontRenderer* cHBFont::GetRenderer() const
{
    return mpRenderer;
}

void cHBFont::SetRenderer(cIHBFontRenderer* renderer)
{
    if (renderer == mpRenderer)
        return;
    if (renderer)
    {
        renderer->AddRef();
        renderer->Init(this);
    }
    cIHBFontRenderer* old = mpRenderer;
    mpRenderer = renderer;
    if (old)
    {
        old->Shutdown(this);
        old->Release();
    }
}

bool cHBFont::LockSurfaceForFontUse(void* surface)
{
    if (mSurfaceLockCount == 0 && mpRenderer)
        mpRenderer->DrawBegin(this, surface, GetRenderingMode());
    ++mSurfaceLockCount;
    return true;
}

bool cHBFont::UnlockSurfaceForFontUse(void* surface)
{
    if (mSurfaceLockCount == 1 && mpRenderer)
        mpRenderer->DrawEnd(this, surface, GetRenderingMode());
    if (mSurfaceLockCount > 0)
        --mSurfaceLockCount;
    return true;
}

void cHBFont::BuildPalette(Palette& palette, uint32 colour, uint32 background) const
{
    uint8 text[3], back[3];
    SplitNative(colour, text);
    SplitNative(background, back);
    std::fill(palette.begin(), palette.begin() + 16, background);
    for (int32 step = 1; step <= 13; ++step)
    {
        int32 rgb[3];
        for (int channel = 0; channel < 3; ++channel)
            rgb[channel] = back[channel] + (int32(text[channel]) - int32(back[channel])) * step / 16;
        std::fill(palette.begin() + 8 * (step + 1), palette.begin() + 8 * (step + 1) + 8, JoinNative(rgb));
    }
    std::fill(palette.begin() + 120, palette.end(), colour);
}

void cHBFont::SetCurrentPalette(uint32 colour, uint32 background)
{
    if (mpCurrentPalette && mpCurrentPalette[kPaletteSize - 1] == colour && mpCurrentPalette[0] == background)
        return;
    auto cached = std::find_if(mPaletteCache.begin(), mPaletteCache.end(),
                               [&](const Palette& palette)
                               { return palette[kPaletteSize - 1] == colour && palette[0] == background; });
    if (cached != mPaletteCache.end())
        mPaletteCache.splice(mPaletteCache.begin(), mPaletteCache, cached);
    else
    {
        if (mPaletteCache.size() >= kMaxCachedPalettes)
            mPaletteCache.pop_back();
        mPaletteCache.emplace_front();
        BuildPalette(mPaletteCache.front(), colour, background);
    }
    mpCurrentPalette = mPaletteCache.front().data();
}

cIHBUnknown* ZADID_CreatecHBFont()
{
    return static_cast<cIHBFont*>(new cHBFont);
}
