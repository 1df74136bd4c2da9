/*
 * Supplies the driver with a display made of fields: a test fills the modes and the largest window
 * size before the driver asks for them, and what the driver does in return shows up in the world's
 * log or in the message server.
 */
#pragma once
#include "HBFrame/Graphic/KorGLDriverDX7/cDriverHost.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/RecordingDirectX.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/RecordingMessageServer.h"

#include <vector>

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
    // Any non-null address will do as the handle, since the size queries ignore it and answer from
    // the world.
    void* GetMainWindow() override { return &mWindow; }
    void ReleaseDisplay() override { mWorld.Log("ReleaseDisplay"); }
    void GetWindowRect(void*, int32& left, int32& top, int32& right, int32& bottom) override;
    void GetClientSize(void*, int32& width, int32& height) override;
    HRESULT CreateContextInfoOnly(cIKGLDX7D3DX** out) override;
    HRESULT CreateContext(uint32, bool, bool, void*, int32, int32, int32, int32, cIKGLDX7D3DX** out) override;
    // Hands out the member itself. Its reference count is a constant, so a Release by the driver
    // cannot destroy it.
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
    // Held by reference, so the world has to outlive the host.
    RecordingWorld& mWorld;
    int mWindow = 0;
};
