#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
struct cQ3DVector3;

// Groups many positioned sources of one kind, each an instance of a layer,
// into a few sounds: every group plays the layer's sound whose range holds
// the group's instance count.
class cIVQMAudioScapeManager : public cIHBUnknown
{
public:
    static constexpr uint32 kServiceID = 0x49E50BA1;
    static constexpr uint32 kIID = 0x29E39DB4;

    // False when the layer ID is taken.
    virtual bool CreateLayer(const cIHBString& name, uint32 layerID, uint32 flags, float radius) = 0;
    virtual bool DestroyLayer(uint32 layerID) = 0;
    virtual bool ClearLayer(uint32 layerID) = 0;
    virtual bool ClearAllLayers(uint32 flagMask, bool keepGroups) = 0;
    // The sound plays for groups of minimum to maximum instances.
    virtual bool RegisterLayerSound(uint32 layerID, uint32 soundID, bool flag, uint32 value, int32 minimum,
                                    int32 maximum) = 0;
    virtual bool UnregisterLayerSound(uint32 layerID, uint32 soundID) = 0;
    virtual bool InsertInstance(uint32 layerID, uint32 instanceID, const cQ3DVector3& position,
                                float radius) = 0;
    virtual bool RemoveInstance(uint32 layerID, uint32 instanceID) = 0;
    virtual bool UpdateInstance(uint32 layerID, uint32 instanceID, const cQ3DVector3& position,
                                float radius) = 0;
    // Waits for: the audio-scape manager (`cVQMAudioScapeManager`), which adds the insert by sound and the
    // group position queries.

protected:
    ~cIVQMAudioScapeManager() override = default;
};
