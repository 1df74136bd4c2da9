#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Halberd/cHBCheatCodeManager.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/MacDisplaySource.h"
#include "Platform/Tools/tests/FakeDisplaySource.h"
#include "VQM000App/App/VQMPreferencesBytes.h"
#include "VQM000App/App/VQMPreferencesFile.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"
#include "VQM000App/tests/Renderer/FakeConfigRuleManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <sys/resource.h>
#include <vector>

namespace
{
template <class T> T ValueAt(const std::vector<uint8>& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// A package file holding the preferences record as version and body bytes.
void WritePackage(const std::string& path, uint16 version, const std::vector<uint8>& body)
{
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
    ASSERT_TRUE(package->Init() && package->SetPath(cJXString(path.c_str())) && package->Open(true, true));
    std::vector<uint8> content{uint8(version), uint8(version >> 8)};
    content.insert(content.end(), body.begin(), body.end());
    const cHBPersistResourceKey key = kVQMPreferencesKey;
    ASSERT_TRUE(package->WriteRecord(key, content.data(), uint32(content.size())));
    ASSERT_TRUE(package->Close());
    package->Shutdown();
}

// The record's content in the package at path, empty when there is none.
std::vector<uint8> ReadPackageRecord(const std::string& path)
{
    cJXAutoRefCount<cHBDBSegmentPackedFile> package(new cHBDBSegmentPackedFile);
    std::vector<uint8> content;
    if (!package->Init() || !package->SetPath(cJXString(path.c_str())) || !package->Open(true, false))
        return content;
    const cHBPersistResourceKey key = kVQMPreferencesKey;
    content.resize(package->GetRecordSize(key));
    uint32 size = uint32(content.size());
    package->ReadRecord(key, content.data(), size);
    package->Close();
    package->Shutdown();
    return content;
}

// Lets every write past limit bytes fail, as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &mSaved);
        mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = mSaved;
        limited.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &mSaved);
        std::signal(SIGXFSZ, mOldHandler);
    }

private:
    rlimit mSaved{};
    void (*mOldHandler)(int);
};

// Keeps the cheats entered, in order.
class cCheatRecorder : public cUncounted<cIHBMessageTarget>
{
public:
    bool DoMessage(cHBMessage& message) override
    {
        mCheats.push_back(uint32(message.mData1));
        return true;
    }

    std::vector<uint32> mCheats;
};

using PreferencesTest = AppSettingsTest;
} // namespace

TEST(PreferencesRecord, FieldsSitAtTheirOffsetsWithTheirDefaults)
{
    const std::vector<uint8> bytes = VQMPreferencesToBytes(VQMPreferences());
    ASSERT_EQ(bytes.size(), 5940u);
    EXPECT_EQ(ValueAt<float>(bytes, 1136), 50.0f);
    EXPECT_EQ(ValueAt<int32>(bytes, 8), 1024);
    EXPECT_EQ(ValueAt<int32>(bytes, 12), 800);
    EXPECT_EQ(ValueAt<uint8>(bytes, 44), 1);
    EXPECT_EQ(ValueAt<uint8>(bytes, 103), 1);
    EXPECT_EQ(ValueAt<uint8>(bytes, 104), 0);
    EXPECT_EQ(ValueAt<uint8>(bytes, 106), 1);
    EXPECT_EQ(ValueAt<uint8>(bytes, 1180), 1);
    EXPECT_EQ(ValueAt<int32>(bytes, 1192), 1);
    EXPECT_EQ(ValueAt<uint8>(bytes, 1263), 1);
    EXPECT_EQ(ValueAt<uint32>(bytes, 3836), 0x80000000u);
    EXPECT_EQ(ValueAt<uint8>(bytes, 3846), 0);
    EXPECT_EQ(ValueAt<uint8>(bytes, 3851), 1);
    EXPECT_EQ(ValueAt<uint8>(bytes, 3853), 3);
    EXPECT_EQ(ValueAt<uint8>(bytes, 3863), 1);
    EXPECT_EQ(ValueAt<uint32>(bytes, 3868), 1024u);
    EXPECT_EQ(ValueAt<uint32>(bytes, 3872), 768u);
    EXPECT_EQ(ValueAt<uint8>(bytes, 3880), 3);
    EXPECT_EQ(ValueAt<uint8>(bytes, 5939), 0);
}

