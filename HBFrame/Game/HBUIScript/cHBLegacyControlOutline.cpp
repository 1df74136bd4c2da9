// The outline family: a frame shaped as the tag's polygon.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/Controls/cIHBWinOutline.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"

#include <cstdio>
#include <utility>

namespace
{
namespace nOutlineLayout
{
using tOutline = cIHBWinOutline;

// Keyword ids of this family. kOutlineWords binds a word to each, and the Apply functions look
// parameters up by the same number, so a changed id must reach both.
constexpr uint32 kKeyColorDark = 0x1100;
constexpr uint32 kKeyColorLight = 0x1101;
constexpr uint32 kKeyNode = 0x1102;
// A style value with no word in kOutlineWords; it is only matched against a "style" value in
// kOutlineStyles.
constexpr uint32 kFlat = 0xF009;
constexpr int kMaxVertices = 32;

constexpr cHBLegacyControl::tWord kOutlineWords[] = {
    {"HBWinOutline", tOutline::kCLSID},
    {"IHBWinOutline", tOutline::kIID},
    {"colordark", kKeyColorDark},
    {"colorlight", kKeyColorLight},
    {"node", kKeyNode},
};

// Pairs a style value from the tag with the outline bits it stands for.
constexpr std::pair<uint32, uint32> kOutlineStyles[] = {
    {kFlat, tOutline::kOutlineDark},
    {LayoutWord::kSunken, tOutline::kOutlineSunken},
    {LayoutWord::kRaised, tOutline::kOutlineRaised},
    {LayoutWord::kFill, tOutline::kFill},
};

// Every "style" adds its bits; a tag that adds none keeps the outline's.
void ApplyOutlineStyles(tOutline* outline, const cHBScriptParameterList& parameters)
{
    // Bits gather here and go out in one SetFlags call. A tag with the styles kFlat and
    // LayoutWord::kFill gives kOutlineDark | kFill; a style the table lacks adds nothing.
    uint32 flags = 0;
    for (const cHBScriptParameter& parameter : parameters)
    {
        // The null and type tests come before AsUint32, so a style with no value or with text is
        // passed over.
        if (parameter.mID != LayoutWord::kStyle || !parameter.mpValue ||
            parameter.mpValue->GetType() != kScriptUint32Type)
            continue;
        const uint32 word = parameter.mpValue->AsUint32();
        for (const auto& [style, bits] : kOutlineStyles)
            if (style == word)
                flags |= bits;
    }
    if (flags != 0)
        outline->SetFlags(flags);
}

// The outline is touched only when the colour is found, so the zeros below never turn a missing
// colour into black.
void ApplyOutlineColor(tOutline* outline, const cHBScriptParameterList& parameters, uint32 keyword, int which)
{
    uint8 red = 0;
    uint8 green = 0;
    uint8 blue = 0;
    if (GetPropertyColor(parameters, keyword, red, green, blue))
        outline->SetColor(which, red, green, blue);
}

// Up to 32 vertices; a "node" that does not read as two numbers adds none.
void ApplyOutlineShape(tOutline* outline, const cHBScriptParameterList& parameters)
{
    cJXPoint vertices[kMaxVertices];
    int count = 0;
    ForEachTextValue(parameters, kKeyNode,
                     [&](const cJXString& text)
                     {
                         // "(10,20)" reads two numbers and becomes a vertex; "(10;20)" reads one
                         // and is dropped. The count is tested first, which keeps the write inside
                         // the array: a 33rd good node is ignored.
                         int x = 0;
                         int y = 0;
                         if (count < kMaxVertices && std::sscanf(text.Data(), "(%d,%d)", &x, &y) == 2)
                             vertices[count++] = cJXPoint{x, y};
                     });
    // With no readable node the outline keeps the shape it has.
    if (count > 0)
        outline->SetShapePoly(count, vertices, true, true);
}
} // namespace nOutlineLayout
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinOutline()
{
    using namespace nOutlineLayout;
    RegisterFamily(tOutline::kCLSID, tOutline::kIID, &InterpretPropertiesHBWinOutline, kOutlineWords);
}

void cHBLegacyControl::InterpretPropertiesHBWinOutline(cIHBWin* window, cHBScriptParameterList& parameters,
                                                       bool firstPass)
{
    using namespace nOutlineLayout;
    // Everything the family reads is applied in the first pass; the second leaves the outline
    // alone.
    cJXAutoRefCount<tOutline> outline = FamilyInterface<tOutline>(window);
    if (!outline || !firstPass)
        return;
    ApplyOutlineStyles(outline, parameters);
    ApplyOutlineColor(outline, parameters, kKeyColorDark, tOutline::kColorDark);
    ApplyOutlineColor(outline, parameters, kKeyColorLight, tOutline::kColorLight);
    ApplyOutlineShape(outline, parameters);
}
