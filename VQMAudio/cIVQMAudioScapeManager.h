#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
struct cQ3DVector3;
template <class T> struct VQMRect;

// Groups many positioned sources of one kind, each an instance of a layer,
// into a few sounds: every group plays the layer's sound whose range holds
// the group's instance count, at the mean position of its instances.
class cIVQMAudioScapeManager : public cIHBUnknown
{
public:
    static constexpr uint32 kServiceID = 0x49E50BA1;
    static constexpr uint32 kIID = 0x29E39DB4;

    // Layer flags. kFlagOwnSound: the layer plays the sound whose ID is the
    // layer's for any group with an instance. kFlagPositionsOnly: no
    // instance records, so instances are neither checked nor found again and
    // groups count no instances. kFlagKeepGroupsOnClear: ClearLayer keeps the
    // groups that count positions, with their centres and sounds.
    static constexpr uint32 kFlagOwnSound = 0x1;
    static constexpr uint32 kFlagPositionsOnly = 0x4;
    static constexpr uint32 kFlagKeepGroupsOnClear = 0x10;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // False when the layer ID is taken.
    virtual bool CreateLayer(const cIHBString& name, uint32 layerID, uint32 flags, float radius) = 0;
    virtual bool DestroyLayer(uint32 layerID) = 0;
    virtual bool ClearLayer(uint32 layerID) = 0;
    // The layers whose flags hold every bit of the mask (0: all) lose their
    // instances; their groups go too unless keepGroups.
    virtual bool ClearAllLayers(uint32 flagMask, bool keepGroups) = 0;
    // In the queries count is the capacity of positions on the way in and
    // the number written on the way out; the area is in world x and z.
    // The centres of the layer's groups that lie near a group of the other
    // layer, distributed as by GetDistributedGroupPositionsAvg.
    virtual bool GetDistributedGroupPositionsAvgIntersected(uint32 layerID, uint32 otherLayerID,
                                                            const VQMRect<float>& area,
                                                            cQ3DVector3* positions, int32& count,
                                                            int32& instanceCount, bool clip) = 0;
    // The group centres, or, when there are more than the capacity, the
    // means of the centres in each cell of a grid over the area.
    virtual bool GetDistributedGroupPositionsAvg(uint32 layerID, const VQMRect<float>& area,
                                                 cQ3DVector3* positions, int32& count, int32& instanceCount,
                                                 bool clip) = 0;
    // False, writing nothing, when the layer has more groups than the capacity.
    virtual bool GetGroupPositions(uint32 layerID, cQ3DVector3* positions, int32& count,
                                   int32& instanceCount) = 0;
    virtual bool InsertInstance(uint32 layerID, uint32 instanceID, const cQ3DVector3& position,
                                float radius) = 0;
    // A non-zero sound ID also plays that sound in the instance's group for as
    // long as the group lives.
    virtual bool InsertInstance(uint32 layerID, uint32 soundID, bool flag, uint32 instanceID,
                                const cQ3DVector3& position, float radius) = 0;
    virtual bool RemoveInstance(uint32 layerID, uint32 instanceID) = 0;
    // True also when the instance is unknown.
    virtual bool UpdateInstance(uint32 layerID, uint32 instanceID, const cQ3DVector3& position,
                                float radius) = 0;
    // The sound plays for groups of minimum to maximum instances.
    virtual bool RegisterLayerSound(uint32 layerID, uint32 soundID, bool flag, int32 value, uint32 minimum,
                                    uint32 maximum) = 0;
    virtual bool UnregisterLayerSound(uint32 layerID, uint32 soundID) = 0;

protected:
    ~cIVQMAudioScapeManager() override = default;
};
