/*
 * Checks a toxic spill occupant through a fake city, terrain and effects manager, which the
 * fixture hands to it by way of the WL globals. Init makes and starts the effect at the centre of
 * the spill's cell, SetCell moves it, and Shutdown stops and drops it. The remaining tests cover
 * the limits of the hose count, the saved record and the way back from a box's cells to the
 * spill's own cell.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Occupants/cVQMToxicOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace
{
// 16-metre cells.
class cSpillCity : public cFakeCity
{
public:
    void CellCenterToPosition(int cellX, int cellZ, float& x, float& z) const override
    {
        // Cell 2 spans 32 to 48, so its centre is 40; cell 3 gives 56.
        x = float(cellX) * 16.0f + 8.0f;
        z = float(cellZ) * 16.0f + 8.0f;
    }
};

// Ground rising one metre for every metre east.
class cToxicSlopeTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    // Height equals x, so a lookup with x and z swapped would show: cell (2, 3) must give 40, not
    // 56.
    float GetAltitude(float x, float) const override { return x; }
};

class ToxicOccupant : public ::testing::Test
{
protected:
    ToxicOccupant()
    {
        WL::spCity = &mCity;
        WL::spTerrain = &mTerrain;
        WL::spEffectsManager = &mEffects;
    }
    ~ToxicOccupant() override
    {
        // The globals point at members of this fixture, so they are cleared before those members
        // are destroyed.
        WL::spEffectsManager = nullptr;
        WL::spTerrain = nullptr;
        WL::spCity = nullptr;
    }
    static cJXAutoRefCount<cVQMToxicOccupant> Spill() { return cJXAutoRefCount(new cVQMToxicOccupant); }
    static std::vector<uint8> Written(const cVQMToxicOccupant& spill)
    {
        cJXMemOStream out;
        EXPECT_TRUE(spill.Write(out));
        return out.GetBytes();
    }

    cSpillCity mCity;
    cToxicSlopeTerrain mTerrain;
    cFakeEffectsManager mEffects;
};

TEST_F(ToxicOccupant, ShowsItsEffectOnTheCellFromInitUntilShutdown)
{
    auto spill = Spill();
    spill->SetCell(2, 3);
    EXPECT_FALSE(spill->IsActive());
    ASSERT_TRUE(spill->Init());
    ASSERT_EQ(mEffects.mMade.size(), 1u);
    cFakeVisualEffect& effect = *mEffects.mMade[0];
    EXPECT_EQ(effect.mName, cVQMToxicOccupant::kEffectName);
    EXPECT_TRUE(effect.mStarted);
    EXPECT_TRUE(spill->IsActive());
    EXPECT_TRUE(spill->IsOccupantGroup(cVQMToxicOccupant::kOccupantGroup));
    EXPECT_EQ(spill->GetType(), uint32(cIVQMOccupant::kTypeToxicSpill));

    // The centre of cell (2, 3), at the ground's height there.
    EXPECT_EQ(effect.mEffectTransform.translation.x, 40.0f);
    EXPECT_EQ(effect.mEffectTransform.translation.y, 40.0f);
    EXPECT_EQ(effect.mEffectTransform.translation.z, 56.0f);
    // The box reaches 16 metres, one cell, either side of the centre (40, 56) and rises 8 above
    // the ground at 40.
    float min[3] = {};
    float max[3] = {};
    spill->GetBoundingBox(min, max);
    EXPECT_EQ(std::vector<float>(min, min + 3), (std::vector<float>{24.0f, 40.0f, 40.0f}));
    EXPECT_EQ(std::vector<float>(max, max + 3), (std::vector<float>{56.0f, 48.0f, 72.0f}));

    // Moved on, the effect follows.
    spill->SetCell(5, 3);
    EXPECT_EQ(effect.mEffectTransform.translation.x, 88.0f);

    ASSERT_TRUE(spill->Shutdown());
    EXPECT_FALSE(effect.mStarted);
    EXPECT_FALSE(spill->IsActive());
    EXPECT_EQ(spill->GetEffect(), nullptr);
}

TEST_F(ToxicOccupant, WithoutItsEffectItIsInactiveAndHarmless)
{
    mEffects.mKnowAll = false;
    auto spill = Spill();
    spill->SetCell(1, 1);
    // Init succeeds even though no effect could be made, so an inactive spill must still take
    // SetCell and Shutdown.
    ASSERT_TRUE(spill->Init());
    EXPECT_FALSE(spill->IsActive());
    spill->SetCell(2, 2);
    EXPECT_TRUE(spill->Shutdown());
}

TEST_F(ToxicOccupant, HosesNeverGoBelowNoneNorPastTheLargestCount)
{
    // SetHosed adds its argument to the count. A rise returns the new count, a fall the count
    // before it: 3 with -5 returns 3 and leaves 0.
    struct Case
    {
        int32 start;
        int32 delta;
        int32 answer;
        int32 after;
    };
    // kMost - 1 plus 5 does not fit an int32 and has to stop at kMost. The smallest int32 is tried
    // as a delta because it has no positive counterpart in int32.
    constexpr int32 kMost = std::numeric_limits<int32>::max();
    const Case cases[] = {
        {3, 2, 5, 5},
        {3, -5, 3, 0},
        {3, -1, 3, 2},
        {kMost - 1, 5, kMost, kMost},
        {2, std::numeric_limits<int32>::min(), 2, 0},
    };
    for (const Case& c : cases)
    {
        auto spill = Spill();
        spill->SetHosed(c.start);
        EXPECT_EQ(spill->SetHosed(c.delta), c.answer) << c.start << " " << c.delta;
        EXPECT_EQ(spill->GetHosed(), c.after) << c.start << " " << c.delta;
    }
}

TEST_F(ToxicOccupant, ItsRecordKeepsTheAmountAndHosesButNotTheCell)
{
    auto spill = Spill();
    spill->SetCell(4, 4);
    spill->SetAmount(-7);
    spill->SetHosed(2);
    const std::vector<uint8> bytes = Written(*spill);
    ASSERT_GE(bytes.size(), 10u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 0);

    auto read = Spill();
    cJXMemIStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(read->Read(in));
    EXPECT_EQ(read->GetAmount(), -7);
    EXPECT_EQ(read->GetHosed(), 2);
    int32 x = -1;
    int32 z = -1;
    read->GetCell(x, z);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(z, 0);
    EXPECT_EQ(Written(*read), bytes);
}

TEST_F(ToxicOccupant, AnotherVersionOrACutRecordLeavesTheSpillAsItWas)
{
    auto saved = Spill();
    saved->SetAmount(50);
    std::vector<uint8> bytes = Written(*saved);
    std::vector<uint8> otherVersion = bytes;
    otherVersion[0] = 2;
    // The missing byte belongs to the hose count at the end, so the amount before it is complete;
    // a failed Read must still not take it over, and the spill keeps 9 instead of 50.
    const std::vector<uint8> cut(bytes.begin(), bytes.end() - 1);
    // A hose count past the largest int32 is read as the largest.
    std::vector<uint8> manyHoses = bytes;
    // Four bytes of 0xFF read as 4294967295, beyond the int32 limit of 2147483647.
    std::fill(manyHoses.end() - 4, manyHoses.end(), 0xFF);

    for (const std::vector<uint8>* refused : std::vector<const std::vector<uint8>*>{&otherVersion, &cut})
    {
        auto spill = Spill();
        spill->SetAmount(9);
        cJXMemIStream in(refused->data(), refused->size());
        EXPECT_FALSE(spill->Read(in));
        EXPECT_EQ(spill->GetAmount(), 9);
    }
    auto spill = Spill();
    cJXMemIStream in(manyHoses.data(), manyHoses.size());
    ASSERT_TRUE(spill->Read(in));
    EXPECT_EQ(spill->GetHosed(), std::numeric_limits<int32>::max());
}

TEST(ToxicOccupantCell, ComesBackFromTheCellsItsBoxReaches)
{
    struct Case
    {
        int32 first;
        int32 last;
        int32 cell;
    };
    // A box reaches one cell either side, the city's edges cutting it.
    const Case cases[] = {{4, 6, 5}, {0, 1, 0}, {0, 2, 1}, {14, 15, 15}, {0, 0, 0}};
    // Three cells mean the middle one. Two mean the box was cut at an edge, and a first cell of 0
    // tells which: 0..1 gives 0, 14..15 gives 15.
    for (const Case& c : cases)
        EXPECT_EQ(cVQMToxicOccupant::CellFromReach(c.first, c.last), c.cell) << c.first << ".." << c.last;
}
} // namespace
