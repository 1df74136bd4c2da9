/*
 * Runs the application's start-up and shutdown steps against fake services and checks what they
 * did. A fake class director, switched on for each StartupTest, answers chosen class IDs with
 * services that append to one shared event list, so a whole start order can be compared at once.
 * The fixture swaps in an app that adds no directors of its own, and takes the framework down
 * before it switches the fakes off. Several tests skip the full service start and add their own
 * services to the framework, then run a single step of the app. Command lines are set before the
 * step that reads them.
 */
#include "HBFrame/Graphic/tests/FakeGDriver.h"
#include "HBFrame/Graphic/tests/NullCanvas.h"
#include "HBFrame/HBWWW/tests/WebSystemStub.h"
#include "HBFrame/HBWin/Files/cHBWinFileBrowser.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/tests/CursorWinMgr.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Files/cJXStdErrOStream.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Script/HBLua5/cHBLuaScriptServer.h"
#include "Platform/Tools/cSingleInstanceLock.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/App/VQMPreferencesFile.h"
#include "VQM000App/App/VQMTestScriptSwitch.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"
#include "VQMUI/tests/TestCalloutBox.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// What the fakes heard, in order: "<name>" for each Init, "run <path> [<arguments>]".
std::vector<std::string> sStartupEvents;

// A service that answers only as a system service: whatever looks it up by
// another interface finds nothing, so no caller runs into a fake.
class cRecordingService : public cJXSystemService
{
public:
    cRecordingService(const char* name, uint32 serviceID, int32 priority)
        : cJXSystemService(serviceID, priority), mName(name)
    {
    }
    bool Init() override
    {
        sStartupEvents.push_back(mName);
        return true;
    }

private:
    std::string mName;
};

// Both bases bring reference counting, so AddRef and Release are sent to the service base:
// whichever interface a caller holds, one count decides the object's life.
class cFakeWebSystem : public cWebSystemStub, public cJXSystemService
{
public:
    cFakeWebSystem() : cJXSystemService(kServiceID, 0) {}
    bool QueryInterface(uint32 iid, void** out) override
    {
        // The cast selects the base whose address a caller of this interface expects; the service
        // base sits elsewhere in the object and answers the remaining interfaces.
        if (iid != cIHBWWWSystem::kIID)
            return cJXSystemService::QueryInterface(iid, out);
        *out = static_cast<cIHBWWWSystem*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cJXSystemService::AddRef(); }
    uint32 Release() override { return cJXSystemService::Release(); }
    bool Init() override
    {
        sStartupEvents.push_back("web system");
        return true;
    }
    bool PostInit() override
    {
        sStartupEvents.push_back("web system set up");
        return true;
    }
};

class cFakeScriptServer : public cHBLuaScriptServer
{
public:
    bool Init() override
    {
        sStartupEvents.push_back("Lua script server");
        return true;
    }
    // Nothing is executed, so the script files in these tests may be empty. The brackets make an
    // empty argument string visible in the event.
    int RunScriptFile(const cIHBString& path, const cIHBString& arguments) override
    {
        sStartupEvents.push_back(std::string("run ") + path.ToChar() + " [" + arguments.ToChar() + "]");
        return 1;
    }
};

// A creation request names classID, while the finished service is looked up by serviceID; priority
// places it in the start order.
struct cFakeClass
{
    const char* name;
    uint32 classID;
    uint32 serviceID;
    int32 priority;
};

// Classes that a later part of the game provides, or that need a display.
const cFakeClass kFakeClasses[] = {
    {"graphics system", 0xA499932C, 0xC416025C, 1500000},
    {"canvas", 0x445FABBB, 0xA3460DEB, 1249999},
    {"window manager", 0x84174448, 0xA417445E, 1250000},
    {"texture binding factory", 0x9AC0E23C, 0x1AC0E11A, 1249000},
    {"material manager", 0x9AC0E23D, 0x1AC0E11B, 1249000},
    {"input-method server", 0x2AC4516B, 0x2AC45447, -999999},
    {"input-method proxy", 0x2AC4516D, 0x2AC45449, -1000000},
};

