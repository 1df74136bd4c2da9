#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBCriticalSection;
class cIHBSnd3DListener;
class cIHBSnd3DListenerEx;
class cIHBSndEventHandler;
class cIHBSndEventStd;
class cIHBSndInstanceCache;
class cIHBSndPropertyCache;
class cIHBSndRenderer;
class cIHBSndUpdateTarget;
class cIHBString;

// The sound system service. Sound requests are events, handled at once or
// queued for the 20 ms update on SDL's timer thread, which also advances
// every registered update target.
class cIHBSndSys : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x106077D2;
    static constexpr uint32 kServiceID = 0x23CECBA0;

    // The update period a target asks for: every update, or about every
    // 250 ms.
    enum SndCallbackInterval : uint32
    {
        kIntervalFast = 20,
        kIntervalSlow = 250,
    };
    using TargetCallback = bool (*)(cIHBSndUpdateTarget* target, uint32 value, void* context);

    // The listener faces, no reference added.
    virtual cIHBSnd3DListener* AsIHBSnd3DListener() = 0;
    virtual cIHBSnd3DListenerEx* AsIHBSnd3DListenerEx() = 0;

    // Hands the event at once to the handlers, newest first, until one takes
    // it; the answer is whether one did. The caller keeps its reference.
    virtual bool DoEvent(cIHBSndEventStd* event) = 0;
    virtual bool DoEvent(uint32 eventId, uint32 data1, uint32 data2, uint32 data3, uint32 data4) = 0;
    virtual bool DoEvent(uint32 eventId, cIHBUnknown* object, uint32 data1, uint32 data2, uint32 data3,
                         uint32 data4) = 0;
    virtual bool DoEvent(uint32 eventId, cIHBString* text, uint32 data1, uint32 data2, uint32 data3,
                         uint32 data4) = 0;
    // Queues an event for the update; the queue holds the event itself, so
    // the poster must not change it afterwards. False while there is no
    // queue (before Init, or disabled).
    virtual bool PostEvent(cIHBSndEventStd* event) = 0;
    virtual bool PostEvent(uint32 eventId, uint32 data1, uint32 data2, uint32 data3, uint32 data4) = 0;
    virtual bool PostEvent(uint32 eventId, cIHBUnknown* object, uint32 data1, uint32 data2, uint32 data3,
                           uint32 data4) = 0;
    virtual bool PostEvent(uint32 eventId, cIHBString* text, uint32 data1, uint32 data2, uint32 data3,
                           uint32 data4) = 0;
    // Makes an event with a reference for the caller; false when it lacks the
    // interface, and the event is gone.
    virtual bool EventCreate(uint32 iid, void** out) = 0;
    virtual bool EventCreate(uint32 eventId, uint32 iid, void** out, uint32 data1, uint32 data2, uint32 data3,
                             uint32 data4) = 0;
    virtual bool RegisterEventHandler(cIHBSndEventHandler* handler) = 0;
    virtual bool UnregisterEventHandler(cIHBSndEventHandler* handler) = 0;
    virtual bool Update(uint32 elapsedMs) = 0;
    virtual bool GetInitFlag() = 0;
    virtual void SetDataDirectory(const cIHBString& folder) = 0;
    virtual const cIHBString& DataDirectory() = 0;
    virtual bool GetEnabledFlag() = 0;
    virtual void SetEnabledFlag(bool enabled) = 0;
    virtual bool SetExtensionDefaultDataSourceClassId(const cIHBString& extension, uint32 classId) = 0;
    virtual bool GetExtensionDefaultDataSourceClassId(const cIHBString& extension, uint32& classId) = 0;
    virtual uint32 GetNumExtensionDefaultDataSourceClassIdMappings() = 0;
    virtual bool GetExtensionDefaultDataSourceClassIdMappingClassId(uint32 index, uint32& classId) = 0;
    virtual bool GetExtensionDefaultDataSourceClassIdMappingExtension(uint32 index,
                                                                      cIHBString& extension) = 0;
    virtual int32 GetMasterVolume() = 0;
    virtual bool SetMasterVolume(int32 volume) = 0;
    virtual bool RegisterTarget(cIHBSndUpdateTarget* target, SndCallbackInterval interval) = 0;
    virtual bool UnregisterTarget(cIHBSndUpdateTarget* target) = 0;
    // Fast targets, then slow ones; a false answer ends the walk of its list.
    virtual bool EnumerateTargets(TargetCallback callback, uint32 value, void* context) = 0;
    virtual bool EnableUpdates() = 0;
    virtual bool DisableUpdates() = 0;
    virtual bool RegisterRenderer(cIHBSndRenderer* renderer) = 0;
    virtual bool UnregisterRenderer(cIHBSndRenderer* renderer) = 0;
    virtual bool IsRegisteredRenderer(cIHBSndRenderer* renderer) = 0;
    virtual uint32 NumRenderers() = 0;
    virtual bool FindPlayingHBSnd(uint32 soundId, uint32 iid, void** out) = 0;
    virtual bool IsSndPlaying(uint32 soundId) = 0;
    // The system lock, so that a caller can hold off the update.
    virtual cIHBCriticalSection* GetCriticalSection() = 0;
    virtual bool GetSndPropertyCache(cIHBSndPropertyCache** out) = 0;
    virtual cIHBSndPropertyCache* GetSndPropertyCache() = 0;
    virtual bool GetSndInstanceCache(cIHBSndInstanceCache** out) = 0;
    virtual cIHBSndInstanceCache* GetSndInstanceCache() = 0;
    // The object's last references go after the next dispatch.
    virtual bool AddToMainlineReleaseList(cIHBUnknown* object) = 0;
    // Kills every sound among the update targets.
    virtual void Panic() = 0;
    virtual void SetTestMode(bool on) = 0;
    virtual bool GetTestMode() = 0;
    virtual uint32 GetSoundSystemThreadId() = 0;
};
