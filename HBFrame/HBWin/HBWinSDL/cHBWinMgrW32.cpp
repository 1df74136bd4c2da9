/*
 * Connects the window manager to the canvas and to SDL. Canvas, mouse and key messages arrive
 * through the canvas's message server, are unpacked and, for input, repacked as cHBMessage records
 * for the manager's Process methods. Posts go the other way, translated to platform codes and
 * handed to the canvas. Init finds the canvas and subscribes the three targets, Shutdown undoes
 * this, and posting or flushing without a canvas returns false. ModalMessageLoop runs its own
 * event loop until an end event for its window arrives, recognised by the same code PlatformCode
 * gives for DlgEnd.
 */
#include "HBFrame/HBWin/HBWinSDL/cHBWinMgrW32.h"

#include "HBFrame/Graphic/cIHBCanvas.h"
#include "HBFrame/Graphic/cIHBCanvasMessage.h"
#include "HBFrame/Graphic/cIHBCanvasMessaging.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBKeyMessage.h"
#include "HBFrame/Graphic/cIHBMouseMessage.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBFrameWorkW32.h"
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "Platform/Events/SDLHandleEvent.h"
#include "Platform/Tools/MacTools.h"
#include "Platform/Tools/PlatformInputShell.h"

#include <SDL.h>

namespace
{
constexpr uint32 kCanvasEventType = 0x1A10630A;
constexpr uint32 kMouseEventType = 0xFA0C6390;
constexpr uint32 kKeyEventType = 0x7A104750;
constexpr uint32 kDlgEndCode = 0x700;

// The platform's message code for a window message type; 0 for none.
uint32 PlatformCode(uint32 type)
{
    switch (type)
    {
    case cHBMessage::KeyDown:
        return 0x100;
    case cHBMessage::KeyUp:
        return 0x101;
    case cHBMessage::MouseDownL:
        return 0x201;
    case cHBMessage::MouseDownR:
        return 0x204;
    case cHBMessage::MouseUpL:
        return 0x202;
    case cHBMessage::MouseUpR:
        return 0x205;
    case cHBMessage::MouseMove:
        return 0x200;
    case cHBMessage::MouseWheel:
        return 0x20A;
    case cHBMessage::DlgEnd:
        return kDlgEndCode;
    case cHBMessage::AppActivate:
        return 0x1C;
    default:
        return 0;
    }
}

// Window modifier bits to the platform's mouse-message bits.
uint64 PlatformModifiers(uint64 modifiers)
{
    // Bits without an entry here are dropped. Shift with the left button, for example, becomes
    // 0x04 | 0x01 = 0x05.
    constexpr struct
    {
        uint64 from;
        uint64 to;
    } kBits[] = {{cHBMessage::kShift, 0x04},
                 {cHBMessage::kControl, 0x08},
                 {cHBMessage::kLeftButton, 0x01},
                 {cHBMessage::kRightButton, 0x02},
                 {cHBMessage::kMiddleButton, 0x10}};
    uint64 converted = 0;
    for (const auto& bit : kBits)
        if (modifiers & bit.from)
            converted |= bit.to;
    return converted;
}

// A null message or one without the interface gives false, and callers must not touch out then. On
// success the smart pointer holds the reference until the handler returns.
template <class I> bool AskFor(cIHBMessage2* message, cJXAutoRefCount<I>& out)
{
    return message && message->QueryInterface(I::kIID, out.AsPPVoidParam());
}
} // namespace

cHBWinMgrW32::cHBWinMgrW32() = default;

cHBWinMgrW32::~cHBWinMgrW32()
{
    // Does nothing when Shutdown has already run, since that clears mbInitialised.
    Shutdown();
}

