#include "HBFrame/HBWin/Controls/cHBWinTextTicker.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"

#include <algorithm>

namespace
{
constexpr int kTickerSystemFontID = 0x68963C4C;
constexpr int kTickerTransparentColorID = 0x08963F6C;
constexpr uint32 kTickerCursor = 18;
constexpr auto kTickerLockShift = cIHBBuffer::eLockFlags(0x8010);
constexpr auto kTickerLockFill = cIHBBuffer::eLockFlags(0x8001);
constexpr auto kTickerLockLine = cIHBBuffer::eLockFlags(0x8004);
} // namespace

cHBWinTextTicker::TickerMessage::TickerMessage(uint32 id, uint32 flags, cIHBString* text, cIHBFont* font,
                                               uint32 textColor, uint32 backgroundColor)
    : mnID(id), mnFlags(flags), mpText(text), mpFont(font), mnTextColor(textColor),
      mnBackgroundColor(backgroundColor)
{
}

cHBWinTextTicker::cHBWinTextTicker()
{
    if (cIHBGraphicSystem* graphics = JX::GS())
        graphics->CreateBuffer(reinterpret_cast<cIHBBuffer**>(mpStripBuffer.AsPPVoidParam()));
}

cHBWinTextTicker::~cHBWinTextTicker()
{
    cHBWinTextTicker::Shutdown();
}

// ---------------------------------------------------------------------------
// Life cycle

bool cHBWinTextTicker::Init()
{
    if (GetFlag(Initialized))
        return true;
    mnPendingPixels = 0;
    mStepTimer.Restart();
    cIHBWinCtrlMgr* controls = JX::WCM();
    // A ticker given no font takes the system font rather than drawing
    // nothing.
    if (!mpFont && controls)
        SetFont(controls->SystemFont(kTickerSystemFontID));
    if (mpFont)
        SetH(mpFont->CharHeight(nullptr, 0));
    if (!mpStripBuffer || GetW() <= 0 || GetH() <= 0)
        return false;
    cIHBGraphicSystem* graphics = JX::GS();
    if (!mpStripBuffer->Init(uint32(GetW()), uint32(GetH()), graphics->GetScreenColorType()))
        return false;
    mbHasTransparentColor = controls != nullptr;
    if (controls)
    {
        mnTransparentColor = controls->DefaultColor(kTickerTransparentColorID);
        mpStripBuffer->SetTransparency(mnTransparentColor);
    }
    FillStrip(GetFillColor(), mpStripBuffer->GetBufferArea());
    mpCurrentMessage = nullptr;
    if (cIHBCursorManager* cursors = GetCursorManager())
        SetCursor(cursors->GetCursor(kTickerCursor), false);
    mnCodePage = uint32(GetCurrentFrameworkCodePage());
    return cHBWin::Init();
}

bool cHBWinTextTicker::Shutdown()
{
    ClearQueue();
    mpFont = nullptr;
    mpStripBuffer = nullptr;
    return cHBWin::Shutdown();
}

// ---------------------------------------------------------------------------
// The queue

unsigned int cHBWinTextTicker::AddMessage(cIHBString* text, unsigned int textColor,
                                          unsigned int backgroundColor, unsigned int flags,
                                          tClickCallback callback, void* data)
{
    if (!mpFont || !text)
        return 0;
    auto message =
        std::make_unique<TickerMessage>(++mnLastMessageID, flags, text, mpFont, textColor, backgroundColor);
    message->mpClickCallback = callback;
    message->mpClickData = data;
    return Queue(std::move(message));
}

unsigned int cHBWinTextTicker::AddMessage(cIHBString* text, unsigned int textColor,
                                          unsigned int backgroundColor, unsigned int flags,
                                          const cHBMessage* clickMessage)
{
    if (!mpFont || !text)
        return 0;
    auto message =
        std::make_unique<TickerMessage>(++mnLastMessageID, flags, text, mpFont, textColor, backgroundColor);
    if (clickMessage)
        message->mClickMessage = *clickMessage;
    return Queue(std::move(message));
}

unsigned int cHBWinTextTicker::Queue(std::unique_ptr<TickerMessage> message)
{
    const uint32 id = message->mnID;
    mQueuedMessages.push_back(std::move(message));
    return id;
}

bool cHBWinTextTicker::RemoveMessage(unsigned int id)
{
    return std::erase_if(mQueuedMessages, [id](const auto& message) { return message->mnID == id; }) > 0;
}

