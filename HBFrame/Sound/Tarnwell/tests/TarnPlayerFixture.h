/*
 * Loads score text into a player and steps it on the fixture's clock, without a file. Load parses
 * what Grid or a test built, makes the player and seeds its random numbers; Step then drives it,
 * and BusyCells reads which cells are busy.
 */
#pragma once
#include "HBFrame/Sound/Tarnwell/cTarnCellPlayer.h"
#include "HBFrame/Sound/Tarnwell/cTarnPlayer.h"
#include "HBFrame/Sound/Tarnwell/cTarnScore.h"
#include "HBFrame/Sound/Tarnwell/tests/TarnScoreBuilder.h"
#include "HBFrame/Sound/Tarnwell/tests/TarnSoundFixture.h"

// A score player over the fake sound services, on the fixture's clock.
class TarnPlayerFixture : public TarnSoundFixture
{
protected:
    ~TarnPlayerFixture() override
    {
        // Reaches only the last player loaded, so a test that loads in a loop shuts each one down
        // itself. The reference Load returns is good until the next Load.
        if (mPlayer)
            mPlayer->Shutdown();
    }

    cTarnPlayer& Load(const tTarnScoreBuilder& builder, uint32 seed = 1)
    {
        cJXAutoRefCount<cTarnScore> score(new cTarnScore);
        cJXString text(builder.Text().c_str());
        score->ParseScore(text);
        mPlayer = new cTarnPlayer;
        mPlayer->Init(score, cJXString());
        mPlayer->CellRandom().Seed(seed);
        return *mPlayer;
    }

    // A grid whose cells all have the probability and groups given in turn.
    static tTarnScoreBuilder Grid(int rows, int columns, int probability, std::vector<int> groups = {0})
    {
        tTarnScoreBuilder builder;
        builder.rows = rows;
        builder.columns = columns;
        // Room for the whole grid, so the limit holds nothing back unless a test lowers it.
        builder.maxCells = rows * columns;
        // The groups repeat along the cells: {1, 1, 2} on three columns gives every row 1, 1, 2.
        for (int i = 0; i < rows * columns; ++i)
            builder.cells.push_back(builder.Cell("c" + std::to_string(i) + ".wav", probability,
                                                 groups[size_t(i) % groups.size()]));
        return builder;
    }

    // Moves the clock on and lets the player see it.
    void Step(uint64 ms)
    {
        Advance(ms);
        mPlayer->Update(0);
    }

    std::vector<std::pair<int32, int32>> BusyCells()
    {
        std::vector<std::pair<int32, int32>> busy;
        // Walks row by row, so the result is sorted and can be compared with a literal list. Dying
        // cells may be among the busy ones.
        for (int32 row = 0; row < cTarnPlayer::kGrid; ++row)
            for (int32 column = 0; column < cTarnPlayer::kGrid; ++column)
                if (cTarnCellPlayer* player = mPlayer->CellPlayer(row, column); player && player->IsBusy())
                    busy.emplace_back(row, column);
        return busy;
    }

    cJXAutoRefCount<cTarnPlayer> mPlayer;
};
