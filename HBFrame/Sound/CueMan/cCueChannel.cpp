/*
 * Drives one platform sound from a set of registers. A register write is stored first and then,
 * unless quiet, passed to HandleNotifySetPropertyValue, which pushes the matching setting to the
 * platform sound. NoteOn builds that sound on demand through UpdatePatch, loads it, plays it and
 * joins the sound system's targets; Update leaves them once the sound has ended. Reads go through
 * a scope chain, which RebuildInheritedDefinitions refills when the parent definition is written
 * with notice.
 */
#include "HBFrame/Sound/CueMan/cCueChannel.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Sound/AnyFloat32.h"
#include "HBFrame/Sound/AnyUint32.h"

using namespace nsCueReg;

std::atomic<int32> cCueChannel::sCount{0};

namespace
{
constexpr auto kStreamWhole = cIHBSnd::SndStreamingType(2);
} // namespace

cCueChannel::cCueChannel()
{
    ++sCount;
    if (cIHBFrameWork* framework = JXGetFramework())
    {
        framework->GetSystemService(cIHBSndMgr::kServiceID, cIHBSndMgr::kIID, mpSoundManager.AsPPVoidParam());
        framework->GetSystemService(cIHBSndSys::kServiceID, cIHBSndSys::kIID, mpSoundSystem.AsPPVoidParam());
    }
}

cCueChannel::~cCueChannel()
{
    --sCount;
}

bool cCueChannel::QueryInterface(uint32 iid, void** out)
{
    return iid != cIHBUnknown::kIID && cJXCountedObject::QueryInterface(iid, out);
}

// Drops the platform sound but keeps the registers and the data source, so the next UpdatePatch
// builds a new sound from them.
bool cCueChannel::Shutdown()
{
    mpPlatformHolder = nullptr;
    mpPlatform = nullptr;
    return true;
}

void cCueChannel::SetID(uint32 soundId)
{
    if (mpPlatform)
        mpPlatform->SetID(soundId);
}

// UpdatePatch calls this only while there is no platform sound, so a later write to the 3D
// register does not change the class of a sound already made. The answer tells whether the sound
// can hold a data source; on false a platform sound may still be in place.
bool cCueChannel::CreateSnd()
{
    uint32 classId = 0;
    const bool positional = Reg(kReg3D) != 0;
    if (mpSoundManager)
        positional ? mpSoundManager->GetDefaultSndDataSourcePlayer3DClassId(classId)
                   : mpSoundManager->GetDefaultSndDataSourcePlayer2DClassId(classId);
    mpPlatformHolder = nullptr;
    mpPlatform = nullptr;
    cIHBFrameWork* framework = JXGetFramework();
    cIHBCOM* registry = framework ? framework->GetCOMObject() : nullptr;
    if (!registry || !registry->GetClassObject(classId, cIHBSnd::kIID, mpPlatform.AsPPVoidParam()) ||
        !mpPlatform)
        return false;
    mpPlatform->Init();
    mpPlatform->QueryInterface(cIHBSndDataSourceHolder::kIID, mpPlatformHolder.AsPPVoidParam());
    cJXAutoRefCount<cIHBSnd3D> placed;
    if (positional && mpPlatform->QueryInterface(cIHBSnd3D::kIID, placed.AsPPVoidParam()) && placed)
    {
        placed->SetHeadRelative(Reg(kRegHeadRelative) != 0);
        if (Reg(kRegMinDistance) != 0)
            placed->SetMinimumDistance(RegF(kRegMinDistance));
        if (Reg(kRegMaxDistance) != 0)
            placed->SetMaximumDistance(RegF(kRegMaxDistance));
    }
    return mpPlatformHolder;
}

// Also hands over a data source set since the last call, because SetDataSource only stores it.
void cCueChannel::UpdatePatch()
{
    if (!mpPlatform)
        CreateSnd();
    if (mpPlatformHolder)
        mpPlatformHolder->SetDataSource(mpDataSource, kStreamWhole);
    UpdateVolPan();
    UpdatePitch();
}

