/*
 * Turns an effect block into calls on the parser's effect builder, which holds the open effect
 * between lines. The head line opens it and sets flags, start message and priority. Component
 * lines build a record and add it through the builder, while event lines append to the effect's
 * own list. Small constant tables tell two function templates how each command checks its name and
 * what else it reads, so most commands differ only in their table. The select and particleSequence
 * groups change builder state that applies to the lines inside them.
 */
#include "VQMEffects/Text/VQMEffectBlockCommands.h"

#include "VQMEffects/Records/cIVQMEffectsCollection.h"
#include "VQMEffects/Text/VQMAnonymousComponentLines.h"
#include "VQMEffects/Text/VQMComponentOptions.h"
#include "VQMEffects/Text/VQMEffectLineArguments.h"
#include "VQMEffects/Text/cVQMEffectsParser.h"
#include "VQMEffects/Text/cVQMEffectsParserBlock.h"
#include "VQMRes/Parser/KZResValues.h"
#include "VQMRes/Parser/cParseError.h"

#include <cmath>
#include <vector>

using nKZRes::cParseError;
using nKZRes::tArgumentList;
using nKZRes::tIndexList;
using tRecord = cVQMEffectDescription::cDescriptionRec;
using tEvent = cVQMEffectDescription::cEventRec;
using namespace nVQMEffectLine;

