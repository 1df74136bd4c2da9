/*
 * Turns platform window and input callbacks into messages for the message server, and brings the
 * canvas up and down by choosing a video mode on the graphics driver. Each event is a fresh
 * message made from one of three prototypes, filled in and sent at once. Init takes the services,
 * creates the window and announces it; Shutdown undoes this and drops the services, while
 * Uninitialize keeps them so that Restore can follow. Input can be switched off by nested counts,
 * and events are dropped when the server or a prototype is absent.
 */
#include "HBFrame/Graphic/KorGL/cHBCanvasW32.h"

#include "HBFrame/Graphic/cHBGPixelFormatDesc.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Graphic/sGDMode.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBFrameWorkW32.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "Platform/Tools/MacTools.h"
#include "Platform/Tools/MouseButtonState.h"
#include "Platform/Tools/WindowsShims.h"

#include <algorithm>

cHBCanvasW32* cHBCanvasW32::mspThis = nullptr;

namespace
{
constexpr uint32 kKeyBackspace = 0x08;
constexpr uint32 kKeyTab = 0x09;
constexpr uint32 kKeyReturn = 0x0D;
constexpr uint32 kKeyDelete = 0x2E;
// The variant type of an array of unsigned 64-bit values.
constexpr uint16 kUint64ArrayType = 0x8011;

bool IsDown(uint32 virtualKey)
{
    // The high bit of the key state means held, and it makes the signed result negative.
    return GetKeyState(virtualKey) < 0;
}

// Shift, control and option from the modifier word, the buttons from the
// platform's key state.
uint32 KeyFlags(uint32 modifiers)
{
    uint32 flags = 0;
    if (modifiers & cHBCanvasW32::kModifierShift)
        flags |= cIHBMouseMessage::kShift;
    if (modifiers & cHBCanvasW32::kModifierControl)
        flags |= cIHBMouseMessage::kControl;
    if (modifiers & cHBCanvasW32::kModifierOption)
        flags |= cIHBMouseMessage::kOption;
    if (IsDown(kVKLeftButton))
        flags |= cIHBMouseMessage::kLeftButton;
    if (IsDown(kVKRightButton))
        flags |= cIHBMouseMessage::kRightButton;
    if (IsDown(kVKMiddleButton))
        flags |= cIHBMouseMessage::kMiddleButton;
    return flags;
}

// Moves also count the buttons the event translator saw held.
uint32 MoveFlags(uint32 modifiers)
{
    uint32 flags = KeyFlags(modifiers);
    const int32 buttons = QRT_GetMouseButtonState();
    // These bits are added to those from the key state, so a button counts as held when either
    // source says so.
    if (buttons & 1)
        flags |= cIHBMouseMessage::kLeftButton;
    if (buttons & 2)
        flags |= cIHBMouseMessage::kRightButton;
    return flags;
}

// 100 per notch of 120; ten or more notches upward give 100.
int32 WheelDelta(uint64 wheel)
{
    // The turn is the signed upper half of the low 32 bits. An amount of 60 gives 6000 / 120 = 50,
    // and -120 gives -100. The division drops fractions, so an amount of 1 gives 0.
    const int32 amount = int16(uint32(wheel) >> 16);
    const int32 scaled = amount * 100;
    return scaled > 119999 ? 100 : scaled / 120;
}

// The keypad's digits and signs arrive as the main keyboard's on key down.
uint32 MapKeypadKey(uint32 key)
{
    // For example keypad 5, 0x65, becomes 0x35, the 5 of the main row.
    if (key >= 0x60 && key <= 0x69)
        return key - 0x30;
    switch (key)
    {
    case 0x6D:
        return 0xBD;
    case 0x6E:
        return 0xBE;
    case 0x6F:
        return 0xBF;
    default:
        return key;
    }
}

bool IsEditingKey(uint32 key)
{
    return key == kKeyBackspace || key == kKeyTab || key == kKeyReturn || key == kKeyDelete;
}

int Clamped(int value, int size)
{
    // The lower bound is applied last, so an empty area gives 0 and not -1. With a size of 640,
    // 700 becomes 639 and -5 becomes 0.
    return std::max(std::min(value, size - 1), 0);
}

// The interface is requested just to see whether it exists; the reference is given back when
// platform goes out of scope.
bool HasPlatformFramework()
{
    cIHBFrameWork* framework = JXGetFramework();
    cJXAutoRefCount<cIHBFrameWorkW32> platform;
    return framework && framework->QueryInterface(cIHBFrameWorkW32::kIID, platform.AsPPVoidParam());
}
} // namespace