bool cHBWinMgrW32::Init()
{
    if (mbInitialised)
        return true;
    // The cursors and the keyboard reach the pointer and keys through it.
    InstallPlatformInputShell();
    cHBWinMgrBase::Init();
    cIHBGraphicSystem* graphicSystem = JX::GS();
    if (!mpCanvas && graphicSystem)
    {
        mpCanvas = graphicSystem->GetCanvas();
        cJXAutoRefCount<cIHBCanvasMessaging> messaging;
        if (mpCanvas && mpCanvas->QueryInterface(cIHBCanvasMessaging::kIID, messaging.AsPPVoidParam()))
            mpServer = messaging->MessageServer();
        Subscribe(true);
    }
    mbInitialised = true;
    return true;
}

bool cHBWinMgrW32::Shutdown()
{
    if (!mbInitialised)
        return true;
    mpCanvas = nullptr;
    // The server pointer must still be set here, because Subscribe returns at once without it and
    // the targets would stay registered.
    Subscribe(false);
    mpServer = nullptr;
    cHBWinMgrBase::Shutdown();
    mbInitialised = false;
    return true;
}

void cHBWinMgrW32::Subscribe(bool on)
{
    if (!mpServer)
        return;
    // One table serves both directions, so whatever is added is also removed with the same target
    // and type.
    const std::pair<cIHBMessageTarget2*, uint32> subscriptions[] = {
        {&mCanvasTarget, kCanvasEventType}, {&mMouseTarget, kMouseEventType}, {&mKeyTarget, kKeyEventType}};
    for (const auto& [target, type] : subscriptions)
    {
        if (on)
            mpServer->AddNotification(target, type);
        else
            mpServer->RemoveNotification(target, type);
    }
}

bool cHBWinMgrW32::SetMainWin(cIHBWin* window)
{
    if (window == GetMainWindow())
        return true;
    // Focus and capture are dropped while the old window is still the main one. Before Init there
    // is only the pointer to replace.
    if (mbInitialised)
    {
        HBSetFocus(nullptr);
        HBReleaseCapture(HBGetCapture());
    }
    ReplaceMainWindow(window);
    if (mbInitialised && window)
    {
        // The window gets its size before its Init runs, and the focus only once it has been
        // initialised.
        FitMainWindowToCanvas();
        window->Init();
        HBSetFocus(window);
    }
    return true;
}

void cHBWinMgrW32::FitMainWindowToCanvas()
{
    cIHBWin* main = GetMainWindow();
    if (!mpCanvas || !main)
        return;
    const cJXRect area = mpCanvas->GetArea();
    // Only the canvas's size is used, not its position: an 800 by 600 canvas gives 0, 0, 800, 600
    // wherever it lies.
    main->SetArea(0, 0, area.Width(), area.Height());
}

bool cHBWinMgrW32::OnCanvasMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBCanvasMessage> canvasMessage;
    return AskFor(message, canvasMessage) && OnCanvasEvent(uint32(canvasMessage->EventType()));
}

// Codes without a case are ignored, yet the result is true for them as well.
bool cHBWinMgrW32::OnCanvasEvent(uint32 event)
{
    switch (event)
    {
    case 0:
    case 5:
    case 7:
        FitMainWindowToCanvas();
        break;
    case 2:
        PostMessageToTarget(nullptr, cHBMessage::AppActivate, 1, 0, 0);
        break;
    case 3:
        // Windows hear of the deactivation with no capture left.
        HBSetCapture(nullptr);
        PostMessageToTarget(nullptr, cHBMessage::AppActivate, 0, 0, 0);
        break;
    case 4:
        Plot();
        break;
    default:
        break;
    }
    return true;
}

bool cHBWinMgrW32::OnMouseEvent(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMouseMessage> mouse;
    if (!AskFor(message, mouse))
        return false;
    const cJXPoint position = mouse->Position();
    // Coordinates are widened through int64 so that negative ones keep their sign when read back.
    // The last word holds the key flags above bit 16 and the wheel delta below; the mask stops a
    // negative delta from overwriting the flags. Flags 4 with delta -120 give 0x4FF88.
    cHBMessage routed{uint32(mouse->EventType()), uint64(int64(position.x)), uint64(int64(position.y)),
                      uint64(mouse->KeyFlags()) << 16 | (uint32(mouse->WheelDelta()) & 0xFFFF)};
    ProcessMouseMessage(routed);
    return true;
}

