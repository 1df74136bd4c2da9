/*
 * Keeps a record for each playing or merged sound instance and steers them by sound events. Calls
 * such as StartSound only send an event through the sound system; DoEvent receives it and hands it
 * to the underscored method that does the work, and DoMessage turns framework messages into the
 * same events. mSounds holds the records in start order and mTable finds them by instance ID;
 * Register and Unregister keep the two in step, while PlayOrMerge and _StopSound keep the counts
 * of what really plays. Init must come before events can be sent.
 */
#include "VQMAudio/Manager/cVQMAudioSoundManager.h"

#include "HBFrame/Graphic/HBDraw/DrawCoordinates.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cICueTrackPlayer.h"
#include "HBFrame/Sound/CueMan/cIHBSndRegisterSet.h"
#include "HBFrame/Sound/cIHBSnd.h"
#include "HBFrame/Sound/cIHBSndEventStd.h"
#include "HBFrame/Sound/cIHBSndMgr.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMAudio/Manager/cIVQMAudioSoundEnumerator.h"
#include "VQMAudio/Manager/cVQMSoundInstanceIds.h"
#include "VQMAudio/Manager/tSound.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
constexpr uint32 kMsgAppInitialised = 0x28E9397B;
constexpr uint32 kMsgAppShuttingDown = 0x28E9397C;
constexpr uint32 kMsgCityClosing = 0x26D31EC2;
constexpr uint32 kMsgListenerMoved = 0x8A4A69C7;
constexpr uint32 kMsgAppActivation = 0x4348B111;
constexpr uint32 kMsgSimulationPaused = 0xAA7FB7E0;
constexpr uint32 kMsgSimulationSpeed = 0x4A7FB7E9;
// Walked both to add and to remove, so the two match; a type that DoMessage handles must be listed
// here to arrive.
constexpr uint32 kSubscriptions[] = {kMsgAppInitialised, kMsgAppShuttingDown, kMsgCityClosing,
                                     kMsgListenerMoved,  kMsgAppActivation,   kMsgSimulationPaused,
                                     kMsgSimulationSpeed};

cVQMSoundInstanceIds sInstanceIds;

// Event data words are 64 bits wide here and only the low 32 count; int32 on the result gives a
// negative value back, 0xFFFFFFFD as -3.
uint32 Word(uint64 data)
{
    return uint32(data);
}

bool RenewVolume(cIHBSndUpdateTarget* target, uint32, void*)
{
    cJXAutoRefCount<cIHBSnd> sound;
    if (target && target->QueryInterface(cIHBSnd::kIID, sound.AsPPVoidParam()) && sound)
    {
        // Going through 0 makes the second call a change of value even though the volume ends
        // where it began.
        const int32 volume = sound->GetVolume();
        sound->SetVolume(0);
        sound->SetVolume(volume);
    }
    return true;
}
} // namespace

cVQMAudioSoundManager::cVQMAudioSoundManager() = default;

// Records never outlive their manager: they name it as their sounds'
// completion object.
cVQMAudioSoundManager::~cVQMAudioSoundManager()
{
    // Calls the worker directly, as StopAllSounds would send no event once Shutdown has cleared
    // the sound system.
    _StopAllSounds(true);
}

uint32 cVQMAudioSoundManager::GenerateNewInstanceId()
{
    return sInstanceIds.Next();
}

bool cVQMAudioSoundManager::Init()
{
    return Init(JX::SS(), JX::SM());
}

bool cVQMAudioSoundManager::Init(cIHBSndSys* sounds, cIHBSndMgr* soundManager)
{
    if (!sounds || !soundManager)
        return false;
    mpSoundSystem = sounds;
    mpSoundManager = soundManager;
    _ReadTuningValues();
    mpSoundSystem->RegisterEventHandler(this);
    mpSoundSystem->RegisterTarget(this, cIHBSndSys::kIntervalFast);
    mpMessageServer = JX::MS2();
    Subscribe(true);
    mMasterVolume = PreferredMasterVolume(true);
    _UpdateAllSounds();
    return true;
}

