#include "HBFrame/Sound/cHBSndMgr.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Jaxell/Types/JXHash.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// Whether the object answers the interface; the answer's reference is
// dropped at once.
bool Answers(cIHBUnknown* object, uint32 iid)
{
    cJXAutoRefCount<cIHBUnknown> face;
    return object->QueryInterface(iid, face.AsPPVoidParam()) && face;
}

// Asks each in turn until one answers true.
template <class tRef, class tAsk> bool FirstThatAnswers(const std::vector<tRef>& asked, tAsk ask)
{
    return std::any_of(asked.begin(), asked.end(), ask);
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
    cJXLock lock(mLock);
    mAutoPlay.clear();
    mSystemSounds.clear();
    mSounds.Clear();
    mCreators.clear();
    mSourceCreators.Clear();
    mInitialised = false;
    return true;
}

bool cHBSndMgr::GetResource(const cHBPersistResourceKey& key, uint32 iid, void** out)
{
    cIHBPersistResourceManager* resources = nullptr;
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
    return StoreClassId(mDefault2DPlayerClassId, classId);
}

bool cHBSndMgr::GetDefaultSndDataSourcePlayer2DClassId(uint32& classId)
{
    return LoadClassId(mDefault2DPlayerClassId, classId);
}

bool cHBSndMgr::SetDefaultSndDataSourcePlayer3DClassId(uint32 classId)
{
    return StoreClassId(mDefault3DPlayerClassId, classId);
}

bool cHBSndMgr::GetDefaultSndDataSourcePlayer3DClassId(uint32& classId)
{
    return LoadClassId(mDefault3DPlayerClassId, classId);
}

bool cHBSndMgr::StoreClassId(uint32& slot, uint32 classId)
{
    cJXLock lock(mLock);
    slot = classId;
    return true;
}

bool cHBSndMgr::LoadClassId(const uint32& slot, uint32& classId)
{
    cJXLock lock(mLock);
    classId = slot;
    return true;
}

template <class tRegistry>
bool cHBSndMgr::AnswerRegistered(tRegistry& registry, uint32 id, uint32 iid, void** out, bool& registered)
{
    cJXLock lock(mLock);
    typename tRegistry::Interface* object = nullptr;
    registered = registry.Find(id, object);
    return registered && object && object->QueryInterface(iid, out);
}

template <class tRefs> void cHBSndMgr::Drop(tRefs& refs)
{
    cJXLock lock(mLock);
    refs = tRefs();
}

template <class tRegistry, class tWhich> bool cHBSndMgr::Remove(tRegistry& registry, tWhich which)
{
    cJXLock lock(mLock);
    return registry.Erase(which);
}

bool cHBSndMgr::RegisterSnd(cIHBSnd* sound, uint32 soundId)
{
    cJXLock lock(mLock);
    return mSounds.Add(soundId, sound);
}

bool cHBSndMgr::UnregisterSnd(cIHBSnd* sound)
{
    return Remove(mSounds, sound);
}

bool cHBSndMgr::UnregisterSnd(uint32 soundId)
{
    return Remove(mSounds, soundId);
}

bool cHBSndMgr::RegisterSndCreator(cIHBSoundCreator* creator)
{
    cJXLock lock(mLock);
    if (!creator || !Answers(creator, cIHBSoundCreator::kIID))
        return false;
    mCreators.remove(creator);
    mCreators.emplace_front(creator);
    return true;
}

bool cHBSndMgr::RemoveSndCreator(cIHBSoundCreator* creator)
{
    cJXLock lock(mLock);
    auto found = std::find(mCreators.begin(), mCreators.end(), creator);
    if (found == mCreators.end())
        return false;
    mCreators.erase(found);
    return true;
}

bool cHBSndMgr::GetSound(uint32 soundId, uint32 reserved, cIHBVariant* params, uint32 iid, void** out)
{
    if (!HasRenderer())
        return false;
    bool registered = false;
    const bool answered = AnswerRegistered(mSounds, soundId, iid, out, registered);
    return registered ? answered : AskSoundCreators(soundId, reserved, params, iid, out);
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
    cIHBSndSys* sounds = nullptr;
    {
        cJXLock lock(mLock);
        sounds = mSoundSystem;
    }
    return sounds && sounds->NumRenderers() > 0;
}