// The message servers and prototypes are ready from here on, but the graphic system is fetched
// later by TakeServices, so no window can be created before that.
cHBCanvasW32::cHBCanvasW32()
    : cJXSystemService(cIHBCanvas::kServiceID, cIHBCanvas::kServicePriority), mpMessageServer(JX::MS()),
      mpMessageServer2(JX::MS2()), mpCanvasPrototype(new cHBCanvasMessage),
      mpMousePrototype(new cHBMouseMessage), mpKeyPrototype(new cHBKeyMessage)
{
    mspThis = this;
}

cHBCanvasW32::~cHBCanvasW32()
{
    // A canvas made later may have taken the pointer over, and destroying the older one must not
    // clear it.
    if (mspThis == this)
        mspThis = nullptr;
}

bool cHBCanvasW32::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBCanvasMessaging::kIID)
        *out = static_cast<cIHBCanvasMessaging*>(this);
    else if (iid == cIHBCanvas::kIID)
        *out = static_cast<cIHBCanvas*>(this);
    else if (iid == cIHBCanvasW32::kIID)
        *out = static_cast<cIHBCanvasW32*>(this);
    else
        return cJXSystemService::QueryInterface(iid, out);
    // Counts just the three interfaces answered above; the base's answer has already been returned
    // unchanged.
    AddRef();
    return true;
}

uint32 cHBCanvasW32::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cHBCanvasW32::Release()
{
    // The last reference shuts a canvas that is still up.
    if (RefCount() <= 1 && mbInitialized)
        Shutdown();
    return cJXSystemService::Release();
}

bool cHBCanvasW32::TakeServices()
{
    // A canvas started again after a shutdown makes its prototypes anew.
    if (!mpCanvasPrototype)
    {
        mpCanvasPrototype = new cHBCanvasMessage;
        mpMousePrototype = new cHBMouseMessage;
        mpKeyPrototype = new cHBKeyMessage;
    }
    mpGraphicSystem = JX::GS();
    mpMessageServer = JX::MS();
    mpMessageServer2 = JX::MS2();
    // The older message server is optional: start-up succeeds without it, as sending uses
    // mpMessageServer2.
    return mpGraphicSystem && mpMessageServer2;
}

void cHBCanvasW32::ReleaseServices()
{
    // From here on IsAcceptingInput answers false, so later events are dropped without an error.
    mpGraphicSystem = nullptr;
    mpMessageServer = nullptr;
    mpMessageServer2 = nullptr;
    mpCanvasPrototype = nullptr;
    mpMousePrototype = nullptr;
    mpKeyPrototype = nullptr;
}

bool cHBCanvasW32::Init()
{
    if (!TakeServices())
        return false;
    // The area overload creates the window and sends kWindowCreated, so listeners hear that before
    // kInitialized. On failure kInitialized is not sent.
    if (!Init(mpGraphicSystem->CanvasRect()))
    {
        Shutdown();
        return false;
    }
    SendCanvasEvent(cIHBCanvasMessage::kInitialized);
    return true;
}

bool cHBCanvasW32::Init(const cJXRect& area)
{
    // A canvas that is already up keeps its present area; the one passed in is ignored.
    if (mbInitialized)
        return true;
    SetArea(area.left, area.top, area.right, area.bottom);
    // Needs the graphic system from an earlier TakeServices, which this overload does not call
    // itself.
    const bool created = CreateCanvasWindow();
    // Set also on failure, so that the shutdown that follows closes up.
    mbInitialized = true;
    return created;
}

bool cHBCanvasW32::Init(uint32 style, uint32 width, uint32 height)
{
    mWindowStyle = int32(style);
    // With the origin at 0, width and height serve directly as right and bottom: 800 by 600 gives
    // {0, 0, 800, 600}.
    return Init(cJXRect{0, 0, int32(width), int32(height)});
}

bool cHBCanvasW32::IsInitialized() const
{
    return mbInitialized;
}