bool cHBWinTextTicker::ClearQueue()
{
    mQueuedMessages.clear();
    mActiveMessages.clear();
    mpCurrentMessage = nullptr;
    mpCurrentChar = nullptr;
    mpCurrentFont = nullptr;
    if (mpStripBuffer && mpStripBuffer->Width() > 0)
        FillStrip(GetFillColor(), mpStripBuffer->GetBufferArea());
    return true;
}

bool cHBWinTextTicker::SetFont(cIHBFont* font)
{
    mpFont = font;
    return true;
}

bool cHBWinTextTicker::SetSpeed(unsigned int pixels)
{
    mnSpeed = pixels;
    return true;
}

bool cHBWinTextTicker::SetFrequency(unsigned int milliseconds)
{
    mnFrequency = milliseconds;
    return true;
}

std::list<uint32> cHBWinTextTicker::GetActiveIDs() const
{
    std::list<uint32> ids;
    for (const auto& message : mActiveMessages)
        ids.push_back(message->mnID);
    return ids;
}

uint32 cHBWinTextTicker::GetCurrentID() const
{
    return mpCurrentMessage ? mpCurrentMessage->mnID : 0;
}

void cHBWinTextTicker::GetNextMessage()
{
    if (mQueuedMessages.empty())
        return;
    std::unique_ptr<TickerMessage> next = std::move(mQueuedMessages.front());
    mQueuedMessages.pop_front();
    AddMessageInternal(next.release());
}

void cHBWinTextTicker::AddMessageInternal(TickerMessage* message)
{
    if (!message)
        return;
    SetSpan(*message, mpFont);
    mActiveMessages.emplace_back(message);
    if (!mpCurrentFont)
    {
        mpCurrentFont = message->mpFont;
        mnCurrentFlags = message->mnFlags;
        mnCurrentTextColor = message->mnTextColor;
        mnCurrentBackgroundColor = message->mnBackgroundColor;
    }
}

void cHBWinTextTicker::SetSpan(TickerMessage& message, cIHBFont* font)
{
    const int32 width = mpStripBuffer ? int32(mpStripBuffer->Width()) : GetW();
    message.mnLeft = width + kGap;
    message.mnRight =
        message.mnLeft +
        (font ? int32(font->GetStringWidth(message.mpText->Data(), message.mpText->Strlen())) : 0);
}

void cHBWinTextTicker::StartNextMessage()
{
    GetNextMessage();
    if (mActiveMessages.empty())
    {
        mpCurrentMessage = nullptr;
        mpCurrentChar = nullptr;
        mpCurrentFont = nullptr;
        return;
    }
    TickerMessage& message = *mActiveMessages.back();
    mpCurrentMessage = &message;
    mpCurrentFont = message.mpFont;
    mnCurrentFlags = message.mnFlags;
    mnCurrentTextColor = message.mnTextColor;
    mnCurrentBackgroundColor = message.mnBackgroundColor;
    mpCurrentChar = message.mpText->Data();
    SetSpan(message, message.mpFont);
    mnPendingPixels = -kGap;
}

// ---------------------------------------------------------------------------
// Scrolling

bool cHBWinTextTicker::FillStrip(uint32 native, const cJXRect& rect)
{
    if (!mpStripBuffer->Lock(kTickerLockFill))
        return false;
    mpStripBuffer->Fill(native, rect, nullptr);
    mpStripBuffer->Unlock(kTickerLockFill);
    return true;
}

bool cHBWinTextTicker::HasTransparentColor(uint32 native) const
{
    return mbHasTransparentColor && native == mnTransparentColor;
}

const char* cHBWinTextTicker::TextEnd() const
{
    return mpCurrentMessage->mpText->Data() + mpCurrentMessage->mpText->Strlen();
}

void cHBWinTextTicker::MoveSpans()
{
    for (auto at = mActiveMessages.begin(); at != mActiveMessages.end();)
    {
        TickerMessage& message = **at;
        message.mnLeft -= int32(mnSpeed);
        message.mnRight -= int32(mnSpeed);
        if (message.mnRight >= 0)
        {
            ++at;
            continue;
        }
        if (&message == mpCurrentMessage)
            StartNextMessage();
        if (&message == mpCurrentMessage)
        {
            // It was the only one and started again: it stays.
            ++at;
            continue;
        }
        at = mActiveMessages.erase(at);
    }
}

