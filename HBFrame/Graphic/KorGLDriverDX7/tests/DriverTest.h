#pragma once
#include "HBFrame/Graphic/KorGLDriverDX7/cDriverHost.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/RecordingDirectX.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Keeps the type of every message posted.
class RecordingMessageServer : public cIHBMessageServer2
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool MessageSend(cIHBMessage2* message) override { return MessagePost(message, false); }
    bool MessagePost(cIHBMessage2* message, bool) override
    {
        posted.push_back(message->GetType());
        return true;
    }
    bool AddNotification(cIHBMessageTarget2*, uint32) override { return true; }
    bool RemoveNotification(cIHBMessageTarget2*, uint32) override { return true; }
    void GeneralMessagePostToTarget(cIHBMessage2*, cIHBMessageTarget2*) override {}
    void CancelGeneralMessagePostsToTarget(cIHBMessageTarget2*) override {}
    bool OnTick(uint32) override { return true; }
    uint32 GetMessageQueueSize() override { return 0; }
    void SetAlwaysClearQueueOnTick(bool) override {}
    uint32 GetRefCount() override { return 1; }
    bool CreateMessage(uint32, uint32, void**) override { return false; }

    std::vector<uint32> posted;
};

// The display and the context the driver sees, over a recording world.
class RecordingHost : public nKGLDX7::cDriverHost
{
public:
    explicit RecordingHost(RecordingWorld& world) : mWorld(world) {}

    int GetNumModes() override { return int(modes.size()); }
    void GetNthMode(int index, int& width, int& height, int& bitsPerPixel) override;
    int GetCurrentBitsPerPixel() override { return 32; }
    void GetWindowMaxSizes(int& width, int& height) override;
    bool SetupDisplay(bool windowed, int width, int height) override;
    void* GetMainWindow() override { return &mWindow; }
    void ReleaseDisplay() override { mWorld.Log("ReleaseDisplay"); }
    void GetWindowRect(void*, int32& left, int32& top, int32& right, int32& bottom) override;
    void GetClientSize(void*, int32& width, int32& height) override;
    HRESULT CreateContextInfoOnly(cIKGLDX7D3DX** out) override;
    HRESULT CreateContext(uint32, bool, bool, void*, int32, int32, int32, int32, cIKGLDX7D3DX** out) override;
    cIHBMessageServer2* GetMessageServer() override { return &server; }
    cIHBBuffer* CreateBuffer() override;

    struct Mode
    {
        int width, height, bitsPerPixel;
    };
    std::vector<Mode> modes{{800, 600, 32}};
    int maxWindowWidth = 9999;
    int maxWindowHeight = 9999;
    RecordingMessageServer server;

private:
    RecordingWorld& mWorld;
    int mWindow = 0;
};

// A driver over the recording objects, with a recording OpenGL table for the
// viewport calls.
class DriverTest : public ::testing::Test
{
protected:
    DriverTest();
    ~DriverTest() override;

    // Sets the first windowed mode of width by height and starts the queue
    // with a first Flush; the log mark after that.
    size_t SetMode(int width = 800, int height = 600);
    // Draw calls of the log since the mark.
    std::vector<std::string> Draws(size_t mark) const;

    RecordingWorld mWorld;
    RecordingHost mHost{mWorld};
    nKGLDX7::cDriverHost* mPreviousHost;
    cJXAutoRefCount<nKGLDX7::cGDriver> mDriver;
};