TEST(PreferencesRecord, EveryFieldComesBackFromItsBytes)
{
    VQMPreferences changed;
    changed.mDayNightMode = 2;
    changed.mAudio.mMusicList2[29] = 0;
    changed.mSimulationTimeShare = 12.5f;
    std::strcpy(changed.mApp.mLanguageName, "German");
    changed.mRegionViewY = -7;
    changed.mVideo.mHeight = 1050;
    changed.mTutorial.mBlock3[767] = 9;
    const std::vector<uint8> bytes = VQMPreferencesToBytes(changed);

    VQMPreferences read;
    ASSERT_TRUE(VQMPreferencesFromBytes(bytes.data(), bytes.size(), read));
    EXPECT_EQ(VQMPreferencesToBytes(read), bytes);
    EXPECT_STREQ(read.mApp.mLanguageName, "German");
    EXPECT_EQ(ValueAt<uint8>(bytes, 5939), 9);

    // One byte short: nothing changes.
    VQMPreferences untouched;
    EXPECT_FALSE(VQMPreferencesFromBytes(bytes.data(), bytes.size() - 1, untouched));
    EXPECT_EQ(VQMPreferencesToBytes(untouched), VQMPreferencesToBytes(VQMPreferences()));
}

TEST_F(PreferencesTest, ASavedRecordIsReadBackAndClearsTheFirstRunFlag)
{
    VQMPreferences& live = mApp->Preferences();
    live.mVideo.mWidth = 1600;
    live.mApp.mLanguageID = 4;
    std::strcpy(live.mApp.mLanguageName, "German");
    live.mApp.mbIMEOn = 0;
    ASSERT_TRUE(mApp->SavePreferences());
    EXPECT_STREQ(live.mApp.mLanguageName, "German") << "the running game keeps its language";

    // The fields the command line sets at every start are stored as defaults.
    const std::vector<uint8> stored = ReadPackageRecord(Path("user/Quellmark 4.cfg"));
    ASSERT_EQ(stored.size(), 2u + 5940u);
    EXPECT_EQ(ValueAt<uint16>(stored, 0), 21);
    EXPECT_EQ(ValueAt<int32>(stored, 2 + 1192), 1);
    EXPECT_EQ(ValueAt<uint8>(stored, 2 + 1196), 0);
    EXPECT_EQ(ValueAt<uint8>(stored, 2 + 1263), 1);
    EXPECT_EQ(ValueAt<uint32>(stored, 2 + 3868), 1600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("user")), {}), 1)
        << "nothing is left beside the file";

    cSettingsApp next;
    next.SetFolders(Path("app/"), Path("data/"), Path("user/"));
    EXPECT_TRUE(next.IsRunFirstTimeAfterInstall());
    ASSERT_TRUE(next.ReadPreferences());
    EXPECT_FALSE(next.IsRunFirstTimeAfterInstall());
    EXPECT_EQ(next.Preferences().mVideo.mWidth, 1600u);
    EXPECT_EQ(next.Preferences().mApp.mbIMEOn, 1);
}

