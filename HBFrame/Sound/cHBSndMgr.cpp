#include "HBFrame/Sound/cHBSndMgr.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Jaxell/Types/JXHash.h"

#include <algorithm>
#include <utility>

namespace
{
// Whether the object answers the interface; the answer's reference is
// dropped at once.
bool Answers(cIHBUnknown* object, uint32 iid)
{
    cJXAutoRefCount<cIHBUnknown> face;
    return object->QueryInterface(iid, face.AsPPVoidParam()) && face;
}

// Moves out the first entry whose value holds the object, so that its
// reference can go after the lock is released.
template <class tMap, class tObject>
bool TakeFirstHolding(tMap& map, tObject* object, typename tMap::mapped_type& taken)
{
    auto found =
        std::find_if(map.begin(), map.end(), [object](const auto& entry) { return entry.second == object; });
    if (found == map.end())
        return false;
    taken = std::move(found->second);
    map.erase(found);
    return true;
}

// Moves out the entry of the key.
template <class tMap>
bool TakeKey(tMap& map, const typename tMap::key_type& key, typename tMap::mapped_type& taken)
{
    auto found = map.find(key);
    if (found == map.end())
        return false;
    taken = std::move(found->second);
    map.erase(found);
    return true;
}
} // namespace

cHBSndMgr::cHBSndMgr() : cJXAddedFaces(cIHBSndMgr::kServiceID, kPriority) {}

cHBSndMgr::~cHBSndMgr()
{
    Shutdown();
}

bool cHBSndMgr::Init()
{
    {
        cJXLock lock(mLock);
        if (mInitialised)
            return true;
    }
    cJXAutoRefCount<cIHBSndSys> sounds(
        JXFindSystemService<cIHBSndSys, cIHBSndSys::kIID, cIHBSndSys::kServiceID>());
    if (!sounds)
        return false;
    sounds->RegisterTarget(static_cast<cIHBSndUpdateTarget*>(this), cIHBSndSys::kIntervalSlow);
    cJXAutoRefCount<cIHBPersistResourceManager> resources(
        JXFindSystemService<cIHBPersistResourceManager, cIHBPersistResourceManager::kIID,
                            cIHBPersistResourceManager::kServiceID>());
    cJXLock lock(mLock);
    mSoundSystem = sounds;
    mResources = resources;
    mInitialised = true;
    return true;
}

bool cHBSndMgr::Shutdown()
{
    // The references go once the lock is released.
    tEmptied emptied = TakeEverythingShutdownEmpties();
    return true;
}

cHBSndMgr::tEmptied cHBSndMgr::TakeEverythingShutdownEmpties()
{
    cJXLock lock(mLock);
    tEmptied emptied{std::move(mAutoPlay), std::move(mSounds), std::move(mCreators),
                     std::move(mSourceCreators)};
    mAutoPlay.clear();
    mSounds.clear();
    mCreators.clear();
    mSourceCreators.clear();
    mSystemSounds.clear();
    mInitialised = false;
    return emptied;
}

bool cHBSndMgr::GetResource(const cHBPersistResourceKey& key, uint32 iid, void** out)
{
    cJXAutoRefCount<cIHBPersistResourceManager> resources;
    {
        cJXLock lock(mLock);
        resources = mResources;
    }
    return resources && resources->GetResource(key, iid, out, 0, nullptr);
}

void cHBSndMgr::SetSystemSndVol(int volume)
{
    cJXLock lock(mLock);
    mSystemSoundVolume = volume;
}

int cHBSndMgr::GetSystemSndVol()
{
    cJXLock lock(mLock);
    return mSystemSoundVolume;
}

uint32 cHBSndMgr::SystemSndID(int slot)
{
    cJXLock lock(mLock);
    auto found = mSystemSounds.find(slot);
    return found == mSystemSounds.end() ? 0 : found->second;
}

void cHBSndMgr::SetSystemSndID(int slot, uint32 soundId)
{
    cJXLock lock(mLock);
    mSystemSounds[slot] = soundId;
}

bool cHBSndMgr::SetDefaultSndDataSourcePlayer2DClassId(uint32 classId)
{
    cJXLock lock(mLock);
    mDefault2DPlayerClassId = classId;
    return true;
}

bool cHBSndMgr::GetDefaultSndDataSourcePlayer2DClassId(uint32& classId)
{
    cJXLock lock(mLock);
    classId = mDefault2DPlayerClassId;
    return true;
}