// Answers the class IDs above, whatever interface is asked for, while a
// start-up test runs; it is asked before the game's own directors.
class cFakeServiceDirector : public cJXCOMDllDirector
{
public:
    uint32 GetDirectorID() const override { return 0x5EA7C0DE; }
    bool GetClassObject(uint32 classID, uint32 iid, void** out) override
    {
        // When disabled, the director declines every class.
        if (!mbEnabled)
            return false;
        cJXAutoRefCount<cIHBUnknown> object(Create(classID));
        if (!object)
            return false;
        // The recording services answer their own interface or none.
        return object->QueryInterface(iid, out) || object->QueryInterface(cIHBUnknown::kIID, out);
    }

    // The director stays registered for the rest of the process, so this flag is what keeps its
    // fakes out of tests that do not use this fixture.
    bool mbEnabled = false;

private:
    // Two classes need real behaviour and have their own fakes; the other IDs are looked up in the
    // table. Null for an unknown ID makes GetClassObject return false.
    static cIHBUnknown* Create(uint32 classID)
    {
        // The fake web system has two bases, so the cast states through which of them it becomes a
        // cIHBUnknown.
        if (classID == cIHBWWWSystem::kClassID)
            return static_cast<cIHBWWWSystem*>(new cFakeWebSystem);
        if (classID == 0xCBD101A9)
            return static_cast<cIHBLuaScriptServer*>(new cFakeScriptServer);
        for (const cFakeClass& fake : kFakeClasses)
        {
            if (fake.classID == classID)
                return static_cast<cIHBSystemService*>(
                    new cRecordingService(fake.name, fake.serviceID, fake.priority));
        }
        return nullptr;
    }
};

// A function-local static is built on first use, so the director is ready when the initialiser of
// sFakeDirectorAdded asks for it before main.
cFakeServiceDirector& FakeDirector()
{
    static cFakeServiceDirector sDirector;
    return sDirector;
}

// Joins before any test adds the game's directors.
const bool sFakeDirectorAdded = (JXGetCOMDllDirector()->AddDirector(&FakeDirector()), true);

// The game's directors would join the framework's director for the rest of
// the process and decide what later tests make; here they stay out, and the
// services come from the fakes or are made directly.
class cStartupApp : public cSettingsApp
{
protected:
    bool AddCOMDirectors() override { return true; }
};

class StartupTest : public AppSettingsTest
{
protected:
    // The base fixture comes first, since the folders and framework used here are its own; its app
    // is then replaced by one that keeps the game's directors out. The fakes must be on before a
    // test starts any service.
    void SetUp() override
    {
        AppSettingsTest::SetUp();
        mApp = std::make_unique<cStartupApp>();
        mApp->SetFolders(Path("app/"), Path("data/"), Path("user/"));
        ASSERT_TRUE(sFakeDirectorAdded);
        ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
        FakeDirector().mbEnabled = true;
        // Cleared last, so events left by an earlier test do not count in this one.
        sStartupEvents.clear();
    }
    // Undoes SetUp in reverse: services, fakes, COM, base fixture. googletest calls this even when
    // an ASSERT has cut the test short, so a test may return with its services still running.
    void TearDown() override
    {
        // Started services let go of each other only when shut down.
        mFramework->PreAppShutdown();
        mFramework->AppShutdown();
        mFramework->PostAppShutdown();
        FakeDirector().mbEnabled = false;
        mFramework->GetCOMObject()->RealShutdown();
        AppSettingsTest::TearDown();
    }