bool cHBCanvasW32::Shutdown()
{
    if (!mbInitialized)
        return true;
    // The event must go out while the server and prototypes are still held, so it precedes
    // ReleaseServices.
    SendCanvasEvent(cIHBCanvasMessage::kShutdown);
    HideWindow();
    RemoveCanvasWindow();
    // Each pass takes one off both counts, stopping at 0, so counts of 3 and 1 need three passes.
    // It must precede ReleaseServices, because removing the mouse notification needs the server.
    while (mKeyInputDisableCount > 0 || mMouseInputDisableCount > 0)
        SetInputGenerationEnabled(kInputKeys | kInputMouse, true);
    ReleaseServices();
    mbInitialized = false;
    return true;
}

bool cHBCanvasW32::Uninitialize()
{
    if (mbInitialized)
    {
        // Services, prototypes and input counts are kept, which is what lets Restore bring the
        // canvas back without Init.
        HideWindow();
        SendCanvasEvent(cIHBCanvasMessage::kUninitialized);
        RemoveCanvasWindow();
        mbInitialized = false;
    }
    return true;
}

bool cHBCanvasW32::Restore()
{
    if (mbInitialized)
        return true;
    // The canvas rectangle may have changed while the window was down, so it is read again before
    // a mode is chosen.
    if (mpGraphicSystem)
    {
        const cJXRect area = mpGraphicSystem->CanvasRect();
        SetArea(area.left, area.top, area.right, area.bottom);
    }
    const bool created = CreateCanvasWindow();
    mbInitialized = true;
    if (!created)
    {
        // mbInitialized is already true, so this runs the full shutdown and drops the services
        // too. A further Restore would then fail, and Init is needed.
        Shutdown();
        return false;
    }
    SendCanvasEvent(cIHBCanvasMessage::kRestored);
    ShowWindow();
    return true;
}

void cHBCanvasW32::SetArea(int left, int top, int right, int bottom)
{
    mArea = {left, top, right, bottom};
}

cJXRect cHBCanvasW32::GetArea() const
{
    return mArea;
}

void cHBCanvasW32::ShowWindow() {}

void cHBCanvasW32::HideWindow() {}

void cHBCanvasW32::SetCaption(const cIHBString&) {}

void cHBCanvasW32::Paint()
{
    ForceFullSystemRedraw();
}

void cHBCanvasW32::ForceFullSystemRedraw()
{
    // Nothing is drawn here; whoever receives the message does the painting.
    SendCanvasEvent(cIHBCanvasMessage::kPaint);
}

int cHBCanvasW32::LastCursorPositionX() const
{
    return mLastCursorX;
}

int cHBCanvasW32::LastCursorPositionY() const
{
    return mLastCursorY;
}

bool cHBCanvasW32::FlushInputMessageQueue()
{
    return false;
}

bool cHBCanvasW32::PostSystemMessage(cIHBVariant* message)
{
    // Three words are read below, so shorter arrays and other variant types are refused. Extra
    // words are ignored.
    if (!message || message->GetType() != kUint64ArrayType || message->GetCount() < 3)
        return false;
    const unsigned long* words = message->RefUintPtr();
    return MacTools::PostWindowsEvent(uint32(words[0]), words[1], int64(words[2])) != 0;
}

void* cHBCanvasW32::GetSystemCanvasIdentifier()
{
    // This is the address of the member holding the handle, while Handle returns its value. The
    // pointer is valid for as long as the canvas lives.
    return &mpWindowHandle;
}

cIHBCanvas* cHBCanvasW32::AsIHBCanvas()
{
    return this;
}

void* cHBCanvasW32::Handle() const
{
    return mpWindowHandle;
}

uint32 cHBCanvasW32::Class() const
{
    return 0;
}

bool cHBCanvasW32::AddWinProcFilter(cIHBWinProcFilterW32* filter, bool add)
{
    if (!filter)
        return false;
    auto found = std::find_if(mWinProcFilters.begin(), mWinProcFilters.end(),
                              [filter](const auto& held) { return held == filter; });
    // Adding a filter that is held and removing one that is not both end here with false, so the
    // list has no duplicates.
    if (add == (found != mWinProcFilters.end()))
        return false;
    if (add)
        mWinProcFilters.emplace_front(filter);
    else
        mWinProcFilters.erase(found);
    return true;
}

cIHBMessageServer2* cHBCanvasW32::MessageServer() const
{
    return mpMessageServer2;
}

