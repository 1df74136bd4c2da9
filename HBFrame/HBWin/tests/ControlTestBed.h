#pragma once
#include "HBFrame/Graphic/HBDraw/cHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContextAsBuffer.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cHBWinMgrBase.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/HBWin/tests/ManualTimers.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/tests/TestFramework.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

// A 640 x 480 memory screen whose native pixels are opaque 0xFFRRGGBB
// values.
class cOpaqueRGBGraphics : public cTestGraphicSystem
{
public:
    cOpaqueRGBGraphics()
    {
        mScreen->Init(640, 480, GetScreenColorType());
        mScreen->Fill(0, nullptr);
    }
    cIHBBuffer* ActiveDrawBuffer() override
    {
        return mScreenContext ? static_cast<cIHBBuffer*>(mScreenContext) : static_cast<cIHBBuffer*>(mScreen);
    }
    // Windows draw through a draw context over the screen from now on.
    void DrawThroughContext()
    {
        mScreenContext = new cHBDrawContextAsBuffer;
        mScreenContext->Init(cJXAutoRefCount<cHBDrawContext>(new cHBDrawContext), mScreen);
    }
    cHBBufferColorType GetScreenColorType() override { return {cHBBufferColorType::kColorType8888, 32}; }
    // The screen pixel as 0xRRGGBB.
    uint32 ScreenRGB(uint32 x, uint32 y) { return mScreen->GetPixel(x, y) & 0xFFFFFF; }
    // The screen pixels of the rectangle, row by row, without its four
    // corners: there the sides of a bevel meet one way in a draw context and
    // the other way in a plain buffer.
    std::vector<uint32> ScreenRGBWithoutCorners(const cJXRect& rect)
    {
        std::vector<uint32> pixels;
        for (int32 y = rect.top; y < rect.bottom; ++y)
            for (int32 x = rect.left; x < rect.right; ++x)
            {
                const bool corner =
                    (x == rect.left || x == rect.right - 1) && (y == rect.top || y == rect.bottom - 1);
                if (!corner)
                    pixels.push_back(ScreenRGB(uint32(x), uint32(y)));
            }
        return pixels;
    }

    uint32 ConvertRGBValueToNative(uint8 red, uint8 green, uint8 blue) override
    {
        return 0xFF000000u | (uint32(red) << 16) | (uint32(green) << 8) | blue;
    }
    bool ConvertNativeValueToRGB(uint32 color, uint8& red, uint8& green, uint8& blue) override
    {
        red = uint8(color >> 16);
        green = uint8(color >> 8);
        blue = uint8(color);
        return true;
    }

    cJXAutoRefCount<cIHBBuffer> mScreen{new cHBBuffer};
    cJXAutoRefCount<cHBDrawContextAsBuffer> mScreenContext;
};

// A window manager without a platform: posted platform events are dropped
// and modal loops end at once, with what modalLoop answers when it is set.
class cBedWinMgr : public cHBWinMgrBase
{
public:
    bool HBWinMsgPost(uint32, uint64, uint64) override { return true; }
    bool SetMainWin(cIHBWin*) override { return false; }
    cIHBCanvas* GetCanvas() override { return nullptr; }
    uint64 ModalMessageLoop(cIHBWin* window, cIHBFrameWork*, uint64 failed, uint64) override
    {
        return modalLoop ? modalLoop(window) : failed;
    }

    std::function<uint64(cIHBWin*)> modalLoop;

protected:
    ~cBedWinMgr() override = default;
};

// A test-bed window manager that keeps how the last modal run was ended.
class cEndNotingWinMgr : public cBedWinMgr
{
public:
    bool HBWinMsgPost(uint32 type, uint64, uint64 result) override
    {
        if (type == cHBMessage::DlgEnd)
            mEnded = result;
        return true;
    }
    std::optional<uint64> mEnded;

protected:
    ~cEndNotingWinMgr() override = default;
};

// A window that keeps every message it is given, e.g. as a control's
// notification target.
class cNotedWin : public cHBWin
{
public:
    using cHBWin::cHBWin;

    bool DoMessage(cHBMessage& message) override
    {
        mMessages.push_back(message);
        return cHBWin::DoMessage(message);
    }

    // The Command notifications received, as (code, ID, value).
    std::vector<std::vector<uint64>> Commands() const
    {
        std::vector<std::vector<uint64>> commands;
        for (const cHBMessage& message : mMessages)
            if (message.mType == cHBMessage::Command)
                commands.push_back({message.mData1, message.mData2, message.mData3});
        return commands;
    }

