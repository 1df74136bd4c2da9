/*
 * Drives the ambience sampler with a hand-moved clock and a layer that records what it is told.
 * Attend sets the rectangle of cells, Tick runs one tick in which the visited blocks move the
 * clock on, and Ended reads from the noted calls whether that tick finished the pass. Tick empties
 * the calls but not the cells, so the calls describe the latest tick while the cells pile up until
 * a test clears them.
 */
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceSampler.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// A layer that notes the calls it gets, the cells by their block.
class cNotingLayer : public cJXCountedObject<cNotingLayer, eJXLastRelease::kDelete, cIVQMAudioAmbienceLayer>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return Note("Shutdown"); }
    void SetScoreMasterVolume(uint32 volume) override
    {
        mLastVolume = volume;
        Note("Volume " + std::to_string(volume));
    }
    void BeginUpdate(const VQMRect<float>& attention) override
    {
        mAttention = attention;
        Note("Begin");
    }
    void HandleOccupant(cIVQMOccupant*) override {}
    void HandleCell(int32 x, int32 z) override { mCells.emplace_back(x, z); }
    void Update(uint32, const cQ3DVector3&, const cQ3DVector3&) override { Note("Update"); }
    void EndUpdate() override { Note("End"); }
    void Pause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    std::vector<std::string> mCalls;
    std::vector<std::pair<int32, int32>> mCells;
    VQMRect<float> mAttention;
    uint32 mLastVolume = 0;

private:
    bool Note(const std::string& call)
    {
        mCalls.push_back(call);
        return true;
    }
};

// Each block costs the clock a set number of microseconds.
class AmbienceSampler : public testing::Test
{
protected:
    // The sampler reads mNow through this, so it must not outlive the fixture; mNow is declared
    // ahead of mSampler and therefore exists before it.
    AmbienceSampler() : mSampler([this] { return mNow; })
    {
        mSampler.AddLayer(mLayer);
        mSampler.Restart();
    }

    void Attend(const VQMRect<int32>& cells)
    {
        // Both rectangles describe the same area, at 16 units to a cell: cell 20 gives x1 = 320,
        // the value a layer then sees in BeginUpdate.
        mSampler.SetAttention(
            {float(cells.x1) * 16, float(cells.z1) * 16, float(cells.x2) * 16, float(cells.z2) * 16}, cells);
    }
    // The blocks visited in one tick.
    size_t Tick()
    {
        const size_t before = mLayer->mCells.size();
        mLayer->mCalls.clear();
        // Nothing else moves the clock during a tick, so the time budget is used up in whole
        // blocks of mBlockCost.
        mSampler.Tick(20, [this](const VQMRect<int32>&) { mNow += mBlockCost; });
        // A block is two by two cells, and the layer gets one HandleCell for each of them.
        return (mLayer->mCells.size() - before) / 4;
    }
    bool Ended() const
    {
        return std::find(mLayer->mCalls.begin(), mLayer->mCalls.end(), "End") != mLayer->mCalls.end();
    }

    uint64 mNow = 1000000;
    uint64 mBlockCost = 250;
    cJXAutoRefCount<cNotingLayer> mLayer{new cNotingLayer};
    cVQMAudioAmbienceSampler mSampler;
};
} // namespace

TEST_F(AmbienceSampler, OneBlockCompletesItsPassAndEndsItInTheSameTick)
{
    // A rectangle of a single cell still brings in the whole block of four cells that starts
    // there.
    Attend({4, 6, 4, 6});
    EXPECT_EQ(Tick(), 1u);
    EXPECT_EQ(mLayer->mCalls, (std::vector<std::string>{"Begin", "Update", "End"}));
    const std::vector<std::pair<int32, int32>> cells = {{4, 6}, {5, 6}, {4, 7}, {5, 7}};
    EXPECT_EQ(mLayer->mCells, cells);
    EXPECT_EQ(mSampler.GetStage(), cVQMAudioAmbienceSampler::kStageBegin);
    // The next tick begins the next pass.
    Tick();
    EXPECT_EQ(mLayer->mCalls.front(), "Begin");
}

TEST_F(AmbienceSampler, ATickStopsAfterTheBlockThatOverranTheBudget)
{
    // The counts fit a budget of 1000 microseconds that is looked at before a further block. At
    // 333, three blocks take 999 and a fourth still starts; at 999 a second one does; at 1000 the
    // first uses up everything. At no cost all 16 blocks fit into one tick.
    const std::pair<uint64, size_t> cases[] = {{250, 4}, {333, 4}, {500, 2}, {999, 2}, {1000, 1}, {0, 16}};
    for (const auto& [cost, perTick] : cases)
    {
        mBlockCost = cost;
        mSampler.Restart();
        Attend({0, 0, 7, 7}); // 16 blocks
        EXPECT_EQ(Tick(), perTick) << cost;
        EXPECT_EQ(Ended(), perTick == 16) << cost;
        EXPECT_EQ(std::count(mLayer->mCalls.begin(), mLayer->mCalls.end(), "Update"), 1) << cost;
        // Finish the pass for the next case.
        while (!Ended())
            Tick();
    }
}

