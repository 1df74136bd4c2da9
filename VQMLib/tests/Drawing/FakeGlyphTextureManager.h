#pragma once
#include "HBFrame/Halberd/tests/TestCounted.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "VQMLib/Drawing/VQMGlyphAndFontInfo.h"
#include "VQMLib/Drawing/cIVQMCachedStringTexture.h"
#include "VQMLib/Drawing/cIVQMGlyphTextureManager.h"
#include "VQMLib/tests/Drawing/FakeGlyphTextureInfo.h"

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
// mTextSize and keeps what it made, with the font asked for; each character
// of a text becomes a glyph of mGlyphSize.
class cFakeGlyphTextureManager : public cTestCounted<cIVQMGlyphTextureManager>
{
public:
    bool GetGlyphTexture(const VQMGlyphAndFontInfo&, cIVQMGlyphTextureInfo**) override { return false; }
    bool StringToGlyphTextureArray(const VQMGlyphAndFontInfo& request, const cIHBString& text,
                                   std::vector<cIVQMGlyphTextureInfo*>& glyphs) override
    {
        mGlyphFonts.push_back(request.mFontID);
        for (uint32 index = 0; index < text.Strlen(); ++index)
        {
            mGlyphs.push_back(std::make_unique<cFakeGlyphTextureInfo>(mGlyphSize));
            mGlyphs.back()->AddRef();
            glyphs.push_back(mGlyphs.back().get());
        }
        return true;
    }
    bool GetCachedStringTexture(uint32 fontIndex, cIHBString& text, cIVQMCachedStringTexture** out) override
    {
        mFonts.push_back(fontIndex);
        mMade.push_back(std::make_unique<cFakeCachedStringTexture>(std::string(text.Data()), mTextSize));
        *out = mMade.back().get();
        return true;
    }

    cJXSize mTextSize{256, 32};
    cJXSize mGlyphSize{10, 20};
    std::vector<std::unique_ptr<cFakeGlyphTextureInfo>> mGlyphs;
    std::vector<uint32> mFonts;
    std::vector<uint32> mGlyphFonts;
    std::vector<std::unique_ptr<cFakeCachedStringTexture>> mMade;
};