bool cHBSndMgr::SetDefaultSndDataSourcePlayer3DClassId(uint32 classId)
{
    cJXLock lock(mLock);
    mDefault3DPlayerClassId = classId;
    return true;
}

bool cHBSndMgr::GetDefaultSndDataSourcePlayer3DClassId(uint32& classId)
{
    cJXLock lock(mLock);
    classId = mDefault3DPlayerClassId;
    return true;
}

bool cHBSndMgr::RegisterSnd(cIHBSnd* sound, uint32 soundId)
{
    cJXLock lock(mLock);
    return mSounds.try_emplace(soundId, sound).second;
}

bool cHBSndMgr::UnregisterSnd(cIHBSnd* sound)
{
    SoundRef removed;
    cJXLock lock(mLock);
    return TakeFirstHolding(mSounds, sound, removed);
}

bool cHBSndMgr::UnregisterSnd(uint32 soundId)
{
    SoundRef removed;
    cJXLock lock(mLock);
    return TakeKey(mSounds, soundId, removed);
}

bool cHBSndMgr::RegisterSndCreator(cIHBSoundCreator* creator)
{
    if (!creator || !Answers(creator, cIHBSoundCreator::kIID))
        return false;
    cJXLock lock(mLock);
    RemoveSndCreator(creator);
    mCreators.emplace_front(creator);
    return true;
}

bool cHBSndMgr::RemoveSndCreator(cIHBSoundCreator* creator)
{
    CreatorRef removed;
    cJXLock lock(mLock);
    auto found = std::find(mCreators.begin(), mCreators.end(), creator);
    if (found == mCreators.end())
        return false;
    removed = std::move(*found);
    mCreators.erase(found);
    return true;
}

bool cHBSndMgr::GetSound(uint32 soundId, uint32 reserved, cIHBVariant* params, uint32 iid, void** out)
{
    if (!HasRenderer())
        return false;
    SoundRef sound;
    if (FindRegisteredSound(soundId, sound))
        return sound && sound->QueryInterface(iid, out);
    return AskSoundCreators(soundId, reserved, params, iid, out);
}

bool cHBSndMgr::GetSound(cIHBString& name, uint32 reserved, cIHBVariant* params, uint32 iid, void** out)
{
    return GetSound(NamedSoundID(name.ToChar()), reserved, params, iid, out);
}

uint32 cHBSndMgr::NamedSoundID(const char* name)
{
    return nJXHash::CRC24(name) | kNamedSoundBits;
}

bool cHBSndMgr::HasRenderer()
{
    cJXAutoRefCount<cIHBSndSys> sounds;
    {
        cJXLock lock(mLock);
        sounds = mSoundSystem;
    }
    return sounds && sounds->NumRenderers() > 0;
}

bool cHBSndMgr::FindRegisteredSound(uint32 soundId, SoundRef& sound)
{
    cJXLock lock(mLock);
    auto found = mSounds.find(soundId);
    if (found == mSounds.end())
        return false;
    sound = found->second;
    return true;
}

bool cHBSndMgr::AskSoundCreators(uint32 soundId, uint32 reserved, cIHBVariant* params, uint32 iid, void** out)
{
    std::vector<CreatorRef> creators;
    {
        cJXLock lock(mLock);
        creators.assign(mCreators.begin(), mCreators.end());
    }
    for (cIHBSoundCreator* creator : creators)
        if (creator->Create(soundId, reserved, params, iid, out))
            return true;
    return false;
}

bool cHBSndMgr::SndAutoPlay(uint32 soundId, int32 volume)
{
    SoundRef sound = SoundToAutoPlay(soundId);
    if (!sound)
        return false;
    AddSndToAutoPlayList(sound);
    return sound->Play(volume, false, cIHBSnd::kSndDupRestart);
}

bool cHBSndMgr::SndAutoPlay(uint32 soundId)
{
    return SndAutoPlay(soundId, GetSystemSndVol());
}

cHBSndMgr::SoundRef cHBSndMgr::SoundToAutoPlay(uint32 soundId)
{
    SoundRef sound;
    if (!FindRegisteredSound(soundId, sound))
        GetSound(soundId, 0, nullptr, cIHBSnd::kIID, sound.AsPPVoidParam());
    return sound;
}

