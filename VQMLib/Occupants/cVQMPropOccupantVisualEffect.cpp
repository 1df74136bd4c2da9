/*
 * Keeps one visual effect instance at a prop's place and turn, and swaps it when the prop's state
 * or effect type changes. Init reads the exemplar's effects, and RestartEffect then stops the old
 * instance, has CreateStateEffect make the one for the present state, places it and starts it if
 * it was running. mbRunning says that the effect is wanted, while kFlagShown decides whether the
 * instance really plays, so an effect started while hidden begins when SetAllFlags shows the prop.
 * The exemplar's effects apply while mNameCount or mIDCount is not zero; SetEffectType clears
 * both.
 */
#include "VQMLib/Occupants/cVQMPropOccupantVisualEffect.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr const char* kNoEffectName = "off";

// The states, from 0, that have the property, up to the first that lacks it.
uint32 CountStateEffects(const cIKZPropertyHolder* holder, uint32 firstProperty)
{
    // A gap ends the count: with properties for states 0, 1 and 3 the result is 2, and state 3
    // gets no effect. The limit is tested first, so no property past the sixteenth is asked for.
    uint32 count = 0;
    while (count < cVQMPropOccupantVisualEffect::kMostStateEffects &&
           holder->HasProperty(firstProperty + count))
        ++count;
    return count;
}

cIVQMVisualEffect::tTransitionType EffectTransition(bool soft)
{
    return soft ? cIVQMVisualEffect::kTransitionSoft : cIVQMVisualEffect::kTransitionHard;
}
} // namespace

cVQMPropOccupantVisualEffect::cVQMPropOccupantVisualEffect() = default;

bool cVQMPropOccupantVisualEffect::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMPropOccupantVisualEffect::kIID && iid != kCLSID)
        return cVQMPropOccupant::QueryInterface(iid, out);
    *out = static_cast<cIVQMPropOccupantVisualEffect*>(this);
    AddRef();
    return true;
}

uint32 cVQMPropOccupantVisualEffect::AddRef()
{
    return cVQMPropOccupant::AddRef();
}

uint32 cVQMPropOccupantVisualEffect::Release()
{
    return cVQMPropOccupant::Release();
}

cIVQMOccupant* cVQMPropOccupantVisualEffect::AsOccupant()
{
    return cVQMPropOccupant::AsOccupant();
}

cIVQMPropOccupant* cVQMPropOccupantVisualEffect::AsPropOccupant()
{
    return this;
}

void cVQMPropOccupantVisualEffect::SetEffectType(const char* name)
{
    // A null name is taken as an empty one.
    const cJXString wanted(name ? name : "");
    if (mEffectName.IsEqual(wanted, true))
        return;
    // Name, ID and the exemplar's counts exclude one another. CreateStateEffect looks at the
    // counts first, so leaving them would bring the exemplar's effect back in place of this one.
    mEffectID = 0;
    mNameCount = mIDCount = 0;
    mEffectName = wanted;
    RestartEffect();
}

void cVQMPropOccupantVisualEffect::SetEffectType(uint32 id)
{
    if (id == mEffectID)
        return;
    // The name has to go, since CreateStateEffect prefers a name to an ID.
    mEffectName = cJXString("");
    mNameCount = mIDCount = 0;
    mEffectID = id;
    RestartEffect();
}

bool cVQMPropOccupantVisualEffect::StartEffect(bool soft)
{
    // The wish is kept even when there is no instance or the prop is hidden; RestartEffect or
    // SetAllFlags acts on it later. False therefore means that there is nothing to start yet, not
    // that the call had no effect.
    mbRunning = 1;
    if (!mpEffect)
        return false;
    if (IsFlagSet(kFlagShown))
        mpEffect->Start(EffectTransition(soft));
    return true;
}

bool cVQMPropOccupantVisualEffect::StopEffect(bool soft)
{
    if (!mpEffect || !mbRunning)
        return false;
    // A hidden prop's instance was already stopped by SetAllFlags, so clearing the flag is enough.
    if (IsFlagSet(kFlagShown))
        mpEffect->Stop(EffectTransition(soft));
    mbRunning = 0;
    return true;
}

bool cVQMPropOccupantVisualEffect::Init()
{
    if (IsInitialized())
        return true;
    // The exemplar is read before the effect is made, because RestartEffect depends on the counts
    // and on mbRunning, which ReadStateEffects sets.
    ReadSize();
    ReadStateEffects();
    cVQMPropOccupant::Init();
    if (mEffectName.Strlen() != 0 || mEffectID != 0)
        RestartEffect();
    return true;
}

