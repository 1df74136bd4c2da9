#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMAudio/tVQMAudioScapeGroup.h"
#include "VQMAudio/tVQMAudioScapeSoundDef.h"

#include <functional>
#include <memory>
#include <vector>

class cVQMAudioScapeOutbox;
struct cQ3DVector3;

// One kind of sound source: its instances, gathered into groups by
// distance, and the sounds its groups play by their instance counts.
// Groups are deleted only while the outbox is connected to a sound system,
// so that their sounds are surely stopped.
class tVQMAudioScapeLayer
{
public:
    using tGroups = std::vector<std::unique_ptr<tVQMAudioScapeGroup>>;

    tVQMAudioScapeLayer(const cJXString& name, uint32 layerID, uint32 flags, float radius);

    const cJXString& GetName() const { return mName; }
    uint32 GetID() const { return mLayerID; }
    uint32 GetFlags() const { return mFlags; }
    void SetFlags(uint32 flags) { mFlags = flags; }
    bool HasFlag(uint32 flag) const { return (mFlags & flag) != 0; }
    float GetRadius() const { return mRadius; }
    const tGroups& GetGroups() const { return mGroups; }
    int32 GetGroupCount() const { return int32(mGroups.size()); }
    int32 GetInstanceCount() const { return mInstanceCount; }

    // False when the layer has a sound of that ID already.
    bool RegisterSound(const tVQMAudioScapeSoundDef& definition);
    bool UnregisterSound(uint32 soundID);
    void UnregisterAllSounds() { mSounds.clear(); }

    // False for an instance ID the layer holds already. The per-insertion
    // sound, when given, plays in the instance's group until the group goes.
    bool InsertInstance(uint32 instanceID, const cQ3DVector3& position,
                        const tVQMAudioScapeSoundDef* perInsertion, cVQMAudioScapeOutbox& outbox);
    bool RemoveInstance(uint32 instanceID, cVQMAudioScapeOutbox& outbox);
    // An instance that moves farther than its radius beyond its group's
    // joins the nearest group anew.
    void UpdateInstance(uint32 instanceID, const cQ3DVector3& position, float radius,
                        cVQMAudioScapeOutbox& outbox);

    // Forgets every instance; deletes the groups, or with
    // kFlagKeepGroupsOnClear only those that count no position.
    void Clear(cVQMAudioScapeOutbox& outbox);
    // Forgets every instance, and deletes the groups unless keepGroups.
    void RemoveAllInstances(bool keepGroups, cVQMAudioScapeOutbox& outbox);

    void StepVolumes(cVQMAudioScapeOutbox& outbox);

private:
    void AddInstanceToCorrectGroup(uint32 instanceID, const cQ3DVector3& position,
                                   const tVQMAudioScapeSoundDef* perInsertion, cVQMAudioScapeOutbox& outbox);
    tVQMAudioScapeGroup* NearestGroup(const cQ3DVector3& position) const;
    void UpdateLayerGroup(tVQMAudioScapeGroup& group, const tVQMAudioScapeSoundDef* perInsertion,
                          cVQMAudioScapeOutbox& outbox) const;
    tGroups::iterator GroupOf(uint32 instanceID);
    void TakeOut(tGroups::iterator group, uint32 instanceID, cVQMAudioScapeOutbox& outbox);
    // Deletes the groups the test picks, unless refused.
    void DeleteGroupsWhere(const std::function<bool(const tVQMAudioScapeGroup&)>& picked,
                           cVQMAudioScapeOutbox& outbox);
    static bool DeleteGroup(tVQMAudioScapeGroup& group, cVQMAudioScapeOutbox& outbox);

    cJXString mName;
    uint32 mLayerID;
    uint32 mFlags;
    float mRadius;
    tGroups mGroups;
    std::vector<tVQMAudioScapeSoundDef> mSounds;
    int32 mInstanceCount = 0;
};