    // The pre-framework step and the services' bands; the application itself
    // is not among them.
    bool StartServices()
    {
        // The chain stops at the first step that fails, so a refusal in the pre-framework step
        // means that none of the service bands run.
        return mApp->PreFrameWorkInit() && mFramework->PreAppInit() && mFramework->AppInit() &&
               mFramework->PostAppInit();
    }
    bool HasService(uint32 serviceID)
    {
        // Asks for the plain service interface, which the recording fakes answer as well. The
        // reference obtained is dropped on return.
        cJXAutoRefCount<cIHBSystemService> service;
        return mFramework->GetSystemService(serviceID, cIHBSystemService::kIID, service.AsPPVoidParam());
    }
};

TEST_F(StartupTest, ServicesStartByPriorityAndAmongEqualsTheLaterAddedFirst)
{
    CommandLine("-w");
    ASSERT_TRUE(StartServices());
    // The render properties exist before any service and are published at once.
    ASSERT_NE(mApp->GetRenderProperties(), nullptr);
    EXPECT_EQ(WL::spRenderProperties, mApp->GetRenderProperties());
    // Adding or removing a boolean property changes this count, and the number here must follow.
    EXPECT_EQ(mApp->GetRenderProperties()->NumBoolProperties(), 38u);
    // Higher priorities go first: graphics system 1500000, window manager 1250000, canvas 1249999.
    // The two at 1249000 tie, so the one added later leads. The web system appears twice: once
    // ahead of all the others together with its set-up, and again at its own priority 0, which
    // lies between 1249000 and the input-method server's -999999.
    const std::vector<std::string> expected = {"web system",
                                               "web system set up",
                                               "graphics system",
                                               "window manager",
                                               "canvas",
                                               "material manager",
                                               "texture binding factory",
                                               "web system",
                                               "input-method server",
                                               "Lua script server",
                                               "input-method proxy"};
    EXPECT_EQ(sStartupEvents, expected);
    // Allocator, file system, both message servers, log, command server, game
    // data registry, language manager, font system, control manager,
    // clipboard, resource manager and registry come from the game itself.
    for (uint32 serviceID :
         {0x3AE4BEA3u, 0x2073215Du, 0x64063387u, 0x04FA845Bu, 0x09B69C4Eu, 0xEB903A32u, 0xEBE0E860u,
          0x441E5070u, 0x20673960u, 0xC2C2EB0Fu, 0x27EBFFFDu, 0x056B906Eu, 0x25076B9Eu})
        EXPECT_TRUE(HasService(serviceID)) << std::hex << serviceID;
    // What the game lacks comes as one line per kind, each part once.
    VQMAppLogAbsent(kClassesAbsent, "cTwiceAskedFor");
    VQMAppLogAbsent(kClassesAbsent, "cTwiceAskedFor");
    VQMAppLogFlushAbsent();
    const std::string log = LogText();
    const size_t line = log.find(std::string(kPartsAbsent) + ": ");
    ASSERT_NE(line, std::string::npos);
    // Searching on from just past the first match shows that there is no second line of this kind.
    EXPECT_EQ(log.find(std::string(kPartsAbsent) + ": ", line + 1), std::string::npos);
    // Only this one line is cut out and searched, so a mention of the audio event system elsewhere
    // in the log does not matter.
    EXPECT_EQ(log.substr(line, log.find('\n', line) - line).find("audio event system"), std::string::npos);
    EXPECT_TRUE(HasService(cIVQMLYRAEvents::kServiceID));
    const size_t classes = log.find(std::string(kClassesAbsent) + ": ");
    ASSERT_NE(classes, std::string::npos);
    const std::string classLine = log.substr(classes, log.find('\n', classes) - classes);
    // Equal first and last positions mean the name is not repeated in the line, although it was
    // reported twice.
    EXPECT_EQ(classLine.find("cTwiceAskedFor"), classLine.rfind("cTwiceAskedFor"));
    EXPECT_NE(dynamic_cast<cJXStdErrOStream*>(mFramework->StdErr()), nullptr);
}

