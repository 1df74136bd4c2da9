#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Glyphs/cVQMGlyphTextureManager.h"
#include "VQM000App/tests/Glyphs/GlyphWorld.h"
#include "VQMLib/Drawing/VQMGlyphAndFontInfo.h"
#include "VQMLib/Drawing/cIVQMCachedStringTexture.h"
#include "VQMLib/Drawing/cIVQMGlyphTextureInfo.h"
#include "VQMLib/Occupants/cVQMSignpostOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Glyph = cJXAutoRefCount<cIVQMGlyphTextureInfo>;
using StringTexture = cJXAutoRefCount<cIVQMCachedStringTexture>;

VQMGlyphAndFontInfo GlyphKey(const char* glyph, uint32 font)
{
    VQMGlyphAndFontInfo key;
    key.mGlyphs = glyph;
    key.mFontID = font;
    return key;
}

Glyph TakeGlyph(cVQMGlyphTextureManager& manager, const char* glyph, uint32 font)
{
    cIVQMGlyphTextureInfo* out = nullptr;
    manager.GetGlyphTexture(GlyphKey(glyph, font), &out);
    Glyph held(out);
    if (out)
        out->Release();
    return held;
}

StringTexture TakeString(cVQMGlyphTextureManager& manager, const char* text, uint32 font)
{
    cJXString string(text);
    cIVQMCachedStringTexture* out = nullptr;
    manager.GetCachedStringTexture(font, string, &out);
    StringTexture held(out);
    if (out)
        out->Release();
    return held;
}

std::string GlyphText(const cIVQMGlyphTextureInfo& glyph)
{
    cJXString text;
    glyph.GetGlyph(text);
    return text.ToChar();
}

void ReleaseAll(std::vector<cIVQMGlyphTextureInfo*>& glyphs)
{
    for (cIVQMGlyphTextureInfo* glyph : glyphs)
        glyph->Release();
    glyphs.clear();
}
} // namespace

class GlyphTextureManager : public ::testing::Test
{
protected:
    cGlyphWorld mWorld;
    cVQMGlyphTextureManager& mManager = *mWorld.mManager;
};

TEST_F(GlyphTextureManager, SharesOneGlyphPerCharacterAndFontWhileHeld)
{
    Glyph first = TakeGlyph(mManager, "W", cGlyphWorld::kFontA);
    Glyph again = TakeGlyph(mManager, "W", cGlyphWorld::kFontA);
    Glyph otherFont = TakeGlyph(mManager, "W", cGlyphWorld::kFontB);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.operator cIVQMGlyphTextureInfo*(), again.operator cIVQMGlyphTextureInfo*());
    EXPECT_NE(first.operator cIVQMGlyphTextureInfo*(), otherFont.operator cIVQMGlyphTextureInfo*());
    EXPECT_EQ(mManager.GetGlyphCount(), 2u);
    EXPECT_EQ(mWorld.mRenderer.mMade.size(), 2u);
    EXPECT_EQ(GlyphText(*first), "W");

    // A 10 x 12 character centred in a 16 x 16 texture.
    EXPECT_EQ(first->GetTextureSize(), (cJXSize{16, 16}));
    EXPECT_EQ(first->GetGlyphSize(), (cJXSize{10, 12}));
    VQMRect<float> uv;
    first->GetGlyphTextureCoordinates(uv);
    EXPECT_EQ(uv, (VQMRect<float>{4 / 16.0f, 1 / 16.0f, 14 / 16.0f, 13 / 16.0f}));
    EXPECT_EQ(first->GetTextureBinding()->GetTextureID(), 1u);

    first = nullptr;
    EXPECT_EQ(mManager.GetGlyphCount(), 2u);
    again = nullptr;
    EXPECT_EQ(mManager.GetGlyphCount(), 1u);
    // Gone from the map, so asked for again it is rendered anew.
    Glyph remade = TakeGlyph(mManager, "W", cGlyphWorld::kFontA);
    EXPECT_EQ(mWorld.mRenderer.mMade.size(), 3u);
}

TEST_F(GlyphTextureManager, KeepsGlyphsThatDifferOnlyAfterAZeroByteApart)
{
    VQMGlyphAndFontInfo first = GlyphKey("", cGlyphWorld::kFontA);
    VQMGlyphAndFontInfo second = first;
    first.mGlyphs.FromChar("\xFA\x84\0ab", 5);
    second.mGlyphs.FromChar("\xFA\x84\0cd", 5);
    cIVQMGlyphTextureInfo* out = nullptr;
    ASSERT_TRUE(mManager.GetGlyphTexture(first, &out));
    const Glyph held(out);
    out->Release();
    ASSERT_TRUE(mManager.GetGlyphTexture(second, &out));
    const Glyph other(out);
    out->Release();
    EXPECT_NE(held.operator cIVQMGlyphTextureInfo*(), other.operator cIVQMGlyphTextureInfo*());
    EXPECT_EQ(mManager.GetGlyphCount(), 2u);
}