bool cHBSndMgr::AskSoundCreators(uint32 soundId, uint32 reserved, cIHBVariant* params, uint32 iid, void** out)
{
    std::vector<CreatorRef> creators;
    {
        cJXLock lock(mLock);
        creators.assign(mCreators.begin(), mCreators.end());
    }
    const bool answered = FirstThatAnswers(creators, [&](cIHBSoundCreator* creator)
                                           { return creator->Create(soundId, reserved, params, iid, out); });
    Drop(creators);
    return answered;
}

bool cHBSndMgr::SndAutoPlay(uint32 soundId, int32 volume)
{
    SoundRef sound = ListSoundToAutoPlay(soundId);
    if (!sound)
        return false;
    const bool played = sound->Play(volume, false, cIHBSnd::kSndDupRestart);
    Drop(sound);
    return played;
}

bool cHBSndMgr::SndAutoPlay(uint32 soundId)
{
    return SndAutoPlay(soundId, GetSystemSndVol());
}

cHBSndMgr::SoundRef cHBSndMgr::ListSoundToAutoPlay(uint32 soundId)
{
    SoundRef sound;
    bool registered = false;
    if (!AnswerRegistered(mSounds, soundId, cIHBSnd::kIID, sound.AsPPVoidParam(), registered) && !registered)
        GetSound(soundId, 0, nullptr, cIHBSnd::kIID, sound.AsPPVoidParam());
    cJXLock lock(mLock);
    if (sound)
        mAutoPlay.push_back(sound);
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
    const bool playing = front && front->IsPlaying();
    cJXLock lock(mLock);
    // Shutdown may have emptied the list meanwhile.
    if (!playing && !mAutoPlay.empty() && mAutoPlay.front() == front)
        mAutoPlay.pop_front();
    front = nullptr;
    return true;
}

bool cHBSndMgr::GetSndDataSource(uint32 id, uint32 reserved, cIHBVariant* params, uint32 iid, void** out)
{
    bool registered = false;
    const bool answered = AnswerRegistered(mSources, id, iid, out, registered);
    return registered ? answered : AskSourceCreators(id, reserved, params, iid, out);
}

bool cHBSndMgr::AskSourceCreators(uint32 id, uint32 reserved, cIHBVariant* params, uint32 iid, void** out)
{
    std::vector<SourceCreatorRegistry::Ref> creators;
    {
        cJXLock lock(mLock);
        creators = mSourceCreators.Objects();
    }
    const bool answered =
        FirstThatAnswers(creators, [&](cIHBSndDataSourceCreator* creator)
                         { return creator->CreateSndDataSource(id, reserved, params, iid, out); });
    Drop(creators);
    return answered;
}

bool cHBSndMgr::RegisterSndDataSourceCreator(cIHBSndDataSourceCreator* creator, uint32 key)
{
    cJXLock lock(mLock);
    if (!creator || !Answers(creator, cIHBSndDataSourceCreator::kIID))
        return false;
    mSourceCreators.Replace(key, creator);
    return true;
}

bool cHBSndMgr::RemoveSndDataSourceCreator(cIHBSndDataSourceCreator* creator)
{
    return Remove(mSourceCreators, creator);
}

bool cHBSndMgr::RemoveSndDataSourceCreator(uint32 key)
{
    return Remove(mSourceCreators, key);
}

bool cHBSndMgr::GetSndDataSourceCreator(uint32 key, uint32 iid, void** out)
{
    bool registered = false;
    return AnswerRegistered(mSourceCreators, key, iid, out, registered);
}

bool cHBSndMgr::RegisterSndDataSource(cIHBSndDataSource* source, uint32 id)
{
    cJXLock lock(mLock);
    return mSources.Add(id, source);
}

bool cHBSndMgr::UnregisterSndDataSource(cIHBSndDataSource* source)
{
    return Remove(mSources, source);
}

bool cHBSndMgr::UnregisterSndDataSource(uint32 id)
{
    return Remove(mSources, id);
}

cIHBUnknown* HBSndMgrCreate()
{
    return static_cast<cIHBSndMgr*>(new cHBSndMgr);
}