TEST_F(StartupTest, WithoutTheInputMethodPreferenceNoInputMethodServiceExists)
{
    CommandLine("-w -IME:off");
    ASSERT_TRUE(StartServices());
    // The fake director could supply both input-method classes, so their absence comes from the
    // switch. The last check shows that other services did start.
    EXPECT_FALSE(HasService(0x2AC45447));
    EXPECT_FALSE(HasService(0x2AC45449));
    EXPECT_TRUE(HasService(0x4BD10133));
}

TEST_F(StartupTest, ASecondCopyEndsQuietlyUnlessMoreAreAllowed)
{
    // Holding the lock at the default path plays the part of a running copy. It stays held to the
    // end of the test, so the later start succeeds because of the switch and not because the lock
    // came free.
    cSingleInstanceLock running(cSingleInstanceLock::DefaultPath());
    ASSERT_TRUE(running.TryLock());
    CommandLine("-w");
    EXPECT_FALSE(mApp->PreFrameWorkInit());
    EXPECT_NE(LogText().find("Another copy of the game is running"), std::string::npos);
    // The refusal comes before the framework's bands, so not even the file system service exists.
    EXPECT_FALSE(HasService(0x2073215D));

    // The switch counts in any form, with a value too.
    CommandLine("-w /allowmultipleinstances:on");
    // The same app object is started again, so a refused start must leave nothing behind that
    // blocks the next one.
    EXPECT_TRUE(StartServices());
    EXPECT_TRUE(HasService(0x2073215D));
}

TEST_F(StartupTest, TestScriptsRunInOrderAndEachSwitchOnce)
{
    WriteBytes("one.lua", "");
    // The files must exist, because a missing script is logged and not run.
    WriteBytes("my script.lua", "");
    // The service bands do not run in this test, so the script server is added by hand.
    AddService(new cFakeScriptServer);
    // The outer double quotes keep each value with blanks in one argument. Inside the second,
    // single quotes mark off the path "my script.lua"; what follows loses its outer blanks but
    // keeps the two inner ones, giving "a  b". The third names a file that does not exist, which
    // leaves a log entry and no event, and the step still succeeds.
    CommandLine("-LuaScript:\"" + Path("one.lua") + " -fast\" -w /luascript:\"'" + Path("my script.lua") +
                "' a  b \" -LuaScript:absent.lua");
    ASSERT_TRUE(mApp->PostFrameWorkInit());
    const std::vector<std::string> expected = {"run " + Path("one.lua") + " [-fast]",
                                               "run " + Path("my script.lua") + " [a  b]"};
    EXPECT_EQ(sStartupEvents, expected);
    EXPECT_NE(LogText().find("Test script not found"), std::string::npos);
}

// The player's folders of the game are roots of every file browser, so the
// saved cities and regions are a click away.
TEST_F(StartupTest, FileBrowsersOfferTheUserDataAndRegionsFolders)
{
    // The roots are shared by the whole process, so they are cleared before the test, to drop what
    // earlier starts added, and again after it.
    cHBWinFileBrowser::ClearStandardRoots();
    CommandLine("-w");
    ASSERT_TRUE(mApp->PostFrameWorkInit());
    cJXString user, regions;
    mApp->GetUserDataDirectory(user);
    mApp->GetRegionsDirectory(regions);
    // The browser lists its roots without a closing slash, so one is cut off before comparing:
    // "x/user/" becomes "x/user".
    const auto without = [](const cJXString& folder)
    {
        std::string text = folder.ToChar();
        return text.ends_with('/') ? text.substr(0, text.size() - 1) : text;
    };
    EXPECT_EQ(cHBWinFileBrowser::GetStandardRoots(),
              (std::vector<std::string>{without(user), without(regions)}));
    cHBWinFileBrowser::ClearStandardRoots();
}

// Counts the requests instead of founding cities: a city made here would
// note, once per process, the components these tests cannot make.
class cNewCityRequestApp : public cStartupApp
{
public:
    bool RequestNewCity(cJXAutoRefCount<cIVQMRegionalCity>* regionalCity) override
    {
        // A request that passes a region tile adds 100 and one without adds 1, so a total of 1
        // proves both a single request and the missing tile.
        mRequests += regionalCity ? 100 : 1;
        return true;
    }
    int mRequests = 0;
};

