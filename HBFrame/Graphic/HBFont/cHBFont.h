#pragma once
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBFontRenderer.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <list>
#include <unordered_map>
#include <vector>

// A font over FreeType: one face at one pixel size and style, with its glyph
// caches, colours and antialiasing settings. The text layout operations
// (string widths, wrapping, text areas, ellipsis, paragraphs) live in
// cHBFontLayout.cpp and work on the same UTF-16 work buffers.
class cHBFont : public cIHBFont
{
public:
    static constexpr uint32 kCLSID = 0x1AA404AC;
    static constexpr uint32 kMaxSize = 2048;
    static constexpr uint32 kPaletteSize = 128;
    static constexpr uint32 kCodePageUTF16 = 16;
    static constexpr int32 kLanguageThai = 19;

    // The position of one glyph image in a strip, and how it is placed.
    struct CachedBitmapDataDetail
    {
        cJXRect rect;
        // From the pen position to the image's left edge.
        int16 xOffset = 0;
        // From the top of the line to the image's top row.
        int16 yOffset = 0;
        // Advance scale applied, character spacing not included.
        int16 advance = 0;
    };

    // One glyph cache: the images side by side in one row of an 8-bit strip.
    struct CachedBitmapData
    {
        // width x (height + 4) bytes; the usable area starts two rows in, so
        // that a cut image row never reads outside the block.
        std::vector<uint8> block;
        uint8* data = nullptr;
        uint32 width = 0;
        uint32 height = 0;
        uint32 pitch = 0;
        uint32 nextColumn = 0;
        std::unordered_map<uint32, CachedBitmapDataDetail> details;
        // The details of the common characters by code, for measuring
        // without a hash per character: pointers into details (whose entries
        // never move), null where not cached yet; empty until first used.
        std::vector<const CachedBitmapDataDetail*> flatDetails;
        // Their advances alike, kNotCached where not cached yet.
        std::vector<int32> flatAdvances;
    };
    static constexpr int32 kNotCached = INT32_MIN;
    // Codes below this (Latin to Thai) are found through flatDetails.
    static constexpr uint32 kFlatDetailCodes = 0x1000;

    // The per-operation UTF-16 work buffers: a line drawn while a paragraph
    // is laid out must not overwrite the paragraph's text.
    enum eWorkBuffer
    {
        kBufferParagraph = 0,
        kBufferLine = 1,
        kBufferWordFit = 2,
        kBufferVisibleWidth = 3,
        kBufferStringWidth = 4,
        kBufferSubstitution = 5,
        kWorkBufferCount = 6,
    };

    using Palette = std::array<uint32, kPaletteSize>;

    cHBFont();
    cHBFont(const cHBFont&) = delete;
    cHBFont& operator=(const cHBFont&) = delete;

    // Counts by hand: its QueryInterface refuses a null out-pointer.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    void GetName(cIHBString& name) const override;
    uint32 GetStyle() const override;
    bool GetStyle(int bits) const override;
    void SetStyle(int bits, bool on) override;
    uint32 GetType() const override;
    uint32 GetSize() const override;
    bool SetSize(uint32 size) override;
    uint32 GetFontColor() const override;
    uint32 GetFontBackgroundColor() const override;
    void SetFontColor(uint32 colour, uint32 background) override;
    int GetAntialiasing() const override;
    void SetAntialiasing(int antialiasing) override;
    float GetAntialiasingGammaCorrection() const override;
    void SetAntialiasingGammaCorrection(float gamma) override;
    float GetAntialiasingSharpness() const override;
    void SetAntialiasingSharpness(float sharpness) override;
    void GetFilePath(cIHBString& path) const override;
    void SetFilePath(const cIHBString& path) override;
    bool GetCodePage(int& codePage) const override;
    bool SetCodePage(int codePage) override;
    bool IsCodePageAvailable(int codePage) override;
    bool IsCharEncodingAvailable(int encoding) override;
    bool IsCharAvailable(const void* text, uint32 len) override;
    bool PreloadChars(const void* text, uint32 len) override;
    void GetScaling(float& x, float& y) const override;
    void SetScaling(float x, float y) override;
    void GetAdvanceScaling(float& x, float& y) const override;
    void SetAdvanceScaling(float x, float y) override;
    void GetSpacingAdjustment(int& character, int& line) const override;
    void SetSpacingAdjustment(int character, int line) override;
    int GetLineHeight() override;
    int CharWidth(const void* ch, uint32 len) override;
    int CharHeight(const void* ch, uint32 len) override;
    int GetSizeAboveBaseline() override;
    int GetSizeBelowBaseline() override;
    int GetAdvanceWidth(const void* ch, uint32 len) override;

