// The flat-rectangle family: panels, bars and bevelled frames.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/Controls/cIHBWinFlatRect.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"

#include <utility>

namespace
{
constexpr uint32 kFlatRectCLSID = 0xC2AFA76E;
// These are value words for "style", not keywords of their own. Left and right are missing because
// they come from the common words.
constexpr uint32 kWordTop = 0x204;
constexpr uint32 kWordBottom = 0x205;
constexpr uint32 kWordAll = 0x206;
constexpr uint32 kWordLRB = 0x207;
constexpr uint32 kWordTRB = 0x208;

constexpr cHBLegacyControl::tWord kFlatRectWords[] = {
    {"HBWinFlatRect", kFlatRectCLSID},
    {"IHBWinFlatRect", cIHBWinFlatRect::kIID},
    {"colorleft", 0x200},
    {"colortop", 0x201},
    {"colorright", 0x202},
    {"colorbottom", 0x203},
    {"top", kWordTop},
    {"bottom", kWordBottom},
    {"all", kWordAll},
    {"lrb", kWordLRB},
    {"trb", kWordTRB},
};

// The outline bits each "style" word adds.
constexpr std::pair<uint32, int> kFlatRectOutlineStyles[] = {
    {LayoutWord::kLeft, cIHBWinFlatRect::OutlineLeft},
    {kWordTop, cIHBWinFlatRect::OutlineTop},
    {LayoutWord::kRight, cIHBWinFlatRect::OutlineRight},
    {kWordBottom, cIHBWinFlatRect::OutlineBottom},
    {kWordAll, cIHBWinFlatRect::OutlineEdges},
    {kWordLRB, cIHBWinFlatRect::OutlineLeft | cIHBWinFlatRect::OutlineRight | cIHBWinFlatRect::OutlineBottom},
    {kWordTRB, cIHBWinFlatRect::OutlineTop | cIHBWinFlatRect::OutlineRight | cIHBWinFlatRect::OutlineBottom},
    {LayoutWord::kRaised, cIHBWinFlatRect::OutlineRaised},
    {LayoutWord::kSunken, cIHBWinFlatRect::OutlineSunken},
    {LayoutWord::kNoFill, cIHBWinFlatRect::OutlineNoFill},
};

// Edge colours, given to the rectangle as they stand (not converted).
constexpr uint32 kEdgeColorKeywords[cIHBWinFlatRect::kEdgeCount] = {0x200, 0x201, 0x202, 0x203};

// Returns the bits of a single word, or 0 for a word that is not a style. Since the caller
// combines results with OR, an unknown word has no effect.
int OutlineBitsOf(uint32 word)
{
    for (const auto& [style, bits] : kFlatRectOutlineStyles)
        if (style == word)
            return bits;
    return 0;
}

// Every "style" adds its bits, so a tag may combine edges and a bevel.
int OutlineFlags(const cHBScriptParameterList& parameters)
{
    // Walks the whole list instead of asking for one property, since "style" may appear several
    // times. "lrb" together with "raised" gives the left, right and bottom bits plus the raised
    // bit. A value that is not a uint32 is skipped before it is read as one.
    int flags = 0;
    for (const cHBScriptParameter& parameter : parameters)
        if (parameter.mID == LayoutWord::kStyle && parameter.mpValue &&
            parameter.mpValue->GetType() == kScriptUint32Type)
            flags |= OutlineBitsOf(parameter.mpValue->AsUint32());
    return flags;
}
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinFlatRect()
{
    // Registers the class, its interface, the interpreter and the words in one step.
    RegisterFamily(kFlatRectCLSID, cIHBWinFlatRect::kIID, &InterpretPropertiesHBWinFlatRect, kFlatRectWords);
}

void cHBLegacyControl::InterpretPropertiesHBWinFlatRect(cIHBWin* window, cHBScriptParameterList& parameters,
                                                        bool firstPass)
{
    cJXAutoRefCount<cIHBWinFlatRect> rectangle = FamilyInterface<cIHBWinFlatRect>(window);
    // All of this family's properties belong to the first pass, so the second one leaves the
    // rectangle as it is.
    if (!rectangle || !firstPass)
        return;
    // Set in any case: a tag without "style" gives 0, which replaces the flags the rectangle had.
    rectangle->SetOutlineFlags(OutlineFlags(parameters));
    for (int edge = 0; edge < cIHBWinFlatRect::kEdgeCount; ++edge)
    {
        // The colour parts are declared inside the loop so that each edge starts from 0 and takes
        // nothing from the one before.
        uint8 red = 0;
        uint8 green = 0;
        uint8 blue = 0;
        // The edge number is the position in kEdgeColorKeywords, so "colorleft" goes to edge 0 and
        // "colorbottom" to edge 3. Edges without a colour keep theirs.
        if (GetPropertyColor(parameters, kEdgeColorKeywords[edge], red, green, blue))
            rectangle->SetOutlineColor(edge, red, green, blue);
    }
}
