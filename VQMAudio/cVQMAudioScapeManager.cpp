/*
 * Keeps layers of positioned instances and turns changes to them into sound events. A changing
 * call locks the data through cLocked, finds its layer and lets it queue events in the shared
 * outbox; when the outermost cLocked ends, the events are taken out and posted to the sound
 * system. Init fetches the sound services and registers the object for ticks, a tick steps the
 * layers' volumes, and Shutdown destroys the layers before it lets the services go. The position
 * queries run under the same lock and share one grid of bins.
 */
#include "VQMAudio/cVQMAudioScapeManager.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Sound/cIHBSndMgr.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/tVQMAudioScapeLayer.h"
#include "VQMAudio/tVQMAudioScapeSoundDef.h"
#include "VQMLib/Utility/VQMRect.h"

#include <algorithm>

cVQMAudioScapeManager::cLocked::cLocked(cVQMAudioScapeManager& manager, cJXCriticalSection* outer)
    : mManager(manager), mpOuter(outer)
{
    // Shutdown nests DestroyLayer's cLocked in its own, so mDataLock must let the same thread in
    // again. mLockDepth is touched just while that lock is held.
    mManager.mDataLock.Lock();
    ++mManager.mLockDepth;
}

cVQMAudioScapeManager::cLocked::~cLocked()
{
    std::vector<cVQMAudioScapeOutbox::tEvent> events;
    // Reference counts are not shared between threads: the framework keeps
    // the sound system alive while it is registered.
    cIHBSndSys* sounds = nullptr;
    // In Shutdown the inner unlocks go from 2 to 1 and post nothing; the outer one, reaching 0,
    // sends the stops of all layers together.
    if (--mManager.mLockDepth == 0)
    {
        events = mManager.mOutbox.Take();
        sounds = mManager.mpSoundSystem;
    }
    mManager.mDataLock.Unlock();
    // The outer lock was taken before mDataLock and goes after it, so the outermost cLocked holds
    // neither while it posts.
    if (mpOuter)
        mpOuter->Unlock();
    if (sounds)
        cVQMAudioScapeOutbox::Post(*sounds, events);
}

cVQMAudioScapeManager::cVQMAudioScapeManager() = default;

// Layers still present go without a sound: Shutdown is where they stop.
cVQMAudioScapeManager::~cVQMAudioScapeManager() = default;

bool cVQMAudioScapeManager::Init()
{
    if (mbInitialised)
        return true;
    cIHBFrameWork* framework = JXGetFramework();
    if (!framework || !Connect())
        return false;
    // Registered last, so a failed Connect leaves nothing to undo and Init can be called again.
    framework->AddSystemService(this);
    framework->AddToTick(this);
    mbInitialised = true;
    return true;
}

bool cVQMAudioScapeManager::Connect()
{
    cIHBFrameWork* framework = JXGetFramework();
    cJXAutoRefCount<cIHBSndSys> sounds;
    cJXAutoRefCount<cIHBSndMgr> soundManager;
    // Both services are needed: the members are set after both are found, so a failure leaves them
    // as they were. Init has already checked the framework used here.
    if (!framework->GetSystemService(cIHBSndSys::kServiceID, cIHBSndSys::kIID, sounds.AsPPVoidParam()) ||
        !sounds ||
        !framework->GetSystemService(cIHBSndMgr::kServiceID, cIHBSndMgr::kIID,
                                     soundManager.AsPPVoidParam()) ||
        !soundManager)
        return false;
    cLocked lock(*this);
    mpSoundSystem = sounds;
    mpSoundManager = soundManager;
    mOutbox.SetConnected(true);
    return true;
}

bool cVQMAudioScapeManager::Shutdown()
{
    if (!mbInitialised)
        return true;
    {
        // Their stops go out while the sound system is still held.
        cLocked lock(*this);
        // DestroyLayer erases the layer with this ID, and AddLayer keeps IDs unique, so each pass
        // removes the front layer and the loop ends.
        while (!mLayers.empty())
            DestroyLayer(mLayers.front()->GetID());
    }
    // The framework may hold the last reference but the caller's.
    cJXAutoRefCount<cVQMAudioScapeManager> self(this);
    if (cIHBFrameWork* framework = JXGetFramework())
    {
        framework->RemoveFromTick(this);
        framework->RemoveSystemService(this);
    }
    Disconnect();
    mbInitialised = false;
    return true;
}