    // Layout (cHBFontLayout.cpp).
    uint32 CalculateWordsToFitInWidth(const void* text, uint32 len, uint32 width, uint32* outWidth,
                                      WordWrapMode mode) override;
    uint32 CalculateCharsToFitInWidth(const void* text, uint32 len, uint32 width, uint32* outWidth) override;
    uint32 CalculateNumberOfLines(const void* text, uint32 len, uint32 width) override;
    uint32 CalculateWidthOfLines(const void* text, uint32 len, uint32 height) override;
    void CalculateTextArea(const void* text, uint32 len, cJXRect& rect, bool wrap, bool keepWidth) override;
    bool CalculateTextArea(const void* text, uint32 len, cJXRect& rect, int preferredWidth, int maxWidth,
                           int maxHeight) override;
    uint32 TextArea(const void* text, uint32 len, cJXRect& rect) override;
    uint32 GetStringWidth(const void* text, uint32 len) override;
    uint32 GetStringVisibleWidth(const void* text, uint32 len, uint32& visibleLen) override;
    uint32 FormatForEllipsis(cIHBString& text, const cIHBString& ellipsis, const cJXRect& rect,
                             bool leave) override;
    bool DrawTextParagraph(void* surface, const cJXRect& rect, const void* text, uint32 len, int alignment,
                           uint32 colour, uint32 background, const cJXRect* clip, cJXPoint* pen) override;

    bool DrawTextLine(void* surface, int x, int y, const void* text, uint32 len, uint32 colour,
                      uint32 background, const cJXRect* clip, cJXPoint* pen) override;
    cIHBFontRenderer* GetRenderer() const override;
    void SetRenderer(cIHBFontRenderer* renderer) override;
    bool LockSurfaceForFontUse(void* surface) override;
    bool UnlockSurfaceForFontUse(void* surface) override;

    virtual ~cHBFont();
    // The character's left bearing; 0 before Init.
    virtual int GetXOffset(const void* ch, uint32 len);
    // The monochrome cache at antialiasing 1, else the antialiased one.
    virtual CachedBitmapData* GetAppropriateCachedBitmapData();
    // The cached detail of a character, cached first when missing; null
    // when it cannot be made.
    virtual const CachedBitmapDataDetail* GetCharData(uint32 code);
    // The advance of one UTF-16 unit with the character spacing, whatever
    // the code page; 0 before Init.
    int UnitAdvance(uint32 unit);
    // For loops over many units: the advances of the characters found in
    // the cache in use (kNotCached for the rest, which UnitAdvance gives),
    // read without a call. The vector is the cache's own, so it shows what
    // UnitAdvance adds.
    const std::vector<int32>& FlatAdvances() { return GetAppropriateCachedBitmapData()->flatAdvances; }
    int CharacterSpacing() const { return mCharacterSpacing; }
    virtual const CachedBitmapDataDetail* AddCharData(uint32 code, CachedBitmapData* cache);
    // format 2: 1 bit per pixel, most significant first; 256: one byte per
    // pixel. False, with the strip unchanged, when the strip has no room left.
    virtual bool CopyGlyphToSourceData(CachedBitmapData* cache, CachedBitmapDataDetail* detail, int column,
                                       int row, const uint8* bits, uint32 width, uint32 rows, int32 pitch,
                                       uint32 format);
    // False, with the strip unchanged, when the block would pass
    // kStripMaxBytes or cannot be had.
    virtual bool ReallocateSourceData(CachedBitmapData* cache, uint32 width, uint32 height);
    // A strip's block never grows past this.
    static constexpr uint64 kStripMaxBytes = uint64(64) << 20;