bool cVQMAudioSoundManager::Shutdown()
{
    if (!mpSoundSystem)
        return true;
    // Goes out as an event, so it must come before the handler is unregistered and mpSoundSystem
    // cleared; clearing it also makes a second Shutdown return at once.
    StopAllSounds(true);
    mpSoundSystem->Panic();
    Subscribe(false);
    mpMessageServer = nullptr;
    mpSoundSystem->UnregisterTarget(this);
    mpSoundSystem->UnregisterEventHandler(this);
    mpSoundSystem = nullptr;
    mpSoundManager = nullptr;
    return true;
}

void cVQMAudioSoundManager::Subscribe(bool on)
{
    if (!mpMessageServer)
        return;
    for (uint32 type : kSubscriptions)
    {
        if (on)
            mpMessageServer->AddNotification(this, type);
        else
            mpMessageServer->RemoveNotification(this, type);
    }
}

int32 cVQMAudioSoundManager::PreferredMasterVolume(bool active) const
{
    // 0 stands for three cases alike: the application is inactive, there are no preferences, or
    // sound is switched off in them.
    const VQMPreferences* preferences = WL::spPreferences;
    if (!active || !preferences || !preferences->mAudio.mbSoundOn)
        return 0;
    return preferences->mAudio.mSoundVolume;
}

bool cVQMAudioSoundManager::_ReadTuningValues()
{
    return mTuning.Read();
}

bool cVQMAudioSoundManager::SendEvent(uint32 eventId, uint32 data1, uint32 data2, uint32 data3, uint32 data4)
{
    if (!mpSoundSystem)
        return false;
    // True means the event was made and passed on, not that a handler acted on it: StartSound
    // returns true even for a start that IsStartRefused turns down.
    cJXAutoRefCount<cIHBSndEventStd> event;
    if (!mpSoundSystem->EventCreate(eventId, cIHBSndEventStd::kIID, event.AsPPVoidParam(), data1, data2,
                                    data3, data4) ||
        !event)
        return false;
    mpSoundSystem->DoEvent(event);
    return true;
}

bool cVQMAudioSoundManager::StartSound(uint32 soundID, uint32 instanceID)
{
    return SendEvent(nVQMSoundEvent::kStartSound, soundID, instanceID);
}

bool cVQMAudioSoundManager::SetSoundPosition(uint32 instanceID, float x, float y, float z)
{
    return SendEvent(nVQMSoundEvent::kSetSoundPosition, instanceID, uint32(nHBDrawCoordinates::ToInt32(x)),
                     uint32(nHBDrawCoordinates::ToInt32(y)), uint32(nHBDrawCoordinates::ToInt32(z)));
}

bool cVQMAudioSoundManager::StopAllSounds(bool atOnce)
{
    return SendEvent(nVQMSoundEvent::kStopAllSounds, atOnce ? 1 : 0);
}

bool cVQMAudioSoundManager::SetMasterVolume(int32 volume)
{
    return SendEvent(nVQMSoundEvent::kSetMasterVolume, uint32(volume));
}

bool cVQMAudioSoundManager::UpdateAllSounds()
{
    return SendEvent(nVQMSoundEvent::kUpdateAllSounds, 0);
}

bool cVQMAudioSoundManager::DoEvent(cIHBSndEventStd* event)
{
    if (!event)
        return false;
    const uint32 eventId = event->GetEventId();
    const cIHBMessage2Standard* data = event->AsMessage2Standard();
    // False lets the event go on to other handlers, which master volume, focus and stop-all are
    // meant to reach. Missing data leaves the master volume as it is, counts as loss of focus, and
    // makes a stop-all one that is not at once.
    switch (eventId)
    {
    case nVQMSoundEvent::kSetMasterVolume:
        if (data)
            mMasterVolume = int32(Word(data->GetData1()));
        _UpdateAllSounds();
        return false;
    case nVQMSoundEvent::kUpdateAllSounds:
        _UpdateAllSounds();
        return true;
    case nVQMSoundEvent::kFocusChange:
        _HandleFocusChangeEvent(data && data->GetData1() != 0);
        return false;
    case nVQMSoundEvent::kStopAllSounds:
        _StopAllSounds(data && data->GetData1() != 0);
        return false;
    case nVQMSoundEvent::kEnumerateSounds:
        return data && _HandleEnumerateSounds(data->GetIHBUnknown());
    default:
        return data && DoInstanceEvent(eventId, *data);
    }
}

