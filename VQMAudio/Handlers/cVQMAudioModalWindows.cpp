/*
 * Keeps a stack of open modal windows and ties one mouse subscription to its being non-empty: the
 * first Opened subscribes the target, and the Closed or CloseAll that empties it unsubscribes. The
 * same target must therefore be passed to each call.
 */
#include "VQMAudio/Handlers/cVQMAudioModalWindows.h"

#include "HBFrame/Graphic/cIHBCanvasMessaging.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

cIHBMessageServer2* cVQMAudioModalWindows::CanvasMessages() const
{
    if (mpGivenCanvasMessages)
        return mpGivenCanvasMessages;
    cIHBGraphicSystem* graphics = JX::GS();
    cJXAutoRefCount<cIHBCanvasMessaging> canvas;
    if (!graphics || !graphics->GetCanvas(cIHBCanvasMessaging::kIID, canvas.AsPPVoidParam()) || !canvas)
        return nullptr;
    return canvas->MessageServer();
}

void cVQMAudioModalWindows::ListenToMouse(cIHBMessageTarget2* target, bool on)
{
    if (on)
    {
        // Kept so that the removal goes to the server that took the subscription, even if
        // SetCanvasMessages names another in between.
        mpListening = CanvasMessages();
        if (mpListening)
            mpListening->AddNotification(target, kMouseMessage);
        return;
    }
    if (mpListening)
        mpListening->RemoveNotification(target, kMouseMessage);
    mpListening = nullptr;
}

void cVQMAudioModalWindows::Opened(cIHBWin* window, cIHBMessageTarget2* target)
{
    if (!window)
        return;
    if (mWindows.empty())
        ListenToMouse(target, true);
    mWindows.emplace_front(window);
}

void cVQMAudioModalWindows::Closed(cIHBMessageTarget2* target)
{
    if (mWindows.empty())
        return;
    mWindows.pop_front();
    if (mWindows.empty())
        ListenToMouse(target, false);
}

void cVQMAudioModalWindows::CloseAll(cIHBMessageTarget2* target)
{
    if (mWindows.empty())
        return;
    mWindows.clear();
    ListenToMouse(target, false);
}

bool cVQMAudioModalWindows::IsOutsideNewest(int32 x, int32 y) const
{
    if (mWindows.empty())
        return false;
    const cJXRect& area = mWindows.front()->GetAreaAbsolute();
    // Right and bottom lie outside: in an area from 10 to 20, x = 19 is inside and x = 20 is not.
    return x < area.left || x >= area.right || y < area.top || y >= area.bottom;
}
