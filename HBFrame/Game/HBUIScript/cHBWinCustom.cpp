/*
 * Fills its rectangle with the fill colour and passes input on: messages climb to the parent
 * through DoMessage, while key presses and releases are packed into a message for the notification
 * target.
 */
#include "HBFrame/Game/HBUIScript/cHBWinCustom.h"

#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Halberd/cHBMessage.h"

cIHBUnknown* cHBWinCustom::CreateObject()
{
    return static_cast<cIHBWin*>(new cHBWinCustom());
}

cHBWinCustom::~cHBWinCustom()
{
    Shutdown();
}

bool cHBWinCustom::DoMessage(cHBMessage& message)
{
    const uint32 type = message.mType;
    if (type == cHBMessage::MouseDownL || type == cHBMessage::MouseUpL || type == cHBMessage::MouseMove)
    {
        // Going through int64 keeps a negative offset's sign, so the unsigned sum still comes out
        // right: 10 in a window at -4 becomes 6. The message is changed in place, so the caller
        // sees the moved position too.
        message.mData1 += uint64(int64(GetL()));
        message.mData2 += uint64(int64(GetT()));
    }
    cIHBWin* parent = GetParentWin();
    return parent && parent->DoMessage(message);
}

bool cHBWinCustom::HBPaint()
{
    if (cIHBDrawContext* context = GetDrawContext())
    {
        context->SetColor(GetFillColorRGB());
        context->Fill(GetAreaToDrawTo());
    }
    return true;
}

bool cHBWinCustom::HBOnKeyDown(uint32 key, uint32 flags)
{
    return NotifyKey(cHBMessage::KeyDown, key, flags);
}

bool cHBWinCustom::HBOnKeyUp(uint32 key, uint32 flags)
{
    return NotifyKey(cHBMessage::KeyUp, key, flags);
}

bool cHBWinCustom::NotifyKey(uint32 type, uint32 key, uint32 flags)
{
    // With no one to tell, the key stays unhandled.
    cIHBWin* target = GetNotificationTarget();
    if (!target)
        return false;
    cHBMessage message{type, key, flags, 0};
    return target->DoMessage(message);
}