// The events about one instance count as handled whatever becomes of them.
bool cVQMAudioSoundManager::DoInstanceEvent(uint32 eventId, const cIHBMessage2Standard& data)
{
    const uint32 first = Word(data.GetData1());
    switch (eventId)
    {
    case nVQMSoundEvent::kStartSound:
    case nVQMSoundEvent::kStartSoundShort:
        _StartSound(first, Word(data.GetData2()), Word(data.GetData3()));
        return true;
    case nVQMSoundEvent::kStopSound:
    case nVQMSoundEvent::kStopSoundShort:
        _StopSound(first, data.GetData2() != 0);
        return true;
    case nVQMSoundEvent::kSetSoundPosition:
        _SetSoundPosition(first, {float(int32(Word(data.GetData2()))), float(int32(Word(data.GetData3()))),
                                  float(int32(Word(data.GetData4())))});
        return true;
    case nVQMSoundEvent::kSetSoundVolume:
        _SetSoundVolume(first, int32(Word(data.GetData2())));
        return true;
    case nVQMSoundEvent::kResetSound:
        _ResetSound(first);
        return true;
    default:
        return false;
    }
}

tSound* cVQMAudioSoundManager::FindSound(uint32 instanceID) const
{
    const auto found = mTable.find(instanceID);
    return found == mTable.end() ? nullptr : found->second;
}

tSound* cVQMAudioSoundManager::NewestOfSound(uint32 soundID, uint32& count) const
{
    tSound* newest = nullptr;
    count = 0;
    for (tSound* record : mSounds)
    {
        if (record->GetSoundID() != soundID)
            continue;
        newest = record;
        ++count;
    }
    return newest;
}

tSound* cVQMAudioSoundManager::FirstMasterOfSound(uint32 soundID) const
{
    const auto found = std::find_if(mSounds.begin(), mSounds.end(),
                                    [soundID](const tSound* record)
                                    { return record->GetSoundID() == soundID && !record->GetMaster(); });
    return found == mSounds.end() ? nullptr : *found;
}

// Only one-off sounds are limited, and not the first of a sound ID.
bool cVQMAudioSoundManager::IsStartRefused(uint32 soundID, uint32& earlier) const
{
    // earlier is filled in whatever the result, since _StartSound needs it for the crowd volume.
    const tSound* newest = NewestOfSound(soundID, earlier);
    if (!newest || newest->IsLooping())
        return false;
    // Start times come from mElapsedMs, which moves on in Update, so two starts between updates
    // are 0 ms apart.
    if (mElapsedMs - newest->GetStartTime() < kRepeatGuardMs)
        return true;
    // earlier excludes the new sound: with a limit of 4 instances, the fourth start sees 3 and
    // passes, the fifth sees 4 and is refused.
    return uint32(mPlayingOneOffCount) >= mTuning.GetMaxPlayingOneOffs() ||
           earlier >= mTuning.GetMaxInstancesPerSound();
}

tSound* cVQMAudioSoundManager::MakeSound(uint32 soundID, uint32 instanceID, uint32 flags)
{
    cJXAutoRefCount<cIHBSnd> sound;
    if (!mpSoundManager ||
        !mpSoundManager->GetSound(soundID, 0, nullptr, cIHBSnd::kIID, sound.AsPPVoidParam()) || !sound)
        return nullptr;
    cJXAutoRefCount<cIHBSndRegisterSet> registers;
    if (!sound->QueryInterface(cIHBSndRegisterSet::kIID, registers.AsPPVoidParam()) || !registers)
        return nullptr;
    if (instanceID == 0)
        instanceID = GenerateNewInstanceId();
    auto* record = new tSound(soundID, instanceID, sound, registers, this, mElapsedMs,
                              (flags & nVQMSoundEvent::kFlagPauseWithSimulation) != 0);
    record->EnableCompletionNotification(true);
    return record;
}

// A later instance of a playing loop is merged into it and does not play.
bool cVQMAudioSoundManager::PlayOrMerge(tSound* record)
{
    // The record is not registered yet, so it cannot find itself. Only the master of a loop counts
    // as playing: three instances of one loop register 3 records but add 1 to mPlayingLoopCount.
    tSound* master = FirstMasterOfSound(record->GetSoundID());
    if (master && master->IsLooping())
    {
        master->AddSlave(record);
        return true;
    }
    if (!record->Play(mMasterVolume))
        return false;
    if (record->IsLooping())
        ++mPlayingLoopCount;
    else
        ++mPlayingOneOffCount;
    return true;
}