bool cCueChannel::Load()
{
    UpdatePatch();
    // A channel without a platform sound answers true here and in NoteOn, so a missing sound class
    // means silence and not failure.
    if (!mpPlatform)
        return true;
    const bool loaded = mpPlatform->Load();
    // UpdatePitch does nothing on a sound that is not loaded, so the settings are applied again
    // now that its frequency can be read.
    UpdatePatch();
    UpdatePitch();
    return loaded;
}

bool cCueChannel::Unload()
{
    if (mpPlatform)
        mpPlatform->Unload();
    return true;
}

bool cCueChannel::NoteOn()
{
    UpdatePatch();
    if (!mpPlatform)
        return true;
    if (!Load())
        return false;
    mpPlatform->Play(mVolume, Reg(kRegLoop) != 0, cIHBSnd::kSndDupRestart);
    // A replayed note may still be a target, and the flag keeps it from being registered twice.
    if (!mbRegistered && mpSoundSystem)
        mbRegistered = mpSoundSystem->RegisterTarget(this, cIHBSndSys::kIntervalFast);
    return true;
}

bool cCueChannel::Update(int32)
{
    if (mbRegistered && !NoteIsPlaying())
    {
        // Cleared first, since leaving the targets may release the last reference to this channel;
        // no member is touched afterwards.
        mbRegistered = false;
        mpSoundSystem->UnregisterTarget(this);
    }
    return true;
}

bool cCueChannel::NoteKill()
{
    if (mpPlatform)
        mpPlatform->Kill();
    return true;
}

bool cCueChannel::UpdateVolPan()
{
    if (!mpPlatform)
        return false;
    cJXAutoRefCount<cIHBSnd3D> placed;
    if (Reg(kReg3D) != 0)
    {
        if (mpPlatform->QueryInterface(cIHBSnd3D::kIID, placed.AsPPVoidParam()) && placed)
        {
            placed->SetMinimumDistance(RegF(kRegMinDistance));
            // A maximum of zero stands for unset and becomes 100000, while the minimum is passed
            // on as it is.
            placed->SetMaximumDistance(Reg(kRegMaxDistance) != 0 ? RegF(kRegMaxDistance)
                                                                 : kDefaultMaxDistance);
            placed->SetPosition(RegF(kRegPositionX), RegF(kRegPositionY), RegF(kRegPositionZ));
            placed->SetVelocity(RegF(kRegVelocityX), RegF(kRegVelocityY), RegF(kRegVelocityZ));
        }
    }
    else
        mpPlatform->SetPan(Reg(kRegPan));
    // A fader of 1024 leaves the volume unchanged; a volume of 800 with a fader of 512 gives 800 *
    // 512 / 1024 = 400. The product is taken in 64 bits so that large register values do not
    // overflow it.
    mVolume = int32(int64(Reg(kRegVolume)) * Reg(kRegFader) / 1024);
    mpPlatform->SetVolume(mVolume);
    return true;
}

bool cCueChannel::UpdatePitch()
{
    if (!mpPlatform || !mpPlatform->IsLoaded())
        return false;
    AnyFloat32 multiplier(1.0f);
    mScopes.Local()->Value(kPropPitchMultiplier, &multiplier);
    // A frequency of the channel's own is scaled and sent on: 22050 with a multiplier of 1.5 plays
    // at 33075. Otherwise the platform sound's frequency is scaled and kept in the register,
    // quietly, because a notice would call this method again.
    if (HasRegisterVal(kRegFrequency))
        mpPlatform->SetFrequency(int32(multiplier.Get() * float(Reg(kRegFrequency))));
    else
        SetRegisterVal(kRegFrequency, int32(multiplier.Get() * float(mpPlatform->GetFrequency())), true);
    return true;
}

// The first scope is the channel's own set. The rest is built again by following parent links from
// it until a link is absent or zero, cannot be fetched, or leads to a definition already in the
// chain; two definitions naming each other would otherwise loop without end.
void cCueChannel::RebuildInheritedDefinitions()
{
    mScopes.Truncate(1);
    AnyUint32 parent;
    cIHBPropertySetT* from = mScopes.Local();
    while (mpSoundManager && from->Value(kPropParentDefinition, &parent) && parent.Get() != 0)
    {
        cJXAutoRefCount<cIHBPropertySetT> definition;
        if (!mpSoundManager->GetResource(
                cHBPersistResourceKey(kDefinitionType, kDefinitionGroup, parent.Get()),
                cIHBPropertySetT::kIID, definition.AsPPVoidParam()) ||
            !definition || mScopes.Holds(definition))
            return;
        mScopes.Append(definition);
        from = definition;
    }
}

