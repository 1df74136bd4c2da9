/*
 * Checks the text of the developer's query report, both as single pieces and as the whole report
 * on a cell. Pieces go through Written, which opens a file in the temporary folder, runs the
 * writer, closes the report and returns the text. Whole reports go through Report, which lets the
 * game choose the place and then searches the folder for the file. That works because SetUp points
 * the documents and home variables at the temporary folder before a test body runs. The
 * expectations compare exact text, so a change in spacing or wording breaks them.
 */
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "VQM000App/CityView/QueryReport/VQMQueryReport.h"
#include "VQM000App/tests/CityView/QueryDialogWorld.h"
#include "VQM000App/tests/CityView/QueryReportFolder.h"
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
using VQMQueryReport::GrowthAttemptRecord;

// A lot that was left, and why.
class cReportLot : public cQueryDialogLot
{
public:
    using cQueryDialogLot::cQueryDialogLot;
    // Answers come from the two fields below, which a test sets after AddReportLot has returned
    // the lot.
    WealthType GetOccupantWealth() const override { return mWealth; }
    VacateReason GetVacateReason() const override { return mReason; }

    WealthType mWealth = 0;
    VacateReason mReason = VacateReason(0);
};

// The folder is declared before the environment, so it is destroyed after it and still exists
// while the variables name it.
class QueryReport : public QueryDialogWorld
{
protected:
    void SetUp() override
    {
        QueryDialogWorld::SetUp();
        mEnvironment.Set("XDG_DOCUMENTS_DIR", mFolder.Path().c_str());
        mEnvironment.Set("HOME", mFolder.Path().c_str());
    }
    void TearDown() override
    {
        // The report is closed before the base class takes down the world it describes.
        VQMQueryReport::CloseReport();
        QueryDialogWorld::TearDown();
    }
    template <class Write> std::string Written(Write write) { return mFolder.Written(write); }
    // The report on the cell, from the file the game writes.
    std::string Report(int x, int z)
    {
        // Nothing here closes the report before the file is read, so the text has to be on disk
        // when this call returns. The search is recursive because the test does not fix the
        // subfolder.
        VQMQueryReport::WriteDetailedDebugInfo(x, z);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(mFolder.Path()))
            if (entry.path().filename() == "Query.txt")
                return cQueryReportFolder::Read(entry.path().string());
        // This failure does not stop the test. The caller gets an empty text, so its own searches
        // fail as well.
        ADD_FAILURE() << "no Query.txt";
        return {};
    }
    // Moves on by one character after a match, so overlapping matches count: "aa" is found twice
    // in "aaa".
    static size_t Count(const std::string& text, const std::string& piece)
    {
        size_t count = 0;
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
            ++count;
        return count;
    }
    cReportLot& AddReportLot(int x, int z, cIVQMLot::HabitationState state)
    {
        // The cast is sound because the object was created as a cReportLot in the same expression.
        // The world's list keeps ownership and the caller gets a reference.
        auto& lot = static_cast<cReportLot&>(
            *mLots.mLots.emplace_back(std::make_unique<cReportLot>(VQMRect<int>{x, z, x, z})));
        lot.mState = state;
        return lot;
    }

    cQueryReportFolder mFolder;
    ScopedEnvironment mEnvironment;
};

GrowthAttemptRecord Attempt(size_t candidates, uint32 building)
{
    GrowthAttemptRecord record;
    record.mTractX = 3;
    record.mTractZ = 4;
    // The second index is the outcome: 27 is the "success" row, and the 5 appears in the first
    // column of that row.
    record.mOutcomeStats[0][27] = 5;
    cVQMTractDeveloper::BuildAttemptRecord attempt;
    attempt.mCandidates.resize(candidates);
    attempt.mChosenBuildingType = building;
    attempt.mOutcome = 27;
    record.mBuildAttempts.push_back(attempt);
    return record;
}
} // namespace