// A file that does not read starts the game on the defaults; it is put
// aside whole as ".bad" with a line saying what was wrong, and the next
// save writes a new file beside it.
TEST_F(PreferencesTest, AFileThatDoesNotReadLeavesTheDefaultsAndIsKeptAside)
{
    VQMPreferences changed;
    changed.mVideo.mWidth = 1600;
    const std::vector<uint8> body = VQMPreferencesToBytes(changed);
    const std::vector<uint8> shortBody(body.begin(), body.end() - 1);
    const std::string file = Path("user/Quellmark 4.cfg"), kept = file + ".bad";
    const auto packaged = [&](uint16 version, const std::vector<uint8>& record)
    {
        WritePackage(file, version, record);
        return ReadBytes("user/Quellmark 4.cfg");
    };
    std::string noise(4000, '\0');
    uint32 seed = 12345;
    for (char& byte : noise)
        byte = char((seed = seed * 1103515245 + 12345) >> 16);
    const struct
    {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"version 20", packaged(20, body), "of version 20, not 21"},
        {"a short record", packaged(21, shortBody), "shorter than 5940 bytes"},
        {"cut to 100 bytes", packaged(21, body).substr(0, 100), "does not open"},
        {"random bytes", noise, "does not open"},
    };
    for (const auto& c : cases)
    {
        std::filesystem::remove(kept);
        WriteBytes("user/Quellmark 4.cfg", c.bytes);
        mLogLines->Clear();
        cSettingsApp app;
        app.SetFolders(Path("app/"), Path("data/"), Path("user/"));
        EXPECT_FALSE(app.ReadPreferences()) << c.name;
        EXPECT_EQ(app.Preferences().mVideo.mWidth, 1024u) << c.name;
        EXPECT_TRUE(app.IsRunFirstTimeAfterInstall()) << c.name;
        EXPECT_NE(LogText().find(c.why), std::string::npos) << c.name << ": " << LogText();
        EXPECT_NE(LogText().find(kept), std::string::npos) << c.name << ": " << LogText();
        EXPECT_EQ(ReadBytes("user/Quellmark 4.cfg.bad"), c.bytes) << c.name;
        EXPECT_FALSE(std::filesystem::exists(file)) << c.name;
        ASSERT_TRUE(app.SavePreferences()) << c.name;
        EXPECT_EQ(ReadBytes("user/Quellmark 4.cfg.bad"), c.bytes) << c.name << ": the save keeps it";
    }
    // No file at all is a first start: nothing to say, nothing to keep.
    std::filesystem::remove(file);
    std::filesystem::remove(kept);
    mLogLines->Clear();
    EXPECT_FALSE(mApp->ReadPreferences());
    EXPECT_TRUE(mApp->IsRunFirstTimeAfterInstall());
    EXPECT_EQ(LogText(), "");
    EXPECT_FALSE(std::filesystem::exists(kept));
}

// Each stored value outside its range takes its default, with a line
// naming it; values inside their ranges stay, however unusual.
TEST_F(PreferencesTest, StoredValuesOutsideTheirRangesTakeTheirDefaultsWithALine)
{
    cFakeDisplaySource display; // currently 1920 x 1080
    MacDisplay::UseDisplaySource(&display);
    const struct
    {
        const char* name;
        std::function<void(VQMPreferences&)> store;
        std::function<bool(const VQMPreferences&)> read;
        const char* line;
    } cases[] = {
        {"a level of 200", [](VQMPreferences& p) { p.mVideo.mShadows = 200; },
         [](const VQMPreferences& p) { return p.mVideo.mShadows == 3; }, "shadows level 200"},
        {"driver 9", [](VQMPreferences& p) { p.mVideo.mDriver = 9; },
         [](const VQMPreferences& p) { return p.mVideo.mDriver == 1; }, "driver 9"},
        {"depth 7", [](VQMPreferences& p) { p.mVideo.mDepth = 7; },
         [](const VQMPreferences& p) { return p.mVideo.mDepth == 0; }, "colour depth 7"},
        {"a share that is no number",
         [](VQMPreferences& p) { p.mSimulationTimeShare = std::numeric_limits<float>::quiet_NaN(); },
         [](const VQMPreferences& p) { return p.mSimulationTimeShare == 50.0f; }, "simulation time share"},
        {"a size of 0 x 0", [](VQMPreferences& p) { p.mVideo.mWidth = p.mVideo.mHeight = 0; },
         [](const VQMPreferences& p) { return p.mVideo.mWidth == 1024 && p.mVideo.mHeight == 768; },
         "screen size 0x0"},
        {"a size of 0xFFFFFFFF", [](VQMPreferences& p) { p.mVideo.mWidth = p.mVideo.mHeight = 0xFFFFFFFF; },
         [](const VQMPreferences& p) { return p.mVideo.mWidth == 1024 && p.mVideo.mHeight == 768; },
         "screen size 4294967295x4294967295"},
        {"a size taller than the display",
         [](VQMPreferences& p) { p.mVideo.mWidth = 1920, p.mVideo.mHeight = 1200; },
         [](const VQMPreferences& p) { return p.mVideo.mHeight == 768; }, "screen size 1920x1200"},
        {"the display's own size, driver by ID and a 16-bit depth",
         [](VQMPreferences& p)
         {
             p.mVideo.mWidth = 1920, p.mVideo.mHeight = 1080;
             p.mVideo.mDriver = 255, p.mVideo.mDepth = 16;
         },
         [](const VQMPreferences& p)
         { return p.mVideo.mWidth == 1920 && p.mVideo.mDriver == 255 && p.mVideo.mDepth == 16; },
         nullptr},
    };
    for (const auto& c : cases)
    {
        VQMPreferences stored;
        c.store(stored);
        WritePackage(Path("user/Quellmark 4.cfg"), 21, VQMPreferencesToBytes(stored));
        mLogLines->Clear();
        cSettingsApp app;
        app.SetFolders(Path("app/"), Path("data/"), Path("user/"));
        ASSERT_TRUE(app.ReadPreferences()) << c.name;
        EXPECT_TRUE(c.read(app.Preferences())) << c.name;
        const std::string line = c.line ? c.line : "";
        EXPECT_EQ(line.empty(), LogText().empty()) << c.name << ": " << LogText();
        EXPECT_NE(LogText().find(line), std::string::npos) << c.name << ": " << LogText();
    }
    MacDisplay::UseDisplaySource(nullptr);
}