bool cVQMPropOccupantVisualEffect::Shutdown()
{
    if (!IsInitialized())
        return true;
    if (mpEffect)
    {
        // mbRunning is left as it is, so a later Init starts the effect again if it was running.
        mpEffect->Stop(cIVQMVisualEffect::kTransitionSoft);
        mpEffect = nullptr;
    }
    return cVQMPropOccupant::Shutdown();
}

bool cVQMPropOccupantVisualEffect::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    if (!cVQMPropOccupant::Write(stream))
        return false;
    // Read takes the fields in this order; a change to either needs the other changed and a new
    // kRecordVersion.
    stream.SetUint8(mbRunning);
    stream.SetUint8(mbFirstShow);
    // Effects named by the exemplar come from it again when loaded.
    const bool fromExemplar = EffectsFromExemplar();
    stream.SetHBStr(fromExemplar ? cJXString("") : mEffectName);
    stream.SetUint32(fromExemplar ? 0 : mEffectID);
    return !stream.GetError();
}

bool cVQMPropOccupantVisualEffect::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion || !cVQMPropOccupant::Read(stream))
        return false;
    // These values are stored without making an effect; Init does that, after the exemplar has had
    // its chance to replace the name or ID.
    stream.GetUint8(mbRunning);
    stream.GetUint8(mbFirstShow);
    stream.GetHBStr(mEffectName);
    stream.GetUint32(mEffectID);
    return !stream.GetError();
}

uint32 cVQMPropOccupantVisualEffect::GetHBCLSID() const
{
    return kCLSID;
}

void cVQMPropOccupantVisualEffect::SetPosition(const float pos[3])
{
    // The base stores the position first, as UpdateTransform fetches it back through GetPosition.
    cVQMPropOccupant::SetPosition(pos);
    UpdateTransform();
}

bool cVQMPropOccupantVisualEffect::SetOrientation(int orientation)
{
    cVQMPropOccupant::SetOrientation(orientation);
    UpdateTransform();
    return true;
}

void cVQMPropOccupantVisualEffect::SetAllFlags(uint32 flags)
{
    const bool show = (flags & kFlagShown) != 0;
    // The old flag is needed to see a change, so the base is called last. For the same reason the
    // instance is started directly: StartEffect would still find the prop hidden and do nothing.
    if (mpEffect && mbRunning && show != IsFlagSet(kFlagShown))
    {
        if (!show)
            mpEffect->Stop(cIVQMVisualEffect::kTransitionHard);
        else
        {
            // The first show starts softly and later ones hard. mbFirstShow is saved, so a prop
            // that was shown before saving starts hard after loading.
            mpEffect->Start(EffectTransition(mbFirstShow));
            mbFirstShow = 0;
        }
    }
    cVQMPropOccupant::SetAllFlags(flags);
}

void cVQMPropOccupantVisualEffect::SetState(uint32 state)
{
    if (state == GetState())
        return;
    // The new state has to be stored first, since CreateStateEffect picks the effect by GetState.
    cVQMPropOccupant::SetState(state);
    RestartEffect();
}

void cVQMPropOccupantVisualEffect::ReadSize()
{
    // The position is kept and set again after the box changes, so that the prop stays where it
    // was.
    float position[3];
    GetPosition(position);
    std::vector<float> size;
    // A property with two values, say, is replaced whole by 16, 16, 16. SetBoundingBox is thus
    // given three floats in each case.
    if (!cKZPropertyHelp::GetPropertyValue(AsPropertyHolder(), kSizeProperty, size) || size.size() != 3)
        size.assign(3, kDefaultSize);
    const float min[3] = {0.0f, 0.0f, 0.0f};
    SetBoundingBox(min, size.data());
    SetPosition(position);
}

void cVQMPropOccupantVisualEffect::ReadStateEffects()
{
    mNameCount = mIDCount = 0;
    const cIKZPropertyHolder* holder = AsPropertyHolder();
    // Names win over IDs: the IDs are looked at only if state 0 has no name. An exemplar that
    // starts its names at state 1 is therefore treated as having none.
    if (cKZPropertyHelp::GetPropertyValue(holder, kFirstStateEffectNameProperty, mEffectName))
        mNameCount = CountStateEffects(holder, kFirstStateEffectNameProperty);
    else if (cKZPropertyHelp::GetPropertyValue(holder, kFirstStateEffectIDProperty, mEffectID))
        mIDCount = CountStateEffects(holder, kFirstStateEffectIDProperty);
    // Effects named by the exemplar run without a call to StartEffect.
    if (EffectsFromExemplar())
        mbRunning = 1;
}