TEST_F(AmbienceSampler, APassOverManyTicksVisitsEveryBlockOnce)
{
    Attend({2, 0, 11, 5}); // 5 x 3 blocks
    std::map<std::pair<int32, int32>, int> visits;
    int ticks = 0;
    do
    {
        mLayer->mCells.clear();
        Tick();
        ++ticks;
        for (const auto& cell : mLayer->mCells)
            ++visits[cell];
    } while (!Ended());
    EXPECT_EQ(visits.size(), 60u);
    for (const auto& [cell, count] : visits)
    {
        EXPECT_EQ(count, 1) << cell.first << "," << cell.second;
        EXPECT_TRUE(cell.first >= 2 && cell.first <= 11 && cell.second >= 0 && cell.second <= 5);
    }
    EXPECT_EQ(ticks, 4); // 15 blocks at four a tick, the last tick ending the pass
}

TEST_F(AmbienceSampler, AListenerMoveMidPassChangesOnlyTheNextPass)
{
    Attend({0, 0, 7, 7});
    Tick();
    Attend({20, 20, 21, 21});
    std::set<std::pair<int32, int32>> rest;
    while (!Ended())
    {
        mLayer->mCells.clear();
        Tick();
        rest.insert(mLayer->mCells.begin(), mLayer->mCells.end());
    }
    for (const auto& cell : rest)
        EXPECT_TRUE(cell.first <= 7 && cell.second <= 7) << cell.first << "," << cell.second;
    // Eight by eight cells make 64, less the 16 that the first tick visited under the old
    // rectangle.
    EXPECT_EQ(rest.size(), 48u);

    mLayer->mCells.clear();
    Tick();
    EXPECT_EQ(mLayer->mAttention.x1, 320.0f);
    const std::vector<std::pair<int32, int32>> moved = {{20, 20}, {21, 20}, {20, 21}, {21, 21}};
    EXPECT_EQ(mLayer->mCells, moved);
}

TEST_F(AmbienceSampler, WithoutFocusTheLayersPauseAndNothingIsSampled)
{
    Attend({0, 0, 7, 7});
    Tick();
    // SetFocus reaches the layers directly, without waiting for a tick, so the notes of the last
    // tick have to go before its call can be checked alone.
    mLayer->mCalls.clear();
    mSampler.SetFocus(false);
    EXPECT_EQ(mLayer->mCalls, std::vector<std::string>{"Pause"});
    EXPECT_EQ(Tick(), 0u);
    EXPECT_EQ(Tick(), 0u);
    EXPECT_TRUE(mLayer->mCalls.empty());

    mSampler.SetFocus(true);
    EXPECT_EQ(mLayer->mCalls, std::vector<std::string>{"Resume"});
    // Sampling starts over with a new pass.
    EXPECT_EQ(Tick(), 4u);
    EXPECT_EQ(mLayer->mCalls.front(), "Begin");
}

TEST_F(AmbienceSampler, AMasterVolumeFromAnotherThreadReachesTheLayersAtTheNextTick)
{
    Attend({0, 0, 1, 1});
    // Two posts before one tick merge: the layer hears only the later value, ahead of Begin, and
    // the tick after that does not repeat it.
    mSampler.PostMasterVolume(512);
    mSampler.PostMasterVolume(256);
    EXPECT_TRUE(mLayer->mCalls.empty());
    Tick();
    EXPECT_EQ(mLayer->mCalls.front(), "Volume 256");
    Tick();
    EXPECT_EQ(std::count(mLayer->mCalls.begin(), mLayer->mCalls.end(), "Volume 256"), 0);
}

TEST_F(AmbienceSampler, RemovingTheLayersShutsEachDown)
{
    cJXAutoRefCount<cNotingLayer> layer = mLayer;
    mSampler.RemoveAllLayers();
    // Shutdown as the sole note also shows that adding the layer and restarting the sampler call
    // none of the noting methods.
    EXPECT_EQ(layer->mCalls, std::vector<std::string>{"Shutdown"});
    EXPECT_EQ(mSampler.LayerCount(), 0u);
}

TEST_F(AmbienceSampler, MasterVolumesFromTheSoundThreadMeetTheTicksSafely)
{
    Attend({0, 0, 1, 1});
    std::thread sounds(
        [this]
        {
            for (uint32 volume = 1; volume <= 200; ++volume)
                mSampler.PostMasterVolume(volume);
        });
    // Volumes reach the layer inside Tick, on this thread, so its notes are touched by one thread
    // alone while the other one only posts.
    for (int tick = 0; tick < 200; ++tick)
        Tick();
    sounds.join();
    // The final volume may have been posted after the loop's last tick; this one delivers it.
    Tick();
    // Whatever the interleaving, the last volume posted arrives.
    EXPECT_EQ(mLayer->mLastVolume, 200u);
}