void cVQMAudioScapeManager::Disconnect()
{
    cJXAutoRefCount<cIHBSndSys> sounds;
    cJXAutoRefCount<cIHBSndMgr> soundManager;
    {
        // mpSoundSystem is already empty when this lock ends, so events still queued by then are
        // taken out and dropped instead of posted.
        cLocked lock(*this);
        mOutbox.SetConnected(false);
        sounds = std::move(mpSoundSystem);
        soundManager = std::move(mpSoundManager);
    }
    // Released outside the lock.
}

bool cVQMAudioScapeManager::CreateLayer(const cIHBString& name, uint32 layerID, uint32 flags, float radius)
{
    cLocked lock(*this);
    return AddLayer(name, layerID, flags, radius);
}

// Expects the caller to hold mDataLock, as CreateLayer and Insert do. A second layer with the same
// ID is refused, because the lookups stop at the first match.
bool cVQMAudioScapeManager::AddLayer(const cIHBString& name, uint32 layerID, uint32 flags, float radius)
{
    if (FindLayer(layerID))
        return false;
    mLayers.push_back(std::make_unique<tVQMAudioScapeLayer>(cJXString(name), layerID, flags, radius));
    if (flags & kFlagOwnSound)
    {
        // The layer ID doubles as the sound ID: layer 7 made with this flag registers sound 7, the
        // other fields keeping their defaults.
        tVQMAudioScapeSoundDef own;
        own.soundID = layerID;
        mLayers.back()->RegisterSound(own);
    }
    return true;
}

bool cVQMAudioScapeManager::DestroyLayer(uint32 layerID)
{
    cLocked lock(*this);
    const auto found = std::find_if(mLayers.begin(), mLayers.end(),
                                    [layerID](const auto& layer) { return layer->GetID() == layerID; });
    if (found == mLayers.end())
        return false;
    tVQMAudioScapeLayer& layer = **found;
    // Whatever its flags said, every group goes.
    layer.SetFlags(0);
    // Clear queues its events from the living layer, so the erase, which frees it, comes last.
    layer.Clear(mOutbox);
    layer.UnregisterAllSounds();
    mLayers.erase(found);
    return true;
}

bool cVQMAudioScapeManager::ClearLayer(uint32 layerID)
{
    cLocked lock(*this);
    tVQMAudioScapeLayer* layer = FindLayer(layerID);
    if (!layer)
        return false;
    layer->Clear(mOutbox);
    return true;
}

bool cVQMAudioScapeManager::ClearAllLayers(uint32 flagMask, bool keepGroups)
{
    cLocked lock(*this);
    // A layer must carry all bits of the mask: for mask 6, flags 7 match and flags 4 do not. A
    // mask of 0 picks every layer.
    for (const auto& layer : mLayers)
        if ((layer->GetFlags() & flagMask) == flagMask)
            layer->RemoveAllInstances(keepGroups, mOutbox);
    return true;
}

bool cVQMAudioScapeManager::RegisterLayerSound(uint32 layerID, uint32 soundID, bool flag, int32 value,
                                               uint32 minimum, uint32 maximum)
{
    cLocked lock(*this);
    tVQMAudioScapeLayer* layer = FindLayer(layerID);
    // The braces follow the field order of the definition, not that of the parameters. An unknown
    // layer gives false; it is not created here as it is in Insert.
    return layer && layer->RegisterSound({minimum, maximum, value, soundID, flag,
                                          tVQMAudioScapeSoundDef::kRegisteredDistance});
}

bool cVQMAudioScapeManager::UnregisterLayerSound(uint32 layerID, uint32 soundID)
{
    cLocked lock(*this);
    tVQMAudioScapeLayer* layer = FindLayer(layerID);
    return layer && layer->UnregisterSound(soundID);
}