bool cHBCanvasW32::DoMessage(cHBMessage&)
{
    return true;
}

bool cHBCanvasW32::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMouseMessage> mouse;
    // Reached through the notification that SetInputGenerationEnabled adds while mouse input is
    // off. The position is stored as sent, without the clamping SendMouse applies.
    if (message && message->QueryInterface(cIHBMouseMessage::kIID, mouse.AsPPVoidParam()) &&
        mouse->EventType() == cIHBMouseMessage::kMove)
    {
        const cJXPoint position = mouse->Position();
        SetLastCursorPosition(position.x, position.y);
    }
    return true;
}

void cHBCanvasW32::CenterWindowInRect(cJXRect*) {}

int cHBCanvasW32::GetW() const
{
    return mArea.Width();
}

int cHBCanvasW32::GetH() const
{
    return mArea.Height();
}

int cHBCanvasW32::GetL() const
{
    return mArea.left;
}

int cHBCanvasW32::GetT() const
{
    return mArea.top;
}

int cHBCanvasW32::GetR() const
{
    return mArea.right;
}

int cHBCanvasW32::GetB() const
{
    return mArea.bottom;
}

bool cHBCanvasW32::GetInputGenerationEnabled(uint32 type) const
{
    // Answers for one kind at a time; a mask with both bits set matches neither test and gives
    // false.
    if (type == kInputKeys)
        return mKeyInputDisableCount == 0;
    if (type == kInputMouse)
        return mMouseInputDisableCount == 0;
    return false;
}

void cHBCanvasW32::SetInputGenerationEnabled(uint32 types, bool enable)
{
    // Disabling nests: two disables need two enables. A surplus enable leaves the count at 0 and
    // cannot cancel a later disable.
    const auto adjust = [enable](int32& count) { count = enable ? std::max(count - 1, 0) : count + 1; };
    if (types & kInputKeys)
        adjust(mKeyInputDisableCount);
    if (!(types & kInputMouse))
        return;
    // The old count shows whether this call crossed zero. Going from 1 to 2 or from 2 to 1 changes
    // no registration, so the notification is added and removed once per disabled stretch.
    const int32 before = mMouseInputDisableCount;
    adjust(mMouseInputDisableCount);
    if (!mpMessageServer2)
        return;
    // While real mouse input is off, moves sent by others still place the cursor.
    if (before == 0 && mMouseInputDisableCount == 1)
        mpMessageServer2->AddNotification(this, cIHBMouseMessage::kType);
    else if (before > 0 && mMouseInputDisableCount == 0)
        mpMessageServer2->RemoveNotification(this, cIHBMouseMessage::kType);
}

void cHBCanvasW32::SetLastCursorPosition(int x, int y)
{
    mLastCursorX = x;
    mLastCursorY = y;
}

void cHBCanvasW32::OnMouseMove(void*, int x, int y, uint32 modifiers)
{
    SendMouse(cIHBMouseMessage::kMove, x, y, MoveFlags(modifiers), 0);
}

void cHBCanvasW32::OnMouseWheel(void*, int x, int y, uint64 wheel)
{
    // One word carries both parts: the modifiers are read from its low bits and the turn from its
    // upper half.
    SendMouse(cIHBMouseMessage::kWheel, x, y, KeyFlags(uint32(wheel)), WheelDelta(wheel));
}

void cHBCanvasW32::OnLButtonDown(void*, int, int x, int y, uint32 modifiers)
{
    SendMouse(cIHBMouseMessage::kLeftButtonDown, x, y, KeyFlags(modifiers), 0);
}

void cHBCanvasW32::OnRButtonDown(void*, int, int x, int y, uint32 modifiers)
{
    SendMouse(cIHBMouseMessage::kRightButtonDown, x, y, KeyFlags(modifiers), 0);
}

void cHBCanvasW32::OnLButtonUp(void*, int x, int y, uint32 modifiers)
{
    SendMouse(cIHBMouseMessage::kLeftButtonUp, x, y, KeyFlags(modifiers), 0);
}

void cHBCanvasW32::OnRButtonUp(void*, int x, int y, uint32 modifiers)
{
    SendMouse(cIHBMouseMessage::kRightButtonUp, x, y, KeyFlags(modifiers), 0);
}

