/*
 * Runs the application's command line handling over tables of switches and checks what each one
 * leaves behind in the preferences, the folders, the cursor choice, the debug level or the log. A
 * case puts its line into the framework first and then calls the step that reads it. Where a
 * switch could leave something behind, the case takes a new application or resets the value, so
 * the rows do not depend on each other.
 */
#include "HBFrame/Tools/HBLog/cIOutputBackEnd.h"
#include "VQM000App/App/VQMAppSwitches.h"
#include "VQM000App/App/VQMPreferencesBytes.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string>

namespace
{
using CommandLineTest = AppSettingsTest;

std::string Repeated(char c, size_t count)
{
    return std::string(count, c);
}
} // namespace

TEST_F(CommandLineTest, SwitchesOverrideTheStoredPreferences)
{
    using Check = std::function<void(cSettingsApp&)>;
    // Untouched preferences, compared byte by byte with those after an empty line, so that a
    // change to a field not named here would show too.
    const VQMPreferences defaults;
    // Longer than the language name may be: 63 of the 70 letters are kept.
    const std::string seventy = Repeated('a', 70);
    // Where two switches disagree, the table fixes which one counts: -w wins over -f in either
    // order, and -audio wins over -sound. Even "-audio:maybe", which is not understood, keeps
    // "-sound:off" from being applied.
    const struct
    {
        // Values are bounded, not trusted: "-sim:-1e300" does not fit a float and becomes the
        // lowest finite one. A driver may be given by name or by its class number in hexadecimal,
        // and DirectX and dx7 lead to the same class.
        std::string switches;
        Check check;
    } cases[] = {
        {"-f -w", [](cSettingsApp& app) { EXPECT_EQ(app.Preferences().mVideo.mbFullScreen, 0); }},
        {"-w -f", [](cSettingsApp& app) { EXPECT_EQ(app.Preferences().mVideo.mbFullScreen, 0); }},
        {"-w", [](cSettingsApp& app) { EXPECT_EQ(app.Preferences().mVideo.mbFullScreen, 0); }},
        {"-r1600x1200",
         [](cSettingsApp& app)
         {
             EXPECT_EQ(app.Preferences().mVideo.mWidth, 1600u);
             EXPECT_EQ(app.Preferences().mVideo.mHeight, 1200u);
             // A size without a third part leaves the depth at 0.
             EXPECT_EQ(app.Preferences().mVideo.mDepth, 0u);
         }},
        {"-r1366x700x16",
         [](cSettingsApp& app)
         {
             // 1366x700 is not taken as it stands but replaced by 1152x864; the depth of 16 is
             // kept.
             EXPECT_EQ(app.Preferences().mVideo.mWidth, 1152u);
             EXPECT_EQ(app.Preferences().mVideo.mHeight, 864u);
             EXPECT_EQ(app.Preferences().mVideo.mDepth, 16u);
         }},
        {"-r0x600",
         [](cSettingsApp& app)
         {
             // A width of zero makes the whole size invalid, so the height of 600 is dropped as
             // well and 1024x768 stays.
             EXPECT_EQ(app.Preferences().mVideo.mWidth, 1024u);
             EXPECT_EQ(app.Preferences().mVideo.mHeight, 768u);
         }},
        {"-r99999999999x600", [](cSettingsApp& app) { EXPECT_EQ(app.Preferences().mVideo.mWidth, 1024u); }},
        {"-d:OpenGL", [](cSettingsApp& app) { EXPECT_EQ(app.DriverClassID(), 0xC4554841u); }},
        {"-d:DirectX", [](cSettingsApp& app) { EXPECT_EQ(app.DriverClassID(), 0xBADB6906u); }},
        {"-d:dx7", [](cSettingsApp& app) { EXPECT_EQ(app.DriverClassID(), 0xBADB6906u); }},
        {"-d:7ACA35C6", [](cSettingsApp& app) { EXPECT_EQ(app.DriverClassID(), 0x7ACA35C6u); }},
        {"-d:none", [](cSettingsApp& app) { EXPECT_EQ(app.DriverClassID(), 0u); }},
        {"-l:" + seventy,
         [&](cSettingsApp& app) { EXPECT_EQ(app.Preferences().mApp.mLanguageName, Repeated('a', 63)); }},
        {"-l:\":German\"",
         [](cSettingsApp& app) { EXPECT_STREQ(app.Preferences().mApp.mLanguageName, "German"); }},
        {"-audio:off -sound:on", [](cSettingsApp& app) { EXPECT_EQ(app.Preferences().mAudio.mbAudioOn, 0); }},
        {"-sound:Disabled", [](cSettingsApp& app) { EXPECT_EQ(app.Preferences().mAudio.mbAudioOn, 0); }},
        {"-audio:maybe -sound:off",
         [](cSettingsApp& app) { EXPECT_EQ(app.Preferences().mAudio.mbAudioOn, 1); }},
        {"-music:off", [](cSettingsApp& app) { EXPECT_EQ(app.Preferences().mAudio.mMusicOn, 0); }},
        {"-IME:off -XDD:on -g:Pause",
         [](cSettingsApp& app)
         {
             EXPECT_EQ(app.Preferences().mApp.mbIMEOn, 0);
             EXPECT_EQ(app.Preferences().mbDebugDisplayShown, 1);
             EXPECT_EQ(app.Preferences().mApp.mbFullGamePauseOnAppFocusLoss, 1);
         }},
        {"-g:go",
         [](cSettingsApp& app) { EXPECT_EQ(app.Preferences().mApp.mbFullGamePauseOnAppFocusLoss, 0); }},
        {"-sim:12.5", [](cSettingsApp& app) { EXPECT_EQ(app.Preferences().mSimulationTimeShare, 12.5f); }},
        {"-sim:-1e300", [](cSettingsApp& app)
         { EXPECT_EQ(app.Preferences().mSimulationTimeShare, -std::numeric_limits<float>::max()); }},
        {"", [&](cSettingsApp& app)
         { EXPECT_EQ(VQMPreferencesToBytes(app.Preferences()), VQMPreferencesToBytes(defaults)); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.switches);
        // A new application for each line, since switches only change what they name and earlier
        // settings would remain.
        cSettingsApp app;
        CommandLine(c.switches);
        ASSERT_TRUE(app.ReadCommandLine());
        c.check(app);
    }
}

// A switch needs a leading dash or slash and its whole name, in upper or lower case; a value after
// it does not matter. A longer name that merely begins the same is a different switch.
TEST_F(CommandLineTest, APresenceSwitchCountsInAnyForm)
{
    const std::pair<const char*, bool> cases[] = {{"-AllowMultipleInstances", true},
                                                  {"/allowmultipleinstances:on", true},
                                                  {"-AllowMultipleInstancesNow", false},
                                                  {"AllowMultipleInstances", false},
                                                  {"", false}};
    for (const auto& [line, present] : cases)
    {
        CommandLine(line);
        EXPECT_EQ(VQMIsSwitchPresentInAnyForm("AllowMultipleInstances"), present) << line;
    }
}

TEST_F(CommandLineTest, WhatIsNotUnderstoodIsLoggedOnceByName)
{
    // An unknown switch given twice is named once. The last row holds only switches that are
    // known; the "-fast" inside the quoted script value belongs to that value and must not be
    // taken for a switch of its own.
    const struct
    {
        std::string switches;
        std::string logged;
    } cases[] = {
        {"--frobnicate -w --frobnicate", "ignored: unknown switch --frobnicate"},
        {"-frobnicate:on", "ignored: unknown switch -frobnicate:on"},
        {"-r0x0", "ignored: resolution 0x0 is outside 640x480 to the display's size"},
        {"-r99999x99999", "ignored: resolution 99999x99999 is outside 640x480 to the display's size"},
        {"-rabc", "ignored: resolution abc is outside 640x480 to the display's size"},
        {"-r800x600 -LuaScript:\"a.lua -fast\" -allowmultipleinstances -intro:off -x:cheat /data", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.switches);
        cSettingsApp app;
        // The log is shared by all rows, so only the text added after this point is searched.
        const size_t before = LogText().size();
        CommandLine(c.switches);
        ASSERT_TRUE(app.ReadCommandLine());
        const std::string logged = LogText().substr(before);
        // A row that expects no complaint ends here, because its valid 800x600 would fail the
        // width check below.
        if (c.logged.empty())
        {
            EXPECT_EQ(logged.find("ignored"), std::string::npos) << logged;
            continue;
        }
        const size_t first = logged.find(c.logged);
        EXPECT_NE(first, std::string::npos) << logged;
        // Searching on from just behind the first hit proves that the complaint was not repeated.
        EXPECT_EQ(logged.find(c.logged, first + 1), std::string::npos) << logged;
        EXPECT_EQ(app.Preferences().mVideo.mWidth, 1024u);
    }
}

// A missing closing slash is added and the case of the path is kept. "off" leads to the data
// folder, while a relative path is not accepted and leaves the user folder as it was.
TEST_F(CommandLineTest, UserDirMovesTheUserFolders)
{
    const struct
    {
        std::string switches;
        std::string userFolder;
    } cases[] = {
        {"-UserDir:" + Path("elsewhere"), Path("elsewhere/")},
        {"-UserDir:" + Path("Elsewhere/"), Path("Elsewhere/")},
        {"-UserDir:off", Path("data/")},
        {"-UserDir:relative/folder", Path("user/")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.switches);
        cSettingsApp app;
        // Set before the command line is read, because "off" and the refused path fall back to
        // these folders.
        app.SetFolders(Path("app/"), Path("data/"), Path("user/"));
        CommandLine(c.switches);
        app.ReadCommandLine();
        cJXString folder;
        app.GetUserDataDirectory(folder);
        EXPECT_EQ(folder.ToChar(), c.userFolder);
        // The regions, the albums and the preferences file are all derived from the user folder,
        // so they must move with it.
        app.GetRegionsDirectory(folder);
        EXPECT_EQ(folder.ToChar(), c.userFolder + "Regions/");
        app.GetAlbumDirectory(folder);
        EXPECT_EQ(folder.ToChar(), c.userFolder + "Albums/");
        app.GetAppPreferencesFilePath(folder);
        EXPECT_EQ(folder.ToChar(), c.userFolder + "Quellmark 4.cfg");
    }
}

TEST_F(CommandLineTest, AutoZoomChangeSetsItsRenderProperty)
{
    cFakeRenderProperties properties;
    mApp->SetRenderProperties(&properties);
    CommandLine("-AutoZoomChange:off");
    mApp->ReadCommandLine();
    // Comparing the whole map also shows that no other property was set.
    EXPECT_EQ(properties.mBools, (std::map<uint32, bool>{{37, false}}));
    // The fake ends with this test but the application lives on until TearDown, so it must not
    // keep the pointer.
    mApp->SetRenderProperties(nullptr);
}

// "-cursors:off" also switches the emulation off, even against "-cursormode:ON". A word that is
// not understood, such as "many", makes GetCursorTypeSwitch return false and leaves the mode to
// -cursormode.
TEST_F(CommandLineTest, CursorSwitches)
{
    const struct
    {
        const char* switches;
        bool typed;
        int type;
        cVQMApp::tCursorMode mode;
    } cases[] = {
        {"-cursors:FULLCOLOR", true, 4, cVQMApp::kCursorEmulationOff},
        {"-cursors:fullColor", true, 4, cVQMApp::kCursorEmulationOff},
        {"-cursors:color256", true, 3, cVQMApp::kCursorEmulationOff},
        {"-cursors:bw -cursormode:on", true, 1, cVQMApp::kCursorEmulationOn},
        {"-cursors:off -cursormode:ON", true, 0, cVQMApp::kCursorEmulationOff},
        {"-cursors:many -cursormode:yes", false, 0, cVQMApp::kCursorEmulationOn},
        {"-cursormode:blit", false, 0, cVQMApp::kCursorBlit},
        {"-cursormode:no", false, 0, cVQMApp::kCursorEmulationOff},
    };
    for (const auto& c : cases)
    {
        CommandLine(c.switches);
        int type = -1;
        EXPECT_EQ(mApp->GetCursorTypeSwitch(type), c.typed) << c.switches;
        // The type means something only when the switch was understood, so it is not checked
        // otherwise.
        if (c.typed)
        {
            EXPECT_EQ(type, c.type) << c.switches;
        }
        EXPECT_EQ(mApp->GetCursorModeSwitch(), c.mode) << c.switches;
    }
}

// Only the value "on" enables it; an unknown word does not count as consent.
TEST_F(CommandLineTest, DebugFunctionalityIsOnlyForARunThatAsks)
{
    const struct
    {
        const char* switches;
        bool enabled;
    } cases[] = {{"", false},
                 {"-DebugFunctionality:on", true},
                 {"-DebugFunctionality:OFF", false},
                 {"-DebugFunctionality:maybe", false}};
    for (const auto& c : cases)
    {
        // Put back for each row, since the application is shared and "on" from the second row
        // would otherwise carry over.
        mApp->SetDebugFunctionalityEnabled(false);
        CommandLine(c.switches);
        mApp->ReadCommandLine();
        EXPECT_EQ(mApp->GetDebugFunctionalityEnabled(), c.enabled) << c.switches;
    }
}

TEST_F(CommandLineTest, DebugLevelSetsTheFrameworksLevel)
{
    const struct
    {
        const char* switches;
        int32 level;
    } cases[] = {{"-DebugLevel:none", 0}, {"-DebugLevel:Logging", 1}, {"-DebugLevel:all", 2}, {"", 2}};
    for (const auto& c : cases)
    {
        // Each row starts from level 2, so the empty line shows that a missing switch leaves the
        // level alone.
        mFramework->SetDebugLevel(2);
        CommandLine(c.switches);
        mApp->ApplyDebugLevelSwitch();
        EXPECT_EQ(mFramework->GetDebugLevel(), c.level) << c.switches;
    }
}

// The value is a file name followed by groups. Two empty parts at the end, as in ",Sound,,", ask
// for appending, while a single one, as in ",Sound,", still starts the file anew. Without a file
// name nothing is created and the step returns false.
TEST_F(CommandLineTest, HBLogMakesALogFileForItsGroups)
{
    const std::string file = Path("out.txt");
    const struct
    {
        std::string value;
        bool created;
        bool appended;
        const char* groups;
    } cases[] = {
        {file + ",Graphics,Sound", true, false, "Graphics, Sound"},
        {file + ",Sound,,", true, true, "Sound"},
        {file + ",Sound,", true, false, "Sound"},
        {",", false, true, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        // The old content tells the two ways of opening apart: it survives appending and is gone
        // after a new start.
        WriteBytes("out.txt", "before\n");
        // Removes the back end of the previous row, so that the empty list expected for "," is
        // really due to that row.
        mLog->RemoveAllOutputBackEnds();
        CommandLine("-HBLog:" + c.value);
        EXPECT_EQ(mApp->ApplyHBLogSwitch(), c.created);
        EXPECT_EQ(ReadBytes("out.txt"), c.appended ? "before\n" : "");
        if (!c.created)
        {
            EXPECT_TRUE(mLog->OutputBackEndList().empty());
            continue;
        }
        cJXAutoRefCount<nHBLog::cIOutputBackEnd> backEnd;
        // The back end is registered under its groups joined by a comma and a space, so finding it
        // by that name checks the parsed list as well.
        ASSERT_TRUE(mLog->GetOutputBackEnd(
            c.groups, reinterpret_cast<nHBLog::cIOutputBackEnd**>(backEnd.AsPPVoidParam())));
        // A group from the list is let through even at level 7, a group outside it not even at
        // level 1.
        EXPECT_TRUE(backEnd->ShouldOutputLevel("Sound", 7));
        EXPECT_FALSE(backEnd->ShouldOutputLevel("Terrain", 1));
    }
}

TEST_F(CommandLineTest, HBShutdownLogDeletesNothing)
{
    // The file must exist and have content beforehand, or a deletion or an emptying would go
    // unnoticed.
    WriteBytes("app/shutdown.txt", "kept");
    CommandLine("-HBShutdownLog:shutdown.txt,Out:");
    mApp->ApplyHBShutdownLogSwitch();
    EXPECT_EQ(ReadBytes("app/shutdown.txt"), "kept");
    EXPECT_EQ(std::getenv("JXSTD_OUTPUT_FILE_PATH"), nullptr);
}
