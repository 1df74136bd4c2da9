#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/cIHBSndEventHandler.h"
#include "HBFrame/Sound/cIHBSndMgr.h"

class cIHBMessage2Standard;
class cIHBSnd;
class cIHBSndPropertyCache;

// Gives the sound engine's own event IDs their meaning: play, stop and kill
// a sound by ID, and the property cache's requests. Registered first, so
// every later handler may take any event over. Only a play that found its
// sound consumes the event.
class cHBSndDefaultEventHandler
    : public cJXCountedObject<cHBSndDefaultEventHandler, eJXLastRelease::kDelete, cIHBSndEventHandler>
{
public:
    static constexpr uint32 kCLSID = 0x7DC495CC;

    enum EventId : uint32
    {
        kPlay = 1,
        kStop = 2,
        kKill = 4,
        kAddInstance = 0xCA3553D6,
        kRemoveInstance = 0xCA3553E7,
        kSetInstanceProperty = 0xEA355407,
        kRemoveInstanceProperty = 0x0A35540C,
        kSetGlobalProperty = 0x0A355411,
        kRemoveGlobalProperty = 0x0A355417,
    };
    static constexpr int32 kPlayVolume = 1024;

    cHBSndDefaultEventHandler();

    bool DoEvent(cIHBSndEventStd* event) override;

private:
    ~cHBSndDefaultEventHandler() override = default;

    // The sound whose ID the event names; null when it names none or the
    // sound manager has none.
    cJXAutoRefCount<cIHBSnd> FindSound(uint32 soundId);
    bool DoSoundEvent(uint32 eventId, uint32 soundId);
    // False without a property cache. The sound system is looked up each
    // time: it holds this handler, which must not hold it back.
    bool DoPropertyEvent(uint32 eventId, const cIHBMessage2Standard& message);

    cJXAutoRefCount<cIHBSndMgr> mpSoundManager;
};

cIHBUnknown* HBSndDefaultEventHandlerCreate();