TEST_F(StartupTest, TheNewCitySwitchAsksForACityWithoutARegionTileOnceStartUpIsDone)
{
    // The path has 6 + 600 + 4 = 610 characters. The specification keeps the first 511, which are
    // "/maps/" and 505 times "h"; the ending is lost.
    const std::string longPath = "/maps/" + std::string(600, 'h') + ".png";
    const struct
    {
        std::string line;
        int requests;
        // Stays empty when the switch holds an on or off word. Any other value here is taken as
        // the path of a height field, and also counts as a request.
        std::string heightField;
    } kCases[] = {
        {"-w -NewCity:on", 1, ""},
        {"-w -NewCity:ENABLED", 1, ""},
        {"-w -NewCity:off", 0, ""},
        {"-w", 0, ""},
        // As the start-up command line quotes an argument holding blanks.
        {"-w \"-NewCity:/Maps/Rolling Hills.png\"", 1, "/Maps/Rolling Hills.png"},
        {"-w -NewCity:" + longPath, 1, longPath.substr(0, 511)},
    };
    for (const auto& c : kCases)
    {
        // Each case gets a fresh app, so the request count and the city specification start clean.
        // The app is shut down at the end of its case, before the next one is made.
        auto app = std::make_unique<cNewCityRequestApp>();
        app->SetFolders(Path("app/"), Path("data/"), Path("user/"));
        CommandLine(c.line);
        ASSERT_TRUE(app->PostFrameWorkInit());
        EXPECT_EQ(app->mRequests, c.requests) << c.line;
        EXPECT_EQ(app->GetNewCitySpecification()->mHeightFieldPath, c.heightField) << c.line;
        app->PreFrameWorkShutdown();
    }
}

TEST(TestScriptSwitch, SplitsPathAndArguments)
{
    // Blanks around the arguments are dropped, and an empty quoted pair is skipped, so "'' b.lua
    // c" gives "b.lua". A quote that is never closed does not group: "'open x" ends its path at
    // the blank, and the single quote comes back as a double one at the front.
    const struct
    {
        const char* value;
        const char* path;
        const char* arguments;
    } kCases[] = {
        {"a.lua", "a.lua", ""},
        {"a.lua  -x 3 ", "a.lua", "-x 3"},
        {"'my script.lua' -x", "my script.lua", "-x"},
        {"\"my script.lua\"", "my script.lua", ""},
        {"'' b.lua c", "b.lua", "c"},
        {"'open x", "\"open", "x"},
        {"'", "\"", ""},
    };
    for (const auto& c : kCases)
    {
        cJXString path;
        cJXString arguments;
        VQMSplitTestScriptValue(cJXString(c.value), path, arguments);
        EXPECT_STREQ(path.ToChar(), c.path) << c.value;
        EXPECT_STREQ(arguments.ToChar(), c.arguments) << c.value;
    }
}

TEST(TestScriptSwitch, ErasesTheFirstValueFormWhateverItsLead)
{
    // The program name counts as argument 0. "-LuaScriptX:1" must survive because the name has to
    // match in full, while "\luascript:2" matches despite its backslash and lower case.
    cJXCmdLine line("game -LuaScriptX:1 \\luascript:2 -LuaScript:3");
    ASSERT_TRUE(VQMEraseValueSwitch(line, "LuaScript"));
    ASSERT_EQ(line.argc(), 3);
    // With the second of the switches gone, the last one moves down from index 3 to 2.
    EXPECT_STREQ(line.argv(2), "-LuaScript:3");
    EXPECT_TRUE(VQMEraseValueSwitch(line, "LuaScript"));
    // Only the longer name is left by now, so there is nothing more to erase.
    EXPECT_FALSE(VQMEraseValueSwitch(line, "LuaScript"));
}

