#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Sound/cHBSndIdRegistry.h"
#include "HBFrame/Sound/cIHBSnd.h"
#include "HBFrame/Sound/cIHBSndDataSource.h"
#include "HBFrame/Sound/cIHBSndDataSourceCreator.h"
#include "HBFrame/Sound/cIHBSndMgr.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"
#include "HBFrame/Sound/cIHBSoundCreator.h"

#include <deque>
#include <list>
#include <map>
#include <unordered_map>

// The sound manager: playable sounds and their data sources by ID, from
// its registries or else from the creators registered with it, the table
// of system sounds, and fire-and-forget play, whose sounds it lets go of
// once they have finished, the oldest first.
// Its lock guards the containers and every change it makes to the counts
// of what they hold, as counts are plain. Creators, sounds and services are
// called with it released, so that a creator may call back and neither the
// sound system's target lock nor a sound's own lock is taken under it.
class cHBSndMgr : public cJXAddedFaces<cHBSndMgr, cJXSystemService, cIHBSndMgr, cIHBSndUpdateTarget>
{
public:
    static constexpr uint32 kCLSID = 0x7AF85B98;
    static constexpr int32 kPriority = 499998;
    static constexpr int32 kFullVolume = 1024;
    // Sound IDs made from names have this top byte.
    static constexpr uint32 kNamedSoundBits = 0xFF000000;

    cHBSndMgr();
    cHBSndMgr(const cHBSndMgr&) = delete;
    cHBSndMgr& operator=(const cHBSndMgr&) = delete;

    // cIHBSystemService. A failed Init leaves the manager as it was, so
    // that a later one tries again.
    bool Init() override;
    bool Shutdown() override;

    // cIHBSndMgr.
    bool GetResource(const cHBPersistResourceKey& key, uint32 iid, void** out) override;
    void SetSystemSndVol(int volume) override;
    int GetSystemSndVol() override;
    uint32 SystemSndID(int slot) override;
    void SetSystemSndID(int slot, uint32 soundId) override;
    bool SetDefaultSndDataSourcePlayer2DClassId(uint32 classId) override;
    bool GetDefaultSndDataSourcePlayer2DClassId(uint32& classId) override;
    bool SetDefaultSndDataSourcePlayer3DClassId(uint32 classId) override;
    bool GetDefaultSndDataSourcePlayer3DClassId(uint32& classId) override;
    // An ID keeps the first sound registered under it.
    bool RegisterSnd(cIHBSnd* sound, uint32 soundId) override;
    bool UnregisterSnd(cIHBSnd* sound) override;
    bool UnregisterSnd(uint32 soundId) override;
    // The creator registered last is asked first.
    bool RegisterSndCreator(cIHBSoundCreator* creator) override;
    bool RemoveSndCreator(cIHBSoundCreator* creator) override;
    bool GetSound(uint32 soundId, uint32 reserved, cIHBVariant* params, uint32 iid, void** out) override;
    // By the ID of the name: its CRC-24 with the top byte set.
    bool GetSound(cIHBString& name, uint32 reserved, cIHBVariant* params, uint32 iid, void** out) override;
    // Plays a registered sound even without a renderer.
    bool SndAutoPlay(uint32 soundId, int32 volume) override;
    bool SndAutoPlay(uint32 soundId) override;
    // A slot never set plays sound ID 0.
    bool SystemSndAutoPlay(uint32 slot, int32 volume) override;
    bool SystemSndAutoPlay(uint32 slot) override;
    bool AddSndToAutoPlayList(cIHBSnd* sound) override;
    bool GetSndDataSource(uint32 id, uint32 reserved, cIHBVariant* params, uint32 iid, void** out) override;
    // Creators are asked in ascending key order.
    bool RegisterSndDataSourceCreator(cIHBSndDataSourceCreator* creator, uint32 key) override;
    bool RemoveSndDataSourceCreator(cIHBSndDataSourceCreator* creator) override;
    bool RemoveSndDataSourceCreator(uint32 key) override;
    bool GetSndDataSourceCreator(uint32 key, uint32 iid, void** out) override;
    bool RegisterSndDataSource(cIHBSndDataSource* source, uint32 id) override;
    bool UnregisterSndDataSource(cIHBSndDataSource* source) override;
    bool UnregisterSndDataSource(uint32 id) override;

    // cIHBSndUpdateTarget: lets go of the oldest auto-played sound once it
    // has finished; one at a time, the ones behind it wait.
    bool Update(int32 elapsedMs) override;

    static uint32 NamedSoundID(const char* name);

protected:
    ~cHBSndMgr() override;

private:
    using SoundRef = cJXAutoRefCount<cIHBSnd>;
    using CreatorRef = cJXAutoRefCount<cIHBSoundCreator>;
    using SoundRegistry = cHBSndIdRegistry<cIHBSnd, std::unordered_map<uint32, SoundRef>>;
    using SourceRegistry =
        cHBSndIdRegistry<cIHBSndDataSource, std::map<uint32, cJXAutoRefCount<cIHBSndDataSource>>>;
    using SourceCreatorRegistry =
        cHBSndIdRegistry<cIHBSndDataSourceCreator,
                         std::map<uint32, cJXAutoRefCount<cIHBSndDataSourceCreator>>>;

    // Removes the entry of the ID, or the first that holds the object.
    template <class tRegistry, class tWhich> bool Remove(tRegistry& registry, tWhich which);
    // Asks the registered object of the ID, if any, for the interface.
    template <class tRegistry>
    bool AnswerRegistered(tRegistry& registry, uint32 id, uint32 iid, void** out, bool& registered);
    // Copies taken under the lock are let go of under it too.
    template <class tRefs> void Drop(tRefs& refs);
    bool StoreClassId(uint32& slot, uint32 classId);
    bool LoadClassId(const uint32& slot, uint32& classId);
    bool HasRenderer();
    bool AskSoundCreators(uint32 soundId, uint32 reserved, cIHBVariant* params, uint32 iid, void** out);
    bool AskSourceCreators(uint32 id, uint32 reserved, cIHBVariant* params, uint32 iid, void** out);
    // The sound to auto-play, now on the auto-play list: the registered
    // one, else one made for it.
    SoundRef ListSoundToAutoPlay(uint32 soundId);

    cJXCriticalSection mLock;
    // Kept from Init until the manager goes.
    cJXAutoRefCount<cIHBSndSys> mSoundSystem;
    cJXAutoRefCount<cIHBPersistResourceManager> mResources;
    int32 mSystemSoundVolume = kFullVolume;
    SoundRegistry mSounds;
    std::unordered_map<int32, uint32> mSystemSounds;
    std::list<CreatorRef> mCreators;
    std::deque<SoundRef> mAutoPlay;
    SourceCreatorRegistry mSourceCreators;
    SourceRegistry mSources;
    uint32 mDefault2DPlayerClassId = 0;
    uint32 mDefault3DPlayerClassId = 0;
    bool mInitialised = false;
};

cIHBUnknown* HBSndMgrCreate();