TEST_F(QueryReport, BuildInfoListsTenCandidatesAndTheOutcomeTable)
{
    // Ten and eleven candidates sit on either side of the limit: ten are listed in full, the
    // eleventh is replaced by a single line of dots. The -1 values are those of candidates that
    // Attempt leaves at their defaults.
    const GrowthAttemptRecord ten = Attempt(10, 0);
    const GrowthAttemptRecord eleven = Attempt(11, 0);
    const std::string tenText = Written([&] { VQMQueryReport::WriteBuildInfo(&ten); });
    const std::string elevenText = Written([&] { VQMQueryReport::WriteBuildInfo(&eleven); });
    EXPECT_EQ(Count(tenText, "existing capacity -1 (+ -1 abandoned), score:-1\n"), 10u);
    EXPECT_EQ(Count(tenText, "|       ...\n"), 0u);
    EXPECT_EQ(Count(elevenText, "existing capacity -1 (+ -1 abandoned), score:-1\n"), 10u);
    EXPECT_EQ(Count(elevenText, "|       ...\n"), 1u);
    EXPECT_NE(tenText.find("|   Tract (3, 4)\n"), std::string::npos);
    EXPECT_NE(tenText.find("Selected unknown building (capacity 0)\n"), std::string::npos);
    EXPECT_NE(tenText.find("|     Outcome: success\n"), std::string::npos);
    // Outcome names are right-aligned in 33 columns: "unknown failure" has 15 letters and gets 18
    // spaces, "success" has 7 and gets 26. Thirteen columns of seven characters follow, with a dot
    // for zero.
    const std::string blank = "|   " + std::string(33 - 15, ' ') + "unknown failure ";
    std::string zeros;
    for (int i = 0; i < 13; ++i)
        zeros += "     . ";
    EXPECT_NE(tenText.find(blank + zeros + "\n"), std::string::npos) << tenText;
    std::string successZeros;
    for (int i = 0; i < 12; ++i)
        successZeros += "     . ";
    EXPECT_NE(tenText.find(std::string(26, ' ') + "success      5 " + successZeros + "\n"), std::string::npos)
        << tenText;
    EXPECT_EQ(Written([] { VQMQueryReport::WriteBuildInfo(nullptr); }), "");
}

TEST_F(QueryReport, OutcomeTextsAndLinesStayInTheirBounds)
{
    cJXString out("kept");
    // Outcome 27 is the last with a text, so 28 and -1 lie just outside the range and must leave
    // the string as it was.
    VQMQueryReport::OutcomeString(28, out);
    EXPECT_STREQ(out.ToChar(), "kept");
    VQMQueryReport::OutcomeString(-1, out);
    EXPECT_STREQ(out.ToChar(), "kept");
    VQMQueryReport::OutcomeString(21, out);
    EXPECT_STREQ(out.ToChar(), "poor roads");
    const std::string line(600, 'q');
    EXPECT_EQ(Written([&] { VQMQueryReport::QueryDebugOutput("%s", line.c_str()); }), std::string(511, 'q'));
    // Written has closed the report by now, so this line has no file to go to. The call passes by
    // returning.
    VQMQueryReport::QueryDebugOutput("dropped");
}

TEST_F(QueryReport, ACellWithoutALotGoesFromTheQueryLineToTheZone)
{
    const std::string text = Report(9, 9);
    const size_t query = text.find("| Query info for cell (9, 9) on ");
    const size_t zone = text.find("| Zoned: None\n");
    ASSERT_NE(query, std::string::npos);
    ASSERT_NE(zone, std::string::npos);
    EXPECT_EQ(text.find("| Lot:"), std::string::npos);
    EXPECT_EQ(text.find("| Building:"), std::string::npos);
    // The closing rule is a bar, 59 dashes and a newline, 61 characters together. The assertions
    // above also guard this line: on an empty text the subtraction would wrap and substr would
    // throw.
    EXPECT_EQ(text.substr(text.size() - 61), std::string("|") + std::string(59, '-') + "\n");
}

TEST_F(QueryReport, LotStatesNameTheirConditionAndFormerOccupants)
{
    cReportLot& vacant = AddReportLot(2, 2, cIVQMLot::kVacant);
    vacant.mWealth = 2;
    vacant.mReason = cIVQMLot::VacateReason(3);
    EXPECT_NE(Report(2, 2).find("| Former occupants were medium wealth and vacated due to lack of water\n"),
              std::string::npos);
    // The state stays occupied while the condition is abandoned, and the report must name both.
    cReportLot& abandoned = AddReportLot(4, 4, cIVQMLot::kOccupied);
    abandoned.mCondition = cIVQMLot::kAbandoned;
    EXPECT_NE(Report(4, 4).find("state: occupied abandoned, configuration: none\n"), std::string::npos);
}
