#pragma once
#include "Platform/Main/tests/DebugCommand.h"
#include "Platform/Main/tests/FirstStartPreferences.h"
#include "Platform/Main/tests/GameProcess.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/GameTestFolders.h"
#include "Platform/Main/tests/QuitDialog.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/Tools/StarterHeightMap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The test switch that lets simulated days pass as fast as their work
// allows: for tests that wait for a town to grow, not for the clock.
inline constexpr const char* kUnpacedSim = "-UnpacedSim";

// The built game started as the first start on the starter data does, on a
// new city on the folder's height map, in a run folder of the test's own;
// the window found, screenshots kept beside the run, and the game closed as
// a player closes it.
class GameOnANewCityTest : public ::testing::Test
{
protected:
    GameOnANewCityTest() : mFolder(FolderOfTheRunningTest(kGameRunFolder)) {}

    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "no display";
        std::string failure;
        ASSERT_TRUE(PrepareRunFolder(mFolder, failure)) << failure;
    }

    // The game with "-NewCity:" and the arguments given, up to its main loop
    // and its window; in a window unless asked for full screen.
    void StartTheGameOnANewCity(std::vector<std::string> arguments = {}, bool windowed = true)
    {
        const std::filesystem::path heightMap =
            mFolder / GameDataFolder::kFolderName / StarterHeightMap::kFileName;
        arguments.insert(arguments.begin(), "-NewCity:" + heightMap.string());
        StartTheGame(std::move(arguments), windowed);
    }

    // The game with the arguments given, up to its main loop and its window.
    void StartTheGame(std::vector<std::string> arguments, bool windowed = true)
    {
        mListenerPort = 0;
        ASSERT_TRUE(
            FirstStartPreferences::Write(mFolder / "home", {mbTipOfTheDayAtStart, mbEdgesQuestionAtStart}));
        mGame = std::make_unique<cGameProcess>((mFolder / "quellmark4").string(), (mFolder / "home").string(),
                                               std::move(arguments), mEnvironment, windowed);
        ASSERT_TRUE(mGame->Started());
        ASSERT_TRUE(mGame->ReadUntil("The main loop runs.", kGameStartTimeout)) << mGame->Output();
        ASSERT_TRUE(mWindow.Find(mGame->Pid(), std::chrono::seconds(10))) << mGame->Output();
    }

    // The window's close request, the question whether to save answered
    // with Don't save; the game's exit status.
    int QuitTheGame()
    {
        QuitDialog::CloseAndAnswer(mWindow, *mGame, QuitDialog::kDontSave);
        EXPECT_TRUE(mGame->ReadUntil("", kGameEndTimeout)) << mGame->Output();
        const int status = mGame->Wait();
        for (const char* report : {"Sanitizer", "runtime error:"})
            EXPECT_EQ(mGame->Output().find(report), std::string::npos) << report << "\n" << mGame->Output();
        return status;
    }

    // A line to the debug command listener of the game started with
    // DebugListenerSwitches(); its answer.
    std::string SendToListener(const std::string& line, std::chrono::seconds timeout)
    {
        if (mListenerPort == 0)
            mListenerPort = DebugListenerPort(*mGame, timeout);
        return SendDebugCommand(mListenerPort, line, timeout);
    }

    void Save(const cX11Window::Picture& screen, const std::string& step)
    {
        cX11Window::Save(screen, (mFolder / (step + ".ppm")).string());
    }

    const std::filesystem::path mFolder;
    std::unique_ptr<cGameProcess> mGame;
    cX11Window mWindow;
    uint16_t mListenerPort = 0;
    // The tip of the day, and the question whether to match a city's edges
    // with the region's, stand over the first city only for the tests that
    // look at them: the others act on the city at once.
    bool mbTipOfTheDayAtStart = false;
    bool mbEdgesQuestionAtStart = false;
    // Changes to the game's environment, "NAME=value".
    std::vector<std::string> mEnvironment;
};
