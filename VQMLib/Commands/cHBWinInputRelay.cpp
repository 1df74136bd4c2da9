/*
 * Picks the message server for synthetic input, preferring the one the canvas reports.
 */
#include "VQMLib/Commands/cHBWinInputRelay.h"

#include "HBFrame/Graphic/cIHBCanvasMessaging.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

cIHBMessageServer2* cHBWinInputRelay::FindInputServer(cIHBUnknown* canvas)
{
    cJXAutoRefCount<cIHBCanvasMessaging> messaging;
    if (canvas && canvas->QueryInterface(cIHBCanvasMessaging::kIID, messaging.AsPPVoidParam()))
        if (cIHBMessageServer2* server = messaging->MessageServer())
            return server;
    // Reached for a null canvas, one without the messaging interface, or one whose server is null.
    return JX::MS2();
}