    std::vector<cHBMessage> mMessages;

protected:
    ~cNotedWin() override = default;
};

// Subscribes to message types on a message server while it lives and keeps
// what it receives; onMessage may answer a message sent to it.
class cServerNotes : public cIHBMessageTarget
{
public:
    cServerNotes(cIHBMessageServer* server, std::vector<uint32> types)
        : mpServer(server), mTypes(std::move(types))
    {
        for (uint32 type : mTypes)
            mpServer->AddNotification(this, type);
    }
    ~cServerNotes()
    {
        for (uint32 type : mTypes)
            mpServer->RemoveNotification(this, type);
    }
    cServerNotes(const cServerNotes&) = delete;
    cServerNotes& operator=(const cServerNotes&) = delete;

    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool DoMessage(cHBMessage& message) override
    {
        mMessages.push_back(message);
        if (onMessage)
            onMessage(message);
        return true;
    }

    // The first parameters of the messages of one type.
    std::vector<uint64> Params(uint32 type) const
    {
        std::vector<uint64> params;
        for (const cHBMessage& message : mMessages)
            if (message.mType == type)
                params.push_back(message.mData1);
        return params;
    }

    std::vector<cHBMessage> mMessages;
    std::function<void(cHBMessage&)> onMessage;

private:
    cIHBMessageServer* mpServer;
    std::vector<uint32> mTypes;
};

// The services controls look for: message server 1, an opaque-RGB graphic
// system, a window manager with a 640 x 480 main window, and the control
// manager with a fixed-advance font (8 x 10) as its fonts 0x68963C4C and
// 0x68963C54. Timers made meanwhile are manual. `parent` is a child of the
// main window at (100, 100, 300, 200) that notes what it receives. The class
// registry is the test's own and is let go after it: the root director would
// otherwise keep a registry that is gone.
struct ControlTestBed : ::testing::Test
{
    static constexpr int kDefaultFontID = 0x68963C4C;
    static constexpr int kFallbackFontID = 0x68963C54;

    void SetUp() override
    {
        ASSERT_TRUE(framework.Start(server));
        ASSERT_TRUE(framework.Start(graphics));
        ASSERT_TRUE(framework.Start(windows));
        ASSERT_TRUE(framework.Start(controls));
        main = windows->GetMainWindow();
        ASSERT_NE(main, nullptr);
        main->SetArea(0, 0, 640, 480);
        controls->SetSystemFont(kDefaultFontID, font);
        controls->SetSystemFont(kFallbackFontID, font);
        parent = new cNotedWin;
        parent->SetArea(100, 100, 300, 200);
        ASSERT_TRUE(main->ChildAdd(parent));
        registry = framework->GetCOMObject();
        ASSERT_NE(registry, nullptr);
        ASSERT_TRUE(registry->RealInit());
    }
    void TearDown() override
    {
        if (registry)
            registry->RealShutdown();
    }

    // What look() reads off the screen (after painting the tree as it
    // needs), first with the windows drawing into the plain screen buffer,
    // then through a draw context over it.
    template <class tLook> std::array<std::invoke_result_t<tLook>, 2> SeenBothWays(tLook look)
    {
        std::array<std::invoke_result_t<tLook>, 2> seen;
        seen[0] = look();
        graphics->DrawThroughContext();
        main->SetBufferToDrawToRecursive();
        seen[1] = look();
        return seen;
    }
    // The screen after painting the tree afresh, without the rectangle's
    // corners.
    std::vector<uint32> PaintedWithoutCorners(const cJXRect& rect)
    {
        graphics->mScreen->Fill(0, nullptr);
        main->Plot();
        return graphics->ScreenRGBWithoutCorners(rect);
    }

    // Delivers what was posted to windows and on the message server.
    void Deliver()
    {
        server->OnTick(1);
        windows->OnTick(1);
    }

    ManualTimers timers;
    TestFramework framework;
    cJXAutoRefCount<cHBMessageServer> server{new cHBMessageServer};
    cJXAutoRefCount<cOpaqueRGBGraphics> graphics{new cOpaqueRGBGraphics};
    cJXAutoRefCount<cBedWinMgr> windows{new cBedWinMgr};
    cJXAutoRefCount<cHBWinCtrlMgr> controls{new cHBWinCtrlMgr};
    cJXAutoRefCount<cFixedAdvanceFont> font{new cFixedAdvanceFont(8, 10)};
    cIHBWin* main = nullptr;
    cNotedWin* parent = nullptr;
    cIHBCOM* registry = nullptr;
};
