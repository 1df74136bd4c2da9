/*
 * Spreads the scan of the attention area over many ticks and feeds the layers from it. Tick
 * applies a waiting master volume, starts a pass if none is running, and samples blocks until the
 * rectangle or the time budget is used up. After the last block the layers get EndUpdate, and the
 * next tick begins a new pass with the rectangle set last. A loss of focus halts the passes until
 * SetFocus resumes them.
 */
#include "VQMAudio/Ambience/cVQMAudioAmbienceSampler.h"

#include <algorithm>
#include <utility>

cVQMAudioAmbienceSampler::cVQMAudioAmbienceSampler(tVQMAudioMicroClock clock) : mClock(std::move(clock))
{
    mBlocks.SetStrideMode(true);
}

cVQMAudioAmbienceSampler::~cVQMAudioAmbienceSampler()
{
    RemoveAllLayers();
}

void cVQMAudioAmbienceSampler::AddLayer(cIVQMAudioAmbienceLayer* layer)
{
    if (layer)
        mLayers.emplace_back(layer);
}

void cVQMAudioAmbienceSampler::RemoveAllLayers()
{
    // The member list is emptied before any Shutdown runs, so a call back into the sampler finds
    // no layers that are half taken down.
    std::vector<cJXAutoRefCount<cIVQMAudioAmbienceLayer>> layers;
    layers.swap(mLayers);
    for (cJXAutoRefCount<cIVQMAudioAmbienceLayer>& layer : layers)
        layer->Shutdown();
}

void cVQMAudioAmbienceSampler::Restart()
{
    mBlocks.SetStrideMode(true);
    mBlocks.Reset(true);
    mStage = kStageIdle;
}

void cVQMAudioAmbienceSampler::SetAttention(const VQMRect<float>& metres, const VQMRect<int32>& cells)
{
    mAttention = metres;
    mAttentionCells = cells;
}

void cVQMAudioAmbienceSampler::SetListener(const cQ3DVector3& focus, const cQ3DVector3& ear)
{
    mFocus = focus;
    mEar = ear;
}

void cVQMAudioAmbienceSampler::SetFocus(bool hasFocus)
{
    // Regained focus starts a fresh pass; one cut short by the loss is not resumed.
    mStage = hasFocus ? kStageBegin : kStageSuspended;
    ForEachLayer([hasFocus](cIVQMAudioAmbienceLayer& layer) { layer.Pause(!hasFocus); });
}

void cVQMAudioAmbienceSampler::PostMasterVolume(uint32 volume)
{
    mPendingMasterVolume = int64(volume);
}

void cVQMAudioAmbienceSampler::ApplyMasterVolume()
{
    // Taken and cleared in one step, so a volume posted meanwhile is kept for the next tick. The
    // 64-bit type holds every uint32 volume and leaves -1 free.
    const int64 volume = mPendingMasterVolume.exchange(-1);
    if (volume >= 0)
        ForEachLayer([volume](cIVQMAudioAmbienceLayer& layer)
                     { layer.SetScoreMasterVolume(uint32(volume)); });
}

void cVQMAudioAmbienceSampler::Tick(uint32 elapsedMs, const tOccupantVisitor& visitOccupants)
{
    ApplyMasterVolume();
    if (mStage == kStageIdle || mStage == kStageBegin)
        BeginPass();
    else if (mStage != kStageInProgress)
        return;
    if (!DoStageUpdate(elapsedMs, visitOccupants))
        return;
    mStage = kStageComplete;
    ForEachLayer([](cIVQMAudioAmbienceLayer& layer) { layer.EndUpdate(); });
    mStage = kStageBegin;
}

void cVQMAudioAmbienceSampler::BeginPass()
{
    // Blocks are numbered by halving the even cell corners.
    cJXRect blocks{mAttentionCells.x1 / 2, mAttentionCells.z1 / 2, mAttentionCells.x2 / 2,
                   mAttentionCells.z2 / 2};
    // Cells 2 to 8 give corners 1 and 4. A far corner that lies before the near one is pulled up
    // to it.
    blocks.right = std::max(blocks.right, blocks.left);
    blocks.bottom = std::max(blocks.bottom, blocks.top);
    mBlocks.SetRect(blocks);
    mBlocks.Reset(false);
    const VQMRect<float> attention = mAttention;
    ForEachLayer([&attention](cIVQMAudioAmbienceLayer& layer) { layer.BeginUpdate(attention); });
    mStage = kStageInProgress;
}

bool cVQMAudioAmbienceSampler::DoStageUpdate(uint32 elapsedMs, const tOccupantVisitor& visitOccupants)
{
    const uint64 start = mClock();
    bool complete = false;
    for (;;)
    {
        int32 bx = 0;
        int32 bz = 0;
        if (!mBlocks.Next(bx, bz))
        {
            complete = true;
            break;
        }
        SampleBlock(bx, bz, visitOccupants);
        // Tested after the block, so even a slow block does not keep the pass from moving on. At
        // 999 microseconds the loop continues, at 1000 it stops.
        if (mClock() - start > kBudgetMicroseconds)
            break;
    }
    const cQ3DVector3 focus = mFocus;
    const cQ3DVector3 ear = mEar;
    ForEachLayer([&](cIVQMAudioAmbienceLayer& layer) { layer.Update(elapsedMs, focus, ear); });
    return complete;
}

void cVQMAudioAmbienceSampler::SampleBlock(int32 bx, int32 bz, const tOccupantVisitor& visitOccupants)
{
    // Block (3, 5) covers cells 6 and 7 in x and 10 and 11 in z.
    const int32 x = 2 * bx;
    const int32 z = 2 * bz;
    if (visitOccupants)
        visitOccupants(VQMRect<int32>{x, z, x + 1, z + 1});
    const int32 cells[4][2] = {{x, z}, {x + 1, z}, {x, z + 1}, {x + 1, z + 1}};
    for (const auto& cell : cells)
        ForEachLayer([&cell](cIVQMAudioAmbienceLayer& layer) { layer.HandleCell(cell[0], cell[1]); });
}

void cVQMAudioAmbienceSampler::ForEachLayer(const std::function<void(cIVQMAudioAmbienceLayer&)>& call)
{
    for (cJXAutoRefCount<cIVQMAudioAmbienceLayer>& layer : mLayers)
        call(*layer);
}
