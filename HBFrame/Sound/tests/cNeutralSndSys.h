/*
 * Gives tests a sound system that can be held and counted like a service but carries out none of
 * the sound work. Identity and lifetime are real: QueryInterface answers for the sound interface
 * and passes other ids to the service base, whose count AddRef and Release share. The rest are
 * fixed answers that keep no state and leave their out parameters as they were. A derived test
 * class overrides just the calls it wants to see.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/cIHBSndSys.h"

// A sound system service that does nothing: every operation answers false,
// zero or null. Tests derive from it and override what they watch.
class cNeutralSndSys : public cIHBSndSys, public cJXSystemService
{
public:
    // Takes its service id from the interface, so the two cannot drift apart.
    cNeutralSndSys() : cJXSystemService(cIHBSndSys::kServiceID, 0) {}

    // The cast matters: the object has two base parts at different addresses, and a void pointer
    // keeps no type, so the address stored must already be that of the cIHBSndSys part.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBSndSys::kIID)
            return cJXSystemService::QueryInterface(iid, out);
        *out = static_cast<cIHBSndSys*>(this);
        // The pointer handed out owns a reference, which the caller gives back with Release.
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cJXSystemService::AddRef(); }
    uint32 Release() override { return cJXSystemService::Release(); }

    cIHBSnd3DListener* AsIHBSnd3DListener() override { return nullptr; }
    cIHBSnd3DListenerEx* AsIHBSnd3DListenerEx() override { return nullptr; }
    bool DoEvent(cIHBSndEventStd*) override { return false; }
    bool DoEvent(uint32, uint32, uint32, uint32, uint32) override { return false; }
    bool DoEvent(uint32, cIHBUnknown*, uint32, uint32, uint32, uint32) override { return false; }
    bool DoEvent(uint32, cIHBString*, uint32, uint32, uint32, uint32) override { return false; }
    // Three overloads share this name. A derived class that overrides one hides the other two from
    // calls made through its own type, unless it brings them back with a using declaration as
    // cPostRecordingSndSys does.
    bool PostEvent(cIHBSndEventStd*) override { return false; }
    bool PostEvent(uint32, uint32, uint32, uint32, uint32) override { return false; }
    bool PostEvent(uint32, cIHBUnknown*, uint32, uint32, uint32, uint32) override { return false; }
    bool PostEvent(uint32, cIHBString*, uint32, uint32, uint32, uint32) override { return false; }
    // The pointer behind the out parameter is not written, so a caller has to go by the false
    // answer and not test the pointer.
    bool EventCreate(uint32, void**) override { return false; }
    bool EventCreate(uint32, uint32, void**, uint32, uint32, uint32, uint32) override { return false; }
    bool RegisterEventHandler(cIHBSndEventHandler*) override { return false; }
    bool UnregisterEventHandler(cIHBSndEventHandler*) override { return false; }
    bool Update(uint32) override { return false; }
    bool GetInitFlag() override { return false; }
    void SetDataDirectory(const cIHBString&) override {}
    // Returns a reference, so it needs a string that outlives the call; as SetDataDirectory
    // ignores its argument, this stays the default-constructed one.
    const cIHBString& DataDirectory() override { return mDataDirectory; }
    bool GetEnabledFlag() override { return false; }
    void SetEnabledFlag(bool) override {}
    bool SetExtensionDefaultDataSourceClassId(const cIHBString&, uint32) override { return false; }
    bool GetExtensionDefaultDataSourceClassId(const cIHBString&, uint32&) override { return false; }
    uint32 GetNumExtensionDefaultDataSourceClassIdMappings() override { return 0; }
    bool GetExtensionDefaultDataSourceClassIdMappingClassId(uint32, uint32&) override { return false; }
    bool GetExtensionDefaultDataSourceClassIdMappingExtension(uint32, cIHBString&) override { return false; }
    int32 GetMasterVolume() override { return 0; }
    bool SetMasterVolume(int32) override { return false; }
    bool RegisterTarget(cIHBSndUpdateTarget*, SndCallbackInterval) override { return false; }
    bool UnregisterTarget(cIHBSndUpdateTarget*) override { return false; }
    bool EnumerateTargets(TargetCallback, uint32, void*) override { return false; }
    bool EnableUpdates() override { return false; }
    bool DisableUpdates() override { return false; }
    bool RegisterRenderer(cIHBSndRenderer*) override { return false; }
    bool UnregisterRenderer(cIHBSndRenderer*) override { return false; }
    bool IsRegisteredRenderer(cIHBSndRenderer*) override { return false; }
    uint32 NumRenderers() override { return 0; }
    bool FindPlayingHBSnd(uint32, uint32, void**) override { return false; }
    bool IsSndPlaying(uint32) override { return false; }
    cIHBCriticalSection* GetCriticalSection() override { return nullptr; }
    bool GetSndPropertyCache(cIHBSndPropertyCache**) override { return false; }
    cIHBSndPropertyCache* GetSndPropertyCache() override { return nullptr; }
    bool GetSndInstanceCache(cIHBSndInstanceCache**) override { return false; }
    cIHBSndInstanceCache* GetSndInstanceCache() override { return nullptr; }
    bool AddToMainlineReleaseList(cIHBUnknown*) override { return false; }
    void Panic() override {}
    void SetTestMode(bool) override {}
    bool GetTestMode() override { return false; }
    uint32 GetSoundSystemThreadId() override { return 0; }

private:
    cJXString mDataDirectory;
};
