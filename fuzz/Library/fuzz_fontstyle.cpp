// Arbitrary font style lines turned into fonts by a font system that knows
// one face: any line gives a font of that face or none, and every font given
// out goes back to the font system.
#include "HBFrame/Graphic/HBFont/cHBFontSys.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Drawing/VQMFontStyle.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>

namespace fuzz_fontstyle
{
namespace
{
cHBFontSys* FuzzFontSystem()
{
    static cHBFontSys* const sFontSys = []
    {
        auto* framework = new cHBFramework();
        cHBFramework::sSetFrameWork(framework);
        auto* fontSys = new cHBFontSys;
        framework->AddSystemService(fontSys);
        // The control manager's presence lets the style settings reach the font.
        framework->AddSystemService(new cHBWinCtrlMgr);
        fontSys->Init();
        FuzzRequire(fontSys->AddFont(cJXString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")));
        return fontSys;
    }();
    return sFontSys;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cHBFontSys* fontSys = FuzzFontSystem();
    cJXString line;
    line.FromChar(reinterpret_cast<const char*>(data), uint32(size));
    uint32 colour = 0;
    cIHBFont* font = CreateFontStyleFromSpecification(line, colour);
    if (font)
    {
        FuzzRequire(font->GetSize() >= 1 && font->GetSize() <= 2048);
        cJXString name;
        font->GetName(name);
        FuzzRequire(name.IsEqual("DejaVu Sans", 11, true));
        fontSys->FontRelease(font);
    }
    FuzzRequire(fontSys->EnumerateManagedFonts(nullptr, 0) == 0);
    return 0;
}
} // namespace fuzz_fontstyle

QM_FUZZ_ENTRY(fontstyle)
