/*
 * Checks how score text becomes settings and cells, and what is left when the text is bad. Parse
 * hands text straight to the score, while LoadFromBytes goes through a memory file and so also
 * tells whether loading succeeded. Results are read back through the settings, single cells and a
 * count of all cells. Unreadable text loads as an empty default score, whereas an empty file fails
 * and changes nothing.
 */
#include "HBFrame/Jaxell/Files/cJXMemoryFile.h"
#include "HBFrame/Sound/Tarnwell/cTarnCell.h"
#include "HBFrame/Sound/Tarnwell/cTarnScore.h"
#include "HBFrame/Sound/Tarnwell/tests/TarnScoreBuilder.h"

#include <gtest/gtest.h>

namespace
{
void Parse(cTarnScore& score, const std::string& text)
{
    cJXString copy(text.c_str());
    score.ParseScore(copy);
}

int CellCount(cTarnScore& score)
{
    int count = 0;
    // Looks at 64 x 64 positions whatever the settings say, so a cell left outside the score's own
    // rows and columns is counted too.
    for (uint32 row = 0; row < 64; ++row)
        for (uint32 column = 0; column < 64; ++column)
            count += score.GetCell(row, column, 0) != nullptr;
    return count;
}

bool LoadFromBytes(cTarnScore& score, const std::string& text)
{
    cJXMemoryFile file(std::vector<uint8>(text.begin(), text.end()));
    file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 0);
    return score.LoadScore(file);
}
} // namespace

TEST(TarnScore, UnreadableTextLoadsAsAnEmptyDefaultScore)
{
    // The first text is refused for its version alone: its numbers ask for 2 rows and 2 columns,
    // yet the defaults of 4 remain. The second shows that the keyword's case matters.
    for (const char* text : {"version 8\nx\n\t1\t0\t0\t4\t2\t2\n", "Version 7\n", "no header at all\n"})
    {
        cTarnScore score;
        EXPECT_TRUE(LoadFromBytes(score, text)) << text;
        EXPECT_EQ(score.Settings().rows, 4);
        EXPECT_EQ(score.Settings().columns, 4);
        EXPECT_EQ(score.Settings().tempo, 120);
        EXPECT_EQ(score.Settings().maxCellsPlaying, 4);
        EXPECT_EQ(CellCount(score), 0) << text;
    }
}

TEST(TarnScore, EmptyFileFailsAndLeavesTheScoreAsItWas)
{
    tTarnScoreBuilder builder;
    builder.tempo = 90;
    builder.cells = {builder.Cell("a.wav"), builder.Cell("b.wav"), builder.Cell("c.wav"),
                     builder.Cell("d.wav")};
    cTarnScore score;
    // Gives the score a tempo and cells unlike the defaults, so that a reset by the failed load
    // would show.
    Parse(score, builder.Text());
    EXPECT_FALSE(LoadFromBytes(score, ""));
    EXPECT_EQ(score.Settings().tempo, 90);
    EXPECT_EQ(CellCount(score), 4);
}

TEST(TarnScore, HeaderAndCellFieldsLandInTheirPlaces)
{
    // Written out by hand because the builder fixes many of these numbers. Neighbouring values
    // differ where they can, so a shifted field shows up. The text also has a tab after the
    // keyword and carriage returns at line ends, and ends after one cell of a 2 x 3 grid.
    const std::string text =
        "version\t7\r\nfree\n\t900\t1\t2\t3\t2\t3\t100\t6\t4\t5\t7\t8\t9\t10\n-\n"
        "\t700\t1\t100\t900\t1\t250\t2000\t30\t1\t4\t0\t2\t19\t-2\t3\t1\t5\t1\tdir/snd.wav\r\n";
    cTarnScore score;
    Parse(score, text);
    const tTarnScoreSettings& s = score.Settings();
    EXPECT_EQ((std::vector<int32>{s.volume, s.blockMode, s.minCellsPlaying, s.maxCellsPlaying, s.rows,
                                  s.columns, s.tempo, s.beatsPerBar, s.columnMaxDistance, s.rowMaxDistance,
                                  s.reservedA, s.reservedB, s.columnGradient, s.rowGradient}),
              (std::vector<int32>{900, 1, 2, 3, 2, 3, 100, 6, 4, 5, 7, 8, 9, 10}));
    cTarnCell* cell = score.Cell(0, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetVolume(), 700);
    EXPECT_TRUE(cell->GetVolIsRandom());
    EXPECT_EQ(cell->GetPanX(), 100);
    EXPECT_EQ(cell->GetPanZ(), 900);
    EXPECT_TRUE(cell->GetPanIsRandom());
    EXPECT_EQ(cell->GetFadeInTime(), 250);
    EXPECT_EQ(cell->GetFadeOutTime(), 2000);
    EXPECT_EQ(cell->GetStartDelay(), 30);
    EXPECT_TRUE(cell->GetDelayIsRandom());
    EXPECT_EQ(cell->GetLoopLength(), 4);
    EXPECT_FALSE(cell->GetSampleLooped());
    EXPECT_EQ(cell->GetQuantize(), 2);
    EXPECT_EQ(cell->GetProbability(), 19);
    EXPECT_EQ(cell->GetRandPitchShiftLow(), -2);
    EXPECT_EQ(cell->GetRandPitchShiftHigh(), 3);
    EXPECT_TRUE(cell->GetUseFastTimer());
    EXPECT_EQ(cell->GetGroupId(), 5u);
    EXPECT_TRUE(cell->GetStereoSample());
    // The carriage return at the end of the line is not part of the name.
    EXPECT_STREQ(cell->GetFilename().ToChar(), "dir/snd.wav");
}

