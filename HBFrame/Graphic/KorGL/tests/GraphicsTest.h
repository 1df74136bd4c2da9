#pragma once
#include "HBFrame/Graphic/KorGL/cHBGraphicSystem.h"
#include "HBFrame/Graphic/KorGL/tests/FakeGDriver.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "Platform/Tools/tests/TempFolder.h"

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
    std::vector<std::pair<int, int>> nativeResolutions{{1280, 720}, {1600, 900}};
};
extern TestDisplay gTestDisplay;

// Class IDs of fake drivers besides the Direct3D 7 one.
constexpr uint32 kFakeDriverID = 0x7E570D01;
constexpr uint32 kFailingDriverID = 0x7E570D02;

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

    TestFramework mFramework;
    cJXAutoRefCount<cHBMessageServer2> mServer;
    TempFolder mFolder;
    cJXAutoRefCount<cMessageRecorder> mRecorder;
};
