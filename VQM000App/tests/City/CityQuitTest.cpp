/*
 * Asks the application to quit while a city is open, six times over, and checks what becomes of
 * the city. A row decides whether the dialog's layout text exists, what the dialog answers and
 * whether the city has a save path. The outcome is read from RequestQuit's result, the message
 * sent to a target, the file on disk and the list of dialogs shown.
 */
#include "VQM000App/tests/City/CityFileFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
constexpr uint32 kQuitDialog = 0x0A55161D;
constexpr uint32 kAnswerSave = 0x8A921F5B;
constexpr uint32 kAnswerDontSave = 0x8A921F65;
constexpr uint32 kAnswerCancel = 0x8A921F70;
constexpr uint32 kQuitRequested = 0x29A89B05;
} // namespace

// The window's close asks before an open city goes: saved, left unsaved or
// kept as the player answers; without the dialog's layout the city is saved
// first, and a city that cannot be saved stays open.
TEST_F(CityFileTest, AnOpenCityIsLeftOnlyAsThePlayerSaysOrOnceSaved)
{
    const struct
    {
        bool layout;
        // 0 is none of the three answers: with a layout it keeps the city open as cancel does.
        uint32 answer;
        bool saveable;
        bool quits;
        bool saved;
    } cases[] = {
        {true, kAnswerSave, true, true, true},
        {true, kAnswerDontSave, true, true, false},
        {true, kAnswerCancel, true, false, false},
        {true, 0, true, false, false},
        {false, 0, true, true, true},
        {false, 0, false, false, false},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << row.layout << " " << std::hex << row.answer << " " << row.saveable);
        if (row.layout)
            mResources.mTexts[{0, 0x96A006B0, kQuitDialog}] = "layout";
        else
            mResources.mTexts.erase({0, 0x96A006B0, kQuitDialog});
        // Saving leaves a file behind, so it is removed at once; if it exists later, the quit
        // request wrote it.
        SaveNewCity("Kept");
        std::filesystem::remove(CityPath("Kept"));
        if (!row.saveable)
            City()->SetCitySaveFilePath(cJXString());
        mDialogs.mScripted.clear();
        mDialogs.mAnswer = row.answer;
        mServer.mTargeted.clear();

        EXPECT_EQ(mApp->RequestQuit(true, false), row.quits);
        EXPECT_EQ(mServer.mTargeted.size(), row.quits ? 1u : 0u);
        if (row.quits)
        {
            EXPECT_EQ(mServer.mTargeted.back().first, kQuitRequested);
        }
        EXPECT_EQ(std::filesystem::exists(CityPath("Kept")), row.saved);
        EXPECT_EQ(mDialogs.mScripted, row.layout ? std::vector<uint32>{kQuitDialog} : std::vector<uint32>{});
        // The city is closed here so that the next row can make its own.
        ASSERT_TRUE(mApp->CloseCity());
    }
}
