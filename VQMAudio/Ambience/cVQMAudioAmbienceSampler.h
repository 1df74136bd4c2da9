#pragma once
#include "HBFrame/Jaxell/Memory/RandomIterator.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/Ambience/VQMAudioMicroseconds.h"
#include "VQMAudio/Ambience/cIVQMAudioAmbienceLayer.h"
#include "VQMLib/Utility/VQMRect.h"

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

// Walks the attention rectangle around the camera in 2 x 2-cell blocks, in
// a random stride order, and offers each block's occupants and cells to the
// ambience layers. A pass may take many ticks: a tick stops after the block
// that overran its budget, and the layers are levelled at every tick.
class cVQMAudioAmbienceSampler
{
public:
    enum eStage : int32
    {
        kStageIdle = 0,
        kStageBegin = 1,
        kStageInProgress = 2,
        kStageComplete = 3,
        kStageSuspended = 4,
    };
    static constexpr uint64 kBudgetMicroseconds = 999;
    // Offers the occupants of an inclusive rectangle of cells to the layers.
    using tOccupantVisitor = std::function<void(const VQMRect<int32>& cells)>;

    explicit cVQMAudioAmbienceSampler(tVQMAudioMicroClock clock = &VQMAudioMonotonicMicroseconds);
    ~cVQMAudioAmbienceSampler();

    void SetClock(tVQMAudioMicroClock clock) { mClock = std::move(clock); }
    void AddLayer(cIVQMAudioAmbienceLayer* layer);
    // Each is shut down and released, in order.
    void RemoveAllLayers();
    size_t LayerCount() const { return mLayers.size(); }
    cIVQMAudioAmbienceLayer* Layer(size_t index) const { return mLayers[index]; }

    // A new city: a random start and a pass beginning at the next tick.
    void Restart();
    // Takes effect with the next pass.
    void SetAttention(const VQMRect<float>& metres, const VQMRect<int32>& cells);
    void SetListener(const cQ3DVector3& focus, const cQ3DVector3& ear);
    void SetFocus(bool hasFocus);
    // From any thread; the layers get it at the next tick.
    void PostMasterVolume(uint32 volume);

    void Tick(uint32 elapsedMs, const tOccupantVisitor& visitOccupants);
    int32 GetStage() const { return mStage; }

private:
    void ApplyMasterVolume();
    void BeginPass();
    // True when the pass is complete, false when the budget ran out.
    bool DoStageUpdate(uint32 elapsedMs, const tOccupantVisitor& visitOccupants);
    void SampleBlock(int32 bx, int32 bz, const tOccupantVisitor& visitOccupants);
    void ForEachLayer(const std::function<void(cIVQMAudioAmbienceLayer&)>& call);

    tVQMAudioMicroClock mClock;
    std::vector<cJXAutoRefCount<cIVQMAudioAmbienceLayer>> mLayers;
    RandomIterator mBlocks;
    int32 mStage = kStageIdle;
    VQMRect<float> mAttention;
    VQMRect<int32> mAttentionCells;
    cQ3DVector3 mFocus;
    cQ3DVector3 mEar;
    // Negative while none waits.
    std::atomic<int64> mPendingMasterVolume{-1};
};
