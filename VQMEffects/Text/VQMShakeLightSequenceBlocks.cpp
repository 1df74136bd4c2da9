/*
 * Turns the text of "shake", "light" and "sequence" blocks into descriptions for the effects
 * collection. For each kind, an open handler prepares the parser's open record, line handlers
 * write into that record, and a close handler passes it to the collection under the block's name.
 * Nothing is kept in this code between lines: the half-built description lives in the parser, so
 * the handlers depend on running in the order open, lines, close. Without a collection the lines
 * are still parsed, but the result is dropped at the close.
 */
#include "VQMEffects/Text/VQMShakeLightSequenceBlocks.h"

#include "VQMEffects/Records/cIVQMEffectsCollection.h"
#include "VQMEffects/Text/VQMDescriptionBlockHead.h"
#include "VQMEffects/Text/VQMEffectLineArguments.h"
#include "VQMEffects/Text/cVQMEffectsParser.h"
#include "VQMEffects/Text/cVQMEffectsParserBlock.h"
#include "VQMRes/Parser/KZResValues.h"
#include "VQMRes/Parser/cEnumParseInfo.h"
#include "VQMRes/Parser/cParseError.h"

using nKZRes::cParseError;
using nKZRes::tArgumentList;
using nKZRes::tIndexList;

using namespace nVQMEffectLine;