void cVQMAudioSoundManager::Register(tSound* record)
{
    ++mRegisteredCount;
    // emplace keeps an existing entry, so the ID must be free; _StartSound sees to it by stopping
    // its holder first.
    mTable.emplace(record->GetInstanceID(), record);
    mSounds.push_back(record);
}

void cVQMAudioSoundManager::Unregister(tSound* record)
{
    // The record must be registered: erasing at end() is undefined.
    mSounds.erase(std::find(mSounds.begin(), mSounds.end(), record));
    mTable.erase(record->GetInstanceID());
    --mRegisteredCount;
}

// The factor is not eased back as instances end.
void cVQMAudioSoundManager::SetCrowdVolume(uint32 soundID, uint32 earlier)
{
    const float factor = mTuning.CrowdFactor(earlier);
    for (tSound* record : mSounds)
    {
        if (record->GetSoundID() != soundID)
            continue;
        // The factor is set first and the volume then applied again after it; the new record,
        // already registered, is included.
        record->SetCrowdFactor(factor);
        record->SetVolume(record->GetVolume());
    }
}

bool cVQMAudioSoundManager::_StartSound(uint32 soundID, uint32 instanceID, uint32 flags)
{
    // An ID in use is taken over. Its old sound stops before the limits are tested, so it does not
    // count against the new one, and it stays stopped if the start is then refused.
    if (instanceID != 0 && FindSound(instanceID))
        _StopSound(instanceID, true);
    uint32 earlier = 0;
    if (IsStartRefused(soundID, earlier))
        return false;
    tSound* record = MakeSound(soundID, instanceID, flags);
    if (!record)
        return false;
    if (!PlayOrMerge(record))
    {
        // Neither registered nor counted at this point, so only the notification and the manager's
        // reference are undone.
        record->EnableCompletionNotification(false);
        record->Release();
        return false;
    }
    Register(record);
    if (earlier > 0 && !record->IsLooping())
        SetCrowdVolume(soundID, earlier);
    record->StartStopSoundForSimulationPause();
    return true;
}

bool cVQMAudioSoundManager::_StopSound(uint32 instanceID, bool atOnce)
{
    tSound* record = FindSound(instanceID);
    if (!record)
        return false;
    // Taken out first, so that nothing called below can find the record by its ID and stop it a
    // second time.
    Unregister(record);
    // A master with merged instances hands them on and its loop still counts as playing, so
    // mPlayingLoopCount stays and atOnce is not used. Otherwise a loop lowers the count only if it
    // has no master, as a merged one was not counted when it started.
    if (!record->GetSlaves().empty())
        record->TransferSlaves();
    else
    {
        const bool looping = record->IsLooping();
        // Turned off before the stop, so that it is not reported as a completion.
        record->EnableCompletionNotification(false);
        record->StopPlaying(atOnce);
        if (!looping)
            --mPlayingOneOffCount;
        else if (!record->GetMaster())
            --mPlayingLoopCount;
    }
    if (tSound* master = record->GetMaster())
        master->RemoveSlave(record);
    record->DropSound();
    record->Release();
    return true;
}

bool cVQMAudioSoundManager::_SetSoundPosition(uint32 instanceID, const cQ3DVector3& position)
{
    tSound* record = FindSound(instanceID);
    if (record)
        record->SetPosition(position);
    return record != nullptr;
}

bool cVQMAudioSoundManager::_SetSoundVolume(uint32 instanceID, int32 volume)
{
    tSound* record = FindSound(instanceID);
    if (record)
        record->SetVolume(volume);
    return record != nullptr;
}

bool cVQMAudioSoundManager::_ResetSound(uint32 instanceID)
{
    tSound* record = FindSound(instanceID);
    if (!record)
        return false;
    cJXAutoRefCount<cICueTrackPlayer> player;
    if (record->GetSound() &&
        record->GetSound()->QueryInterface(cICueTrackPlayer::kIID, player.AsPPVoidParam()) && player)
    {
        player->Reset();
        if (cIHBSndRegisterSet* registers = player->AsIHBSndRegisterSet())
            registers->SetRegisterVal(nsCueReg::kRegVolume, registers->GetRegisterVal(nsCueReg::kRegVolume),
                                      false);
    }
    return true;
}

