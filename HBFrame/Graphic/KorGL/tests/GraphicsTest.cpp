/*
 * Supplies what the graphics tests share: platform display functions answered from one global,
 * fake drivers registered under three class IDs, a recorder that turns messages into text, and the
 * fixture that ties them together. The fixture's constructor starts the framework and message
 * server and resets the global and static settings, so that one test's changes do not reach the
 * next. A test then adjusts those settings and calls StartGraphics, which adds a canvas before
 * starting the graphics system. The destructor takes the canvas out again before the framework
 * shuts down.
 */
#include "HBFrame/Graphic/KorGL/tests/GraphicsTest.h"

#include "HBFrame/Graphic/cIHBCanvasMessage.h"
#include "HBFrame/Graphic/cIHBKeyMessage.h"
#include "HBFrame/Graphic/cIHBMouseMessage.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/MouseButtonState.h"

#include <cstdio>
#include <fstream>

TestDisplay gTestDisplay;

std::map<uint32, FakeDriverClass>& FakeDriverClasses()
{
    // A local static is built on first use, so the map is ready even when called from another
    // file's static initialiser.
    static std::map<uint32, FakeDriverClass> classes;
    return classes;
}

// The display answers of the platform layer, from gTestDisplay.
void MacDisplay::GetCurrentMode(int& width, int& height, int& depth)
{
    width = gTestDisplay.width;
    height = gTestDisplay.height;
    depth = gTestDisplay.depth;
}

void MacDisplay::GetDisplaySize(int& width, int& height)
{
    width = gTestDisplay.width;
    height = gTestDisplay.height;
}

bool MacDisplay::OfferResolution(int width, int height)
{
    // Each offer is accepted and kept in order for tests to look at.
    gTestDisplay.offered.emplace_back(width, height);
    return true;
}

bool MacDisplay::GetNthNativeResolution(int n, int& width, int& height)
{
    // The sign is checked before the cast, which would turn -1 into a huge index. Past the end,
    // width and height keep their values, so a caller can count up from 0 until it gets false.
    if (n < 0 || size_t(n) >= gTestDisplay.nativeResolutions.size())
        return false;
    width = gTestDisplay.nativeResolutions[size_t(n)].first;
    height = gTestDisplay.nativeResolutions[size_t(n)].second;
    return true;
}

void MacDisplay::GetVideoMemoryInfo(uint32& total, uint32& available)
{
    total = gTestDisplay.videoMemory;
    available = gTestDisplay.videoMemory;
}

SDL_Window* MacDisplay::GetMainWindow()
{
    return nullptr;
}

void QRT_GetWindowMaxSizes(int& width, int& height)
{
    width = gTestDisplay.maxWindowWidth;
    height = gTestDisplay.maxWindowHeight;
}

namespace
{
// The director takes a plain function without arguments, so the class ID has to travel as a
// template argument, giving one function per ID.
template <uint32 kClassID> cIHBUnknown* MakeFakeDriver()
{
    return static_cast<cIHBGDriver*>(new cFakeGDriver(kClassID));
}

class cFakeDriverDirector : public cJXCOMDllDirector
{
public:
    cFakeDriverDirector()
    {
        AddCls(cIHBGDriver::kHardwareDriverClassID, &MakeFakeDriver<cIHBGDriver::kHardwareDriverClassID>);
        AddCls(kFakeDriverID, &MakeFakeDriver<kFakeDriverID>);
        AddCls(kFailingDriverID, &MakeFakeDriver<kFailingDriverID>);
    }
    uint32 GetDirectorID() const override { return 0x7E57D2; }
};

void RegisterFakeDrivers()
{
    // The director is added once per process although each test calls this; being static, it stays
    // valid for as long as the directory may use it.
    static cFakeDriverDirector director;
    static bool registered = false;
    if (!registered)
        JXGetCOMDllDirector()->AddDirector(&director);
    registered = true;
}

std::string Hex(uint32 value)
{
    // Eight digits and the terminator fit with room to spare. The text is upper case without a
    // prefix, so 255 becomes "FF".
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

} // namespace

// Each size gives a window mode and then a full-screen one, so size number n, counted from 0, has
// indices 2n and 2n + 1. For 1600 by 900, n is 3 and its full-screen mode is index 7.
std::vector<sGDMode> StandardModes()
{
    std::vector<sGDMode> modes;
    for (const auto& [width, height] : {std::pair{640, 480}, {800, 600}, {1024, 768}, {1600, 900}})
    {
        modes.push_back(FakeMode(width, height, 32, false, 0xFF000000));
        modes.push_back(FakeMode(width, height, 32, true, 0xFF000000));
    }
    return modes;
}

// Tries the interfaces in turn and adds at most one line per message; a message of another kind
// adds none. A key event of type 1 for key 0x1B without flags reads "key 1 1B flags 0".
bool cMessageRecorder::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBCanvasMessage> canvas;
    cJXAutoRefCount<cIHBMouseMessage> mouse;
    cJXAutoRefCount<cIHBKeyMessage> key;
    if (message->QueryInterface(cIHBCanvasMessage::kIID, canvas.AsPPVoidParam()))
        mSeen.push_back("canvas " + std::to_string(canvas->EventType()));
    else if (message->QueryInterface(cIHBMouseMessage::kIID, mouse.AsPPVoidParam()))
        mSeen.push_back("mouse " + std::to_string(mouse->EventType()) + " " +
                        std::to_string(mouse->Position().x) + "," + std::to_string(mouse->Position().y) +
                        " flags " + Hex(mouse->KeyFlags()) + " wheel " + std::to_string(mouse->WheelDelta()));
    else if (message->QueryInterface(cIHBKeyMessage::kIID, key.AsPPVoidParam()))
        mSeen.push_back("key " + std::to_string(key->EventType()) + " " + Hex(key->Key()) + " flags " +
                        Hex(key->KeyFlags()));
    return true;
}

