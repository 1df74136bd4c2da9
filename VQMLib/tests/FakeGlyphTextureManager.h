#pragma once
#include "HBFrame/Halberd/tests/TestCounted.h"
#include "HBFrame/Jaxell/cIHBString.h"
#include "VQMLib/cIVQMCachedStringTexture.h"
#include "VQMLib/cIVQMGlyphTextureManager.h"

#include <memory>
#include <string>
#include <vector>

// A rendered text of a fixed size that has no driver texture.
class cFakeCachedStringTexture : public cTestCounted<cIVQMCachedStringTexture>
{
public:
    cFakeCachedStringTexture(std::string text, cJXSize size) : mText(std::move(text)), mSize(size) {}

    cJXSize GetTextureSize() const override { return mSize; }
    uint32 GetTextureId() override { return 0; }

    std::string mText;
    cJXSize mSize;
};

// A glyph texture manager that renders every text into a texture of
// mTextSize and keeps what it made, with the font asked for; it has no
// glyphs.
class cFakeGlyphTextureManager : public cTestCounted<cIVQMGlyphTextureManager>
{
public:
    bool StringToGlyphTextureArray(const VQMGlyphAndFontInfo&, const cIHBString&,
                                   std::vector<cIVQMGlyphTextureInfo*>&) override
    {
        return false;
    }
    bool GetCachedStringTexture(uint32 fontIndex, cIHBString& text, cIVQMCachedStringTexture** out) override
    {
        mFonts.push_back(fontIndex);
        mMade.push_back(std::make_unique<cFakeCachedStringTexture>(std::string(text.Data()), mTextSize));
        *out = mMade.back().get();
        return true;
    }

    cJXSize mTextSize{256, 32};
    std::vector<uint32> mFonts;
    std::vector<std::unique_ptr<cFakeCachedStringTexture>> mMade;
};