class cFakeCanvas : public cNullCanvas<cUncounted<cIHBCanvas>>
{
public:
    void ShowWindow() override { mbShown = true; }
    void SetCaption(const cIHBString& caption) override { mCaption = caption.ToChar(); }

    bool mbShown = false;
    std::string mCaption;
};

// The canvas is a plain member, so a pointer from GetCanvas is good only as long as this object
// lives.
class cGraphicSystemWithCanvas : public cFakeGraphicSystem
{
public:
    cIHBCanvas* GetCanvas() override { return &mCanvas; }

    cFakeCanvas mCanvas;
};

TEST_F(StartupTest, WithoutGameDataTheApplicationSaysWhatIsMissingAndStarts)
{
    cJXAutoRefCount<cGraphicSystemWithCanvas> graphics(new cGraphicSystemWithCanvas);
    AddService(graphics);
    // A software driver asks nothing of the player.
    mApp->Preferences().mVideo.mDriver = VQMVideoPreferences::kSoftwareDriver;
    // Missing game data is a log entry and not a failure: Init still returns true, and the window
    // gets its caption and is shown.
    ASSERT_TRUE(mApp->Init());
    EXPECT_NE(
        LogText().find("Game data not found, carrying on without it: no game data packages (*.dat) in " +
                       Path("data/")),
        std::string::npos);
    EXPECT_EQ(graphics->mCanvas.mCaption, "Quellmark 4");
    EXPECT_TRUE(graphics->mCanvas.mbShown);
    // The cheat code manager exists from Init to Shutdown, which the last check confirms.
    EXPECT_NE(mApp->GetCheatCodeManager(), nullptr);
    EXPECT_TRUE(mApp->Shutdown());
    EXPECT_EQ(mApp->GetCheatCodeManager(), nullptr);
}

// A driver whose current mode says whether it is the hardware one.
class cModeFlagDriver : public cFakeGDriver
{
public:
    cModeFlagDriver(uint32 classID, bool hardware) : cFakeGDriver(classID), mbHardware(hardware) {}
    using cFakeGDriver::GetVideoModeInfo;
    // Overriding one overload hides the base's others of the same name, which the using
    // declaration above brings back. The structure is reset first, so the flag is the one field
    // this driver sets.
    void GetVideoModeInfo(sGDMode& out) override
    {
        out = sGDMode{};
        out.reservedFlag4 = mbHardware;
    }

private:
    bool mbHardware;
};

// A hardware driver in use and a software one to fall back on.
class cTwoDriverGraphicSystem : public cGraphicSystemWithCanvas
{
public:
    cIHBGDriver* GetGDriver() override { return mpCurrent; }
    uint32 GetGDriverCount() const override { return 2; }
    cIHBGDriver* GetGDriverByIndex(uint32 index) const override
    {
        return index == 0 ? mHardware.operator->() : mSoftware.operator->();
    }
    // Only notes the choice, so a test can read in mpCurrent which driver the app settled on.
    void SetGDriver(cIHBGDriver* driver) override { mpCurrent = driver; }

    cJXAutoRefCount<cModeFlagDriver> mHardware{new cModeFlagDriver(kDirect3D, true)};
    cJXAutoRefCount<cModeFlagDriver> mSoftware{new cModeFlagDriver(0x5EA7D00D, false)};
    // Must stay below mHardware, since members are initialised in the order of declaration and
    // this one copies that pointer. It is a plain pointer; the two members above keep the drivers
    // alive.
    cIHBGDriver* mpCurrent = mHardware;
};

