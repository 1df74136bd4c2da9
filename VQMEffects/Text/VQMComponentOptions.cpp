/*
 * Reads the options that different kinds of component line have in common into the component's
 * record: placement, levels of detail, emit and size scales, probability and length handling. Most
 * readers leave the record alone when their option is absent, but the levels of detail are written
 * each time. The builder is asked only whether the line is inside a select group, which -prob
 * requires and the level-of-detail options forbid.
 */
#include "VQMEffects/Text/VQMComponentOptions.h"

#include "Q3DLib/cQ3DMatrix3.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Text/VQMEffectLineArguments.h"
#include "VQMEffects/Text/cVQMEffectBuilder.h"
#include "VQMRes/Parser/KZResValues.h"
#include "VQMRes/Parser/cParseError.h"

#include <cmath>
#include <numbers>

using nKZRes::cParseError;
using nKZRes::tArgumentList;
using nKZRes::tIndexList;
using tRecord = cVQMEffectDescription::cDescriptionRec;
using namespace nVQMEffectLine;

namespace
{
enum class tAxis
{
    kX,
    kY,
    kZ,
};

// Turns are whole circles.
cQ3DMatrix3 Rotation(tAxis axis, float turns)
{
    // 0.25 is a quarter circle: c is about 0 and s is 1, so a turn about z takes x to y for column
    // vectors.
    const double angle = double(turns) * 2.0 * std::numbers::pi;
    const float c = float(std::cos(angle));
    const float s = float(std::sin(angle));
    cQ3DMatrix3 r = cQ3DMatrix3::Identity();
    switch (axis)
    {
    case tAxis::kX:
        r.m[1][1] = c, r.m[1][2] = -s, r.m[2][1] = s, r.m[2][2] = c;
        break;
    case tAxis::kY:
        r.m[0][0] = c, r.m[0][2] = s, r.m[2][0] = -s, r.m[2][2] = c;
        break;
    case tAxis::kZ:
        r.m[0][0] = c, r.m[0][1] = -s, r.m[1][0] = s, r.m[1][1] = c;
        break;
    }
    return r;
}

void Rotate(tRecord& record, tAxis axis, const cJXString& turns)
{
    cQ3DTransform& transform = record.mTransform;
    // The new turn is multiplied on the right of those already there, so the order of calls
    // changes the result.
    transform.rotation = transform.rotation * Rotation(axis, nKZRes::ParseFloat(turns));
    transform.partMask |= cQ3DTransform::kRotation;
}

void ReadOffset(tArgumentList& arguments, tRecord& record)
{
    tIndexList values;
    if (!TakeOption(values, arguments, "offset"))
        return;
    const auto offset = nKZRes::ParseVector3(arguments[values[0]]);
    record.mTransform.translation = {offset[0], offset[1], offset[2]};
    record.mTransform.partMask |= cQ3DTransform::kTranslation;
}

// Turns are applied in table order, not in the order written: "-rotateZ 0.25 -rotateX 0.25" still
// applies x before z. The three-value options come after the single ones and add to them; their
// values follow the letters of the name, so -rotateZXY takes z first.
void ReadRotations(tArgumentList& arguments, tRecord& record)
{
    static constexpr struct
    {
        const char* name;
        tAxis axis;
    } kSingle[] = {{"rotateX", tAxis::kX}, {"rotateY", tAxis::kY}, {"rotateZ", tAxis::kZ}};
    tIndexList values;
    for (const auto& single : kSingle)
        if (TakeOption(values, arguments, single.name))
            Rotate(record, single.axis, arguments[values[0]]);
    static constexpr struct
    {
        const char* name;
        tAxis axes[3];
    } kTriple[] = {{"rotateXYZ", {tAxis::kX, tAxis::kY, tAxis::kZ}},
                   {"rotateZXY", {tAxis::kZ, tAxis::kX, tAxis::kY}}};
    for (const auto& triple : kTriple)
        if (TakeOption(values, arguments, triple.name, 3))
            for (int i = 0; i < 3; ++i)
                Rotate(record, triple.axes[i], arguments[values[size_t(i)]]);
}

void ReadScale(tArgumentList& arguments, tRecord& record)
{
    tIndexList values;
    if (!TakeOption(values, arguments, "scale"))
        return;
    cQ3DTransform& transform = record.mTransform;
    transform.scale = nKZRes::ParseFloat(arguments[values[0]]);
    // A scale of 1 changes nothing, so its bit is cleared and the mask marks only a real scaling.
    if (transform.scale == 1.0f)
        transform.partMask &= uint8(~cQ3DTransform::kScale);
    else
        transform.partMask |= cQ3DTransform::kScale;
}

void ReadLevelsOfDetail(tArgumentList& arguments, const cVQMEffectBuilder& builder, tRecord& record)
{
    tIndexList values;
    const bool range = TakeOption(values, arguments, "lodRange", 2);
    // Looked for only when -lodRange is absent, so the range wins.
    const bool single = !range && TakeOption(values, arguments, "lod");
    if ((range || single) && builder.InSelect())
        throw cParseError("Can't specify LOD in a select");
    // The end is one past the last level. With no option the record covers levels 1 to 5; "-lod 3"
    // stores 3 and 4, and "-lodRange 2 4" stores 2 and 5.
    uint32 begin = 1;
    uint32 end = 6;
    if (range || single)
    {
        begin = nKZRes::ParseUint(arguments[values[0]]);
        end = (range ? nKZRes::ParseUint(arguments[values[1]]) : begin) + 1;
    }
    record.mLODBegin = uint8(begin);
    record.mLODEnd = uint8(end);
}

// Stores the probability as a share of 65535: 0.5 gives 32767.5, which rounds to 32768.
void ReadProbability(tArgumentList& arguments, const cVQMEffectBuilder& builder, tRecord& record)
{
    tIndexList values;
    if (!TakeOption(values, arguments, "prob"))
        return;
    if (!builder.InSelect())
        throw cParseError("-prob only valid inside a select group");
    // The default rounding mode takes halves to the even neighbour.
    record.mProbability =
        Low16Bits(std::nearbyint(double(nKZRes::ParseFloat(arguments[values[0]])) * 65535.0));
}

void ReadIgnoreLength(tArgumentList& arguments, tRecord& record)
{
    if (TakeFlag(arguments, "ignoreLength"))
        record.mFlags |= tRecord::kIgnoreLength;
    // Read last, so it wins over -ignoreLength on the same line, and it also clears a flag the
    // caller had set by default.
    if (TakeFlag(arguments, "respectLength"))
        record.mFlags &= ~uint32(tRecord::kIgnoreLength);
}
} // namespace

// Works on the record in place, so flags set by the caller beforehand stay unless an option here
// changes them.
void VQMParseComponentOptions(tArgumentList& arguments, const cVQMEffectBuilder& builder, tRecord& record)
{
    ReadOffset(arguments, record);
    ReadRotations(arguments, record);
    ReadScale(arguments, record);
    ReadLevelsOfDetail(arguments, builder, record);
    TakeFloatPair(arguments, "emitScale", record.mEmitScale);
    TakeFloatPair(arguments, "sizeScale", record.mSizeScale);
    ReadProbability(arguments, builder, record);
    ReadIgnoreLength(arguments, record);
}