namespace
{
// The word on a "table" line selects the number stored in the shake, so "sineY" stores 1. The null
// name ends the list.
constexpr nKZRes::cEnumParseInfo kShakeBaseTableTypes[] = {{"random", 0}, {"sineY", 1}, {nullptr, 0}};

// Matches only a colon standing as an argument of its own; a word such as ":base" does not count.
bool IsColon(const cJXString& word)
{
    return word.Strlen() == 1 && word.Data()[0] == ':';
}

// The one argument a line needs.
const cJXString& OneArgument(const tArgumentList& arguments)
{
    // Asking for a minimum of zero lets the check below report a missing value itself. Further
    // values are ignored. The returned reference points into the argument list and must not
    // outlive it.
    const tIndexList values = Positional(arguments, 0);
    if (values.empty())
        throw cParseError("Not enough arguments");
    return arguments[size_t(values[0])];
}

// Shake blocks.

cVQMShakeDescription& Shake(cVQMEffectsParser& parser)
{
    return parser.OpenShake().mDescription;
}

// What a shake holds before its own lines are read: five seconds long with a fade of one, and
// envelopes of a single value each.
cVQMShakeDescription DefaultShake()
{
    cVQMShakeDescription shake;
    shake.mDuration = 5.0f;
    shake.mStopTime = 1.0f;
    shake.mAmplitudeEnvelope = {1.0f};
    shake.mSpeedEnvelope = {60.0f};
    shake.mAspect = 1.0f;
    shake.mTable = cVQMShakeDescription::kRandomTable;
    return shake;
}

void OpenShake(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    nVQMDescriptionBlockHead::Open(arguments, parser.OpenShake(), parser.Collection(),
                                   &cIVQMEffectsCollection::GetShakeDescription,
                                   "Unknown shake definition: %s", DefaultShake());
}

void CloseShake(cVQMEffectsParser& parser)
{
    // The name is cleared only after the collection has been called, because ToChar hands out a
    // pointer into it.
    auto& open = parser.OpenShake();
    if (cIVQMEffectsCollection* collection = parser.Collection())
        collection->AddShakeDescription(open.mName.ToChar(), open.mDescription);
    open.mName.FromChar("");
}

// The fade never outlasts the shake.
void ShakeLength(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    cVQMShakeDescription& shake = Shake(parser);
    // The duration must be set before the comparison below. With the default fade of 1, a line
    // "length 0.5" first keeps mStopTime at 1 and then cuts it to 0.5. Without a "fade" option the
    // stop time already in the description is the starting point.
    shake.mDuration = nKZRes::ParseFloat(OneArgument(arguments));
    shake.mStopTime = TakeFloat(arguments, "fade", shake.mStopTime);
    if (shake.mDuration < shake.mStopTime)
        shake.mStopTime = shake.mDuration;
}

void ShakeAmplitude(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    // The whole envelope is replaced, so a second "amplitude" line does not add to the first. The
    // frequency line works the same way.
    Shake(parser).mAmplitudeEnvelope = FloatValues(arguments);
}

void ShakeFrequency(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    Shake(parser).mSpeedEnvelope = FloatValues(arguments);
}

void ShakeAspect(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    Shake(parser).mAspect = nKZRes::ParseFloat(OneArgument(arguments));
}

void ShakeTable(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    Shake(parser).mTable = nKZRes::ParseEnum(OneArgument(arguments), kShakeBaseTableTypes, nullptr);
}

// Light blocks: "light name [: base]", read from the head's values.

cVQMLightDescription& Light(cVQMEffectsParser& parser)
{
    return parser.OpenLight().mDescription;
}

void OpenLight(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    // The values are counted after the command word: in "light a : b" the name is value 0, the
    // colon value 1 and the base value 2.
    const tIndexList values = Positional(arguments, 1);
    auto& open = parser.OpenLight();
    open.mName = arguments[size_t(values[0])];
    // Both curves start empty on purpose: CloseLight recognises a curve that was never given by
    // its being empty. The reset also keeps the previous light's values out of this one.
    open.mDescription = cVQMLightDescription{{}, {}, 2.0f};
    // "light a b" fails here, while "light a :" passes and simply has no base.
    if (values.size() >= 2 && !IsColon(arguments[size_t(values[1])]))
        throw cParseError("Expecting ':'");
    cIVQMEffectsCollection* collection = parser.Collection();
    if (values.size() >= 3 && collection)
    {
        // The base is written into the open description before the block's lines are read, so
        // those lines override what it supplied. Without a collection the base is not looked up
        // and the defaults stay.
        const cJXString& base = arguments[size_t(values[2])];
        if (!collection->GetLightDescription(base.ToChar(), &open.mDescription))
            throw cParseError("Unknown light definition: %s", base.ToChar());
    }
}

// A light without strengths is at full strength, one without colours blue.
void CloseLight(cVQMEffectsParser& parser)
{
    auto& open = parser.OpenLight();
    cVQMLightDescription& light = open.mDescription;
    // Tested at the close because only now is it known whether a base or a line supplied a curve.
    // After both checks each curve holds at least one value.
    if (light.mStrengthCurve.empty())
        light.mStrengthCurve = {1.0f};
    if (light.mColorCurve.empty())
        light.mColorCurve = {cQ3DVector3{0.0f, 0.0f, 1.0f}};
    if (cIVQMEffectsCollection* collection = parser.Collection())
        collection->AddLightDescription(open.mName.ToChar(), light);
    open.mName.FromChar("");
}

void LightStrength(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    Light(parser).mStrengthCurve = FloatValues(arguments);
}

// "fade" is accepted and means nothing to a light.
void LightLength(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tIndexList fade;
    TakeOption(fade, arguments, "fade");
    // A light has a single length, so only the first value is kept.
    Light(parser).mLength = FloatValues(arguments).front();
}

void LightColour(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    // The whole argument list is passed on, command word included. That word is all that tells a
    // "color255" line from a "color" line, as the four spellings share this handler.
    Light(parser).mColorCurve = ColourValues(arguments);
}

// Sequence blocks: "sequence name [loop] [noOverlap] [hardStart]".

void OpenSequence(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    const tIndexList values = Positional(arguments, 1);
    auto& open = parser.OpenSequence();
    open.mName = arguments[size_t(values[0])];
    // A new description for each block, so steps and flags from an earlier sequence cannot carry
    // over.
    open.mDescription = new cVQMSequenceDescription;
    static constexpr struct
    {
        const char* mName;
        uint32 mFlag;
    } kFlags[] = {{"loop", cVQMSequenceDescription::kLoop},
                  {"noOverlap", cVQMSequenceDescription::kNoOverlap},
                  {"hardStart", cVQMSequenceDescription::kHardStart}};
    // The flags are independent and combine: "sequence a loop hardStart" adds both kLoop and
    // kHardStart to mFlags.
    for (const auto& flag : kFlags)
        if (TakeFlag(arguments, flag.mName))
            open.mDescription->mFlags |= flag.mFlag;
}

void CloseSequence(cVQMEffectsParser& parser)
{
    auto& open = parser.OpenSequence();
    if (cIVQMEffectsCollection* collection = parser.Collection(); collection && open.mDescription)
        collection->AddComponentDescription(open.mName.ToChar(), open.mDescription);
    open.mName.FromChar("");
    // Dropping the pointer leaves no open sequence, a state AddStep checks for before it adds
    // anything.
    open.mDescription = nullptr;
}

// A step: its name when it plays something, and its shortest and longest
// lengths, the longest defaulting to the shortest.
void AddStep(cVQMEffectsParser& parser, const cJXString& name, const tArgumentList& arguments,
             const tIndexList& values, size_t first)
{
    // "first" is the place of the shortest length within the values, and the caller must have made
    // sure that it exists. For "play boom 2 5" it is 1, giving lengths 2 and 5; for "wait 3" it is
    // 0, giving 3 and 3.
    cVQMSequenceDescription::cItemRec step;
    step.mEffectName = name;
    step.mDuration[0] = nKZRes::ParseFloat(arguments[size_t(values[first])]);
    step.mDuration[1] = values.size() > first + 1 ? nKZRes::ParseFloat(arguments[size_t(values[first + 1])])
                                                  : step.mDuration[0];
    if (cVQMSequenceDescription* sequence = parser.OpenSequence().mDescription)
        sequence->mItems.push_back(step);
}

void SequenceWait(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    // A wait is stored as a step with an empty effect name, and its lengths start at the first
    // value.
    AddStep(parser, cJXString(), arguments, Positional(arguments, 1), 0);
}

void SequencePlay(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    // Two values are the minimum, the effect name and the shortest length, because AddStep reads
    // the value after the name unconditionally.
    const tIndexList values = Positional(arguments, 2);
    AddStep(parser, arguments[size_t(values[0])], arguments, values, 1);
}

cVQMEffectsParserBlock* ShakeBlock()
{
    return new cVQMEffectsParserBlock(&OpenShake, &CloseShake,
                                      {{"length", &ShakeLength},
                                       {"amplitude", &ShakeAmplitude},
                                       {"frequency", &ShakeFrequency},
                                       {"shakeAspect", &ShakeAspect},
                                       {"table", &ShakeTable}});
}

cVQMEffectsParserBlock* LightBlock()
{
    return new cVQMEffectsParserBlock(&OpenLight, &CloseLight,
                                      {{"strength", &LightStrength},
                                       {"length", &LightLength},
                                       {"color", &LightColour},
                                       {"color255", &LightColour},
                                       {"colour", &LightColour},
                                       {"colour255", &LightColour}});
}

cVQMEffectsParserBlock* SequenceBlock()
{
    return new cVQMEffectsParserBlock(&OpenSequence, &CloseSequence,
                                      {{"wait", &SequenceWait}, {"play", &SequencePlay}});
}
} // namespace

void VQMRegisterShakeLightSequenceBlocks(cVQMEffectsParser& parser)
{
    // One block object per word is enough for any number of blocks in the text, since the handlers
    // work on the parser they are passed.
    parser.RegisterCommand("shake", ShakeBlock());
    parser.RegisterCommand("light", LightBlock());
    parser.RegisterCommand("sequence", SequenceBlock());
}