TEST_F(StartupTest, AForcedSoftwareDriverReachesTheGraphicsSystemTheTextureBindingsAndTheRenderer)
{
    cJXAutoRefCount<cTwoDriverGraphicSystem> graphics(new cTwoDriverGraphicSystem);
    AddService(graphics);
    cJXAutoRefCount<cFakeTextureBindingFactory> bindings(new cFakeTextureBindingFactory);
    AddService(bindings);
    cJXAutoRefCount<cVQMRenderProperties> properties(new cVQMRenderProperties);
    // Set before Init while the hardware driver is current, so ending up on the software driver
    // means that Init acted on this property.
    properties->SetBoolValue(cIVQMRenderProperties::kForceSoftwareDriver, true);
    mApp->SetRenderProperties(properties);

    ASSERT_TRUE(mApp->Init());
    cIHBGDriver* software = graphics->mSoftware;
    // The driver is kept in three separate places, and all must agree after the change.
    EXPECT_EQ(graphics->mpCurrent, software);
    EXPECT_EQ(bindings->mpDriver, software);
    EXPECT_EQ(cVQM3DRender::GetSharedDriver(), software);
    // Flushed before the log is read, so that an absent part noted during Init would show up in
    // the search.
    VQMAppLogFlushAbsent();
    EXPECT_EQ(LogText().find("driver hand-over"), std::string::npos);
    EXPECT_TRUE(mApp->Shutdown());
    // The renderer's shared driver is static and would otherwise carry over from this test into
    // later ones.
    cVQM3DRender::StaticShutdown();
}

// A window manager service with a plain main window.
class cMainWindowMgr : public cWinMgrService
{
public:
    // mpMain is not yet set while the window is being made, so the window's constructor must not
    // ask this manager for its main window.
    cMainWindowMgr() : mpMain(new cHBWin(this, nullptr)) {}
    cIHBWin* GetMainWindow() override { return mpMain; }

    cJXAutoRefCount<cIHBWin> mpMain;
};

// A tip box whose window is a plain window the test can find.
class cStartupTipBox : public cQueryTestCalloutBox
{
public:
    static constexpr uint32 kWindowID = 0x7175B0C5;
};

// The maker function takes no arguments and finds the box here. The box is a local of the test, so
// this must be null again before the test returns.
cStartupTipBox* sStartupTipBox = nullptr;

cIVQMWinCalloutBox* MakeStartupTipBox()
{
    return sStartupTipBox;
}

TEST_F(StartupTest, ToolTipsGetTheirBoxAtStartAndLoseItOnTheWayOut)
{
    cJXAutoRefCount<cGraphicSystemWithCanvas> graphics(new cGraphicSystemWithCanvas);
    AddService(graphics);
    cJXAutoRefCount<cMainWindowMgr> windows(new cMainWindowMgr);
    AddService(windows);
    cJXAutoRefCount<cHBWinCtrlMgr> controls(new cHBWinCtrlMgr);
    AddService(controls);
    // Init is called by hand because no service band runs here; the matching Shutdown closes the
    // test.
    ASSERT_TRUE(controls->Init());
    mApp->Preferences().mVideo.mDriver = VQMVideoPreferences::kSoftwareDriver;
    cStartupTipBox box;
    box.mpWindow = new cHBWin(windows, nullptr);
    box.mpWindow->SetID(cStartupTipBox::kWindowID);
    sStartupTipBox = &box;
    // The maker has to be in place before Init, which is when the app asks for the box.
    VQMWinCalloutBoxes::Set(MakeStartupTipBox);

    // The result is kept and checked later without an ASSERT, because leaving early would skip the
    // lines that reset the maker and the pointer to the local box.
    const bool started = mApp->Init();
    cIHBWin* tip = windows->mpMain->GetChildWindowFromID(cStartupTipBox::kWindowID);
    EXPECT_TRUE(started);
    EXPECT_NE(tip, nullptr);
    // At start the box is only attached to the main window; it is not shown until there is a tip.
    EXPECT_FALSE(box.IsVisible());
    EXPECT_TRUE(mApp->Shutdown());
    EXPECT_EQ(windows->mpMain->GetChildWindowFromID(cStartupTipBox::kWindowID), nullptr);
    VQMWinCalloutBoxes::Set(nullptr);
    sStartupTipBox = nullptr;
    controls->Shutdown();
}

