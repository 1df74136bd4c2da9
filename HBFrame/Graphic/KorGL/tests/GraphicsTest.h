#pragma once
#include "HBFrame/Graphic/KorGL/cHBCanvasW32.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicSystem.h"
#include "HBFrame/Graphic/tests/FakeGDriver.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "Platform/Tools/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The display as the test stub of MacDisplay reports it.
struct TestDisplay
{
    int width = 1920;
    int height = 1080;
    int depth = 32;
    int maxWindowWidth = 9999;
    int maxWindowHeight = 9999;
    uint32 videoMemory = 256;
    std::vector<std::pair<int, int>> nativeResolutions{{1280, 720}, {1600, 900}};
    // The sizes the graphics system offered the display.
    std::vector<std::pair<int, int>> offered;
};
extern TestDisplay gTestDisplay;

// Class IDs of fake drivers besides the Direct3D 7 one.
constexpr uint32 kFakeDriverID = 0x7E570D01;
constexpr uint32 kFailingDriverID = 0x7E570D02;

// 32-bit modes in a window and full screen at 640 x 480, 800 x 600,
// 1024 x 768 and 1600 x 900: what the fake drivers offer unless told otherwise.
std::vector<sGDMode> StandardModes();

// A readable line per canvas, mouse or key message seen.
class cMessageRecorder : public cIHBMessageTarget2, public cJXUnknown
{
public:
    bool QueryInterface(uint32 iid, void** out) override { return cJXUnknown::QueryInterface(iid, out); }
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }
    bool DoMessage(cIHBMessage2* message) override;

    std::vector<std::string> mSeen;
};

// A real framework with the class registry, message server 2 and the fake
// drivers, an empty folder for settings files, and the graphics system's
// class-wide settings back at their defaults.
class GraphicsTest : public ::testing::Test
{
protected:
    GraphicsTest();
    ~GraphicsTest() override;

    // Writes a settings file into the folder and returns its path.
    std::string WriteSettings(const std::string& text);
    // The canvas, mouse and key messages seen from now on.
    cMessageRecorder& Record();
    cFakeGDriver* CurrentDriver(cHBGraphicSystem& graphicSystem);
    // Registers a canvas, starts the graphics system and then the canvas, as
    // the framework's start-up does; true when both started.
    bool StartGraphics(cHBGraphicSystem* graphicSystem);

    TestFramework mFramework;
    cJXAutoRefCount<cHBMessageServer2> mServer;
    ScratchFolder mFolder;
    cJXAutoRefCount<cMessageRecorder> mRecorder;
    cJXAutoRefCount<cHBCanvasW32> mCanvas;
};
