// Arbitrary bytes as the text of labels and signposts, through the glyph
// texture manager with fake fonts and a recording text renderer. The first
// byte picks the font (two known, one unknown) and whether a device restore
// and an eviction pass come between the uses; the rest is the text. Every
// glyph handed out must show one character of the text, and once every user
// lets go no glyph may stay in the map.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/tests/Glyphs/GlyphWorld.h"
#include "VQMLib/Drawing/VQMGlyphAndFontInfo.h"
#include "VQMLib/Drawing/cIVQMCachedStringTexture.h"
#include "VQMLib/Drawing/cIVQMGlyphTextureInfo.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz_glyphtext
{
namespace
{
constexpr uint32 kFonts[] = {cGlyphWorld::kFontA, cGlyphWorld::kFontB, cGlyphWorld::kUnknownFont};

void CheckGlyphs(const std::vector<cIVQMGlyphTextureInfo*>& glyphs, const cJXString& text)
{
    const std::string whole(text.Data(), text.Strlen());
    size_t at = 0;
    for (const cIVQMGlyphTextureInfo* glyph : glyphs)
    {
        cJXString shown;
        glyph->GetGlyph(shown);
        const std::string part(shown.Data(), shown.Strlen());
        FuzzRequire(!part.empty() && whole.compare(at, part.size(), part) == 0);
        at += part.size();
    }
}

void ReleaseGlyphs(std::vector<cIVQMGlyphTextureInfo*>& glyphs)
{
    for (cIVQMGlyphTextureInfo* glyph : glyphs)
        glyph->Release();
    glyphs.clear();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8 choice = data[0];
    const uint32 font = kFonts[(choice & 3) % 3];
    cJXString text;
    text.FromChar(reinterpret_cast<const char*>(data + 1), uint32(size - 1));

    cGlyphWorld world(1);
    cVQMGlyphTextureManager& manager = *world.mManager;
    std::vector<cIVQMGlyphTextureInfo*> glyphs;
    VQMGlyphAndFontInfo request;
    request.mFontID = font;
    FuzzRequire(manager.StringToGlyphTextureArray(request, text, glyphs));
    FuzzRequire(font != cGlyphWorld::kUnknownFont || glyphs.empty());
    CheckGlyphs(glyphs, text);
    FuzzRequire(manager.GetGlyphCount() <= glyphs.size());

    cIVQMCachedStringTexture* texture = nullptr;
    const bool made = manager.GetCachedStringTexture(font, text, &texture);
    FuzzRequire(made == (font != cGlyphWorld::kUnknownFont) && made == (texture != nullptr));
    if (texture)
    {
        const cJXSize textureSize = texture->GetTextureSize();
        FuzzRequire(textureSize.width >= 2 && textureSize.height >= 2);
        texture->GetTextureId();
        if (choice & 4)
        {
            cJXAutoRefCount<cJXMessage2Standard> restored(new cJXMessage2Standard);
            restored->SetType(cVQMGlyphTextureManager::kMsgDeviceRestored);
            manager.DoMessage(restored);
            FuzzRequire(manager.GetEntryCount() == 0 && manager.GetBytesInUse() == 0);
        }
        if (choice & 8)
            for (uint32 tick = 51; tick <= 153; tick += 51)
                manager.OnTick(tick);
        texture->GetTextureId();
        texture->Release();
    }
    ReleaseGlyphs(glyphs);
    FuzzRequire(manager.GetGlyphCount() == 0);
    return 0;
}
} // namespace fuzz_glyphtext

QM_FUZZ_ENTRY(glyphtext)