TEST_F(GlyphTextureManager, RefusesGlyphsOfUnknownFontsAndFailedRendering)
{
    cIVQMGlyphTextureInfo* out = nullptr;
    EXPECT_FALSE(mManager.GetGlyphTexture(GlyphKey("W", cGlyphWorld::kUnknownFont), &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(mWorld.mRenderer.mMade.empty());

    mWorld.mRenderer.mbFail = true;
    EXPECT_FALSE(mManager.GetGlyphTexture(GlyphKey("W", cGlyphWorld::kFontA), &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(mManager.GetGlyphCount(), 0u);
}

TEST_F(GlyphTextureManager, SplitsTextIntoSharedGlyphsByCharacter)
{
    std::vector<cIVQMGlyphTextureInfo*> glyphs;
    const cJXString old("zz");
    ASSERT_TRUE(mManager.StringToGlyphTextureArray(GlyphKey("", cGlyphWorld::kFontA), old, glyphs));
    ASSERT_EQ(glyphs.size(), 2u);

    // The vector's old glyphs are let go; "é" is one character of two bytes.
    const cJXString text("a\xC3\xA9"
                         "a");
    ASSERT_TRUE(mManager.StringToGlyphTextureArray(GlyphKey("ignored", cGlyphWorld::kFontA), text, glyphs));
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0], glyphs[2]);
    EXPECT_EQ(GlyphText(*glyphs[1]), "\xC3\xA9");
    EXPECT_EQ(mManager.GetGlyphCount(), 2u);

    const cJXString unknownFont("abc");
    EXPECT_TRUE(
        mManager.StringToGlyphTextureArray(GlyphKey("", cGlyphWorld::kUnknownFont), unknownFont, glyphs));
    EXPECT_TRUE(glyphs.empty());
    EXPECT_EQ(mManager.GetGlyphCount(), 0u);
    ReleaseAll(glyphs);
}

TEST_F(GlyphTextureManager, MeasuresStringTexturesAndMakesTheirDriverTextureOnFirstUse)
{
    // Ten characters of 10 x 12: 102 x 14 rounded up to powers of two.
    StringTexture text = TakeString(mManager, "0123456789", cGlyphWorld::kFontA);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetTextureSize(), (cJXSize{128, 16}));
    EXPECT_TRUE(mWorld.mRenderer.mMade.empty());

    EXPECT_EQ(text->GetTextureId(), 1u);
    EXPECT_EQ(text->GetTextureId(), 1u);
    EXPECT_EQ(mManager.GetBytesInUse(), 8192u);
    EXPECT_EQ(mManager.GetEntryCount(), 1u);
    EXPECT_EQ(cVQMGlyphTextureManager::GetCacheMisses(), 1u);
    ASSERT_EQ(mWorld.mRenderer.mMade.size(), 1u);
    EXPECT_EQ(mWorld.mRenderer.mMade[0].font, mWorld.mpFontA);

    // The cache's reference keeps it after its user lets go.
    text = nullptr;
    EXPECT_EQ(mManager.GetEntryCount(), 1u);
}

TEST_F(GlyphTextureManager, RefusesStringTexturesOfUnknownFontsAndAnswersZeroWhenRenderingFails)
{
    cJXString text("sign");
    cIVQMCachedStringTexture* out = nullptr;
    EXPECT_FALSE(mManager.GetCachedStringTexture(cGlyphWorld::kUnknownFont, text, &out));
    EXPECT_EQ(out, nullptr);

    StringTexture made = TakeString(mManager, "sign", cGlyphWorld::kFontB);
    mWorld.mRenderer.mbFail = true;
    EXPECT_EQ(made->GetTextureId(), 0u);
    EXPECT_EQ(mManager.GetEntryCount(), 0u);
}

TEST_F(GlyphTextureManager, DeviceRestoreEmptiesTheCacheAndRendersGlyphsAgain)
{
    cFakeTextureBindingFactory factory;
    factory.AddRef();
    WL::spTextureBindingFactory = &factory;
    Glyph glyph = TakeGlyph(mManager, "W", cGlyphWorld::kFontA);
    StringTexture first = TakeString(mManager, "one", cGlyphWorld::kFontA);
    StringTexture second = TakeString(mManager, "two", cGlyphWorld::kFontB);
    first->GetTextureId();
    second->GetTextureId();

    cJXAutoRefCount<cJXMessage2Standard> restored(new cJXMessage2Standard);
    restored->SetType(cVQMGlyphTextureManager::kMsgDeviceRestored);
    EXPECT_TRUE(mManager.DoMessage(restored));
    WL::spTextureBindingFactory = nullptr;

    EXPECT_EQ(mManager.GetBytesInUse(), 0u);
    EXPECT_EQ(mManager.GetEntryCount(), 0u);
    ASSERT_EQ(mWorld.mRenderer.mMade.size(), 4u);
    EXPECT_EQ(mWorld.mRenderer.mMade[3].text, "W");
    EXPECT_TRUE(mWorld.mRenderer.mMade[3].compressed);
    EXPECT_EQ(glyph->GetTextureBinding()->GetTextureID(), 4u);

    const uint32 missesBefore = cVQMGlyphTextureManager::GetCacheMisses();
    first->GetTextureId();
    second->GetTextureId();
    EXPECT_EQ(cVQMGlyphTextureManager::GetCacheMisses(), missesBefore + 2);
}

// Three string textures of 16 x 16 (1,024 bytes each) against a cache of one
// kilobyte.
class GlyphTextureCache : public ::testing::Test
{
protected:
    GlyphTextureCache()
    {
        for (const char* text : {"a", "b", "c"})
        {
            mTexts.push_back(TakeString(mManager, text, cGlyphWorld::kFontA));
            mTexts.back()->GetTextureId();
        }
    }
    // Whether the cache still held the text's texture.
    bool StillCached(size_t index)
    {
        const uint32 missesBefore = cVQMGlyphTextureManager::GetCacheMisses();
        mTexts[index]->GetTextureId();
        return cVQMGlyphTextureManager::GetCacheMisses() == missesBefore;
    }

    cGlyphWorld mWorld{1};
    cVQMGlyphTextureManager& mManager = *mWorld.mManager;
    std::vector<StringTexture> mTexts;
};

TEST_F(GlyphTextureCache, EvictsFromTheFrontDownToTheTargetOnlyEvery51Ticks)
{
    ASSERT_EQ(mManager.GetCacheLimit(), 1024u);
    ASSERT_EQ(mManager.GetBytesInUse(), 3072u);
    mManager.OnTick(50);
    mManager.OnTick(51);
    // New entries count as used: the first pass only clears their marks.
    EXPECT_EQ(mManager.GetBytesInUse(), 3072u);
    mManager.OnTick(101);
    EXPECT_EQ(mManager.GetBytesInUse(), 3072u);
    // Target 3072 - 102.4: one entry from the front is enough.
    mManager.OnTick(102);
    EXPECT_EQ(mManager.GetBytesInUse(), 2048u);
    EXPECT_EQ(mManager.GetEntryCount(), 2u);
    EXPECT_TRUE(StillCached(2));
    EXPECT_TRUE(StillCached(1));
    EXPECT_FALSE(StillCached(0));
}

TEST_F(GlyphTextureCache, GivesTexturesUsedSinceTheLastPassASecondChance)
{
    mManager.OnTick(51);
    EXPECT_TRUE(StillCached(0));
    mManager.OnTick(102);
    EXPECT_EQ(mManager.GetEntryCount(), 2u);
    EXPECT_TRUE(StillCached(2));
    EXPECT_FALSE(StillCached(1));
}

TEST_F(GlyphTextureCache, StartsCountingAgainWhenTheTickCountGoesBack)
{
    mManager.OnTick(1000);
    mManager.OnTick(10);
    mManager.OnTick(60);
    EXPECT_EQ(mManager.GetEntryCount(), 3u);
    mManager.OnTick(61);
    EXPECT_EQ(mManager.GetEntryCount(), 2u);
}

TEST_F(GlyphTextureManager, GivesASignpostOneSharedGlyphPerCharacterOfItsText)
{
    WL::spGlyphTextureManager = &mManager;
    cJXAutoRefCount<cVQMSignpostOccupant> sign(new cVQMSignpostOccupant);
    sign->Init();
    cJXString text("Mall");
    sign->SetText(text);
    WL::spGlyphTextureManager = nullptr;

    const auto& quads = sign->GlyphQuads();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(mManager.GetGlyphCount(), 3u);
    // Equal widths for equal advances, and both l's from the one texture.
    const auto width = [](const cVQMSignpostOccupant::cTexturedQuad& quad) { return quad[2].x - quad[0].x; };
    EXPECT_GT(width(quads[0]), 0.0f);
    EXPECT_EQ(width(quads[0]), width(quads[3]));
    EXPECT_EQ(quads[2][0].u, quads[3][0].u);
    EXPECT_EQ(quads[2][0].v, quads[3][0].v);

    sign->Shutdown();
    sign = nullptr;
    EXPECT_EQ(mManager.GetGlyphCount(), 0u);
}
