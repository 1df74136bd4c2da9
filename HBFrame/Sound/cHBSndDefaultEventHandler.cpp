/*
 * Turns a sound event into calls on a sound or on the property cache. DoEvent gets the standard
 * message behind the event and splits by event ID: play, stop and kill act on the sound named by
 * the first data word, and other IDs go to DoPropertyEvent. The sound manager is fetched once, at
 * construction, and used for each sound lookup.
 */
#include "HBFrame/Sound/cHBSndDefaultEventHandler.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Sound/cIHBSnd.h"
#include "HBFrame/Sound/cIHBSndEventStd.h"
#include "HBFrame/Sound/cIHBSndPropertyCache.h"
#include "HBFrame/Sound/cIHBSndSys.h"

namespace
{
// Keeps the low 32 bits: 0x100000002 becomes 2.
uint32 Word(uint64 data)
{
    return static_cast<uint32>(data);
}
} // namespace

cHBSndDefaultEventHandler::cHBSndDefaultEventHandler()
{
    // Without a framework the manager stays null; FindSound then finds nothing, and play, stop and
    // kill return false.
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(cIHBSndMgr::kServiceID, cIHBSndMgr::kIID, mpSoundManager.AsPPVoidParam());
}

bool cHBSndDefaultEventHandler::DoEvent(cIHBSndEventStd* event)
{
    cJXAutoRefCount<cIHBMessage2Standard> message;
    if (!event || !event->QueryInterface(cIHBMessage2Standard::kIID, message.AsPPVoidParam()) || !message)
        return false;
    const uint32 eventId = event->GetEventId();
    if (eventId == kPlay || eventId == kStop || eventId == kKill)
        return DoSoundEvent(eventId, Word(message->GetData1()));
    // The cache's answer is dropped: returning false lets cHBSndHandlerList offer the event to the
    // handlers after this one, whether or not the request succeeded.
    DoPropertyEvent(eventId, *message);
    return false;
}

cJXAutoRefCount<cIHBSnd> cHBSndDefaultEventHandler::FindSound(uint32 soundId)
{
    cJXAutoRefCount<cIHBSnd> sound;
    // ID 0 stands for no sound and is not looked up.
    if (soundId != 0 && mpSoundManager)
        mpSoundManager->GetSound(soundId, 0, nullptr, cIHBSnd::kIID, sound.AsPPVoidParam());
    return sound;
}

bool cHBSndDefaultEventHandler::DoSoundEvent(uint32 eventId, uint32 soundId)
{
    cJXAutoRefCount<cIHBSnd> sound = FindSound(soundId);
    if (!sound)
        return false;
    switch (eventId)
    {
    case kPlay:
        // Play's own result is ignored, so finding the sound is enough to consume the event.
        sound->Play(kPlayVolume, false, cIHBSnd::kSndDupRestart);
        return true;
    case kStop:
        sound->Stop();
        return false;
    // Only kKill arrives here, because DoEvent passes on no IDs but the three. Like a stop, it
    // leaves the event for other handlers.
    default:
        sound->Kill();
        return false;
    }
}

bool cHBSndDefaultEventHandler::DoPropertyEvent(uint32 eventId, const cIHBMessage2Standard& message)
{
    cJXSysServPtr<cIHBSndSys, cIHBSndSys::kIID, cIHBSndSys::kServiceID> sounds;
    cIHBSndPropertyCache* cache = sounds ? sounds->GetSndPropertyCache() : nullptr;
    if (!cache)
        return false;
    // How many words count depends on the ID: kAddInstance uses the first, kSetInstanceProperty
    // three. Words a request does not use are ignored.
    const uint32 data1 = Word(message.GetData1());
    const uint32 data2 = Word(message.GetData2());
    switch (eventId)
    {
    case kAddInstance:
        return cache->AddInstance(data1);
    case kRemoveInstance:
        return cache->RemoveInstance(data1);
    case kSetInstanceProperty:
        return cache->SetInstanceProperty(data1, data2, Word(message.GetData3()));
    case kRemoveInstanceProperty:
        return cache->RemoveInstanceProperty(data1, data2);
    case kSetGlobalProperty:
        return cache->SetGlobalProperty(data1, data2);
    case kRemoveGlobalProperty:
        return cache->RemoveGlobalProperty(data1);
    default:
        return false;
    }
}

cIHBUnknown* HBSndDefaultEventHandlerCreate()
{
    return static_cast<cIHBSndEventHandler*>(new cHBSndDefaultEventHandler);
}