void cVQMPropOccupantVisualEffect::RestartEffect()
{
    // Taken before StopEffect, which clears mbRunning; read afterwards, it would keep a running
    // effect from starting again.
    const bool wasRunning = mbRunning != 0;
    if (mpEffect)
    {
        StopEffect(true);
        mpEffect = nullptr;
    }
    if (!CreateStateEffect())
    {
        // The next restart that makes an effect starts it.
        mbRunning = 1;
        return;
    }
    // The new instance is placed before it starts, so that it does not begin at another spot.
    UpdateTransform();
    if (wasRunning)
        StartEffect(true);
}

bool cVQMPropOccupantVisualEffect::CreateStateEffect()
{
    const uint32 state = GetState();
    const cIKZPropertyHolder* holder = AsPropertyHolder();
    if (mNameCount != 0)
    {
        // A state past the counted ones has no effect. With a count of 2, states 0 and 1 have one
        // and state 2 does not.
        if (state >= mNameCount)
            return false;
        cKZPropertyHelp::GetPropertyValue(holder, kFirstStateEffectNameProperty + state, mEffectName);
        // An empty name or "off" gives a state without an effect while the states after it keep
        // theirs.
        if (mEffectName.Strlen() == 0 || mEffectName.IsEqual(kNoEffectName, 3, true))
            return false;
        return CreateEffect(mEffectName.Data());
    }
    if (mIDCount != 0)
    {
        if (state >= mIDCount)
            return false;
        cKZPropertyHelp::GetPropertyValue(holder, kFirstStateEffectIDProperty + state, mEffectID);
        return CreateEffect(mEffectID);
    }
    if (mEffectName.Strlen() != 0)
        return CreateEffect(mEffectName.Data());
    return CreateEffect(mEffectID);
}

bool cVQMPropOccupantVisualEffect::CreateEffect(const char* name)
{
    // Without an effects manager there is no effect, and RestartEffect leaves it to a later
    // restart. mpEffect is empty here, as RestartEffect has let go of the old instance.
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    return effects &&
           effects->CreateVisualEffect(name, reinterpret_cast<cIVQMVisualEffect**>(mpEffect.AsPPVoidParam()));
}

bool cVQMPropOccupantVisualEffect::CreateEffect(uint32 id)
{
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    // An ID of 0 stands for no effect and is not passed on.
    return id != 0 && effects &&
           effects->CreateVisualEffect(kEffectIDGroup, id,
                                       reinterpret_cast<cIVQMVisualEffect**>(mpEffect.AsPPVoidParam()));
}

void cVQMPropOccupantVisualEffect::UpdateTransform()
{
    if (!mpEffect)
        return;
    float position[3];
    GetPosition(position);
    // Each orientation step is a quarter turn about the vertical axis, in the negative sense.
    // Orientation 1 gives -90 degrees, so c is 0 and s is -1, apart from rounding: m[0][2] becomes
    // -1 and m[2][0] becomes 1.
    const float angle = -float(GetOrientation()) * std::numbers::pi_v<float> / 2;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    cQ3DTransform transform;
    transform.rotation = cQ3DMatrix3::Identity();
    transform.rotation.m[0][0] = c;
    transform.rotation.m[0][2] = s;
    transform.rotation.m[2][0] = -s;
    transform.rotation.m[2][2] = c;
    transform.translation = {position[0], position[1], position[2]};
    transform.scale = 1.0f;
    // The mask names the parts that are set; the scale of 1 is not among them.
    transform.partMask = cQ3DTransform::kTranslation | cQ3DTransform::kRotation;
    mpEffect->SetEffectTransform(transform);
}

bool cVQMPropOccupantVisualEffect::EffectsFromExemplar() const
{
    // Write relies on this to leave the exemplar's effects out of the record.
    return mNameCount != 0 || mIDCount != 0;
}

// The object is returned without a reference being added here.
cIHBUnknown* ZADID_CreatecVQMPropOccupantVisualEffect()
{
    return static_cast<cIVQMPropOccupantVisualEffect*>(new cVQMPropOccupantVisualEffect());
}