GraphicsTest::GraphicsTest() : mServer(new cHBMessageServer2)
{
    mFramework->GetCOMObject()->RealInit();
    RegisterFakeDrivers();
    EXPECT_TRUE(mFramework.Start(mServer));
    // Drops modes, errors and creation counts left by an earlier test before the three classes are
    // filled again.
    FakeDriverClasses().clear();
    for (uint32 classID : {cIHBGDriver::kHardwareDriverClassID, kFakeDriverID, kFailingDriverID})
        FakeDriverClasses()[classID].modes = StandardModes();
    FakeDriverClasses()[kFailingDriverID].initError = cIHBGDriver::kErrorModeSetup;
    gTestDisplay = TestDisplay();
    QRT_SetMouseButtonState(0);
    // These are static members and outlive a single graphics system, so they are put back for each
    // test.
    cHBGraphicSystem::mDesiredStartupDisplayMetrics = {640, 480, 16};
    cHBGraphicSystem::mbDesiredWindowedMode = false;
    cHBGraphicSystem::mbDesiredPreferFlipping = true;
}

GraphicsTest::~GraphicsTest()
{
    // Tests that did not call StartGraphics have no canvas to remove.
    if (mCanvas)
    {
        mCanvas->Shutdown();
        mFramework->RemoveSystemService(mCanvas);
    }
    mFramework->GetCOMObject()->RealShutdown();
}

std::string GraphicsTest::WriteSettings(const std::string& text)
{
    const std::string path = mFolder.Path() + "/HBGraphic2.ini";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(path) << text;
    return path;
}

cMessageRecorder& GraphicsTest::Record()
{
    // Subscribes only on the first call; later calls just empty the list, so messages are not
    // recorded twice.
    if (!mRecorder)
    {
        mRecorder = new cMessageRecorder;
        for (uint32 type : {cIHBCanvasMessage::kType, cIHBMouseMessage::kType, cIHBKeyMessage::kType})
            mServer->AddNotification(mRecorder, type);
    }
    mRecorder->mSeen.clear();
    return *mRecorder;
}

cFakeGDriver* GraphicsTest::CurrentDriver(cHBGraphicSystem& graphicSystem)
{
    // The cast holds because the class IDs used in these tests are registered with functions that
    // make cFakeGDriver objects.
    return static_cast<cFakeGDriver*>(graphicSystem.GetGDriver());
}

bool GraphicsTest::StartGraphics(cHBGraphicSystem* graphicSystem)
{
    // The canvas has to be a service before the graphics system starts, whose Init fails without
    // one. The canvas itself is initialised only if that start succeeded.
    mCanvas = new cHBCanvasW32;
    mFramework->AddSystemService(mCanvas);
    return mFramework.Start(graphicSystem) && mCanvas->Init();
}
