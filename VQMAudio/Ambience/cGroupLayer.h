#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Utility/VQMRect.h"

#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

class cAudioGroup;
class cInstance;

// Clusters the places an ambience layer accepts during a sampling pass into
// round groups around the place that founded each. A group's centre never
// moves, so the sounds placed at it stay put while the camera drifts; a group
// that receives nothing during a whole pass goes at the pass's end.
//
// Places are anonymous (a position and a radius) or identified instances
// that can later be moved or removed.
class cGroupLayer : public cIHBUnknown
{
public:
    explicit cGroupLayer(float radius);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init();
    bool Shutdown();

    // Every group loses its members and moves its count into its previous
    // count; without keepGroups the groups go as well.
    void Clear(bool keepGroups);
    void ClearEmptyGroups();

    bool InsertInstance(const cQ3DVector3& position, float radius);
    // False when the ID is already held.
    bool InsertInstance(uint32 id, const cQ3DVector3& position, float radius);
    // False when the ID is unknown.
    bool RemoveInstance(uint32 id);
    bool UpdateInstance(uint32 id, const cQ3DVector3& position, float radius);

    // Rebuilds this layer from the groups of one source (b with takeB, else
    // a) that overlap any group of the other, each copied once.
    void Intersect(cGroupLayer* a, cGroupLayer* b, bool takeB);

    // Replaces out with the group centres (only those inside the rectangle
    // with clip), in the opposite order of the group list; count is their
    // number and total the sum of their previous counts.
    void GetPositions(const VQMRect<float>& rectangle, std::vector<cQ3DVector3>& out, int32& count,
                      uint32& total, bool clip) const;

    int32 GetGroupCount() const { return mGroupCount; }

protected:
    ~cGroupLayer() override;

private:
    using GroupList = std::list<std::unique_ptr<cAudioGroup>>;

    cAudioGroup* FindGroupTaking(const cQ3DVector3& position, float radius) const;
    cAudioGroup& FoundGroup(const cQ3DVector3& centre, float radius);
    void _AddPositionToGroup(const cQ3DVector3& position, float radius);
    void _AddInstanceToGroup(cInstance* instance);
    void DeleteInstancesOf(cAudioGroup& group);
    void EraseGroup(GroupList::iterator group);

    uint32 mRefCount = 0;
    std::unordered_map<uint32, std::unique_ptr<cInstance>> mInstances;
    GroupList mGroups; // newest first
    int32 mGroupCount = 0;
    float mRadius;
};
