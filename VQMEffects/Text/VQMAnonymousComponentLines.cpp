/*
 * Turns one line of an effect block into a component description and a component record that
 * refers to it. Each handler requires an open effect, then moves its own options from the line
 * into a fresh reference-counted description. The sound, brush, scrubber and automata handlers
 * throw cParseError when the line lacks the option that says what to do; a camera line needs none.
 * AddAnonymous comes last in each handler, because it files the finished description in the
 * collection, reads the options common to components and hands the record to the effect builder.
 */
#include "VQMEffects/Text/VQMAnonymousComponentLines.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMEffects/Records/cIVQMEffectsCollection.h"
#include "VQMEffects/Records/cVQMAttractorDescription.h"
#include "VQMEffects/Records/cVQMBrushDescription.h"
#include "VQMEffects/Records/cVQMCameraDescription.h"
#include "VQMEffects/Records/cVQMScrubberDescription.h"
#include "VQMEffects/Records/cVQMSoundDescription.h"
#include "VQMEffects/Text/VQMComponentOptions.h"
#include "VQMEffects/Text/VQMEffectLineArguments.h"
#include "VQMEffects/Text/cVQMEffectsParser.h"
#include "VQMRes/Parser/KZResValues.h"
#include "VQMRes/Parser/cParseError.h"

#include <string>

using nKZRes::cParseError;
using nKZRes::tArgumentList;
using nKZRes::tIndexList;
using tRecord = cVQMEffectDescription::cDescriptionRec;
using namespace nVQMEffectLine;