TEST(TarnScore, OlderVersionsReadSeventeenNumbersAndNoStereoFlag)
{
    for (int version : {5, 6})
    {
        tTarnScoreBuilder builder;
        builder.version = version;
        builder.rows = builder.columns = 1;
        // Without the stereo number the name follows the group.
        builder.cells = {"\t1024\t0\t512\t512\t0\t0\t0\t0\t0\t8\t1\t0\t20\t0\t0\t0\t3\tcell.wav"};
        cTarnScore score;
        Parse(score, builder.Text());
        cTarnCell* cell = score.Cell(0, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetGroupId(), 3u);
        EXPECT_FALSE(cell->GetStereoSample());
        EXPECT_STREQ(cell->GetFilename().ToChar(), "cell.wav");
    }
}

TEST(TarnScore, NoneInAnyCaseLeavesThePositionEmpty)
{
    tTarnScoreBuilder builder;
    // Only the whole word counts, so the last name is an ordinary file. The empty positions still
    // use up their lines, which puts that file at row 1, column 1.
    builder.cells = {builder.Cell("none"), builder.Cell("NoNe"), builder.Cell("NONE"),
                     builder.Cell("nonesuch.wav")};
    cTarnScore score;
    Parse(score, builder.Text());
    EXPECT_EQ(score.GetCell(0, 0, 0), nullptr);
    EXPECT_EQ(score.GetCell(0, 1, 0), nullptr);
    EXPECT_EQ(score.GetCell(1, 0, 0), nullptr);
    EXPECT_NE(score.GetCell(1, 1, 0), nullptr);
}

TEST(TarnScore, ExclusionGroupsNeedACharacterBetweenThem)
{
    struct
    {
        const char* tail;
        std::vector<cJXPoint> points;
    } cases[] = {
        {"\t(0,1)\t(2,3)", {{0, 1}, {2, 3}}},   {"\t(0,1)(2,3)", {{0, 1}}},
        {" (5,-1) x (7,8)", {{5, -1}, {7, 8}}}, {"", {}},
        {"\t(9 9)\t(4,4)", {{4, 4}}},
    };
    for (const auto& c : cases)
    {
        tTarnScoreBuilder builder;
        builder.rows = builder.columns = 1;
        builder.cells = {builder.Cell("cell.wav", 10, 0, true, 1024, 8, c.tail)};
        cTarnScore score;
        Parse(score, builder.Text());
        ASSERT_NE(score.Cell(0, 0), nullptr);
        EXPECT_EQ(score.Cell(0, 0)->Exclusions(), c.points) << c.tail;
    }
}

TEST(TarnScore, LastLineWithoutNewlineLeavesAnEmptyName)
{
    tTarnScoreBuilder builder;
    builder.cells = {builder.Cell("a.wav"), builder.Cell("b.wav"), builder.Cell("c.wav")};
    // The builder ends each cell line with a newline, so the last cell is added here without one.
    // Its numbers are still read; only the name stays empty.
    std::string text = builder.Text() + builder.Cell("d.wav");
    cTarnScore score;
    Parse(score, text);
    ASSERT_NE(score.Cell(1, 1), nullptr);
    EXPECT_EQ(score.Cell(1, 1)->GetFilename().Strlen(), 0u);
    EXPECT_EQ(score.Cell(1, 1)->GetVolume(), 1024);
    EXPECT_STREQ(score.Cell(1, 0)->GetFilename().ToChar(), "c.wav");
}

TEST(TarnScore, GridsOutsideTheArrayKeepTheDefaults)
{
    // Values on both sides of the allowed range; 65 is one more than the 64 positions CellCount
    // walks.
    for (int rows : {0, -3, 65, 1000})
    {
        tTarnScoreBuilder builder;
        builder.rows = rows;
        builder.tempo = 60;
        builder.cells = {builder.Cell("a.wav")};
        cTarnScore score;
        Parse(score, builder.Text());
        EXPECT_EQ(score.Settings().rows, 4) << rows;
        // The tempo of 60 was readable, so a bad grid rejects the header as a whole and not just
        // its rows.
        EXPECT_EQ(score.Settings().tempo, 120) << rows;
        EXPECT_EQ(CellCount(score), 0) << rows;
    }
}

TEST(TarnScore, LongNamesAreCutAt255Bytes)
{
    tTarnScoreBuilder builder;
    builder.rows = builder.columns = 1;
    builder.cells = {builder.Cell(std::string(300, 'n'), 10, 0, true, 1024, 8, "\t(1,0)")};
    cTarnScore score;
    Parse(score, builder.Text());
    ASSERT_NE(score.Cell(0, 0), nullptr);
    EXPECT_EQ(score.Cell(0, 0)->GetFilename().Strlen(), 255u);
    // The 45 bytes cut off are skipped, not read as what follows, so the exclusion after the name
    // is still found.
    EXPECT_EQ(score.Cell(0, 0)->Exclusions(), (std::vector<cJXPoint>{{1, 0}}));
}