bool cHBWinMgrW32::OnKeyEvent(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBKeyMessage> key;
    if (!AskFor(message, key))
        return false;
    cHBMessage routed{uint32(key->EventType()), key->Key(), key->KeyFlags(), key->RepeatCount()};
    ProcessKeyboardMessage(routed);
    return true;
}

bool cHBWinMgrW32::HBWinMsgPost(uint32 type, uint64 data1, uint64 data2)
{
    if (!mpCanvas)
        return false;
    // Relies on the mouse types being numbered without strangers between MouseDownL and
    // MouseWheel; a type inside that range has its data1 converted as modifier bits.
    const bool isMouse = type >= cHBMessage::MouseDownL && type <= cHBMessage::MouseWheel;
    // The canvas takes only an array of unsigned longs: any other array type
    // would be refused and the post lost.
    const unsigned long words[3] = {PlatformCode(type), isMouse ? PlatformModifiers(data1) : data1, data2};
    cJXAutoRefCount<cIHBVariant> message(new cJXVariant);
    message->RefUintPtr(words, 3);
    return mpCanvas->PostSystemMessage(message);
}

bool cHBWinMgrW32::FlushInputMessageQueue()
{
    return mpCanvas && mpCanvas->FlushInputMessageQueue();
}

bool cHBWinMgrW32::SetCursorPosition(int32 x, int32 y)
{
    // The position is remembered even when the pointer cannot be moved and the call returns false.
    RememberMousePosition(x, y);
    cIHBFrameWork* framework = GetFramework();
    cJXAutoRefCount<cIHBFrameWorkW32> platform;
    if (!framework || !framework->QueryInterface(cIHBFrameWorkW32::kIID, platform.AsPPVoidParam()))
        return false;
    auto* window = static_cast<SDL_Window*>(platform->GetMainHWND());
    if (!window)
        return false;
    SDL_WarpMouseInWindow(window, x, y);
    return true;
}

bool cHBWinMgrW32::IsQuitting(cIHBFrameWork* framework)
{
    return framework && framework->IsQuitting();
}

// Blocks until the window's end event arrives and returns the value it carries, or kModalFailed
// when the loop has to give up.
uint64 cHBWinMgrW32::ModalMessageLoop(cIHBWin* window, cIHBFrameWork* framework, uint64 initial, uint64)
{
    uint64 result = initial;
    bool ended = false;
    while (!ended)
    {
        // A dialog that was shut down or a quitting game would otherwise
        // keep the loop running for good.
        if (!IsWindowValid(window) || !window->GetFlag(cIHBWin::Initialized) || IsQuitting(framework))
            return kModalFailed;
        // SDL_PeepEvents does not gather input itself, so without this call the queue would get no
        // new system events while the dialog is open.
        SDL_PumpEvents();
        SDL_Event event;
        // Stops at the matching end event, leaving later events queued for whoever reads the queue
        // next.
        while (!ended && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        {
            // Ordinary SDL events still go to the regular handler, so input and window events keep
            // working during the dialog.
            if (event.type < SDL_USEREVENT)
            {
                SDLHandleEvent(framework, &event);
                continue;
            }
            if (event.type != MacTools::PrivateEventType() || uint32(event.user.code) != kDlgEndCode)
                continue;
            auto* endedWindow = static_cast<cIHBWin*>(event.user.data1);
            const auto value = uint64(reinterpret_cast<uintptr_t>(event.user.data2));
            // An end event for another window, as with nested dialogs, must not finish this loop;
            // it is set aside with its value instead of being lost. The pointers are only compared
            // here, not followed.
            if (endedWindow == window)
            {
                result = value;
                ended = true;
            }
            else
                AddDeferredEndModal(endedWindow, value);
        }
        // Keeps the framework's idle work running while the caller is blocked, once per pass,
        // including the last.
        if (framework)
            framework->OnIdle();
    }
    return result;
}