bool cCueChannel::HandleNotifySetPropertyValue(uint32 id)
{
    // The labels are property IDs, since the setters convert register numbers before they notify:
    // register 24 arrives as 0xffb36659.
    switch (id)
    {
    case Prop(kRegFrequency):
    case kPropPitchMultiplier:
        UpdatePitch();
        break;
    case Prop(kRegRampActive):
        // No ramp stays active on a channel that is not playing. The write must be quiet, or it
        // would come back to this case without end.
        if (!NoteIsPlaying())
            SetRegisterVal(kRegRampActive, 0, true);
        break;
    case kPropParentDefinition:
        RebuildInheritedDefinitions();
        UpdateVolPan();
        break;
    case Prop(kRegFader):
    case Prop(kRegVolume):
    case Prop(kRegPan):
    case Prop(kRegMinDistance):
    case Prop(kRegMaxDistance):
    case Prop(kRegPositionX):
    case Prop(kRegPositionY):
    case Prop(kRegPositionZ):
    case Prop(kRegVelocityX):
    case Prop(kRegVelocityY):
    case Prop(kRegVelocityZ):
        UpdateVolPan();
        break;
    case Prop(kRegRolloffFactor):
        SetRolloffFactor(GetRegisterFloat(kRegRolloffFactor));
        break;
    case Prop(kRegInputDryLevel):
        SetInputDryLevel(GetRegisterFloat(kRegInputDryLevel));
        break;
    case Prop(kRegInputEffectLevel):
        SetInputEffectLevel(GetRegisterFloat(kRegInputEffectLevel));
        break;
    case Prop(kRegTimeMultiplier):
        SetTimeMultiplier(GetRegisterFloat(kRegTimeMultiplier));
        break;
    case Prop(kRegLowPassCutoff):
        return SetLowPassCutoff(Reg(kRegLowPassCutoff));
    case Prop(kRegHighPassCutoff):
        return SetHighPassCutoff(Reg(kRegHighPassCutoff));
    // Writing the patch forgets the data source; the platform sound is not told until the next
    // UpdatePatch.
    case Prop(kRegPatch):
        SetDataSource(nullptr, kStreamWhole);
        break;
    case Prop(kRegPause):
        if (mpPlatform)
            Reg(kRegPause) != 0 ? mpPlatform->Pause(true) : mpPlatform->Unpause();
        break;
    default:
        break;
    }
    return true;
}

bool cCueChannel::SetRegisterVal(int32 id, int32 value, bool quiet)
{
    const uint32 key = GetPropertyIdFromLegacyRegisterId(uint32(id));
    // Stored before the notice, because the handlers read the value back from the registers.
    mScopes.StoreUint32(key, uint32(value));
    return quiet || HandleNotifySetPropertyValue(key);
}

int32 cCueChannel::GetRegisterVal(int32 id) const
{
    uint32 value = 0;
    mScopes.FindUint32(GetPropertyIdFromLegacyRegisterId(uint32(id)), value);
    return int32(value);
}

void cCueChannel::ClearRegisterVal(int32 id, bool)
{
    mScopes.Local()->ClearValue(GetPropertyIdFromLegacyRegisterId(uint32(id)));
}

bool cCueChannel::HasRegisterVal(int32 id) const
{
    // Asks the local set alone, unlike GetRegisterVal, so UpdatePitch does not take an inherited
    // frequency for the channel's own.
    return mScopes.Local()->HasValue(GetPropertyIdFromLegacyRegisterId(uint32(id)));
}

bool cCueChannel::SetRegisterFloat(uint32 id, float value, bool quiet)
{
    const uint32 key = GetPropertyIdFromLegacyRegisterId(id);
    mScopes.StoreFloat(key, value);
    return quiet || HandleNotifySetPropertyValue(key);
}