TEST_F(PreferencesTest, ASaveThatFailsHalfWayKeepsTheOldFile)
{
    ASSERT_TRUE(mApp->SavePreferences());
    const std::string before = ReadBytes("user/Quellmark 4.cfg");
    mApp->Preferences().mVideo.mWidth = 1600;
    {
        FileSizeLimit limit(before.size() / 2);
        EXPECT_FALSE(mApp->SavePreferences());
    }
    EXPECT_EQ(ReadBytes("user/Quellmark 4.cfg"), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("user")), {}), 1);

    // Without its folder nothing is written at all.
    mApp->SetFolders(Path("app/"), Path("data/"), Path("missing/"));
    EXPECT_FALSE(mApp->SavePreferences());
}

TEST(PreferencesToKeep, WhatTheCommandLineSetLastsOneRunUnlessChangedInPlay)
{
    VQMPreferences stored;
    stored.mVideo.mWidth = 1280;
    stored.mVideo.mHeight = 800;
    stored.mVideo.mbFullScreen = 1;
    VQMPreferences forThisRun = stored;
    forThisRun.mVideo.mWidth = 800; // -r800x600 -w
    forThisRun.mVideo.mHeight = 600;
    forThisRun.mVideo.mbFullScreen = 0;
    struct Case
    {
        const char* name;
        uint32 liveWidth, liveHeight;
        uint8 liveShadows;
        uint32 keptWidth, keptHeight;
        uint8 keptShadows;
    };
    const Case cases[] = {
        {"the run's size is not kept", 800, 600, 3, 1280, 800, 3},
        {"a size chosen in play is kept", 1024, 640, 3, 1024, 640, 3},
        {"a setting the command line left alone is kept", 800, 600, 1, 1280, 800, 1},
    };
    for (const Case& c : cases)
    {
        VQMPreferences live = forThisRun;
        live.mVideo.mWidth = c.liveWidth;
        live.mVideo.mHeight = c.liveHeight;
        live.mVideo.mShadows = c.liveShadows;
        const VQMPreferences kept = VQMPreferencesToKeep(stored, forThisRun, live);
        EXPECT_EQ(kept.mVideo.mWidth, c.keptWidth) << c.name;
        EXPECT_EQ(kept.mVideo.mHeight, c.keptHeight) << c.name;
        EXPECT_EQ(kept.mVideo.mShadows, c.keptShadows) << c.name;
        EXPECT_EQ(kept.mVideo.mbFullScreen, 1) << c.name;
    }
}

