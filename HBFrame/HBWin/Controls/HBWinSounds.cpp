/*
 * Creates a sound event, runs it and releases it again within one call.
 */
#include "HBFrame/HBWin/Controls/HBWinSounds.h"

#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Sound/cIHBSndEventStd.h"
#include "HBFrame/Sound/cIHBSndSys.h"

bool HBWinSounds::Play(uint32 eventType, uint32 soundID)
{
    // ID 0 means no sound, so the sound system is not even looked up.
    cIHBSndSys* sounds = soundID ? JX::SS() : nullptr;
    if (!sounds)
        return false;
    cIHBSndEventStd* event = nullptr;
    if (!sounds->EventCreate(eventType, cIHBSndEventStd::kIID, reinterpret_cast<void**>(&event), soundID, 0,
                             0, 0) ||
        !event)
        return false;
    const bool played = sounds->DoEvent(event);
    // Releases the reference from EventCreate, whether or not the event was played.
    event->Release();
    return played;
}
