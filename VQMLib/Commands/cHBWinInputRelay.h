#pragma once
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

// Sends synthetic canvas input on the message server that the canvas sends
// real input on, so that it takes the same path: the window manager routes
// it to the windows and the canvas follows the cursor.
class cHBWinInputRelay : public cJXCountedInterface<cIHBMessageTarget2>
{
public:
    explicit cHBWinInputRelay(cIHBMessageServer2* server) : mpServer(server) {}

    bool DoMessage(cIHBMessage2* message) override { return mpServer && mpServer->MessageSend(message); }

    // The canvas's server, else the framework's message server 2; null
    // without either.
    static cIHBMessageServer2* FindInputServer(cIHBUnknown* canvas);

private:
    ~cHBWinInputRelay() override = default;

    cJXAutoRefCount<cIHBMessageServer2> mpServer;
};