void cHBCanvasW32::OnKeyDown(void*, uint32 key, int repeatCount, uint32 modifiers)
{
    // Keys reported as kIMEProcessKey send no key event, but text can still arrive through OnChar,
    // which has no such test.
    if (key == kIMEProcessKey || mKeyInputDisableCount > 0)
        return;
    const uint32 mapped = MapKeypadKey(key);
    const uint32 flags = KeyFlags(modifiers);
    // The editing keys also type their character, unless control is held.
    if (IsEditingKey(mapped) && !(modifiers & kModifierControl))
        SendKey(cIHBKeyMessage::kCharacter, mapped, flags, repeatCount);
    // For an editing key the character message has already gone out, so receivers see kCharacter
    // before kKeyDown for the same press.
    SendKey(cIHBKeyMessage::kKeyDown, mapped, flags, repeatCount);
}

void cHBCanvasW32::OnKeyUp(void*, uint32 key, int repeatCount, uint32 modifiers)
{
    if (key == kIMEProcessKey || mKeyInputDisableCount > 0)
        return;
    // The key is sent unmapped, so keypad 5 goes down as 0x35 and comes up as 0x65.
    SendKey(cIHBKeyMessage::kKeyUp, key, KeyFlags(modifiers), repeatCount);
}

void cHBCanvasW32::OnChar(void*, char byte, int repeatCount, uint32 modifiers)
{
    // Bytes that arrive while keys are off are not stored, so they cannot turn up in a later
    // character.
    if (mKeyInputDisableCount > 0 || !IsAcceptingInput())
        return;
    const uint32 flags = KeyFlags(modifiers);
    // With equal code pages no conversion is needed, and each byte is sent as it arrives.
    if (mInputCodePage == GetCurrentFrameworkCodePage())
    {
        SendCharacterByte(byte, flags, repeatCount);
        return;
    }
    mPendingInputBytes.Append(&byte, 1);
    // Set from the first byte of a character alone. A lead byte with one follow byte gives 2, so
    // the first call stores and returns, and the second converts.
    if (mExpectedByteCount == 0)
        mExpectedByteCount = int32(1 + GetFollowByteCount(byte, mInputCodePage));
    if (int32(mPendingInputBytes.Strlen()) < mExpectedByteCount)
        return;
    ConvertStringEncoding(mPendingInputBytes, mInputCodePage, mConvertedText);
    // The text is copied and the pending state cleared before anything is sent, so a receiver that
    // causes more input starts with a fresh character.
    const cJXString converted = mConvertedText;
    mPendingInputBytes.Resize(0);
    mConvertedText.Resize(0);
    mExpectedByteCount = 0;
    for (uint32 i = 0; i < converted.Strlen(); ++i)
        SendCharacterByte(converted.Data()[i], flags, repeatCount);
}

void cHBCanvasW32::OnActivate(void*, uint32 active, void*, int)
{
    SendCanvasEvent(active ? cIHBCanvasMessage::kActivated : cIHBCanvasMessage::kDeactivated);
}

void cHBCanvasW32::OnPaint(void*, void*)
{
    SendCanvasEvent(cIHBCanvasMessage::kPaint);
}

// CreateCanvasWindow hands its address to the driver. It ignores its arguments, and input enters
// through the On handlers instead.
uint64 cHBCanvasW32::StaticWindowProc(void*, uint32, uint64, int64)
{
    return 0;
}

bool cHBCanvasW32::CreateCanvasWindow()
{
    if (!HasPlatformFramework() || !mpGraphicSystem)
        return false;
    cJXAutoRefCount<cIHBGraphicSystem2> graphicSystem2;
    if (!mpGraphicSystem->QueryInterface(cIHBGraphicSystem2::kIID, graphicSystem2.AsPPVoidParam()))
        return false;
    cHBGPixelFormatDesc format;
    graphicSystem2->GetScreenPixelFormat(format);
    cIHBGDriver* driver = graphicSystem2->GetGDriver();
    if (!driver)
        return false;
    const uint32 modes = driver->CountVideoModes();
    const bool fullScreen = mpGraphicSystem->IsFullScreenMode();
    for (uint32 index = 0; index < modes; ++index)
    {
        sGDMode mode;
        driver->GetVideoModeInfo(index, mode);
        // The first mode that matches in width, height, screen mode and depth is taken. There is
        // no nearest match, so an area the driver does not list leaves the canvas without a
        // window.
        if (mode.width != GetW() || mode.height != GetH() || mode.fullScreen != fullScreen ||
            uint32(mode.bitsPerPixel) != format.Depth())
            continue;
        driver->SetVideoMode(int32(index), reinterpret_cast<void*>(&StaticWindowProc), false,
                             graphicSystem2->IsPageFlippingEnabled());
        // A refused mode ends the attempt; later modes with the same properties are not tried.
        if (driver->GetError() != cIHBGDriver::kErrorNone)
            return false;
        CenterWindowInRect(nullptr);
        SendCanvasEvent(cIHBCanvasMessage::kWindowCreated);
        return true;
    }
    return false;
}