    // The mode handed to the renderer: the antialiasing when it is 1, 2 or 3, else 1.
    cIHBFontRenderer::eRenderingMode GetRenderingMode() const;
    // The text as UTF-16, with Thai presentation forms while the current
    // language is Thai: where it lies when it is UTF-16 already and needs no
    // substitution, else in the work buffer. With keepMap the index map gets
    // the source index of every unit plus a closing entry (it stays empty
    // when nothing was substituted). count receives the number of units.
    const uint16* GetTextAsUnicode(const void* text, uint32 len, eWorkBuffer buffer, bool keepMap,
                                   uint32& count);
    // Thai presentation forms of a UTF-16 text, regardless of the language.
    // The result lies in the substitution buffer or, when the text holds no
    // SARA AM, in text itself (substituted in place).
    const uint16* MakeSubstitutedString(uint16* text, uint32& count, bool keepMap);
    // Makes the palette of a colour pair current (mode 2).
    void SetCurrentPalette(uint32 colour, uint32 background);
    const uint32* GetCurrentPalette() const { return mpCurrentPalette; }
    const std::vector<uint32>& GetIndexMap() const { return mIndexMap; }

protected:
    // A character at the pointer, as one UTF-16 unit (code page 16: the
    // unit there; else a byte below 0x80 as it is, else converted).
    uint32 ReadSingleChar(const void* ch, uint32 len) const;
    // The detail of a character for the single-character measures; null
    // before Init.
    const CachedBitmapDataDetail* SingleCharData(const void* ch, uint32 len);
    enum class eGlyphImage
    {
        kStored,
        kMissing,
        kNoRoom
    };
    eGlyphImage ReadGlyphImage(uint32 code, CachedBitmapData* cache, CachedBitmapDataDetail& detail);
    bool AddHollowSquare(uint32 code, CachedBitmapData* cache, CachedBitmapDataDetail& detail);
    // Caches the fallback character and every unit; false when the strip
    // has no room for one of them.
    bool CacheLine(const uint16* units, uint32 count);
    bool MakeRoom(CachedBitmapData* cache, uint32 column, uint32 cellWidth, uint32 rowEnd);
    void DrawUnderlineAndStrike(CachedBitmapData* cache, CachedBitmapDataDetail* detail, int column, int row,
                                uint32 cellWidth);
    void FillCellRows(CachedBitmapData* cache, CachedBitmapDataDetail* detail, int column, int firstRow,
                      uint32 thickness, uint32 cellWidth);
    void ClearGlyphCache(CachedBitmapData& cache);
    bool HasCachedGlyphs() const;
    void BuildAntialiasingTable();
    void ApplyTransform();
    void BuildPalette(Palette& palette, uint32 colour, uint32 background) const;
    bool NeedsSubstitution(const uint16* text, uint32 count) const;

    bool mInitialised = false;
    uint32 mRefCount = 0;
    cJXString mFilePath;
    cJXString mName;
    uint32 mType = 0;
    uint32 mSize = 16;
    uint32 mHeight = 16;
    uint32 mStyle = 0;
    uint32 mFontColor = 0;
    uint32 mBackgroundColor = 0;
    int32 mAntialiasing = 1;
    float mGammaCorrection = 1.25f;
    float mSharpness = 0.0f;
    std::vector<uint8> mAntialiasingTable;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    float mAdvanceScale = 1.0f;
    int32 mCharacterSpacing = 0;
    int32 mLineSpacing = 0;
    int32 mCodePage = 0;
    int32 mSurfaceLockCount = 0;
    int32 mAscent = 0;
    cIHBFontRenderer* mpRenderer = nullptr;
    std::array<std::vector<uint16>, kWorkBufferCount> mWorkBuffers;
    std::vector<uint32> mIndexMap;
    uint32 mFallbackChar = 32;
    uint32 mFallbackGlyphIndex = 0;
    FT_Face mFace = nullptr;
    std::vector<cIHBFontRenderer::sGlyphInfo> mGlyphs;
    const uint32* mpCurrentPalette = nullptr;
    // Most recent first.
    std::list<Palette> mPaletteCache;
    CachedBitmapData mMonoCache;
    CachedBitmapData mAntialiasedCache;
};

// The class registry's creator: a new font with no references yet.
cIHBUnknown* ZADID_CreatecHBFont();
