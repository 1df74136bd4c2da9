/*
 * Records what is asked of an audio-scape manager and gives simple answers, without placing or
 * playing anything. Layers go into a set; sound definitions and instance calls go into lists that
 * grow in call order, for tests to read directly. Instance calls are not checked against the
 * layers or earlier inserts, so removing an unknown instance is noted and succeeds too.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/cIVQMAudioScapeManager.h"
#include "VQMLib/Utility/VQMRect.h"

#include <set>
#include <string>
#include <vector>

// An audio-scape manager that notes its layers, sound definitions and each
// call on an instance, in order.
class cFakeAudioScape : public cUncounted<cIVQMAudioScapeManager>
{
public:
    // For a removal the radius is 0 and the position has no meaning.
    struct tCall
    {
        char op; // 'i' insert, 'r' remove, 'u' update
        uint32 layer;
        uint32 instance;
        cQ3DVector3 position;
        float radius;
    };
    struct tDefinition
    {
        uint32 layer;
        uint32 sound;
        uint32 fewest;
        uint32 most;
    };

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Answers false for an ID that already exists, but takes over the radius even then: mRadius is
    // that of the latest call, not of a certain layer.
    bool CreateLayer(const cIHBString&, uint32 layerID, uint32, float radius) override
    {
        mRadius = radius;
        return mLayers.insert(layerID).second;
    }
    bool DestroyLayer(uint32 layerID) override { return mLayers.erase(layerID) != 0; }
    bool ClearLayer(uint32) override { return true; }
    // Counts the call and leaves mLayers and the lists as they are.
    bool ClearAllLayers(uint32, bool) override
    {
        ++mClears;
        return true;
    }
    // Finds nothing, like the two queries below. The count is set to 0 so that a caller who
    // ignores the answer reads no positions; the other output stays untouched.
    bool GetDistributedGroupPositionsAvgIntersected(uint32, uint32, const VQMRect<float>&, cQ3DVector3*,
                                                    int32& count, int32&, bool) override
    {
        count = 0;
        return false;
    }
    bool GetDistributedGroupPositionsAvg(uint32, const VQMRect<float>&, cQ3DVector3*, int32& count, int32&,
                                         bool) override
    {
        count = 0;
        return false;
    }
    bool GetGroupPositions(uint32, cQ3DVector3*, int32& count, int32&) override
    {
        count = 0;
        return false;
    }
    bool RegisterLayerSound(uint32 layerID, uint32 soundID, bool, int32, uint32 fewest, uint32 most) override
    {
        mDefinitions.push_back({layerID, soundID, fewest, most});
        return true;
    }
    bool UnregisterLayerSound(uint32, uint32) override { return true; }
    bool InsertInstance(uint32 layer, uint32 instance, const cQ3DVector3& position, float radius) override
    {
        mCalls.push_back({'i', layer, instance, position, radius});
        return true;
    }
    // Passes through the shorter form, so either one leaves a single 'i' entry; the two extra
    // arguments are not recorded.
    bool InsertInstance(uint32 layer, uint32, bool, uint32 instance, const cQ3DVector3& position,
                        float radius) override
    {
        return InsertInstance(layer, instance, position, radius);
    }
    bool RemoveInstance(uint32 layer, uint32 instance) override
    {
        mCalls.push_back({'r', layer, instance, {}, 0});
        return true;
    }
    bool UpdateInstance(uint32 layer, uint32 instance, const cQ3DVector3& position, float radius) override
    {
        mCalls.push_back({'u', layer, instance, position, radius});
        return true;
    }

    std::set<uint32> mLayers;
    std::vector<tDefinition> mDefinitions;
    std::vector<tCall> mCalls;
    float mRadius = 0;
    int mClears = 0;
};
