/*
 * Carries out the motion lines of a particle block: where particles start, how many, which way
 * they go and what moves them afterwards. Handlers split a line among small helpers that each look
 * for a few switches and write into the parser's block state. Where several switches write the
 * same field, the order of the helper calls decides which one wins, not the order on the line.
 * Tractor points also depend on a running clock and time scale kept beside the description, so
 * these lines build on the ones before them.
 */
#include "VQMEffects/Text/VQMParticleMotionCommands.h"

#include "VQMEffects/Text/VQMEffectLineArguments.h"
#include "VQMEffects/Text/VQMParticleLineValues.h"
#include "VQMEffects/Text/cVQMEffectsParser.h"
#include "VQMRes/Parser/KZResValues.h"
#include "VQMRes/Parser/cParseError.h"

#include <cmath>
#include <vector>

using nKZRes::cParseError;
using nKZRes::tArgumentList;
using nKZRes::tIndexList;
using tDescription = cVQMParticlesDescription;

namespace nVQMParticleMotion
{
using namespace nVQMParticleLine;

namespace
{
constexpr float kTwoPi = 6.2831855f;
// A written screw of 50 is stored as 1.
constexpr double kScrewScale = 0.02;
// The rate curve time for a "single" without a value.
constexpr float kSingleTime = 0.001f;
// The volume of a source line that names no shape: 2 by 2 in x and z, with no height.
const cQ3DBoundingBox kFlatUnitSquare{{-1.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 1.0f}};

tDescription& Described(cVQMEffectsParser& parser)
{
    return parser.ParticleBlock().mDescription;
}

cQ3DVector3 CentreAt(const tArgumentList& arguments, const tIndexList& values, size_t index)
{
    // The centre is optional; without it the shape sits around the origin.
    return values.size() > index ? Vector3(arguments, values[index]) : cQ3DVector3{};
}

cQ3DBoundingBox Around(const cQ3DVector3& centre, const cQ3DVector3& half)
{
    // The second vector holds half extents, so a cube of 2 reaches from -2 to 2 on each axis and
    // is 4 wide.
    return {centre - half, centre + half};
}

// The first shape switch of a "source" line, or false.
bool TakeShape(tArgumentList& arguments, tDescription& described)
{
    // Shapes are tried in the fixed order below, whatever their order on the line, and the first
    // one found sets the volume. Apart from "point", they take their size first and an optional
    // centre second.
    tIndexList values;
    cQ3DBoundingBox& volume = described.mEmitVolume;
    if (nVQMEffectLine::TakeOption(values, arguments, "point", 0))
        volume = Around(CentreAt(arguments, values, 0), {});
    else if (nVQMEffectLine::TakeOption(values, arguments, "square"))
    {
        const float s = Float(arguments, values[0]);
        volume = Around(CentreAt(arguments, values, 1), {s, 0.0f, s});
    }
    else if (nVQMEffectLine::TakeOption(values, arguments, "quad"))
    {
        // The second number of the pair is the extent in z, not y, as the quad lies flat.
        const tVec2 s = Vector2(arguments, values[0]);
        volume = Around(CentreAt(arguments, values, 1), {s.x, 0.0f, s.y});
    }
    else if (nVQMEffectLine::TakeOption(values, arguments, "cube"))
    {
        const float s = Float(arguments, values[0]);
        volume = Around(CentreAt(arguments, values, 1), {s, s, s});
    }
    else if (nVQMEffectLine::TakeOption(values, arguments, "box"))
        volume = Around(CentreAt(arguments, values, 1), Vector3(arguments, values[0]));
    else if (nVQMEffectLine::TakeOption(values, arguments, "dice"))
    {
        // Dice have no centre or box of their own: the volume is reset and the size goes into a
        // separate field.
        volume = {};
        described.mDiceSize = Float(arguments, values[0]);
    }
    else
        return false;
    return true;
}

// "model", "modelBase", "city" and "cityWindySide": the shapes that come
// from what the system stands on.
bool TakePlaceShape(tArgumentList& arguments, tDescription& described)
{
    // The two model flags take no values, so this list stays empty for them and their heights
    // become 0. "cityWindySide" sets the city flag along with its own.
    tIndexList values;
    if (nVQMEffectLine::TakeFlag(arguments, "model"))
        described.mFlags |= tDescription::kParticleSourceModel;
    else if (nVQMEffectLine::TakeFlag(arguments, "modelBase"))
        described.mFlags |= tDescription::kParticleSourceModelBase;
    else if (nVQMEffectLine::TakeOption(values, arguments, "city", 0))
        described.mFlags |= tDescription::kParticleSourceCity;
    else if (nVQMEffectLine::TakeOption(values, arguments, "cityWindySide", 0))
        described.mFlags |= tDescription::kParticleSourceCity | tDescription::kParticleCityWindySide;
    else
        return false;
    // Values 10 and 40 give heights from 10 to 40, a lone 10 gives a flat layer at 10, and none
    // gives 0. In x and z the box stays at -1 to 1.
    const float low = values.empty() ? 0.0f : Float(arguments, values[0]);
    const float high = values.size() > 1 ? Float(arguments, values[1]) : low;
    described.mEmitVolume = {{-1.0f, low, -1.0f}, {1.0f, high, 1.0f}};
    return true;
}

void TakeHeightLimits(tArgumentList& arguments, tDescription& described)
{
    uint32& flags = described.mFlags;
    tVec2& range = described.mHeightRange;
    // Each flag sets one end of the range to 0 and turns the limit on; the other end keeps what
    // the description already had.
    const auto limited = [&](const char* name, uint32 more, float* bound, float value)
    {
        if (!nVQMEffectLine::TakeFlag(arguments, name))
            return;
        flags |= tDescription::kParticleHeightLimited | more;
        *bound = value;
    };
    limited("terrainOnly", 0, &range.x, 0.0f);
    limited("waterOnly", 0, &range.y, 0.0f);
    limited("seaOnly", tDescription::kParticleSeaOnly, &range.y, 0.0f);
    limited("lakeOnly", tDescription::kParticleLakeOnly, &range.y, 0.0f);
    // The explicit heights come after the flags and so override them: "terrainOnly" with an
    // "aboveHeight" of 20 leaves a lower bound of 20.
    if (TakeNumber(arguments, "belowHeight", range.y))
        flags |= tDescription::kParticleHeightLimited;
    if (TakeNumber(arguments, "aboveHeight", range.x))
        flags |= tDescription::kParticleHeightLimited;
    tIndexList values;
    // Read last because it replaces both ends, whatever the switches above have set.
    if (nVQMEffectLine::TakeOption(values, arguments, "heightRange", 2))
    {
        flags |= tDescription::kParticleHeightLimited;
        range = {Float(arguments, values[0]), Float(arguments, values[1])};
    }
}

void TakeRateCurveSwitches(tArgumentList& arguments, tDescription& described)
{
    // Emit, Rate and Inject share these switches and call this after setting the curve; nothing
    // here changes the curve itself.
    tIndexList values;
    if (nVQMEffectLine::TakeOption(values, arguments, "loop"))
    {
        described.mRateCurveTime = Float(arguments, values[0]);
        // A loop time without a count keeps the earlier count.
        if (values.size() > 1)
            described.mRateCurveLoops = nKZRes::ParseUint(arguments[size_t(values[1])]);
    }
    // Comes after "loop" and wins over it: a line with both ends up with the time of "single" and
    // exactly one loop.
    if (nVQMEffectLine::TakeOption(values, arguments, "single", 0))
    {
        described.mRateCurveTime = values.empty() ? kSingleTime : Float(arguments, values[0]);
        described.mRateCurveLoops = 1;
    }
    TakeBit(arguments, "sustain", described.mFlags, tDescription::kParticleSustain);
    TakeBit(arguments, "scale", described.mFlags, tDescription::kParticleRateScale);
    TakeBit(arguments, "areaScale", described.mFlags, tDescription::kParticleRateAreaScale);
    TakeBit(arguments, "volumeScale", described.mFlags, tDescription::kParticleRateVolumeScale);
    TakeRange(arguments, "delay", described.mDelay);
    // "retrigger" is a second name for the same range and is read only when "trigger" is absent.
    if (!TakeRange(arguments, "trigger", described.mRetrigger))
        TakeRange(arguments, "retrigger", described.mRetrigger);
}

void SetInjected(tDescription& described, float count)
{
    // The count is kept as a curve of one value in the field that otherwise holds rates; the flag
    // marks it as injected.
    described.mRateCurve = {count};
    described.mFlags |= tDescription::kParticleInject;
}

cQ3DBoundingBox Spread(const cQ3DVector3& direction, const cQ3DVector3& spread)
{
    // The spread widens each axis on its own, so the corners of the box need not have length 1.
    return {direction - spread, direction + spread};
}

void TakeEmitDirections(tArgumentList& arguments, tDescription& described)
{
    tIndexList values;
    if (nVQMEffectLine::TakeOption(values, arguments, "velocity"))
    {
        // A zero vector gives a zero direction with its speeds.
        const cQ3DVector3 n = Normalised(Vector3(arguments, values[0]));
        // The vector gives only the direction, since its length is dropped. For (0, 2, 0), speed
        // 10 and spread 0.2, the direction box runs from (-0.2, 0.8, -0.2) to (0.2, 1.2, 0.2) and
        // the speeds from 8 to 12.
        const float speed = values.size() > 1 ? Float(arguments, values[1]) : 1.0f;
        const float spread = values.size() > 2 ? Float(arguments, values[2]) : 0.0f;
        described.mEmitDirection = Spread(n, {spread, spread, spread});
        described.mEmitSpeed = {(1.0f - spread) * speed, (1.0f + spread) * speed};
    }
    // Overrides the speeds of "velocity" on the same line, as "dir" below overrides its
    // directions.
    TakeSpread(arguments, "speed", described.mEmitSpeed);
    if (nVQMEffectLine::TakeOption(values, arguments, "dir"))
    {
        const cQ3DVector3 v = Vector3(arguments, values[0]);
        // A zero vector is kept as zero, leaving the spread alone to give directions.
        const cQ3DVector3 n = v.x * v.x + v.y * v.y + v.z * v.z > 0.0f ? Normalised(v) : v;
        cQ3DVector3 spread;
        if (values.size() > 1)
        {
            const cJXString& text = arguments[size_t(values[1])];
            // The spread may be one number for all axes or a vector with one per axis. The
            // components are counted first to tell them apart, and any other count is an error.
            const int32 components = nKZRes::CountArguments(text);
            if (components == 1)
            {
                const float f = nKZRes::ParseFloat(text);
                spread = {f, f, f};
            }
            else if (components == 3)
                spread = Vector3(arguments, values[1]);
            else
                throw cParseError("Expecting float or vector3 for second -dir argument");
        }
        described.mEmitDirection = Spread(n, spread);
    }
    if (nVQMEffectLine::TakeOption(values, arguments, "vel"))
    {
        const cQ3DVector3 v = Vector3(arguments, values[0]);
        // Here the length is the speed: (3, 0, 4) gives speed 5 and direction (0.6, 0, 0.8),
        // without spread. Being last, "vel" replaces both the speeds and the directions set above.
        const float h = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        const cQ3DVector3 n = h > 0.0f ? v * (1.0f / h) : v;
        described.mEmitSpeed = {h, h};
        described.mEmitDirection = {n, n};
    }
}

void TakeAttractor(tArgumentList& arguments, tDescription& described)
{
    static constexpr struct
    {
        const char* name;
        uint32 flags;
        uint32 flags3;
    } kAttractors[] = {
        {"motherDuck", tDescription::kParticleMotherDuck, 0},
        {"attractor", 0, 0},
        {"alphaAttractor", tDescription::kParticleAlphaAttractor, tDescription::kParticleApplyAlpha}};
    tIndexList values;
    // The three names fill the same fields and differ only in their flags. The first one found in
    // table order is used, and "automata" is then not looked at.
    for (const auto& attractor : kAttractors)
        if (nVQMEffectLine::TakeOption(values, arguments, attractor.name))
        {
            described.mAttractorRange = Float(arguments, values[0]);
            // The first value is the range and the rest form the strength curve, which is empty
            // when only a range is given.
            described.mAttractorStrengthCurve = Floats(arguments, values, 1);
            described.mFlags |= attractor.flags;
            described.mFlags3 |= attractor.flags3;
            return;
        }
    // An automata group does not displace an ordinary attractor: it is stored only if there is no
    // strength curve yet, or if the curve came from an earlier automata. Group 0 counts as none.
    if (nVQMEffectLine::TakeOption(values, arguments, "automata", 2) &&
        (described.mAttractorStrengthCurve.empty() || described.mAttractorAutomataGroup != 0))
    {
        described.mAttractorRange = 1.0f;
        described.mAttractorAutomataGroup = nKZRes::ParseUint(arguments[size_t(values[0])]);
        described.mAttractorStrengthCurve = {Float(arguments, values[1])};
    }
}

void TakeTractor(tArgumentList& arguments, cVQMParticleBlockState& block)
{
    tIndexList values;
    // The relative form is looked for first; a "tractor" on the same line is then not read.
    const bool relative = nVQMEffectLine::TakeOption(values, arguments, "tractorRel", 2);
    if (!relative && !nVQMEffectLine::TakeOption(values, arguments, "tractor", 2))
        return;
    tDescription& described = block.mDescription;
    auto& points = described.mTractorPoints;
    tDescription::cTractorPoint point;
    point.mPosition = Vector3(arguments, values[0]);
    const float scale = block.mTractorTimeScale;
    // The second value is either one number, a speed along the way to the point, or a full
    // velocity vector.
    if (nKZRes::CountArguments(arguments[size_t(values[1])]) == 1)
    {
        const float speed = Float(arguments, values[1]);
        const cQ3DBoundingBox& volume = described.mEmitVolume;
        // The first point is measured from the middle of the emit volume, so a source line counts
        // here only if it comes before the force line.
        const cQ3DVector3 reference =
            points.empty() ? (volume.minimum + volume.maximum) * 0.5f : points.back().mPosition;
        const cQ3DVector3 d = point.mPosition - reference;
        const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        // When the two places coincide there is no direction to follow, and dividing by the
        // distance would fail, so the velocity keeps its default.
        if (squared > 0.0f)
            point.mVelocity = d * (speed / scale / std::sqrt(squared));
    }
    else
        point.mVelocity = Vector3(arguments, values[1]) * (1.0f / scale);
    // A relative first point has no predecessor and is stored as written.
    if (relative && !points.empty())
        point.mPosition = point.mPosition + points.back().mPosition;
    // Points follow each other on the running clock. With scale 1, durations of 2 and 3 give 0 to
    // 2 and 2 to 5; with scale 2 they give 0 to 4 and 4 to 10. Without a third value the clock
    // stands still.
    point.mStartTime = block.mTractorTime;
    if (values.size() > 2)
    {
        block.mTractorTime += scale * Float(arguments, values[2]);
        point.mEndTime = block.mTractorTime;
    }
    points.push_back(point);
    described.mFlags |= tDescription::kParticleTractor;
}

void TakeTractorTimeScale(tArgumentList& arguments, cVQMParticleBlockState& block)
{
    float scale = 0.0f;
    if (!TakeNumber(arguments, "tractorTimeScale", scale))
        return;
    // Velocities are divided by it.
    if (!std::isfinite(scale) || scale == 0.0f)
        throw cParseError("tractorTimeScale must be a finite number other than 0, got %g", double(scale));
    tDescription& described = block.mDescription;
    block.mTractorTimeScale = scale;
    // The clock is stretched together with the stored points, so the next point still starts where
    // the last one ended.
    block.mTractorTime *= scale;
    // Life is stretched too. A later life line overwrites the result with its own unscaled values.
    described.mLife = {described.mLife.x * scale, described.mLife.y * scale};
    for (auto& point : described.mTractorPoints)
    {
        // Times grow and velocities shrink by the same factor, so the distance covered stays the
        // same: with scale 2, a point lasting from 0 to 3 at speed 4 lasts from 0 to 6 at speed 2.
        point.mStartTime *= scale;
        point.mEndTime *= scale;
        point.mVelocity = point.mVelocity * (1.0f / scale);
    }
}

void TakeScrew(tArgumentList& arguments, tDescription& described)
{
    // Used by both the force and warp lines, which write the same field, so the later line wins.
    float screw = 0.0f;
    if (TakeNumber(arguments, "screw", screw))
        described.mScrew = float(double(screw) * kScrewScale);
}

void TakeTerrainRepel(tArgumentList& arguments, tDescription& described)
{
    tIndexList values;
    if (!nVQMEffectLine::TakeOption(values, arguments, "terrainRepel", 2))
        return;
    described.mFlags |= tDescription::kParticleTerrainRepel;
    described.mTerrainRepelHeight = Float(arguments, values[0]);
    described.mTerrainRepelStrength = Float(arguments, values[1]);
    // In the order of the line's third to fifth values. This switch fills the same fields as the
    // separate terrainRepel line, but by position.
    float* optional[] = {&described.mTerrainRepelScout, &described.mTerrainRepelVertical,
                         &described.mTerrainRepelKillHeight};
    // Stops at the fifth value because the array has three entries; further values are ignored,
    // and missing ones leave their fields as they were.
    for (size_t i = 2; i < values.size() && i < 5; ++i)
        *optional[i - 2] = Float(arguments, values[i]);
}

void TakeWiggles(tArgumentList& arguments, tDescription& described)
{
    tIndexList values;
    if (nVQMEffectLine::TakeOption(values, arguments, "wiggle", 4))
    {
        // The fourth value is a fraction of a full turn that aims the amplitude in the x-z plane.
        // Values 2, 5, 3 and 0.25 append an entry of 5, (0, 2, 0) and about (0, 0, -3).
        const float wave = Float(arguments, values[0]);
        const float amplitude = Float(arguments, values[2]);
        const float turn = kTwoPi * Fraction(arguments, values[3]);
        described.mWiggles.push_back({Float(arguments, values[1]),
                                      {0.0f, wave, 0.0f},
                                      {amplitude * std::cos(turn), 0.0f, -amplitude * std::sin(turn)}});
    }
    // Adds an entry of its own, even after a "wiggle" on the same line. The line's second vector
    // is optional, yet it comes first in the entry and is zero when left out.
    if (nVQMEffectLine::TakeOption(values, arguments, "wiggleDir", 2))
        described.mWiggles.push_back({Float(arguments, values[0]),
                                      values.size() > 2 ? Vector3(arguments, values[2]) : cQ3DVector3{},
                                      Vector3(arguments, values[1])});
}
} // namespace

void Source(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = Described(parser);
    // Place shapes are tried only when no plain shape was found, and the flat square is the last
    // resort. Each path writes the volume, so a source line does not keep an inherited one.
    if (!TakeShape(arguments, described) && !TakePlaceShape(arguments, described))
        described.mEmitVolume = kFlatUnitSquare;
    uint32& flags = described.mFlags;
    TakeBit(arguments, "scaleParticles", flags, tDescription::kParticleScaleParticles);
    TakeBit(arguments, "pinToTerrain", flags, tDescription::kParticlePinToTerrain);
    TakeBit(arguments, "pinToWater", flags, tDescription::kParticlePinToWater);
    TakeHeightLimits(arguments, described);
    TakeBit(arguments, "killOutsideCity", flags, tDescription::kParticleKillOutsideCity);
    TakeBit(arguments, "resetIncoming", described.mFlags3, tDescription::kParticleResetIncoming);
}

void Emit(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = Described(parser);
    tIndexList values;
    // "inject" wins over "rate"; with neither, the earlier curve stays and the line can change
    // just timing or direction.
    if (nVQMEffectLine::TakeOption(values, arguments, "inject"))
        SetInjected(described, Float(arguments, values[0]));
    else if (nVQMEffectLine::TakeOption(values, arguments, "rate"))
        described.mRateCurve = Floats(arguments, values);
    TakeRateCurveSwitches(arguments, described);
    TakeEmitDirections(arguments, described);
    TakeBit(arguments, "base", described.mFlags, tDescription::kParticleEmitBase);
}

void Rate(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = Described(parser);
    tIndexList values;
    // The positional rates are required only when the line has no "inject".
    if (nVQMEffectLine::TakeOption(values, arguments, "inject"))
        SetInjected(described, Float(arguments, values[0]));
    else
        described.mRateCurve = Floats(arguments, nVQMEffectLine::Positional(arguments, 1));
    TakeRateCurveSwitches(arguments, described);
}

void Inject(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = Described(parser);
    SetInjected(described, Float(arguments, nVQMEffectLine::Positional(arguments, 1)[0]));
    TakeRateCurveSwitches(arguments, described);
}

void Maintain(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = Described(parser);
    // A single number is stored as the curve, and the flag marks it as an amount to maintain. Of
    // the timing switches, only "delay" is read on this line.
    described.mRateCurve = {Float(arguments, nVQMEffectLine::Positional(arguments, 1)[0])};
    described.mFlags |= tDescription::kParticleMaintain;
    TakeRange(arguments, "delay", described.mDelay);
}

void Force(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    cVQMParticleBlockState& block = parser.ParticleBlock();
    tDescription& described = block.mDescription;
    tIndexList values;
    // Handled first so that the other switches on the line build on the cleared state. It empties
    // the force and the tractor points but leaves drag, attractor and the rest.
    if (nVQMEffectLine::TakeFlag(arguments, "reset"))
    {
        described.mForce = {};
        described.mTractorPoints.clear();
    }
    float gravity = 0.0f;
    // Gravity is subtracted from y and adds up: two lines with 5 and 3 change it by -8 unless a
    // reset comes between them.
    if (TakeNumber(arguments, "gravity", gravity))
        described.mForce.y -= gravity;
    if (nVQMEffectLine::TakeOption(values, arguments, "wind"))
    {
        // A zero vector adds no wind.
        const float strength = values.size() > 1 ? Float(arguments, values[1]) : 1.0f;
        described.mForce = described.mForce + Normalised(Vector3(arguments, values[0])) * strength;
    }
    // Assigned, not added, so the last line with it wins.
    TakeNumber(arguments, "global_wind", described.mGlobalWind);
    TakeScrew(arguments, described);
    if (nVQMEffectLine::TakeOption(values, arguments, "bomb"))
    {
        described.mBombStrength = Float(arguments, values[0]);
        // A bomb without a position keeps the earlier one.
        if (values.size() > 1)
            described.mBombPosition = Vector3(arguments, values[1]);
    }
    TakeNumber(arguments, "drag", described.mDrag);
    TakeAttractor(arguments, described);
    // Has to run before the time scale is read: a point on the same line is then stored at the
    // earlier scale and rescaled once with the others. In the other order it would take the new
    // scale directly.
    TakeTractor(arguments, block);
    TakeNumber(arguments, "tractorResetSpeed", described.mTractorResetSpeed);
    TakeTractorTimeScale(arguments, block);
    TakeTerrainRepel(arguments, described);
    if (nVQMEffectLine::TakeOption(values, arguments, "explosion", 2))
    {
        described.mExplosionSpeed = Float(arguments, values[0]);
        // The values after the speed form the curve, replacing the earlier one.
        described.mExplosionCurve = Floats(arguments, values, 1);
    }
    if (nVQMEffectLine::TakeOption(values, arguments, "explosionFront", 2))
    {
        described.mExplosionFrontFalloff = Float(arguments, values[0]);
        described.mExplosionFrontWidth = Float(arguments, values[1]);
    }
}

void Warp(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = Described(parser);
    TakeScrew(arguments, described);
    TakeWiggles(arguments, described);
    // Sets the same flag as "uv" and "alpha" do, without supplying any values of its own.
    TakeBit(arguments, "wiggleVerts", described.mFlags3, tDescription::kParticleWarp);
    tIndexList values;
    if (nVQMEffectLine::TakeOption(values, arguments, "uv", 2))
    {
        described.mUVWarpRate = Float(arguments, values[0]);
        described.mUVWarp = Vector2(arguments, values[1]);
        described.mFlags3 |= tDescription::kParticleWarp;
    }
    if (nVQMEffectLine::TakeOption(values, arguments, "alpha", 2))
    {
        // A zero direction leaves the one before.
        const cQ3DVector3 direction = Normalised(Vector3(arguments, values[0]));
        if (!(direction == cQ3DVector3{}))
            described.mAlphaWarpDirection = direction;
        // The curve is rebuilt from this line and not appended to. Its values start after the
        // direction and must lie in 0 to 1, otherwise the line throws.
        described.mAlphaWarpCurve.clear();
        for (size_t i = 1; i < values.size(); ++i)
            described.mAlphaWarpCurve.push_back(Fraction(arguments, values[i]));
        described.mFlags3 |= tDescription::kParticleWarp;
    }
}

void RandomWalk(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    tDescription& described = Described(parser);
    described.mFlags |= tDescription::kParticleRandomWalk;
    // Written as a middle and a spread: a delay of 5 and 1 is stored as 4 to 6.
    TakeSpread(arguments, "delay", described.mRandomWalkDelay);
    TakeSpread(arguments, "strength", described.mRandomWalkStrength);
    tIndexList values;
    if (nVQMEffectLine::TakeOption(values, arguments, "turn"))
    {
        described.mRandomWalkTurn = Fraction(arguments, values[0]);
        // Giving "turn" without a second value resets the offset to 0, whereas leaving out the
        // whole switch keeps both earlier values.
        described.mRandomWalkTurnOffset = values.size() > 1 ? Fraction(arguments, values[1]) : 0.0f;
    }
    TakeBit(arguments, "wait", described.mFlags, tDescription::kParticleRandomWalkWait);
    TakeBit(arguments, "preferSea", described.mFlags, tDescription::kParticlePreferSea);
    // Stored as written, without scaling it to length 1.
    if (nVQMEffectLine::TakeOption(values, arguments, "preferDir"))
        described.mRandomWalkPreferDir = Vector3(arguments, values[0]);
}
} // namespace nVQMParticleMotion