bool cHBCanvasW32::RemoveCanvasWindow()
{
    if (!HasPlatformFramework())
        return false;
    cJXAutoRefCount<cIHBGraphicSystem2> graphicSystem2;
    if (mpGraphicSystem &&
        mpGraphicSystem->QueryInterface(cIHBGraphicSystem2::kIID, graphicSystem2.AsPPVoidParam()))
    {
        if (cIHBGDriver* driver = graphicSystem2->GetGDriver())
            driver->SetVideoMode(-1, nullptr, true, true);
    }
    // The handle is cleared and the event sent even when no driver was found to reset.
    mpWindowHandle = nullptr;
    SendCanvasEvent(cIHBCanvasMessage::kWindowRemoved);
    return true;
}

bool cHBCanvasW32::IsAcceptingInput() const
{
    // Guards outgoing canvas events as well as input, and lets the senders use the server and
    // prototypes without further null tests.
    return mpMessageServer2 && mpCanvasPrototype && mpMousePrototype && mpKeyPrototype;
}

void cHBCanvasW32::SendCanvasEvent(cIHBCanvasMessage::CanvasEvent event)
{
    cJXAutoRefCount<cIHBCanvasMessage> message;
    // The readiness test comes first, since Create is called through the prototype. The new
    // message holds one reference, given up on return, so a receiver that keeps it must add its
    // own.
    if (!IsAcceptingInput() || !mpCanvasPrototype->Create(cIHBCanvasMessage::kIID, message.AsPPVoidParam()))
        return;
    message->Initialize(event);
    mpMessageServer2->MessageSend(message);
}

void cHBCanvasW32::SendMouse(cIHBMouseMessage::MouseEvent event, int x, int y, uint32 flags, int32 wheelDelta)
{
    cJXAutoRefCount<cIHBMouseMessage> message;
    // Testing the count here covers each mouse handler at once. Positions are clamped below, so a
    // drag beyond the edge reports the nearest point inside.
    if (mMouseInputDisableCount > 0 || !IsAcceptingInput() ||
        !mpMousePrototype->Create(cIHBMouseMessage::kIID, message.AsPPVoidParam()))
        return;
    message->Initialize(event, cJXPoint{Clamped(x, GetW()), Clamped(y, GetH())}, flags, wheelDelta);
    mpMessageServer2->MessageSend(message);
}

void cHBCanvasW32::SendKey(cIHBKeyMessage::KeyEvent event, uint32 key, uint32 flags, int repeatCount)
{
    cJXAutoRefCount<cIHBKeyMessage> message;
    // The key disable count is not tested here, so a new caller must test it first, as the key
    // handlers do.
    if (!IsAcceptingInput() || !mpKeyPrototype->Create(cIHBKeyMessage::kIID, message.AsPPVoidParam()))
        return;
    message->Initialize(event, key, flags, uint32(repeatCount));
    mpMessageServer2->MessageSend(message);
}

void cHBCanvasW32::SendCharacterByte(char byte, uint32 flags, int repeatCount)
{
    // The byte is sign-extended: 0x41 stays 0x41, but 0xE9 is sent as 0xFFFFFFE9. Receivers that
    // want the plain byte must mask it.
    SendKey(cIHBKeyMessage::kCharacter, uint32(int32(static_cast<signed char>(byte))), flags, repeatCount);
}

cIHBUnknown* ZADID_CreatecHBCanvasW32()
{
    // The cast names the base through which the canvas is handed out as cIHBUnknown. Constructing
    // it also makes it the current mspThis.
    return static_cast<cIHBSystemService*>(new cHBCanvasW32);
}