bool cVQMAudioScapeManager::InsertInstance(uint32 layerID, uint32 instanceID, const cQ3DVector3& position,
                                           float radius)
{
    return InsertInstance(layerID, 0, false, instanceID, position, radius);
}

// The radius only names the per-insertion sound's distance; placing goes by
// the groups' radii.
bool cVQMAudioScapeManager::InsertInstance(uint32 layerID, uint32 soundID, bool flag, uint32 instanceID,
                                           const cQ3DVector3& position, float radius)
{
    cLocked lock(*this);
    if (soundID == 0)
        return Insert(layerID, instanceID, position, nullptr);
    const tVQMAudioScapeSoundDef perInsertion{1,     tVQMAudioScapeSoundDef::kMostInstances, 0, soundID, flag,
                                              radius};
    return Insert(layerID, instanceID, position, &perInsertion);
}

bool cVQMAudioScapeManager::Insert(uint32 layerID, uint32 instanceID, const cQ3DVector3& position,
                                   const tVQMAudioScapeSoundDef* perInsertion)
{
    tVQMAudioScapeLayer* layer = FindLayer(layerID);
    if (!layer)
    {
        // An unknown layer is made on the spot, playing the sound of its ID.
        AddLayer(cJXString("nameless"), layerID, kNamelessFlags, kNamelessRadius);
        // AddLayer cannot refuse here, as the lookup just failed under the same lock, so layer is
        // not null below.
        layer = FindLayer(layerID);
    }
    return layer->InsertInstance(instanceID, position, perInsertion, mOutbox);
}

bool cVQMAudioScapeManager::RemoveInstance(uint32 layerID, uint32 instanceID)
{
    cLocked lock(*this);
    tVQMAudioScapeLayer* layer = FindLayer(layerID);
    return layer && layer->RemoveInstance(instanceID, mOutbox);
}

bool cVQMAudioScapeManager::UpdateInstance(uint32 layerID, uint32 instanceID, const cQ3DVector3& position,
                                           float radius)
{
    cLocked lock(*this);
    // An unknown layer is ignored and still reported as true, where RemoveInstance returns false.
    if (tVQMAudioScapeLayer* layer = FindLayer(layerID))
        layer->UpdateInstance(instanceID, position, radius, mOutbox);
    return true;
}

bool cVQMAudioScapeManager::GetGroupPositions(uint32 layerID, cQ3DVector3* positions, int32& count,
                                              int32& instanceCount)
{
    cLocked lock(*this);
    const tVQMAudioScapeLayer* layer = FindLayer(layerID);
    if (!layer)
    {
        count = 0;
        return false;
    }
    const int32 capacity = positions ? count : 0;
    // Nothing is cut short: with 5 groups and room for 3 the call fails, writes no position and
    // leaves count at 3. Null positions count as no room, which is enough for a layer without
    // groups.
    if (layer->GetGroupCount() > capacity)
        return false;
    count = layer->GetGroupCount();
    instanceCount = layer->GetInstanceCount();
    for (size_t i = 0; i < layer->GetGroups().size(); ++i)
        positions[i] = layer->GetGroups()[i]->GetCenter();
    return true;
}

bool cVQMAudioScapeManager::GetDistributedGroupPositionsAvg(uint32 layerID, const VQMRect<float>& area,
                                                            cQ3DVector3* positions, int32& count,
                                                            int32& instanceCount, bool clip)
{
    cLocked lock(*this);
    const tVQMAudioScapeLayer* layer = FindLayer(layerID);
    if (!layer)
    {
        count = 0;
        return false;
    }
    std::vector<cQ3DVector3> centres;
    centres.reserve(layer->GetGroups().size());
    for (const auto& group : layer->GetGroups())
        centres.push_back(group->GetCenter());
    return Distribute(centres, layer->GetInstanceCount(), area, positions, count, instanceCount, clip);
}

