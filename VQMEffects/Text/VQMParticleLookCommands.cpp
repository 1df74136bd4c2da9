/*
 * Carries out the look lines of a particle block by writing into the description held in the
 * parser's block state. A handler usually replaces the values its line gives and leaves the others
 * alone, which is how a block can refine the base it was copied from. Curves go through one shared
 * reader and are scaled afterwards, and texture and model names become IDs through the parser's
 * tables. Some handlers insist on an open block, while the rest write to the state without asking.
 */
#include "VQMEffects/Text/VQMParticleLookCommands.h"

#include "VQMEffects/Text/VQMEffectLineArguments.h"
#include "VQMEffects/Text/VQMParticleLineValues.h"
#include "VQMEffects/Text/cVQMEffectsParser.h"
#include "VQMRes/Parser/KZResValues.h"
#include "VQMRes/Parser/cEnumParseInfo.h"
#include "VQMRes/Parser/cParseError.h"

#include <algorithm>
#include <vector>

using nKZRes::cParseError;
using nKZRes::tArgumentList;
using nKZRes::tIndexList;
using tDescription = cVQMParticlesDescription;

namespace nVQMParticleLooks
{
using namespace nVQMParticleLine;

namespace
{
// Sizes are multiplied by this before they are stored: 0.5 in the text becomes 25.
constexpr float kSizeScale = 50.0f;
constexpr float kDefaultBounce = 0.3f;

// The numbers are what mDrawMode stores, so they must stay within a uint8; the null name ends the
// table.
const nKZRes::cEnumParseInfo kParticleDrawTypes[] = {{"decal", 0},
                                                     {"decalInvertDepth", 1},
                                                     {"decalIgnoreDepth", 2},
                                                     {"depthDecal", 3},
                                                     {"depthDecalMasked", 4},
                                                     {"additive", 5},
                                                     {"additiveIgnoreDepth", 6},
                                                     {"modulate", 7},
                                                     {nullptr, 0}};
const nKZRes::cEnumParseInfo kAlignTypes[] = {{"camera", 0}, {"ground", 1}, {"dirX", 2},
                                              {"dirY", 3},   {"dirZ", 4},   {nullptr, 0}};

// Does not check for an open block. Whatever is written between blocks is discarded when
// OpenParticles assigns a new description.
tDescription& Described(cVQMEffectsParser& parser)
{
    return parser.ParticleBlock().mDescription;
}

// The lines that only make sense for a block being built.
tDescription& DescribedInBlock(cVQMEffectsParser& parser)
{
    // The name doubles as the sign of an open block: OpenParticles sets it and CloseParticles
    // resets it.
    if (parser.ParticleBlock().mName.Strlen() == 0)
        throw cParseError("Not in particles block");
    return Described(parser);
}

// A curve of the line's values, at least one, and its "vary" fraction.
std::vector<float> CurveOf(tArgumentList& arguments, float& vary)
{
    const tIndexList values = nVQMEffectLine::Positional(arguments, 1);
    std::vector<float> curve = Floats(arguments, values);
    // The vary fraction goes straight into the caller's field, while the curve is returned so that
    // the caller can scale it before storing it.
    TakeFraction(arguments, "vary", vary);
    return curve;
}

void TakeDrawOptions(tArgumentList& arguments, tDescription& described)
{
    tIndexList values;
    // Without "draw" the mode stays as the caller left it, which Model relies on for its own
    // default.
    if (nVQMEffectLine::TakeOption(values, arguments, "draw"))
        described.mDrawMode = uint8(nKZRes::ParseEnum(arguments[values[0]], kParticleDrawTypes, nullptr));
    TakeBit(arguments, "light", described.mFlags, tDescription::kParticleLight);
    TakeBit(arguments, "noCull", described.mFlags, tDescription::kParticleNoCull);
    TakeNumber(arguments, "sortOffset", described.mSortOffset);
}

uint32 LookedUp(cVQMEffectsParser& parser, cVQMEffectsParser::tIDTable table, const cJXString& name,
                const char* missing)
{
    const cVQMEffectsParser::tIDs& ids = parser.IDs(table);
    // The name is lowered before the lookup, so the table's keys have to be lower case to be
    // found.
    const auto found = ids.find(nVQMEffectLine::LowerName(name));
    // The missing text is used as a format string and must hold exactly one %s, for the name.
    if (found == ids.end())
        throw cParseError(missing, name.ToChar());
    return found->second;
}
} // namespace

void Zoom(tArgumentList& arguments, cVQMEffectsParser&)
{
    // The number is parsed but not stored; the line still fails when its argument is absent or
    // malformed.
    nKZRes::ParseUint(arguments[size_t(OnlyArgument(arguments))]);
}

void Color(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = Described(parser);
    described.mColorCurve = nVQMEffectLine::ColourValues(arguments);
    tIndexList vary;
    // Without "vary" the curve is replaced but the earlier variation stays.
    if (!nVQMEffectLine::TakeOption(vary, arguments, "vary"))
        return;
    // Checked in a local first, so a vector with a component outside 0 to 1 throws before
    // mColorVary is touched.
    const cQ3DVector3 v = Vector3(arguments, vary[0]);
    for (int axis = 0; axis < 3; ++axis)
        if (!(v[axis] >= 0.0f && v[axis] <= 1.0f))
            throw cParseError("argument out of range: expecting components [%g..%g], got [%g %g %g]", 0.0,
                              1.0, double(v.x), double(v.y), double(v.z));
    described.mColorVary = v;
}

void Alpha(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = Described(parser);
    std::vector<float> curve = CurveOf(arguments, described.mAlphaVary);
    // The scale comes from the argument list and applies to the curve alone; the variation is
    // already a fraction in 0 to 1.
    const float scale = nVQMEffectLine::ValueScale(arguments);
    for (float& value : curve)
        value *= scale;
    described.mAlphaCurve = std::move(curve);
}

void Size(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = Described(parser);
    std::vector<float> curve = CurveOf(arguments, described.mSizeVary);
    // Only the curve is scaled, since the variation is a fraction and not a size.
    for (float& value : curve)
        value *= kSizeScale;
    described.mSizeCurve = std::move(curve);
}

void Aspect(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = Described(parser);
    described.mAspectCurve = CurveOf(arguments, described.mAspectVary);
}

void Rotate(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = Described(parser);
    described.mRotateCurve = CurveOf(arguments, described.mRotateVary);
    // Unlike the variation, the offset is not limited to 0 to 1.
    TakeNumber(arguments, "offset", described.mRotateOffset);
}

void Stretch(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    Described(parser).mStretch = Float(arguments, OnlyArgument(arguments));
}

void Life(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = Described(parser);
    const tIndexList values = nVQMEffectLine::Positional(arguments, 1);
    const float life = Float(arguments, values[0]);
    const float spread = values.size() > 1 ? Float(arguments, values[1]) : 0.0f;
    // Values 3 and 1 give lives from 2 to 4; without a spread both ends are 3.
    described.mLife = {life - spread, life + spread};
    // The preroll defaults to the middle life and is set before the switch is read, so "preroll"
    // can override it. A life line therefore also replaces an inherited preroll.
    described.mPreroll = life;
    TakeNumber(arguments, "preroll", described.mPreroll);
}

void Texture(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = Described(parser);
    TakeDrawOptions(arguments, described);
    TakeBit(arguments, "vflip", described.mFlags, tDescription::kParticleVFlip);
    TakeBit(arguments, "hflip", described.mFlags, tDescription::kParticleHFlip);
    // A texture name is required only while no texture is set, with ID 0 counting as none. A block
    // with an inherited texture can thus have a line of switches alone.
    const tIndexList values = nVQMEffectLine::Positional(arguments, described.mTextureID == 0 ? 1 : 0);
    if (!values.empty())
        described.mTextureID = LookedUp(parser, cVQMEffectsParser::kTextureIDs, arguments[size_t(values[0])],
                                        "No such texture: '%s'");
}

void Model(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = DescribedInBlock(parser);
    described.mFlags3 |= tDescription::kParticleModel;
    // Set before the draw options are read so that "draw" can override it. An inherited draw mode
    // does not survive a model line without that switch.
    described.mDrawMode = tDescription::kDrawDepthDecal;
    TakeDrawOptions(arguments, described);
    uint32& flags = described.mFlags3;
    TakeBit(arguments, "fakePerspective", flags, tDescription::kParticleFakePerspective);
    TakeBit(arguments, "moveEntireSlave", flags, tDescription::kParticleMoveEntireSlave);
    // Both alpha spellings set the same bit.
    TakeBit(arguments, "slaveApplyAlpha", flags, tDescription::kParticleApplyAlpha);
    TakeBit(arguments, "applyAlpha", flags, tDescription::kParticleApplyAlpha);
    if (TakeNumber(arguments, "modelSpeed", described.mModelSpeed))
        flags |= tDescription::kParticleModelSpeed;
    // Shares the field with "modelSpeed" but leaves the flag alone. If a line has both, this value
    // is the one kept and the flag is still set.
    TakeNumber(arguments, "modelSpeedStatic", described.mModelSpeed);
    TakeBit(arguments, "sustain", flags, tDescription::kParticleModelSustain);
    TakeBit(arguments, "applyLighting", flags, tDescription::kParticleApplyLighting);
    TakeBit(arguments, "noCullFaces", flags, tDescription::kParticleNoCullFaces);
    std::vector<uint32> models;
    // Naming no model is allowed and leaves the earlier choice in place.
    for (const int32 index : nVQMEffectLine::Positional(arguments, 0))
        models.push_back(
            LookedUp(parser, cVQMEffectsParser::kModelIDs, arguments[size_t(index)], "No such model: '%s'"));
    // A single model is stored in the field a texture line also uses, and the list is emptied so
    // that an inherited one does not remain beside it. Two or more replace the list and leave that
    // field untouched.
    if (models.size() == 1)
    {
        described.mTextureID = models[0];
        described.mModelIDList.clear();
    }
    else if (models.size() > 1)
        described.mModelIDList = std::move(models);
}

void Align(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = DescribedInBlock(parser);
    described.mAlignMode =
        uint8(nKZRes::ParseEnum(arguments[size_t(OnlyArgument(arguments))], kAlignTypes, nullptr));
    TakeNumber(arguments, "damp", described.mAlignDamping);
    tIndexList bank;
    // "bank" takes precedence: "windBank" is looked at only without it, and differs by also
    // setting its flag.
    if (nVQMEffectLine::TakeOption(bank, arguments, "bank", 2))
        described.mBank = {Float(arguments, bank[0]), Float(arguments, bank[1])};
    else if (nVQMEffectLine::TakeOption(bank, arguments, "windBank", 2))
    {
        described.mBank = {Float(arguments, bank[0]), Float(arguments, bank[1])};
        described.mFlags3 |= tDescription::kParticleWindBank;
    }
}

void Collide(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = DescribedInBlock(parser);
    described.mFlags |= tDescription::kParticleCollide;
    // The default of 0.3 applies only when the line has no "bounce" and the description has none
    // yet. An explicit 0 stays 0, and an inherited 0.5 stays 0.5.
    if (!TakeNumber(arguments, "bounce", described.mBounce) && described.mBounce == 0.0f)
        described.mBounce = kDefaultBounce;
    TakeBit(arguments, "sticky", described.mFlags, tDescription::kParticleSticky);
    TakeBit(arguments, "killOutsideCity", described.mFlags, tDescription::kParticleKillOutsideCity);
    TakeNumber(arguments, "effect", described.mDeathProbability);
    TakeFraction(arguments, "death", described.mDeathProbability);
    TakeFraction(arguments, "deathByWater", described.mDeathByWaterProbability);
    TakeBit(arguments, "destroyBuildings", described.mFlags2, tDescription::kParticleDestroyBuildings);
}

void TerrainRepel(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = Described(parser);
    described.mFlags |= tDescription::kParticleTerrainRepel;
    // Height and strength are required and positional; the three switches below are optional and
    // keep their earlier values when absent.
    const tIndexList values = nVQMEffectLine::Positional(arguments, 2);
    described.mTerrainRepelHeight = Float(arguments, values[0]);
    described.mTerrainRepelStrength = Float(arguments, values[1]);
    TakeNumber(arguments, "scout", described.mTerrainRepelScout);
    TakeNumber(arguments, "vertical", described.mTerrainRepelVertical);
    TakeNumber(arguments, "killHeight", described.mTerrainRepelKillHeight);
}

void EffectBase(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = DescribedInBlock(parser);
    // Kept as a name and not looked up, so an unknown effect raises no error here.
    described.mEffectBase = arguments[size_t(nVQMEffectLine::Positional(arguments, 1)[0])];
}

void TimedEffect(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = Described(parser);
    described.mFlags |= tDescription::kParticleTimedEffects;
    const tIndexList values = nVQMEffectLine::Positional(arguments, 2);
    tDescription::cTimedEffect timed{arguments[size_t(values[0])], Float(arguments, values[1])};
    auto& list = described.mTimedEffects;
    // Keeps the list ordered by time. Inserting before the first strictly later entry places equal
    // times in the order of their lines: adding 1 to times 1 and 3 puts the new entry between
    // them.
    const auto later =
        std::find_if(list.begin(), list.end(),
                     [&](const tDescription::cTimedEffect& entry) { return entry.mTime > timed.mTime; });
    list.insert(later, std::move(timed));
}
} // namespace nVQMParticleLooks