namespace
{
// Used when a flash line has the epicentre switch but gives no radius with it.
constexpr float kDefaultFlashRadius = 1000.0f;

void ReadEffectFlags(tArgumentList& arguments, cVQMEffectDescription& effect)
{
    static constexpr struct
    {
        const char* name;
        uint32 bit;
    } kFlags[] = {{"viewRelative", cVQMEffectDescription::kViewRelative},
                  {"noAutoStop", cVQMEffectDescription::kNoAutoStop},
                  {"rigid", cVQMEffectDescription::kRigid},
                  {"ignoreOrientation", cVQMEffectDescription::kIgnoreOrientation},
                  {"hardStop", cVQMEffectDescription::kHardStop},
                  {"noPropagate", cVQMEffectDescription::kNoPropagate},
                  {"applyCursor", cVQMEffectDescription::kApplyCursor},
                  {"noLODStop", cVQMEffectDescription::kNoLODStop},
                  {"manualRestart", cVQMEffectDescription::kManualRestart}};
    for (const auto& flag : kFlags)
        if (TakeFlag(arguments, flag.name))
            effect.mFlags |= flag.bit;
}

void ReadStartMessage(tArgumentList& arguments, cVQMEffectDescription& effect)
{
    tIndexList values;
    if (!TakeOption(values, arguments, "startMessage"))
        return;
    // Stops at the shorter of the two: values beyond the array's size are ignored, and slots
    // without a value keep what they had.
    for (size_t i = 0; i < values.size() && i < effect.mStartMessage.size(); ++i)
        effect.mStartMessage[i] = nKZRes::ParseUint(arguments[values[i]]);
}

// A "setPriority" entry of the name decides the priority, and maybe the name.
void ReadPriority(tArgumentList& arguments, const cJXString& name, cVQMEffectsParser& parser)
{
    cVQMEffectBuilder& builder = parser.EffectBuilder();
    // The key is the name as written on the line; it is not passed through LowerName here.
    const auto remap = parser.Remaps().find(std::string(name.Data(), name.Strlen()));
    if (remap != parser.Remaps().end())
    {
        // A remap entry wins over the line's own priority switch, which is not even read in that
        // case. Its number is taken without the 1 to 5 check that the switch gets.
        builder.Effect().mPriority = uint32(remap->second.mPriority);
        // An empty new name means that only the priority is remapped.
        if (remap->second.mNewName.Strlen() > 0)
            builder.Rename(remap->second.mNewName);
        remap->second.mbUsed = true;
        return;
    }
    tIndexList values;
    if (TakeOption(values, arguments, "priority"))
        builder.Effect().mPriority = uint32(ParseIntInRange(arguments[values[0]], 1, 5));
}

// The nesting check has to come before Open, and Open before the readers, because they write into
// the effect it starts. The name is a copy, as the readers get the argument list in a form they
// may change.
void OpenEffect(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    const tIndexList positional = Positional(arguments, 1);
    cVQMEffectBuilder& builder = parser.EffectBuilder();
    if (builder.IsOpen())
        throw cParseError("Can't nest effects! (Perhaps you meant visualEffect?)");
    const cJXString name = arguments[positional[0]];
    builder.Open(name);
    ReadEffectFlags(arguments, builder.Effect());
    ReadStartMessage(arguments, builder.Effect());
    ReadPriority(arguments, name, parser);
}

void CloseEffect(cVQMEffectsParser& parser)
{
    parser.EffectBuilder().Close(parser.Collection());
}

// Whether the collection has a description of the name.
using tKnown = bool (*)(cIVQMEffectsCollection& collection, const char* name);

// How a named component line checks its name and what else it reads.
struct cNamedKind
{
    // Goes into the record's mType.
    int32 mKind;
    // Null when the name is not checked.
    tKnown mKnown;
    // A format with one %s, used only when mKnown is set, so it may be null along with it.
    const char* mUnknown;
    // Whether the line also reads the shells switch.
    bool mbShells;
    // Whether the record is marked when the line stands in a particleSequence group.
    bool mbSequenceMember;
    // Without a collection the line adds nothing.
    bool mbNeedsCollection;
};

// Like the other checks of this kind, passes null for the record to fill, because only the yes or
// no is wanted.
bool KnownParticles(cIVQMEffectsCollection& collection, const char* name)
{
    return collection.GetParticleDescription(name, nullptr);
}

bool KnownDecal(cIVQMEffectsCollection& collection, const char* name)
{
    return collection.GetDecalDescription(name, nullptr);
}

bool KnownEffect(cIVQMEffectsCollection& collection, const char* name)
{
    return collection.GetEffectDescription(name, nullptr);
}

// Sequences are looked up as components, so the kind has to be passed along with the name.
bool KnownSequence(cIVQMEffectsCollection& collection, const char* name)
{
    return collection.GetComponentDescription(name, kVQMComponentSequence, nullptr);
}

// These tables are template arguments, which gives each command its own plain function to put in
// the list of lines. That is why they are constants at namespace scope.
constexpr cNamedKind kParticleLine{
    kVQMComponentParticles, &KnownParticles, "Unknown particle definition: %s", true, true, false};
// The name is taken as it stands, even when the collection has no such dynamic particle.
constexpr cNamedKind kDynamicParticleLine{
    kVQMComponentDynamicParticles, nullptr, nullptr, false, true, false};
constexpr cNamedKind kDecalLine{
    kVQMComponentDecal, &KnownDecal, "Unknown decal definition: %s", false, false, false};
constexpr cNamedKind kVisualEffectLine{
    kVQMComponentVisualEffect, &KnownEffect, "Unknown visual effect: %s", false, false, false};
constexpr cNamedKind kSequenceLine{
    kVQMComponentSequence, &KnownSequence, "No such description: '%s'", false, false, true};

// The count keeps its low 16 bits, so 65537 becomes 1. The spacing is optional and rounded up
// first, so 2.1 becomes 3.
void ReadShells(tArgumentList& arguments, tRecord& record)
{
    tIndexList values;
    if (!TakeOption(values, arguments, "shells"))
        return;
    record.mShellCount = Low16Bits(nKZRes::ParseUint(arguments[values[0]]));
    if (values.size() > 1)
        record.mShellSpacing = Low16Bits(std::ceil(nKZRes::ParseFloat(arguments[values[1]])));
}

// The line's name, which the collection, when there is one, must know.
const cJXString& KnownName(const tArgumentList& arguments, cVQMEffectsParser& parser, tKnown known,
                           const char* unknown)
{
    // Comes first, so that the open effect is checked before the name. The returned reference
    // points into arguments; callers store the name before the switch readers get the list.
    parser.EffectBuilder().RequireOpen();
    const tIndexList positional = Positional(arguments, 1);
    const cJXString& name = arguments[positional[0]];
    cIVQMEffectsCollection* collection = parser.Collection();
    if (known && collection && !known(*collection, name.ToChar()))
        throw cParseError(unknown, name.ToChar());
    return name;
}

// The record stays local until the last step, so a line that throws on the way adds no component.
template <const cNamedKind& tKind> void NamedComponent(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    cVQMEffectBuilder& builder = parser.EffectBuilder();
    tRecord record;
    record.mName = KnownName(arguments, parser, tKind.mKnown, tKind.mUnknown);
    record.mType = tKind.mKind;
    VQMParseComponentOptions(arguments, builder, record);
    if (tKind.mbShells)
        ReadShells(arguments, record);
    // The group's handlers switch this state on and off in the builder, so the same line gives a
    // different record inside the group and outside it.
    if (tKind.mbSequenceMember && builder.InParticleSequence())
        record.mFlags |= tRecord::kParticleSequence;
    // Tested after all the parsing, so a malformed line still throws when there is no collection.
    if (tKind.mbNeedsCollection && !parser.Collection())
        return;
    builder.AddComponent(std::move(record));
}

// How an event line checks its name and which flags it sets.
struct cEventKind
{
    uint32 mFlags;
    tKnown mKnown;
    const char* mUnknown;
    // Called without a null test, so a kind with nothing to read names ReadNoEventOptions.
    void (*mReadOptions)(tArgumentList& arguments, tEvent& event);
};

bool KnownShake(cIVQMEffectsCollection& collection, const char* name)
{
    return collection.GetShakeDescription(name, nullptr);
}

bool KnownLight(cIVQMEffectsCollection& collection, const char* name)
{
    return collection.GetLightDescription(name, nullptr);
}

// A shake has its epicentre unless the line turns it off, the reverse of a flash, which has to ask
// for one.
void ReadShakeCentre(tArgumentList& arguments, tEvent& event)
{
    // Of the two spellings the first found is taken.
    if (!TakeFlag(arguments, "noEpicentre") && !TakeFlag(arguments, "noEpicenter"))
        event.mFlags |= tEvent::kEpicentre;
}

// The minimum of 0 lets the switch stand without a radius. Without the switch neither the flag nor
// the radius is touched.
void ReadFlashCentre(tArgumentList& arguments, tEvent& event)
{
    tIndexList values;
    if (!TakeOption(values, arguments, "epicentre", 0) && !TakeOption(values, arguments, "epicenter", 0))
        return;
    event.mFlags |= tEvent::kEpicentre;
    event.mRadius = values.empty() ? kDefaultFlashRadius : nKZRes::ParseFloat(arguments[values[0]]);
}

void ReadNoEventOptions(tArgumentList&, tEvent&) {}

constexpr cEventKind kShakeLine{tEvent::kShake, &KnownShake, "unknown shake definition: %s",
                                &ReadShakeCentre};
constexpr cEventKind kFlashLine{tEvent::kFlash, &KnownLight, "unknown light definition: %s",
                                &ReadFlashCentre};
constexpr cEventKind kTintLine{tEvent::kTint, &KnownLight, "unknown light definition: %s",
                               &ReadNoEventOptions};

// The kind's flags are assigned before the options are read, because the option readers add to
// them and a later assignment would wipe that out. The event joins the effect only once the whole
// line has been read.
template <const cEventKind& tKind> void Event(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tEvent event;
    event.mName = KnownName(arguments, parser, tKind.mKnown, tKind.mUnknown);
    event.mFlags = tKind.mFlags;
    tKind.mReadOptions(arguments, event);
    parser.EffectBuilder().Effect().mEvents.push_back(std::move(event));
}

// The effect holds one chained name, so a second such line replaces the first. The name is not
// looked up in the collection.
void ChainEffect(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    cVQMEffectBuilder& builder = parser.EffectBuilder();
    builder.RequireOpen();
    const tIndexList positional = Positional(arguments, 1);
    builder.Effect().mChainEffect = arguments[positional[0]];
}

void OpenSelect(tArgumentList&, cVQMEffectsParser& parser)
{
    parser.EffectBuilder().OpenSelect();
}

void CloseSelect(cVQMEffectsParser& parser)
{
    parser.EffectBuilder().CloseSelect();
}

// The group adds nothing itself: it raises a state that NamedComponent asks for, and closing
// lowers it again. Words on its head line are ignored.
void OpenParticleSequence(tArgumentList&, cVQMEffectsParser& parser)
{
    parser.EffectBuilder().SetParticleSequence(true);
}

void CloseParticleSequence(cVQMEffectsParser& parser)
{
    parser.EffectBuilder().SetParticleSequence(false);
}

// Joins the named lines here with the anonymous ones defined elsewhere, as the block's constructor
// takes a single list.
std::vector<cVQMEffectsParserBlock::cLine> EffectLines()
{
    std::vector<cVQMEffectsParserBlock::cLine> lines = {
        {"particleEffect", &NamedComponent<kParticleLine>},
        {"dynamicParticleEffect", &NamedComponent<kDynamicParticleLine>},
        {"decalEffect", &NamedComponent<kDecalLine>},
        {"visualEffect", &NamedComponent<kVisualEffectLine>},
        {"sequenceEffect", &NamedComponent<kSequenceLine>},
        {"shakeEffect", &Event<kShakeLine>},
        {"flashEffect", &Event<kFlashLine>},
        {"tintEffect", &Event<kTintLine>},
        {"chainEffect", &ChainEffect}};
    for (const cVQMEffectsParserBlock::cLine& line : VQMAnonymousComponentLines())
        lines.push_back(line);
    return lines;
}

// The head line and its lines, and the groups that the lines may stand in.
class cVQMEffectBlock : public cVQMEffectsParserBlock
{
public:
    cVQMEffectBlock() : cVQMEffectsParserBlock(&OpenEffect, &CloseEffect, EffectLines()) {}

    // The base call registers the block's own lines. The groups are then added to this block and
    // not to the parser, which ties them to an effect.
    void RegisterCommands() override
    {
        cVQMEffectsParserBlock::RegisterCommands();
        RegisterCommand("select", new cVQMEffectsParserBlock(&OpenSelect, &CloseSelect));
        RegisterCommand("particleSequence",
                        new cVQMEffectsParserBlock(&OpenParticleSequence, &CloseParticleSequence));
    }
};
} // namespace

void VQMRegisterEffectBlockCommands(cVQMEffectsParser& parser)
{
    parser.RegisterCommand("effect", new cVQMEffectBlock());
}