void cHBWinTextTicker::Step()
{
    if (!mpStripBuffer || !GetFlag(Initialized))
        return;
    const int32 width = int32(mpStripBuffer->Width());
    const int32 height = int32(mpStripBuffer->Height());
    const int32 speed = int32(std::min<uint32>(mnSpeed, uint32(width)));
    if (mpStripBuffer->Lock(kTickerLockShift))
    {
        // A keyed blit would leave the strip's transparent pixels behind.
        mpStripBuffer->RemoveTransparency();
        mpStripBuffer->Blt(mpStripBuffer, {speed, 0, width, height}, {0, 0, width - speed, height}, nullptr);
        if (mbHasTransparentColor)
            mpStripBuffer->SetTransparency(mnTransparentColor);
        mpStripBuffer->Unlock(kTickerLockShift);
    }
    FillStrip(GetFillColor(), {width - speed, 0, width, height});
    mnPendingPixels += int32(mnSpeed);
    MoveSpans();
    if (mActiveMessages.empty())
        StartNextMessage();
    if (!mpCurrentMessage || !mpCurrentChar || mpCurrentChar >= TextEnd())
    {
        StartNextMessage();
        return;
    }
    const int32 left = width - mnPendingPixels;
    if (!HasTransparentColor(mnCurrentBackgroundColor))
        FillStrip(mnCurrentBackgroundColor, {left, 0, width, height});
    if ((mnCurrentFlags & kFlagUnderline) && mpStripBuffer->Lock(kTickerLockLine))
    {
        mpStripBuffer->DrawLine(left, height - 1, width, height - 1, int32(mnCurrentTextColor), 1);
        mpStripBuffer->Unlock(kTickerLockLine);
    }
    if (mnPendingPixels >= 1)
        DrawPendingGlyph();
}

void cHBWinTextTicker::DrawPendingGlyph()
{
    const uint32 left = uint32(TextEnd() - mpCurrentChar);
    const uint32 size = std::clamp<uint32>(GetCharLength(mpCurrentChar, left, int32(mnCodePage)), 1, left);
    const int32 x = int32(mpStripBuffer->Width()) - mnPendingPixels;
    if (mpCurrentFont && mpCurrentFont->LockSurfaceForFontUse(mpStripBuffer))
    {
        mpCurrentFont->DrawTextLine(mpStripBuffer, x, 0, mpCurrentChar, size, mnCurrentTextColor,
                                    mnCurrentBackgroundColor, nullptr, nullptr);
        mpCurrentFont->UnlockSurfaceForFontUse(mpStripBuffer);
    }
    const int32 advance = mpFont ? mpFont->GetAdvanceWidth(mpCurrentChar, size) : 0;
    if (mnPendingPixels >= advance)
    {
        mnPendingPixels -= advance;
        mpCurrentChar += size;
    }
}

bool cHBWinTextTicker::HBPaint()
{
    if (mStepTimer.GetElapsedTime() > mnFrequency)
    {
        Step();
        mStepTimer.Restart();
    }
    if (mpStripBuffer && GetFlag(Initialized))
    {
        cHBWinSurface surface(*this, GetDrawArea());
        surface.Blt(mpStripBuffer, mpStripBuffer->GetBufferArea(), surface.Area());
    }
    InvalidateSelfAndParents();
    return true;
}

// ---------------------------------------------------------------------------
// Input

bool cHBWinTextTicker::HBOnMouseDownL(int32 x, int32, uint32)
{
    for (const auto& message : mActiveMessages)
    {
        if (x < message->mnLeft || x >= message->mnRight)
            continue;
        // Copies: the callback may clear the ticker.
        const cHBMessage click = message->mClickMessage;
        const uint32 id = message->mnID;
        if (message->mpClickCallback)
            message->mpClickCallback(id, message->mpClickData);
        if (click.mType != 0)
            if (cIHBMessageServer* server = JX::MS())
                server->MessagePost(click, false);
        break;
    }
    return true;
}

bool cHBWinTextTicker::HBOnKeyDown(uint32 key, uint32 modifiers)
{
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyDown, key, modifiers, 0);
}

bool cHBWinTextTicker::HBOnKeyUp(uint32 key, uint32 modifiers)
{
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyUp, key, modifiers, 0);
}