namespace
{
// The description goes into the collection before the line's common options
// are read, so it stays there when they fail.
void AddAnonymous(tArgumentList& arguments, cVQMEffectsParser& parser, cIVQMComponentDescription& description,
                  bool ignoreLength)
{
    // Without a collection the common options are still parsed, so a bad line still throws, but no
    // component is added.
    cIVQMEffectsCollection* collection = parser.Collection();
    tRecord record;
    record.mType = description.Type();
    if (collection)
        record.mIndex = int32(collection->AddComponentDescription(nullptr, &description));
    // Set before the common options are read, so that -respectLength on the line can still clear
    // it.
    if (ignoreLength)
        record.mFlags |= tRecord::kIgnoreLength;
    VQMParseComponentOptions(arguments, parser.EffectBuilder(), record);
    if (collection)
        parser.EffectBuilder().AddComponent(std::move(record));
}

// The ID the table holds for the name, folded to lower case; false when it
// has none.
bool FindID(const cVQMEffectsParser::tIDs& table, const std::string& name, uint32& id)
{
    const auto found = table.find(name);
    if (found == table.end())
        return false;
    // Written only on a hit: a failed lookup leaves the caller's value as it was, and ReadBrushID
    // can simply try a second name.
    id = found->second;
    return true;
}

// Handles only the form that names a game sound with -name; a line with a first positional
// argument is refused before anything is created.
void SoundEffect(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    parser.EffectBuilder().RequireOpen();
    if (!Positional(arguments, 0).empty())
        throw cParseError("sound description unimplemented");
    tIndexList values;
    if (!TakeOption(values, arguments, "name"))
        throw cParseError("Need at least -name for anonymous soundEffect");
    cJXAutoRefCount<cVQMSoundDescription> sound(new cVQMSoundDescription);
    const cJXString& name = arguments[values[0]];
    if (!FindID(parser.IDs(cVQMEffectsParser::kSoundIDs), LowerName(name), sound->mSoundID))
        throw cParseError("Unknown sound %s", name.ToChar());
    if (TakeOption(values, arguments, "locationUpdateRate"))
    {
        const float rate = nKZRes::ParseFloat(arguments[values[0]]);
        // The option counts updates per second while the field holds the seconds between them, so
        // 4 is stored as 0.25. A rate of zero or below is stored as 0, which sends no updates and
        // keeps the division away from zero.
        sound->mUpdateInterval = rate > 0.0f ? 1.0f / rate : 0.0f;
    }
    sound->mLength = TakeFloat(arguments, "length", sound->mLength);
    // A length of 0 means the sound plays until stopped, so the component is flagged to ignore its
    // length. With -length 3 the flag stays clear unless the line has -ignoreLength.
    AddAnonymous(arguments, parser, *sound, sound->mLength == 0.0f);
}

// Throws when -name is missing or matches no brush; otherwise it leaves the ID in brush.mBrushID.
void ReadBrushID(tArgumentList& arguments, const cVQMEffectsParser::tIDs& brushes,
                 cVQMBrushDescription& brush)
{
    tIndexList values;
    if (!TakeOption(values, arguments, "name"))
        throw cParseError("need at least -name for an anonymous brush effect");
    const cJXString& name = arguments[values[0]];
    const std::string lower = LowerName(name);
    // The name is tried as written, then with "brush" added: "Rain" is looked up as "rain" and
    // then as "rainbrush". An exact match therefore wins over the longer name.
    if (!FindID(brushes, lower, brush.mBrushID) && !FindID(brushes, lower + "brush", brush.mBrushID))
        throw cParseError("No such brush: '%s'", name.ToChar());
}

void BrushEffect(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    parser.EffectBuilder().RequireOpen();
    cJXAutoRefCount<cVQMBrushDescription> brush(new cVQMBrushDescription);
    ReadBrushID(arguments, parser.IDs(cVQMEffectsParser::kBrushIDs), *brush);
    tIndexList values;
    brush->mRate = TakeFloat(arguments, "rate", brush->mRate);
    // The value of -apply is a rate too. It is read after -rate and so replaces it when a line has
    // both, and it also sets mbApplyOnce.
    if (TakeOption(values, arguments, "apply"))
    {
        brush->mRate = nKZRes::ParseFloat(arguments[values[0]]);
        brush->mbApplyOnce = true;
    }
    brush->mLength = TakeFloat(arguments, "length", brush->mLength);
    // Zooms run from 1 to 5 on the line but from 0 to 4 in the description: -zoom 5 is stored as
    // 4.
    if (TakeOption(values, arguments, "zoom"))
        brush->mZoom = ParseIntInRange(arguments[values[0]], 1, 5) - 1;
    TakeFloatPair(arguments, "strength", brush->mStrength);
    TakeFloatPair(arguments, "width", brush->mWidth);
    brush->mLevel = TakeFloat(arguments, "level", brush->mLevel);
    AddAnonymous(arguments, parser, *brush, false);
}

// Demolition, fire, spills, extinguishing; true when any was given.
bool ReadScrubberAmounts(tArgumentList& arguments, cVQMScrubberDescription& scrubber)
{
    tIndexList values;
    // Reads one option into out and tells whether it was on the line. The number may have a
    // fraction, which is cut off: 2.7 becomes 2. Being present is what counts, so "-demolish 0"
    // also returns true.
    const auto cells = [&](const char* name, int32& out)
    {
        if (!TakeOption(values, arguments, name))
            return false;
        out = TruncatedInt32(nKZRes::ParseFloat(arguments[values[0]]));
        return true;
    };
    // Every option is read, whichever were given.
    bool given = cells("demolish", scrubber.mDemolishRadius);
    given |= cells("burn", scrubber.mBurnRadius);
    given |= cells("toxic", scrubber.mToxic);
    if (TakeOption(values, arguments, "extinguishFire"))
    {
        scrubber.mExtinguishAmount = nKZRes::ParseUint(arguments[values[0]]);
        given = true;
    }
    return given;
}

// Each pause option sets its own flag and may carry a duration in seconds. They share the one
// mPauseDuration, so the last duration in table order wins, whatever the order on the line:
// "-pauseClock 2 -pauseSim 5" sets both flags and a duration of 2.
bool ReadScrubberPauses(tArgumentList& arguments, cVQMScrubberDescription& scrubber)
{
    static constexpr struct
    {
        const char* name;
        uint32 flag;
    } kPauses[] = {{"pauseSim", cVQMScrubberDescription::kPauseSim},
                   {"pauseSimHidden", cVQMScrubberDescription::kPauseSimHidden},
                   {"pauseClock", cVQMScrubberDescription::kPauseClock}};
    tIndexList values;
    bool given = false;
    for (const auto& pause : kPauses)
    {
        // The 0 lets the option stand without a value, which is why values is checked before it is
        // indexed.
        if (!TakeOption(values, arguments, pause.name, 0))
            continue;
        scrubber.mFlags |= pause.flag;
        if (!values.empty())
            scrubber.mPauseDuration = nKZRes::ParseFloat(arguments[values[0]]);
        given = true;
    }
    return given;
}

// The message type is required with -message; the data is optional and keeps its default of 0 when
// left out.
bool ReadScrubberMessage(tArgumentList& arguments, cVQMScrubberDescription& scrubber)
{
    tIndexList values;
    if (!TakeOption(values, arguments, "message"))
        return false;
    scrubber.mMessageType = nKZRes::ParseUint(arguments[values[0]]);
    if (values.size() > 1)
        scrubber.mMessageData = nKZRes::ParseUint(arguments[values[1]]);
    return true;
}

// "blob" gives one size for both axes, "rect" one for each; the falloff
// follows the sizes.
bool ReadScrubberShape(tArgumentList& arguments, const char* name, int32 sizes,
                       cVQMScrubberDescription& scrubber)
{
    tIndexList values;
    // The required values are the map index, the map value and the sizes: three for "blob", four
    // for "rect". A falloff may follow.
    if (!TakeOption(values, arguments, name, 2 + sizes))
        return false;
    scrubber.mMapIndex = uint32(ParseIntInRange(arguments[values[0]], 1, 8));
    scrubber.mMapValue = nKZRes::ParseFloat(arguments[values[1]]);
    scrubber.mMapSize[0] = nKZRes::ParseFloat(arguments[values[2]]);
    // This index is that of the last size. For "blob" it is 2 again, so both axes get the same
    // size; for "rect" it is 3.
    scrubber.mMapSize[1] = nKZRes::ParseFloat(arguments[values[size_t(1 + sizes)]]);
    // The falloff sits right after the sizes. "-rect 2 16 3 5 1" gives map 2, value 16, sizes 3
    // and 5 and falloff 1; without the fifth value the falloff is left unchanged.
    if (values.size() > size_t(2 + sizes))
        scrubber.mMapFalloff = nKZRes::ParseFloat(arguments[values[size_t(2 + sizes)]]);
    return true;
}

void ReadScrubberFlags(tArgumentList& arguments, cVQMScrubberDescription& scrubber)
{
    static constexpr struct
    {
        const char* name;
        uint32 flag;
    } kFlags[] = {{"noNetworks", cVQMScrubberDescription::kNoNetworks},
                  {"noFlora", cVQMScrubberDescription::kNoFlora},
                  {"dezone", cVQMScrubberDescription::kDezone},
                  {"single", cVQMScrubberDescription::kSingle}};
    for (const auto& flag : kFlags)
        if (TakeFlag(arguments, flag.name))
            scrubber.mFlags |= flag.flag;
}

// Joins the rubble bits and the family byte into mDemolishFlags. -explode brings rubble and family
// 2, giving 0x1302; -createBurntRubble alone gives 0x301; a line with none of these options gives
// 1, the field's own default.
void ReadDemolishFlags(tArgumentList& arguments, cVQMScrubberDescription& scrubber)
{
    // All three are taken up front, so that a flag outranked below is still taken off the line.
    // Plain rubble, asked for or brought by -explode, outranks burnt rubble.
    const bool explode = TakeFlag(arguments, "explode");
    const bool rubble = TakeFlag(arguments, "createRubble");
    const bool burnt = TakeFlag(arguments, "createBurntRubble");
    uint32 high = 0;
    if (explode || rubble)
        high = cVQMScrubberDescription::kDemolishRubble;
    else if (burnt)
        high = cVQMScrubberDescription::kDemolishBurntRubble;
    uint32 family = explode ? 2 : 1;
    tIndexList values;
    // An explicit ID replaces the family but keeps the rubble bits: -explode with ID 5 gives
    // 0x1305. The mask keeps the ID out of those higher bits, so 258 becomes 2.
    if (TakeOption(values, arguments, "demolishEffectID"))
        family = nKZRes::ParseUint(arguments[values[0]]) & 0xFF;
    scrubber.mDemolishFlags = high | family;
}

void ScrubberEffect(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    parser.EffectBuilder().RequireOpen();
    cJXAutoRefCount<cVQMScrubberDescription> scrubber(new cVQMScrubberDescription);
    bool given = ReadScrubberAmounts(arguments, *scrubber);
    // |= runs its right side even when given is already true. With || the later readers would be
    // skipped and their options left unread.
    given |= ReadScrubberPauses(arguments, *scrubber);
    given |= ReadScrubberMessage(arguments, *scrubber);
    given |= ReadScrubberShape(arguments, "blob", 1, *scrubber);
    // Read after "blob", so a line with both ends up with the map, value and sizes of "rect".
    given |= ReadScrubberShape(arguments, "rect", 2, *scrubber);
    if (!given)
        throw cParseError("Need some options for anonymous scrubber effect");
    // What is read from here on only refines the work asked for above and does not count as given:
    // a line with nothing but -dezone has already thrown.
    ReadScrubberFlags(arguments, *scrubber);
    ReadDemolishFlags(arguments, *scrubber);
    scrubber->mMinDemolishSize = TakeFloat(arguments, "minDemolishSize", scrubber->mMinDemolishSize);
    scrubber->mMaxDemolishSize = TakeFloat(arguments, "maxDemolishSize", scrubber->mMaxDemolishSize);
    // A scrubber's length is ignored unless the line says -respectLength.
    AddAnonymous(arguments, parser, *scrubber, true);
}

// Names a single attractor or a group of them. -name is tried first, and -group is looked at only
// without it.
void AutomataEffect(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    parser.EffectBuilder().RequireOpen();
    cJXAutoRefCount<cVQMAttractorDescription> attractor(new cVQMAttractorDescription);
    tIndexList values;
    if (TakeOption(values, arguments, "name"))
        attractor->mName = arguments[values[0]];
    else if (TakeOption(values, arguments, "group"))
    {
        attractor->mName = arguments[values[0]];
        attractor->mbIsGroup = true;
    }
    else
        throw cParseError("Need at least -name or -group for anonymous attractor effect");
    AddAnonymous(arguments, parser, *attractor, true);
}

// No option is required: a bare line adds a camera with the description's defaults.
void CameraEffect(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    parser.EffectBuilder().RequireOpen();
    cJXAutoRefCount<cVQMCameraDescription> camera(new cVQMCameraDescription);
    if (TakeFlag(arguments, "slave"))
        camera->mFlags |= cVQMCameraDescription::kSlave;
    if (TakeFlag(arguments, "target"))
        camera->mFlags |= cVQMCameraDescription::kTarget;
    camera->mAttachRadius = TakeFloat(arguments, "attachRadius", camera->mAttachRadius);
    tIndexList values;
    if (TakeOption(values, arguments, "zoom"))
    {
        // Stored from 0, so -zoom 1 becomes 0. The flag, not a nonzero value, marks the zoom as
        // given.
        camera->mZoom = uint8(ParseIntInRange(arguments[values[0]], 1, 5) - 1);
        camera->mFlags |= cVQMCameraDescription::kSetZoom;
    }
    if (TakeOption(values, arguments, "rotation"))
    {
        // Unlike the zoom, the rotation already counts from 0 on the line and is stored unshifted.
        camera->mRotation = uint8(ParseIntInRange(arguments[values[0]], 0, 3));
        camera->mFlags |= cVQMCameraDescription::kSetRotation;
    }
    AddAnonymous(arguments, parser, *camera, true);
}
} // namespace

// Four of the names lead to ScrubberEffect, which isn't told which one was used: they accept the
// same options and give the same result.
std::vector<cVQMEffectsParserBlock::cLine> VQMAnonymousComponentLines()
{
    return {{"soundEffect", &SoundEffect},       {"brushEffect", &BrushEffect},
            {"scrubberEffect", &ScrubberEffect}, {"demolishEffect", &ScrubberEffect},
            {"gameEffect", &ScrubberEffect},     {"mapEffect", &ScrubberEffect},
            {"automataEffect", &AutomataEffect}, {"cameraEffect", &CameraEffect}};
}
