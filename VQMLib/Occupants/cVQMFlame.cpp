/*
 * Drives the visual effect of one flame and stores where the flame stands. Side, orientation and
 * position are plain values at first: UpdateTransform turns the last two into the effect's
 * transform, and Update picks the effect by stage and side, so the side must be set before it.
 * Writing and reading walk one shared field list, which keeps their order the same. The effect is
 * not stored, so a read flame stays undrawn until Update.
 */
#include "VQMLib/Occupants/cVQMFlame.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Indexed by the stage, so both tables need kLastStageWithEffect + 1 = 5 names.
const char* const kStageEffects[] = {"fire_1", "fire_2", "fire_3", "fire_4", "fire_5"};
const char* const kStageSideEffects[] = {"wfire_1", "wfire_2", "wfire_3", "wfire_4", "wfire_5"};

// Replacing or dropping an effect lets it run out; hiding a flame stops its
// effect outright.
constexpr auto kReplaceTransition = cIVQMVisualEffect::kTransitionSoft;
constexpr auto kShowTransition = cIVQMVisualEffect::kTransitionHard;

// What a flame's record holds.
struct tFlameFields
{
    bool side = false;
    uint32 orientation = 0;
    cQ3DVector3 position;
    cQ3DTransform transform;
};

// The record's fields in order, for both directions.
template <class tFields, class tVisit> bool ForEachField(tFields& fields, uint16 version, tVisit&& visit)
{
    // Stops at the first field that fails. The version matters only to the transform, which is in
    // the legacy layout in version 2.
    return visit.Flag(fields.side) && visit.Word(fields.orientation) && visit.Vector(fields.position) &&
           visit.Transform(fields.transform, version >= cVQMFlame::kFirstVersionWithSerialTransform);
}

struct tFieldWriter
{
    cIHBOStream& stream;
    bool Flag(bool value) { return stream.SetUint8(value ? 1 : 0); }
    bool Word(uint32 value) { return stream.SetUint32(value); }
    bool Vector(const cQ3DVector3& value) { return !(stream << value).GetError(); }
    bool Transform(const cQ3DTransform& value, bool serial)
    {
        return serial ? !(stream << value).GetError() : Q3DTransformLegacySave(stream, value);
    }
};

struct tFieldReader
{
    cIHBIStream& stream;
    bool Flag(bool& value)
    {
        uint8 byte = 0;
        if (!stream.GetUint8(byte))
            return false;
        // The writer stores 0 or 1, but any byte other than 0 reads as true.
        value = byte != 0;
        return true;
    }
    bool Word(uint32& value) { return stream.GetUint32(value); }
    bool Vector(cQ3DVector3& value) { return !(stream >> value).GetError(); }
    bool Transform(cQ3DTransform& value, bool serial)
    {
        return serial ? !(stream >> value).GetError() : Q3DTransformLegacyLoad(stream, value);
    }
};
} // namespace

cVQMFlame::cVQMFlame() = default;

cVQMFlame::~cVQMFlame()
{
    Shutdown();
}

const char* cVQMFlame::EffectName(uint32 stage, bool side)
{
    // Stage 7 gives index 4 and so "fire_5"; a fire's kNoStage, the highest uint32, ends there
    // too.
    const uint32 index = std::min(stage, kLastStageWithEffect);
    return side ? kStageSideEffects[index] : kStageEffects[index];
}

void cVQMFlame::Update(uint32 stage)
{
    // The old effect goes first, so a flame whose new effect cannot be created does not go on
    // showing the former stage.
    ReleaseEffect();
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    if (!effects ||
        !effects->CreateVisualEffect(EffectName(stage, mbSide),
                                     reinterpret_cast<cIVQMVisualEffect**>(mpEffect.AsPPVoidParam())) ||
        !mpEffect)
        return;
    // The new effect has not been given the flame's transform yet, so it is placed before it
    // starts.
    UpdateTransform();
    if (mbVisible)
        mpEffect->Start(kReplaceTransition);
}

void cVQMFlame::UpdateTransform()
{
    // Orientations wrap at four: 5 counts as 1, a quarter turn, where c is about 0 and s about 1.
    const float angle = float(mOrientation % 4) * float(std::numbers::pi / 2.0);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    mTransform.SetIdentity();
    mTransform.rotation = {{{c, 0.0f, s}, {0.0f, 1.0f, 0.0f}, {-s, 0.0f, c}}};
    mTransform.translation = mPosition;
    mTransform.scale = 1.0f;
    // The scale is left out of the mask, since a scale of 1 changes nothing.
    mTransform.partMask = cQ3DTransform::kRotation | cQ3DTransform::kTranslation;
    if (mpEffect)
        mpEffect->SetEffectTransform(mTransform);
}

void cVQMFlame::SetVisible(bool visible)
{
    if (visible == mbVisible)
        return;
    // Remembered even without an effect, because Update starts a new effect only when this is set.
    mbVisible = visible;
    if (!mpEffect)
        return;
    if (visible)
        mpEffect->Start(kShowTransition);
    else
        mpEffect->Stop(kShowTransition);
}

void cVQMFlame::Shutdown()
{
    if (!mbInitialized)
        return;
    ReleaseEffect();
    mbInitialized = false;
}

void cVQMFlame::ReleaseEffect()
{
    // A hidden flame's effect is already stopped and is only let go.
    if (mpEffect && mpEffect->IsStarted())
        mpEffect->Stop(kReplaceTransition);
    mpEffect = nullptr;
}

bool cVQMFlame::Write(cIHBOStream& stream) const
{
    const tFlameFields fields{mbSide, mOrientation, mPosition, mTransform};
    return stream.SetUint16(kRecordVersion) && ForEachField(fields, kRecordVersion, tFieldWriter{stream}) &&
           !stream.GetError();
}

bool cVQMFlame::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version < kOldestRecordVersion || version > kRecordVersion)
        return false;
    tFlameFields fields;
    // Read into a local, so that a record failing halfway changes nothing in the flame.
    if (!ForEachField(fields, version, tFieldReader{stream}) || stream.GetError())
        return false;
    mbSide = fields.side;
    mOrientation = fields.orientation;
    mPosition = fields.position;
    mTransform = fields.transform;
    return true;
}
