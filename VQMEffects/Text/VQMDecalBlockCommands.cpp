/*
 * Fills the one open decal description that the parser holds. The head line resets it and copies a
 * base over it when one is named, the lines after that each write their own part, and the closing
 * handler passes the result to the collection. What no line sets keeps the value from the base or
 * the defaults. A curve given twice is replaced by the later line, while flags only accumulate.
 */
#include "VQMEffects/Text/VQMDecalBlockCommands.h"

#include "VQMEffects/Records/cIVQMEffectsCollection.h"
#include "VQMEffects/Records/cVQMDecalDescription.h"
#include "VQMEffects/Text/VQMDescriptionBlockHead.h"
#include "VQMEffects/Text/VQMEffectLineArguments.h"
#include "VQMEffects/Text/cVQMEffectsParser.h"
#include "VQMEffects/Text/cVQMEffectsParserBlock.h"
#include "VQMRes/Parser/KZResValues.h"
#include "VQMRes/Parser/cEnumParseInfo.h"
#include "VQMRes/Parser/cParseError.h"

#include <array>

using nKZRes::cParseError;
using nKZRes::tArgumentList;
using nKZRes::tIndexList;

using namespace nVQMEffectLine;

namespace
{
using tDecal = cVQMDecalDescription;

// The numbers go into mDrawMode as uint8, so they have to stay below 256. The last row, with a
// null name, is no draw mode.
constexpr nKZRes::cEnumParseInfo kDecalDrawTypes[] = {{"decal", 0},          {"additive", 1},
                                                      {"modulate", 2},       {"decalInvertDepth", 3},
                                                      {"decalNoOverlap", 4}, {nullptr, 0}};

// Returns the parser's own record by reference, so what a reader writes is there for the next line
// and for CloseDecal.
tDecal& Decal(cVQMEffectsParser& parser)
{
    return parser.OpenDecal().mDescription;
}

// The switch "vary", 0 to 1, into vary; left alone when absent.
void ReadVary(tArgumentList& arguments, float& vary)
{
    tIndexList values;
    if (!TakeOption(values, arguments, "vary"))
        return;
    const float value = nKZRes::ParseFloat(arguments[size_t(values[0])]);
    // Both ends are allowed: 1 passes and 1.5 throws. The check comes before the store, so a
    // number out of range leaves vary as it was.
    if (value < 0.0f || value > 1.0f)
        throw cParseError("argument out of range: expecting [%g..%g], got %g", 0.0, 1.0, double(value));
    vary = value;
}

void OpenDecal(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    nVQMDescriptionBlockHead::Open(arguments, parser.OpenDecal(), parser.Collection(),
                                   &cIVQMEffectsCollection::GetDecalDescription,
                                   "Unknown particle definition: %s");
}

// Without a collection the description is dropped. The name is emptied last because
// AddDecalDescription is given its characters.
void CloseDecal(cVQMEffectsParser& parser)
{
    auto& open = parser.OpenDecal();
    if (cIVQMEffectsCollection* collection = parser.Collection())
        collection->AddDecalDescription(open.mName.ToChar(), open.mDescription);
    open.mName.FromChar("");
}

void ReadColor(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    Decal(parser).mColorCurve = ColourValues(arguments);
}

// Serves alpha and alpha255 alike, since ValueScale looks at the command word: 128 on an alpha255
// line is stored as about 0.502, 0.5 on an alpha line as 0.5.
void ReadAlpha(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDecal& decal = Decal(parser);
    decal.mAlphaCurve = FloatValues(arguments, ValueScale(arguments));
    ReadVary(arguments, decal.mAlphaVary);
}

// Decal sizes are metres as written.
void ReadSize(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDecal& decal = Decal(parser);
    decal.mSizeCurve = FloatValues(arguments);
    ReadVary(arguments, decal.mSizeVary);
    // The flag can only be added: a base that has it passes it on, and no line of the block clears
    // it.
    if (TakeFlag(arguments, "cityScale"))
        decal.mFlags |= tDecal::kDecalCityScale;
}

void ReadAspect(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    Decal(parser).mAspectCurve = FloatValues(arguments);
}

void ReadRotate(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDecal& decal = Decal(parser);
    decal.mRotateCurve = FloatValues(arguments);
    ReadVary(arguments, decal.mRotateVary);
}

void ReadLife(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDecal& decal = Decal(parser);
    // The number is optional, so a line with switches alone keeps the life already in the record.
    const tIndexList values = Positional(arguments, 0);
    if (!values.empty())
        decal.mLife = nKZRes::ParseFloat(arguments[size_t(values[0])]);
    // Tested in this order; the last one given wins.
    if (TakeFlag(arguments, "static"))
    {
        // static also picks looping, but a later test can replace that: static together with
        // single gives kDecalStatic with kLifeSingle.
        decal.mFlags |= tDecal::kDecalStatic;
        decal.mLifeMode = tDecal::kLifeLoop;
    }
    if (TakeFlag(arguments, "loop"))
        decal.mLifeMode = tDecal::kLifeLoop;
    if (TakeFlag(arguments, "single"))
        decal.mLifeMode = tDecal::kLifeSingle;
    if (TakeFlag(arguments, "sustain"))
        decal.mLifeMode = tDecal::kLifeSustain;
}

void ReadTextureSwitches(tArgumentList& arguments, tDecal& decal)
{
    tIndexList values;
    if (TakeOption(values, arguments, "draw"))
        decal.mDrawMode = uint8(nKZRes::ParseEnum(arguments[size_t(values[0])], kDecalDrawTypes, nullptr));
    static constexpr struct
    {
        const char* mName;
        uint32 mFlag;
    } kFlags[] = {
        {"light", tDecal::kDecalLight}, {"water", tDecal::kDecalWater}, {"ring", tDecal::kDecalRing}};
    for (const auto& flag : kFlags)
        if (TakeFlag(arguments, flag.mName))
            decal.mFlags |= flag.mFlag;
    if (TakeOption(values, arguments, "repeat"))
    {
        decal.mFlags |= tDecal::kDecalRepeat;
        decal.mTextureRepeat = nKZRes::ParseFloat(arguments[size_t(values[0])]);
    }
    if (TakeOption(values, arguments, "offset"))
    {
        const std::array<float, 2> offset = nKZRes::ParseVector2(arguments[size_t(values[0])]);
        decal.mTextureOffset = {offset[0], offset[1]};
    }
}

// The texture's name may be left out once a base gave one.
void ReadTexture(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDecal& decal = Decal(parser);
    ReadTextureSwitches(arguments, decal);
    // An ID of 0 counts as no texture yet, so the name is required then. Otherwise a line with
    // switches alone is enough, and its switches have already been applied.
    const tIndexList values = Positional(arguments, decal.mTextureID == 0 ? 1 : 0);
    if (values.empty())
        return;
    const cJXString& name = arguments[size_t(values[0])];
    const cVQMEffectsParser::tIDs& textures = parser.IDs(cVQMEffectsParser::kTextureIDs);
    const auto found = textures.find(LowerName(name));
    if (found == textures.end())
        throw cParseError("No such texture: '%s'", name.ToChar());
    decal.mTextureID = found->second;
}

// Spellings of one command share a reader. A 255 form works only where the reader asks for
// ValueScale or ColourValues, so adding size255 to this table would not scale its numbers.
class cDecalBlock : public cVQMEffectsParserBlock
{
public:
    cDecalBlock()
        : cVQMEffectsParserBlock(&OpenDecal, &CloseDecal,
                                 {{"color", &ReadColor},
                                  {"color255", &ReadColor},
                                  {"colour", &ReadColor},
                                  {"colour255", &ReadColor},
                                  {"alpha", &ReadAlpha},
                                  {"alpha255", &ReadAlpha},
                                  {"size", &ReadSize},
                                  {"aspect", &ReadAspect},
                                  {"rotate", &ReadRotate},
                                  {"life", &ReadLife},
                                  {"texture", &ReadTexture}})
    {
    }
};
} // namespace

void VQMRegisterDecalBlockCommands(cVQMEffectsParser& parser)
{
    parser.RegisterCommand("decal", new cDecalBlock());
}
