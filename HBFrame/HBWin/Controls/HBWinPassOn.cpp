/*
 * Hands a message to the parent window, changing the message itself when it carries a position.
 */
#include "HBFrame/HBWin/Controls/HBWinPassOn.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cHBMessage.h"

namespace HBWinPassOn
{
bool ToParent(cIHBWin& window, cHBMessage& message)
{
    cIHBWin* parent = window.GetParentWin();
    if (!parent)
        return false;
    // Relies on the mouse types being numbered without a break. With the child at left 10, x = -3
    // becomes 7.
    if (message.mType >= cHBMessage::MouseDownL && message.mType <= cHBMessage::MouseWheel)
    {
        // Positions are stored sign-extended; keep them so.
        message.mData1 = uint64(int64(message.mData1) + window.GetL());
        message.mData2 = uint64(int64(message.mData2) + window.GetT());
    }
    return parent->DoMessage(message);
}
} // namespace HBWinPassOn