// The walk goes over a copy: the enumerator may stop sounds.
bool cVQMAudioSoundManager::_HandleEnumerateSounds(cIHBUnknown* object)
{
    cJXAutoRefCount<cIVQMAudioSoundEnumerator> enumerator;
    if (!object || !object->QueryInterface(cIVQMAudioSoundEnumerator::kIID, enumerator.AsPPVoidParam()) ||
        !enumerator)
        return false;
    std::vector<tSound*> sounds = mSounds;
    // Each record in the copy is held by a reference, so one that the enumerator stops stays valid
    // until the walk is over, though it is still visited.
    for (tSound* record : sounds)
        record->AddRef();
    bool handled = true;
    // Exceptions are caught so that the references below are given back whatever happens; the
    // event then counts as not handled. An enumerator that ends the walk early still gives true.
    try
    {
        for (tSound* record : sounds)
            if (!enumerator->EnumSound(record))
                break;
    }
    catch (...)
    {
        handled = false;
    }
    for (tSound* record : sounds)
        record->Release();
    return handled;
}

void cVQMAudioSoundManager::_UpdateAllSounds()
{
    // Walks mSounds itself, so nothing called here may register or remove a record: that would
    // invalidate the iteration.
    for (tSound* record : mSounds)
    {
        record->SetVolume(record->GetVolume());
        record->StartStopSoundForDistance();
        record->StartStopSoundForSimulationPause();
    }
}

void cVQMAudioSoundManager::_StopAllSounds(bool atOnce)
{
    // _StopSound takes the front record out each time, so the loop ends; no iterator is kept
    // because the vector shrinks under it.
    while (!mSounds.empty())
        _StopSound(mSounds.front()->GetInstanceID(), atOnce);
}

void cVQMAudioSoundManager::_HandleFocusChangeEvent(bool active)
{
    if (!mpSoundSystem)
        return;
    for (tSound* record : mSounds)
    {
        if (active)
            record->Resume();
        else
            record->Pause(true);
    }
    // Sent as an event rather than set here, so that other handlers follow; an inactive
    // application gets 0.
    SendEvent(nVQMSoundEvent::kSetMasterVolume, uint32(PreferredMasterVolume(active)));
    if (active)
        mRenewalCountdown = kVolumeRenewals;
}

bool cVQMAudioSoundManager::Update(int32 elapsedMs)
{
    mElapsedMs += uint32(elapsedMs);
    if (mRenewalCountdown != 0)
    {
        // Each update spends one renewal, so a countdown of 3 renews on three updates and then
        // rests at 0. The minimum keeps a larger value from lasting longer than kVolumeRenewals.
        mRenewalCountdown = std::min(mRenewalCountdown, kVolumeRenewals) - 1;
        if (mpSoundSystem)
            mpSoundSystem->EnumerateTargets(&RenewVolume, 0, nullptr);
    }
    return true;
}

void cVQMAudioSoundManager::DoCompletionFunction(cIHBSnd* sound)
{
    cJXAutoRefCount<cIHBSndRegisterSet> registers;
    if (!sound || !sound->QueryInterface(cIHBSndRegisterSet::kIID, registers.AsPPVoidParam()) || !registers)
        return;
    // The sound is matched to its record by the instance ID in its own register; one already taken
    // out is not found and is left alone.
    const uint32 instanceID = uint32(registers->GetRegisterVal(nsCueReg::kRegGameObject));
    if (FindSound(instanceID))
        _StopSound(instanceID, true);
}

bool cVQMAudioSoundManager::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return false;
    switch (message->GetType())
    {
    case kMsgCityClosing:
    case kMsgAppShuttingDown:
        StopAllSounds(false);
        return true;
    case kMsgListenerMoved:
    case kMsgSimulationPaused:
    case kMsgSimulationSpeed:
        UpdateAllSounds();
        return true;
    case kMsgAppActivation:
    {
        cJXAutoRefCount<cIHBMessage2Standard> standard;
        const bool active = message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) &&
                            standard && standard->GetData1() != 0;
        SendEvent(nVQMSoundEvent::kFocusChange, active ? 1 : 0);
        return true;
    }
    case kMsgAppInitialised:
        return true;
    default:
        return false;
    }
}