bool cHBSndMgr::SystemSndAutoPlay(uint32 slot, int32 volume)
{
    return SndAutoPlay(SystemSndID(static_cast<int>(slot)), volume);
}

bool cHBSndMgr::SystemSndAutoPlay(uint32 slot)
{
    return SystemSndAutoPlay(slot, GetSystemSndVol());
}

bool cHBSndMgr::AddSndToAutoPlayList(cIHBSnd* sound)
{
    cJXLock lock(mLock);
    mAutoPlay.emplace_back(sound);
    return true;
}

bool cHBSndMgr::Update(int32)
{
    SoundRef front;
    {
        cJXLock lock(mLock);
        if (mAutoPlay.empty())
            return true;
        front = mAutoPlay.front();
    }
    // Asked unlocked: the sound takes its own lock to answer.
    if (!front || !front->IsPlaying())
        RetireFront(front);
    return true;
}

void cHBSndMgr::RetireFront(cIHBSnd* front)
{
    SoundRef retired;
    cJXLock lock(mLock);
    // Shutdown may have emptied the list meanwhile.
    if (mAutoPlay.empty() || mAutoPlay.front() != front)
        return;
    retired = std::move(mAutoPlay.front());
    mAutoPlay.pop_front();
}

bool cHBSndMgr::GetSndDataSource(uint32 id, uint32 reserved, cIHBVariant* params, uint32 iid, void** out)
{
    SourceRef source;
    if (FindRegisteredSource(id, source))
        return source && source->QueryInterface(iid, out);
    return AskSourceCreators(id, reserved, params, iid, out);
}

bool cHBSndMgr::FindRegisteredSource(uint32 id, SourceRef& source)
{
    cJXLock lock(mLock);
    auto found = mSources.find(id);
    if (found == mSources.end())
        return false;
    source = found->second;
    return true;
}

bool cHBSndMgr::AskSourceCreators(uint32 id, uint32 reserved, cIHBVariant* params, uint32 iid, void** out)
{
    std::vector<SourceCreatorRef> creators;
    {
        cJXLock lock(mLock);
        for (const auto& [key, creator] : mSourceCreators)
            creators.push_back(creator);
    }
    for (cIHBSndDataSourceCreator* creator : creators)
        if (creator->CreateSndDataSource(id, reserved, params, iid, out))
            return true;
    return false;
}

bool cHBSndMgr::RegisterSndDataSourceCreator(cIHBSndDataSourceCreator* creator, uint32 key)
{
    if (!creator || !Answers(creator, cIHBSndDataSourceCreator::kIID))
        return false;
    SourceCreatorRef replaced;
    cJXLock lock(mLock);
    SourceCreatorRef& entry = mSourceCreators[key];
    replaced = std::move(entry);
    entry = creator;
    return true;
}

bool cHBSndMgr::RemoveSndDataSourceCreator(cIHBSndDataSourceCreator* creator)
{
    SourceCreatorRef removed;
    cJXLock lock(mLock);
    return TakeFirstHolding(mSourceCreators, creator, removed);
}

bool cHBSndMgr::RemoveSndDataSourceCreator(uint32 key)
{
    SourceCreatorRef removed;
    cJXLock lock(mLock);
    return TakeKey(mSourceCreators, key, removed);
}

bool cHBSndMgr::GetSndDataSourceCreator(uint32 key, uint32 iid, void** out)
{
    SourceCreatorRef creator;
    {
        cJXLock lock(mLock);
        auto found = mSourceCreators.find(key);
        if (found != mSourceCreators.end())
            creator = found->second;
    }
    return creator && creator->QueryInterface(iid, out);
}

bool cHBSndMgr::RegisterSndDataSource(cIHBSndDataSource* source, uint32 id)
{
    cJXLock lock(mLock);
    return mSources.try_emplace(id, source).second;
}

bool cHBSndMgr::UnregisterSndDataSource(cIHBSndDataSource* source)
{
    SourceRef removed;
    cJXLock lock(mLock);
    return TakeFirstHolding(mSources, source, removed);
}

bool cHBSndMgr::UnregisterSndDataSource(uint32 id)
{
    SourceRef removed;
    cJXLock lock(mLock);
    return TakeKey(mSources, id, removed);
}

cIHBUnknown* HBSndMgrCreate()
{
    return static_cast<cIHBSndMgr*>(new cHBSndMgr);
}
