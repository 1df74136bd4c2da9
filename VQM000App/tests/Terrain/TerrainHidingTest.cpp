/*
 * Checks that a levelled foundation hides the terrain cells beneath it at once, and that the
 * hiding pass then keeps or undoes this according to the lot. Each case files a foundation in the
 * city, runs the pass and compares cell flags with the counted writes and redisplays. The fakes
 * are shared by the cases, so they are reset before each one.
 */
#include "VQM000App/tests/Models/OccupantModelsFixture.h"
#include "VQMLib/Occupants/cVQMFoundationOccupant.h"

class TerrainHiding : public OccupantModelsFixture
{
protected:
    // A shown foundation over cells 1..3 in x and z, filed in the city.
    cJXAutoRefCount<cVQMFoundationOccupant> MakeFoundation(int usage)
    {
        cJXAutoRefCount<cVQMFoundationOccupant> foundation(new cVQMFoundationOccupant);
        // 32 m centred on 40 m spans 24 to 56 m; with 16 m cells that is cell 1 to cell 3.
        const float size[3] = {32.0f, 5.0f, 32.0f}, position[3] = {40.0f, 5.0f, 40.0f};
        foundation->SetSize(size);
        foundation->SetPosition(position);
        foundation->SetUsage(usage);
        cIVQMOccupant* occupant = foundation->AsOccupant();
        occupant->SetFlag(cIVQMOccupant::kFlagVisible | cIVQMOccupant::kFlagShown);
        EXPECT_TRUE(mOccupants->InsertOccupant(occupant, 0));
        return foundation;
    }

    uint32 Flags(int x, int z) const { return mGround.GetTerrainCellFlags(uint32(x), uint32(z)); }
};

TEST_F(TerrainHiding, ALevelledFoundationHidesAllItsCellsAtOnce)
{
    const struct
    {
        const char* name;
        int usage;
        int lotFlags;
        bool onLot;
        // With nine cells, 9 writes mean each was hidden once, and 18 mean each was hidden and
        // then shown again.
        uint32 cellsAfter;
        int writes, redisplays;
    } cases[] = {
        // Hidden before the pass, which finds nothing to change.
        {"on a levelled lot", 2, 0x3, true, 0x3, 9, 0},
        // Hidden at once, then shown again by the pass.
        {"on no lot", 2, 0, false, 0x0, 18, 1},
        {"on a lot without a foundation", 2, 0x2, true, 0x0, 18, 1},
        {"not levelled", 1, 0x3, true, 0x0, 0, 0},
    };
    for (const auto& test : cases)
    {
        mGround.mFlags.clear();
        mGround.mWrites = 0;
        mGround.mRedisplays = 0;
        mLot.mFlags = test.lotFlags;
        mLots.mpLot = test.onLot ? &mLot : nullptr;
        auto foundation = MakeFoundation(test.usage);

        mMaker->DoTerrainHidingForOccupantCells(foundation->AsOccupant(), cIVQMOccupant::kTypeFoundation,
                                                true);

        EXPECT_EQ(mGround.mWrites, test.writes) << test.name;
        EXPECT_EQ(mGround.mRedisplays, test.redisplays) << test.name;
        for (int z = 1; z <= 3; ++z)
            for (int x = 1; x <= 3; ++x)
                EXPECT_EQ(Flags(x, z), test.cellsAfter) << test.name << " " << x << "," << z;
        EXPECT_EQ(Flags(0, 0), 0u) << test.name;
        EXPECT_EQ(Flags(4, 4), 0u) << test.name;
        // Taken out of the city so that the next case's foundation stands alone on these cells.
        mOccupants->RemoveOccupant(foundation->AsOccupant(), false, 0);
    }
}
