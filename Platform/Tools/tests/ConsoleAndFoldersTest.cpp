/*
 * Tests the alerts, cursors, folder lookups and input shell through their public functions,
 * checking returned values, text captured from stderr and SDL's current cursor. The cursor hide
 * count outlives a single test, so the tests that count first show or reset the cursor. The
 * lookups of special folders run on a scratch folder and variables set here; the video session
 * test needs a real display and skips without one.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXThread.h"
#include "HBFrame/Jaxell/System/JXInputShell.h"
#include "Platform/Tools/MacCursors.h"
#include "Platform/Tools/MacDebug.h"
#include "Platform/Tools/MacFolders.h"
#include "Platform/Tools/MacTools.h"
#include "Platform/Tools/PlatformInputShell.h"
#include "Platform/Tools/WindowsShims.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "Platform/Tools/tests/ScratchFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <fstream>
#include <string>
#include <thread>

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

TEST(MacDebug, AlertsWithoutADisplayGoToTheConsole)
{
    unsigned int id;
    cJXThread::GetCurrentThreadId(id); // the main thread asks first

    CaptureStderr();
    EXPECT_EQ(MacDebug::MessageToAlert("disk %s is %d%% full", "C", 95), MacDebug::kAlertContinue);
    EXPECT_EQ(GetCapturedStderr(), "disk C is 95% full\n");

    CaptureStderr();
    int16 result = -1;
    // The join comes before the checks, so result is written and the worker's output is complete
    // when they read them.
    std::thread([&] { result = MacDebug::MessageToAlert("%s", "from a worker"); }).join();
    EXPECT_EQ(result, MacDebug::kAlertIgnore);
    EXPECT_EQ(GetCapturedStderr(), "from a worker\nMessageToAlert called called from secondary thread\n");

    // Box texts are cut to 511 bytes without splitting a character.
    std::string text = std::string(510, 'a') + "\xC3\xA9" + "tail";
    CaptureStderr();
    MacTools::MessageBoxA(text.c_str(), true);
    // The two bytes of the accented letter are the 511th and 512th. A cut at 511 would split it,
    // so it goes entirely and 510 letters remain.
    EXPECT_EQ(GetCapturedStderr(), std::string(510, 'a') + "\n");
}

TEST(MacCursors, HidingIsCountedAndUnknownCursorsChangeNothing)
{
    ShowCursor();
    ShowCursor();
    // Showing a visible cursor must not push the count below 0, or the next hide would be
    // swallowed.
    EXPECT_EQ(MacCursorHideCount(), 0);
    HideCursor();
    HideCursor();
    ShowCursor();
    EXPECT_EQ(MacCursorHideCount(), 1);
    InitCursor();
    EXPECT_EQ(MacCursorHideCount(), 0);

    CaptureStderr();
    ZTKCocoa_SetSystemCursor(3);
    MacSetNamedCursor("never added");
    MacAddNamedCursor("no image", nullptr, 0, 0);
    EXPECT_EQ(GetCapturedStderr(), "Unexpected cursor");
}

// Cursors need a display; SDL_Quit frees SDL's own, so the next session
// must get cursors made anew.
TEST(MacCursors, ANewVideoSessionGetsCursorsOfItsOwn)
{
    for (int session = 0; session < 2; ++session)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no display: " << SDL_GetError();
        const std::string driver = SDL_GetCurrentVideoDriver();
        // SDL can start one of these drivers when no screen answers, so a successful start does
        // not prove a display.
        if (driver == "offscreen" || driver == "dummy")
        {
            // GTEST_SKIP returns from the test, so the video session has to be closed before it.
            SDL_Quit();
            GTEST_SKIP() << "no display, only SDL's " << driver << " video";
        }
        ZTKCocoa_SetSystemCursor(10);
        EXPECT_NE(SDL_GetCursor(), SDL_GetDefaultCursor()) << session;

        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(MacAddNamedCursor("square", image, 1, 1));
        // Freed before the cursor is used: the named cursor must not depend on the caller's image.
        SDL_FreeSurface(image);
        ZTKCocoa_SetSystemCursor(0);
        const SDL_Cursor* arrow = SDL_GetCursor();
        MacSetNamedCursor("square");
        EXPECT_NE(SDL_GetCursor(), arrow) << session;
        EXPECT_NE(SDL_GetCursor(), SDL_GetDefaultCursor()) << session;

        MacFreeCursors();
        EXPECT_EQ(SDL_GetCursor(), SDL_GetDefaultCursor());
        SDL_Quit();
    }
}

TEST(MacFolders, SpecialFoldersComeFromTheEnvironmentAndUserDirs)
{
    ScratchFolder folder;
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // lookup reads it.
    std::ofstream(folder.Path() + "/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                     << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", folder.Path().c_str());
    environment.Set("HOME", "/home/player");
    // With no value here the desktop must come from user-dirs.dirs, where $HOME has to be expanded
    // to /home/player.
    environment.Set("XDG_DESKTOP_DIR", nullptr);
    environment.Set("XDG_DOCUMENTS_DIR", "/data/docs/");
    environment.Set("TMPDIR", "/scratch/");

    struct Case
    {
        uint32 kind;
        const char* expected;
    };
    for (Case c :
         {Case{kMacDesktopFolder, "/home/player/Schreibtisch"}, Case{kMacDocumentsFolder, "/data/docs"},
          Case{kMacTemporaryFolder, "/scratch"}, Case{kMacTemporaryItemsFolder, "/scratch"}})
    {
        char buffer[kMacTextBufferSize] = {};
        EXPECT_TRUE(ZTKCocoa_FindFolderPath(c.kind, true, buffer)) << c.kind;
        EXPECT_STREQ(buffer, c.expected);
    }
    char buffer[kMacTextBufferSize] = {};
    EXPECT_FALSE(ZTKCocoa_FindFolderPath(MacFourCharCode("pref"), true, buffer));
    // Now neither the variable nor user-dirs.dirs names a documents folder, which leaves Documents
    // under HOME.
    environment.Set("XDG_DOCUMENTS_DIR", nullptr);
    EXPECT_TRUE(ZTKCocoa_FindFolderPath(kMacDocumentsFolder, true, buffer));
    EXPECT_STREQ(buffer, "/home/player/Documents");
    // This path fills the buffer without room for the closing null, so the lookup must refuse it,
    // not cut it.
    environment.Set("TMPDIR", std::string(kMacTextBufferSize, 'x').c_str());
    EXPECT_FALSE(ZTKCocoa_FindFolderPath(kMacTemporaryFolder, true, buffer));
}

TEST(MacFolders, ApplicationFolderAndFolderTests)
{
    // The executable's folder, with the application's name where a bundle would be.
    const std::string application = ZTKCocoa_GetAppBundlePath();
    const std::string executable = std::filesystem::read_symlink("/proc/self/exe").string();
    // The + 1 keeps the slash: an executable /opt/game/tests gives /opt/game/Quellmark 4.
    EXPECT_EQ(application, executable.substr(0, executable.rfind('/') + 1) + "Quellmark 4");

    ScratchFolder folder;
    std::string file = folder.Path() + "/file";
    std::ofstream(file) << "x";
    EXPECT_TRUE(MacDirectoryExists(folder.Path().c_str()));
    EXPECT_FALSE(MacDirectoryExists(file.c_str()));
    EXPECT_FALSE(MacDirectoryExists((folder.Path() + "/missing").c_str()));

    char name[kMacTextBufferSize];
    EXPECT_TRUE(ZTKCocoa_GetComputerName(name));
    EXPECT_GT(std::string(name).size(), 0u);
}

TEST(MacCursors, InstalledShellReachesTheHideCounter)
{
    InstallPlatformInputShell();
    InitCursor();
    const sJXInputShell& shell = JXInputShell();
    ASSERT_NE(shell.hideCursor, nullptr);
    shell.hideCursor();
    EXPECT_EQ(MacCursorHideCount(), 1);
    shell.showCursor();
    EXPECT_EQ(MacCursorHideCount(), 0);
    EXPECT_EQ(shell.getKeyState, &GetKeyState);
    // Puts an empty shell back so that later tests do not call through this one.
    JXSetInputShell({});
}