float cCueChannel::GetRegisterFloat(uint32 id) const
{
    float value = 0.0f;
    mScopes.FindFloat(GetPropertyIdFromLegacyRegisterId(id), value);
    return value;
}

bool cCueChannel::SetDataSource(cIHBSndDataSource* source, SndStreamingType)
{
    mpDataSource = source;
    return true;
}

cIHBSndDataSource* cCueChannel::GetDataSource()
{
    // Answers from the platform sound, so a source just set is not seen here until UpdatePatch has
    // handed it over.
    return mpPlatformHolder ? mpPlatformHolder->GetDataSource() : nullptr;
}

int32 cCueChannel::GetVolume()
{
    return Reg(kRegVolume);
}

bool cCueChannel::SetVolume(int32 volume)
{
    return SetRegisterVal(kRegVolume, volume, false);
}

int32 cCueChannel::GetPan()
{
    return Reg(kRegPan);
}

bool cCueChannel::SetPan(int32 pan)
{
    return SetRegisterVal(kRegPan, pan, false);
}

int32 cCueChannel::GetFrequency()
{
    return Reg(kRegFrequency);
}

bool cCueChannel::SetFrequency(int32 hz)
{
    return SetRegisterVal(kRegFrequency, hz, false);
}

// The three registers must have consecutive numbers. Fractions are cut off, so 2.9 is stored as 2
// and -2.9 as -2, and each write notifies, so the platform sound is updated one axis at a time.
bool cCueChannel::SetTriple(int32 first, float x, float y, float z)
{
    bool set = SetRegisterVal(first, int32(x), false);
    // The write stands before the && so that a false answer for one axis does not skip the next.
    set = SetRegisterVal(first + 1, int32(y), false) && set;
    return SetRegisterVal(first + 2, int32(z), false) && set;
}

void cCueChannel::GetTriple(int32 first, float* x, float* y, float* z)
{
    float* outs[] = {x, y, z};
    for (int32 i = 0; i < 3; ++i)
        if (outs[i])
            *outs[i] = RegF(first + i);
}

void cCueChannel::GetPosition(float* x, float* y, float* z)
{
    GetTriple(kRegPositionX, x, y, z);
}

bool cCueChannel::SetPosition(float x, float y, float z)
{
    return SetTriple(kRegPositionX, x, y, z);
}

void cCueChannel::GetVelocity(float* x, float* y, float* z)
{
    GetTriple(kRegVelocityX, x, y, z);
}

bool cCueChannel::SetVelocity(float x, float y, float z)
{
    return SetTriple(kRegVelocityX, x, y, z);
}

void cCueChannel::GetAll(float* px, float* py, float* pz, float* vx, float* vy, float* vz)
{
    GetPosition(px, py, pz);
    GetVelocity(vx, vy, vz);
}

bool cCueChannel::SetAll(float px, float py, float pz, float vx, float vy, float vz)
{
    const bool placed = SetPosition(px, py, pz);
    return SetVelocity(vx, vy, vz) && placed;
}

void cCueChannel::GetMinimumDistance(float* distance)
{
    if (distance)
        *distance = RegF(kRegMinDistance);
}

bool cCueChannel::SetMinimumDistance(float distance)
{
    return SetRegisterVal(kRegMinDistance, int32(distance), false);
}

void cCueChannel::GetMaximumDistance(float* distance)
{
    if (distance)
        *distance = RegF(kRegMaxDistance);
}

bool cCueChannel::SetMaximumDistance(float distance)
{
    return SetRegisterVal(kRegMaxDistance, int32(distance), false);
}

bool cCueChannel::SetHeadRelative(bool relative)
{
    return SetRegisterVal(kRegHeadRelative, relative ? 1 : 0, false);
}

bool cCueChannel::GetHeadRelative()
{
    return Reg(kRegHeadRelative) != 0;
}

cIHBUnknown* CueChannelCreate()
{
    // The class has several interface bases, so the cast names the one through which cIHBUnknown
    // is reached.
    return static_cast<cIHBSnd*>(new cCueChannel);
}