bool cVQMAudioScapeManager::GetDistributedGroupPositionsAvgIntersected(uint32 layerID, uint32 otherLayerID,
                                                                       const VQMRect<float>& area,
                                                                       cQ3DVector3* positions, int32& count,
                                                                       int32& instanceCount, bool clip)
{
    cLocked lock(*this);
    const tVQMAudioScapeLayer* layer = FindLayer(layerID);
    const tVQMAudioScapeLayer* other = FindLayer(otherLayerID);
    if (!layer || !other)
    {
        count = 0;
        return false;
    }
    // Each centre taken counts as one instance.
    const std::vector<cQ3DVector3> centres = IntersectedCentres(*layer, *other);
    return Distribute(centres, int32(centres.size()), area, positions, count, instanceCount, clip);
}

bool cVQMAudioScapeManager::Distribute(const std::vector<cQ3DVector3>& centres, int32 instances,
                                       const VQMRect<float>& area, cQ3DVector3* positions, int32& count,
                                       int32& instanceCount, bool clip)
{
    // An empty list fails here, though mBins.Distribute would accept it and return true. The
    // caller must hold the lock, since the queries share mBins.
    if (centres.empty())
    {
        count = 0;
        instanceCount = 0;
        return false;
    }
    instanceCount = instances;
    return mBins.Distribute(centres, area, clip, positions, count);
}

// The layer's group centres that lie nearer a group of the other layer
// than the two radii together, in the order they are found.
std::vector<cQ3DVector3> cVQMAudioScapeManager::IntersectedCentres(const tVQMAudioScapeLayer& layer,
                                                                   const tVQMAudioScapeLayer& other) const
{
    const auto& groups = layer.GetGroups();
    // The comparison below is strict: radii of 30 and 20 give a reach of 50, and centres exactly
    // 50 apart do not meet.
    const float reach = layer.GetRadius() + other.GetRadius();
    std::vector<bool> taken(groups.size(), false);
    std::vector<cQ3DVector3> centres;
    for (const auto& near : other.GetGroups())
    {
        // If the first group of the other layer is near centre 1 and the second near centres 0 and
        // 1, the result is 1, then 0: taken keeps centre 1 from coming out twice. The size test
        // stops the search once all are taken.
        for (size_t i = 0; i < groups.size() && centres.size() < groups.size(); ++i)
            if (!taken[i] && (groups[i]->GetCenter() - near->GetCenter()).GetLength() < reach)
            {
                taken[i] = true;
                centres.push_back(groups[i]->GetCenter());
            }
        if (centres.size() == groups.size())
            break;
    }
    return centres;
}

bool cVQMAudioScapeManager::DoMessage(cIHBMessage2* message)
{
    return message != nullptr;
}

bool cVQMAudioScapeManager::OnTick(uint32)
{
    // Taken before the data lock and released by the destructor of lock, so there is no Unlock
    // here. A return added between these two lines would leave it held.
    mTickLock.Lock();
    cLocked lock(*this, &mTickLock);
    for (const auto& layer : mLayers)
        layer->StepVolumes(mOutbox);
    return true;
}

int32 cVQMAudioScapeManager::GetLayerCount() const
{
    // Reading queues no event, so a plain lock will do; mLockDepth and the outbox stay untouched.
    cJXAutoLock lock(mDataLock);
    return int32(mLayers.size());
}

uint32 cVQMAudioScapeManager::GetLayerFlags(uint32 layerID) const
{
    cJXAutoLock lock(mDataLock);
    const tVQMAudioScapeLayer* layer = FindLayer(layerID);
    return layer ? layer->GetFlags() : 0;
}

// The caller must hold mDataLock and use the pointer no longer than that: the manager owns the
// layer, and DestroyLayer frees it.
tVQMAudioScapeLayer* cVQMAudioScapeManager::FindLayer(uint32 layerID) const
{
    const auto found = std::find_if(mLayers.begin(), mLayers.end(),
                                    [layerID](const auto& layer) { return layer->GetID() == layerID; });
    return found == mLayers.end() ? nullptr : found->get();
}