TEST_F(StartupTest, TheScriptCommandSetsAreOfferedFromThePostFrameworkStepToShutdown)
{
    CommandLine("-w");
    ASSERT_TRUE(StartServices());
    // Declared after StartServices, which is what brings the command server up.
    cJXSysServPtr<cIHBCommandServer, cIHBCommandServer::kIID, cIHBCommandServer::kServiceID> commands;
    ASSERT_TRUE(commands);
    // One command of each set: windows, tools and the rest.
    const std::pair<const char*, uint32> offered[] = {
        {"HBWinCreateWindow", 0xABB17C0E}, {"PlaceZone", 0xEBB48D31}, {"GetRandomInteger", 0x8BB14DD6}};
    // An ID of 0 is the answer for a name that is not registered. The service start alone offers
    // none of the three; the post-framework step adds them and the pre-framework shutdown takes
    // them away.
    for (const auto& [name, id] : offered)
        EXPECT_EQ(commands->GetCommandID(cJXString(name)), 0u) << name;
    ASSERT_TRUE(mApp->PostFrameWorkInit());
    for (const auto& [name, id] : offered)
        EXPECT_EQ(commands->GetCommandID(cJXString(name)), id) << name;
    ASSERT_TRUE(mApp->PreFrameWorkShutdown());
    for (const auto& [name, id] : offered)
        EXPECT_EQ(commands->GetCommandID(cJXString(name)), 0u) << name;
}

TEST_F(StartupTest, ShuttingDownWritesThePreferences)
{
    mApp->Preferences().mDifficultyLevel = 2;
    // No save is asked for beforehand: this step writes the file by itself, and the level is read
    // back into a fresh object.
    ASSERT_TRUE(mApp->PreFrameWorkShutdown());
    cJXString path;
    mApp->GetAppPreferencesFilePath(path);
    VQMPreferences written;
    ASSERT_TRUE(VQMReadPreferencesFile(path, written));
    EXPECT_EQ(written.mDifficultyLevel, 2);
}

// What "-r" sets lasts the run only, unless the player picks that size in
// play: then it is saved, even being the command line's own.
TEST_F(StartupTest, ASizePickedInPlayOutlastsTheRunThatTheCommandLineGaveIt)
{
    // The folders the pre-framework step takes, to store the file it reads.
    mApp->FixFoldersFromModulePath();
    cJXString path;
    mApp->GetAppPreferencesFilePath(path);
    VQMPreferences stored;
    stored.mVideo.mWidth = 1280;
    stored.mVideo.mHeight = 1024;
    // The file holds 1280x1024 before the command line asks for 1024x768, so the two sources can
    // be told apart in what is written later.
    ASSERT_TRUE(VQMSavePreferencesFile(path, stored));
    CommandLine("-w -r1024x768");
    ASSERT_TRUE(mApp->PreFrameWorkInit());
    ASSERT_EQ(mApp->Preferences().mVideo.mWidth, 1024u);
    VQMPreferences written;
    ASSERT_TRUE(mApp->SavePreferences());
    ASSERT_TRUE(VQMReadPreferencesFile(path, written));
    // The run uses 1024, but saving writes the stored 1280 back in its place.
    EXPECT_EQ(written.mVideo.mWidth, 1280u) << "the run's size is not kept";
    // The size itself does not change here. The call only marks it as the player's choice, so the
    // next save writes 1024x768.
    mApp->KeepScreenSizeChosenInPlay();
    ASSERT_TRUE(mApp->SavePreferences());
    ASSERT_TRUE(VQMReadPreferencesFile(path, written));
    EXPECT_EQ(written.mVideo.mWidth, 1024u);
    EXPECT_EQ(written.mVideo.mHeight, 768u);
    EXPECT_EQ(written.mVideo.mbFullScreen, 1) << "-w still lasts the run only";
}
} // namespace