TEST_F(PreferencesTest, StartupResolutions)
{
    const struct
    {
        uint32 width, height;
        bool allowed;
        uint32 fixedWidth, fixedHeight;
    } cases[] = {
        {1366, 768, true, 1366, 768},  {1024, 768, true, 1024, 768},    {1680, 1050, true, 1680, 1050},
        {1366, 700, false, 1152, 864}, {4000, 3000, false, 1024, 768},  {640, 480, false, 800, 600},
        {1000, 768, false, 1024, 768}, {1920, 1080, false, 1800, 1440}, {800, 599, false, 800, 600},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(mApp->IsStartupResolutionOK(c.width, c.height), c.allowed) << c.width << "x" << c.height;
        uint32 width = c.width;
        uint32 height = c.height;
        mApp->FixStartupResolutionValuesIfNeeded(width, height);
        EXPECT_EQ(width, c.fixedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(height, c.fixedHeight) << c.width << "x" << c.height;
    }
    CommandLine("-CustomResolution:Enabled");
    EXPECT_TRUE(mApp->IsStartupResolutionOK(640, 480));
}

TEST_F(PreferencesTest, TheTimeShareSetsTheSimulationsBudget)
{
    cFakeSimulator simulator;
    cFakeCity city;
    city.mpSimulator = &simulator;
    mApp->SetCity(&city);
    const struct
    {
        float share;
        uint32 milliseconds;
    } cases[] = {{50.0f, 20},
                 {100.0f, 80},
                 {0.0f, 5},
                 {-3.0f, 5},
                 {1e30f, 80},
                 {std::numeric_limits<float>::quiet_NaN(), 20},
                 {std::numeric_limits<float>::infinity(), 20}};
    for (const auto& c : cases)
    {
        mApp->Preferences().mSimulationTimeShare = c.share;
        mApp->DoPreferencesChanged(false);
        EXPECT_EQ(simulator.mMillisecondsPerTick, c.milliseconds) << c.share;
    }
}

TEST_F(PreferencesTest, TheDisplayFollowsTheScreen)
{
    cJXAutoRefCount<cFakeGraphicSystem> graphics(new cFakeGraphicSystem);
    AddService(graphics);
    const struct
    {
        cHBDisplayMetrics screen;
        uint8 fullScreen;
        uint32 width, height, depth;
        bool windowed;
        uint32 wantedDepth;
    } cases[] = {
        {{1024, 768, 32}, 0, 1280, 1024, 0, false, 32},  // the window would not fit
        {{1920, 1200, 32}, 0, 1280, 1024, 24, true, 32}, // a window takes the screen's depth
        {{1920, 1200, 32}, 1, 1280, 1024, 16, false, 16},
        {{1920, 1200, 24}, 0, 1024, 768, 0, false, 24}, // only 16- and 32-bit screens hold windows
    };
    for (const auto& c : cases)
    {
        graphics->mScreen = c.screen;
        VQMVideoPreferences& video = mApp->Preferences().mVideo;
        video.mbFullScreen = c.fullScreen;
        video.mWidth = c.width;
        video.mHeight = c.height;
        video.mDepth = c.depth;
        mApp->DoPreferencesChanged(true);
        EXPECT_EQ(graphics->mbWindowed, c.windowed) << c.width << " on " << c.screen.width;
        EXPECT_EQ(graphics->mWanted.width, c.width);
        EXPECT_EQ(graphics->mWanted.height, c.height);
        EXPECT_EQ(graphics->mWanted.bitDepth, c.wantedDepth) << c.depth << " on " << c.screen.bitDepth;
    }
}

// A size given with "-r" is chosen, also one of the two sizes the graphics
// system otherwise takes for no size chosen.
TEST_F(PreferencesTest, ASizeFromTheCommandLineIsChosenForTheGraphicsSystem)
{
    cJXAutoRefCount<cFakeGraphicSystem> graphics(new cFakeGraphicSystem);
    AddService(graphics);
    for (const auto& [switches, chosen] :
         {std::pair{"-r1024x768", true}, {"-w -r800x600", true}, {"-w", false}, {"-r0x0", false}})
    {
        CommandLine(switches);
        ASSERT_TRUE(mApp->ReadCommandLine());
        mApp->DoPreferencesChanged(true);
        EXPECT_EQ(graphics->mbResolutionChosen, chosen) << switches;
    }
}

TEST_F(PreferencesTest, TheDriverComesFromTheCommandLineOrThePreferences)
{
    cJXAutoRefCount<cFakeGraphicSystem> graphics(new cFakeGraphicSystem);
    AddService(graphics);
    const struct
    {
        const char* switches;
        uint8 stored;
        uint8 driver;
        uint32 classID;
    } cases[] = {
        {"-d:soft", 1, 0, cVQMApp::kSoftwareDriverClassID},
        {"-d:DirectX", 0, 1, cVQMApp::kDirectXDriverClassID},
        {"-d:OpenGL", 1, 255, cVQMApp::kOpenGLDriverClassID},
        {"", 1, 1, cVQMApp::kDirectXDriverClassID},
        {"", 0, 0, cVQMApp::kSoftwareDriverClassID},
        {"", 255, 255, 0},
    };
    for (const auto& c : cases)
    {
        CommandLine(c.switches);
        ASSERT_TRUE(mApp->ReadCommandLine());
        mApp->Preferences().mVideo.mDriver = c.stored;
        graphics->mDefaultDriverClassID = 0;
        mApp->DoPreferencesChanged(true);
        EXPECT_EQ(mApp->Preferences().mVideo.mDriver, c.driver) << c.switches << " " << int(c.stored);
        EXPECT_EQ(graphics->mDefaultDriverClassID, c.classID) << c.switches << " " << int(c.stored);
    }
}

TEST_F(PreferencesTest, TheLanguageIsTheNamedOneWhenItMayBeUsed)
{
    cJXLanguageManager* languages = AddLanguageManager();
    languages->AddAvailableLanguage(1);
    languages->AddAvailableLanguage(4);
    const struct
    {
        const char* name;
        uint32 language;
    } cases[] = {{"German", 4}, {"Deutsch", 4}, {"French", 1}, {"", 1}, {"Klingon", 1}};
    for (const auto& c : cases)
    {
        std::strcpy(mApp->Preferences().mApp.mLanguageName, c.name);
        mApp->Preferences().mApp.mLanguageID = 0;
        mApp->DoPreferencesChanged(true);
        EXPECT_EQ(languages->GetCurrentLanguage(), c.language) << c.name;
        EXPECT_EQ(mApp->Preferences().mApp.mLanguageID, int32(c.language)) << c.name;
    }

    // Without English the first language that may be used is taken.
    languages->RemoveAvailableLanguage(1);
    std::strcpy(mApp->Preferences().mApp.mLanguageName, "French");
    mApp->DoPreferencesChanged(true);
    EXPECT_EQ(languages->GetCurrentLanguage(), 4u);
}

TEST_F(PreferencesTest, CheatSwitchesRunInTheirOrderOnceTheCheatsExist)
{
    CommandLine("-xyz -x:second /X:first -x:second");
    cJXAutoRefCount<cHBCheatCodeManager> cheats(new cHBCheatCodeManager);
    cheats->RegisterCheatCode(1, cJXString("first"));
    cheats->RegisterCheatCode(2, cJXString("second"));
    cCheatRecorder recorder;
    cheats->AddNotification(&recorder, 0);

    mApp->DoPreferencesChanged(true);
    EXPECT_TRUE(recorder.mCheats.empty()) << "no cheat-code manager yet";
    mApp->SetCheatCodeManager(cheats);
    mApp->DoPreferencesChanged(false);
    EXPECT_EQ(recorder.mCheats, (std::vector<uint32>{2, 1, 2}));
    cheats->RemoveNotification(&recorder, 0);
}

TEST_F(PreferencesTest, PreferencesChangedInPlayApplyTheTimeShareAndTheCheatSwitches)
{
    cJXAutoRefCount<cHBMessageServer2> server(new cHBMessageServer2);
    AddService(server);
    cFakeSimulator simulator;
    cFakeCity city;
    city.mpSimulator = &simulator;
    mApp->SetCity(&city);
    CommandLine("-x:first");
    cJXAutoRefCount<cHBCheatCodeManager> cheats(new cHBCheatCodeManager);
    cheats->RegisterCheatCode(1, cJXString("first"));
    cCheatRecorder recorder;
    cheats->AddNotification(&recorder, 0);
    mApp->SetCheatCodeManager(cheats);
    mApp->Subscribe(true);

    // As the preference dialogs announce a change: posted to whoever listens.
    mApp->Preferences().mSimulationTimeShare = 100.0f;
    cJXAutoRefCount<cJXMessage2Standard> changed(new cJXMessage2Standard);
    changed->SetType(0x231BBF91);
    server->MessagePost(changed, false);
    server->OnTick(0);
    EXPECT_EQ(simulator.mMillisecondsPerTick, 80u);
    EXPECT_EQ(recorder.mCheats, (std::vector<uint32>{1}));

    mApp->Subscribe(false);
    cheats->RemoveNotification(&recorder, 0);
    mApp->SetCheatCodeManager(nullptr);
    mApp->SetCity(nullptr);
}

TEST_F(PreferencesTest, TheAutomaticScreenSizeIsTheDisplaysNativeResolution)
{
    cFakeDisplaySource display;
    display.modes = {{1280, 720, 32}, {1920, 1080, 32}, {1680, 1050, 32}, {1024, 768, 32}};
    MacDisplay::UseDisplaySource(&display);
    ASSERT_EQ(MacDisplay::Initialize(), 0);
    cFakeConfigRuleManager rules;
    mApp->SetConfigRuleManager(&rules);
    const struct
    {
        int resolution;
        uint32 width, height;
    } cases[] = {{3, 1920, 1080}, {0, 800, 600}, {4, 800, 600}, {-1, 800, 600}};
    VQMVideoPreferences video;
    for (const auto& c : cases)
    {
        rules.mAutoSettings[11] = c.resolution;
        ASSERT_TRUE(mApp->GetAutoVideoPreferences(&video));
        EXPECT_EQ(video.mWidth, c.width) << c.resolution;
        EXPECT_EQ(video.mHeight, c.height) << c.resolution;
    }
    mApp->SetConfigRuleManager(nullptr);
    MacDisplay::UseDisplaySource(nullptr);
}

TEST_F(PreferencesTest, VideoSettingsComeFromAndGoToTheGraphicsRules)
{
    VQMVideoPreferences video;
    EXPECT_FALSE(mApp->GetAutoVideoPreferences(&video)) << "no rules yet";
    EXPECT_FALSE(mApp->ApplyVideoPreferences(video));

    cFakeConfigRuleManager rules;
    for (uint32 group = 0; group <= 15; ++group)
        rules.mAutoSettings[group] = int(group % 3);
    rules.mAutoSettings[11] = -1;
    rules.mAutoSettings[12] = 0;
    mApp->SetConfigRuleManager(&rules);
    video.mbFullScreen = 0;
    ASSERT_TRUE(mApp->GetAutoVideoPreferences(&video));
    EXPECT_EQ(video.mVisualEffects, 0);
    EXPECT_EQ(video.mCarsAndPedestrians, 1);
    EXPECT_EQ(video.mDriver, 0);
    EXPECT_EQ(video.mVariableSpeedAutomata, 1);
    EXPECT_EQ(video.mBuildingLoadSpeed, 0);
    EXPECT_EQ(video.mbFullScreen, 1);
    EXPECT_EQ(video.mDepth, 16u);
    EXPECT_EQ(video.mWidth, 1024u) << "no such native resolution: the size stays";
    rules.mAutoSettings[12] = 2;
    video.mDepth = 24;
    mApp->GetAutoVideoPreferences(&video);
    EXPECT_EQ(video.mDepth, 24u);

    cFakeMessageServer2 server;
    WL::spMS2 = &server;
    ASSERT_TRUE(mApp->ApplyVideoPreferences(video));
    std::vector<tVQMVideoOptionGroup> order;
    for (const auto& [group, setting] : rules.mApplied)
        order.push_back(group);
    EXPECT_EQ(order, (std::vector<tVQMVideoOptionGroup>{0, 1, 2, 3, 6, 4, 5, 8, 7, 9, 10, 15}));
    EXPECT_EQ(rules.mApplied[4].second, video.mDriver);
    EXPECT_EQ(server.Posted(cVQMApp::kMsgVideoPreferencesApplied).size(), 1u);
    WL::spMS2 = nullptr;
    mApp->SetConfigRuleManager(nullptr);
}
