#include "HBFrame/Halberd/cHBMessage2CommandDispatcher.h"

#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"

cHBMessage2CommandDispatcher::cHBMessage2CommandDispatcher(cIHBMessageServer2* server) : mpServer(server) {}

bool cHBMessage2CommandDispatcher::Init()
{
    if (!mpServer)
    {
        cJXSysServPtr<cIHBMessageServer2, cIHBMessageServer2::kIID, cHBMessageServer2::kServiceID> server;
        mpServer = server;
    }
    if (!mpMessage)
        mpMessage = new cHBMessage2CommandDispatcherMessage;
    if (!mpSpareInput)
        mpSpareInput = new cHBCommandParameterSet;
    if (!mpSpareOutput)
        mpSpareOutput = new cHBCommandParameterSet;
    return true;
}

bool cHBMessage2CommandDispatcher::Shutdown()
{
    mpServer = nullptr;
    mpMessage = nullptr;
    mpSpareInput = nullptr;
    mpSpareOutput = nullptr;
    return true;
}

cIHBCommandParameterSet* cHBMessage2CommandDispatcher::EmptiedSpare(cIHBCommandParameterSet* spare)
{
    spare->SetParameterCount(0);
    return spare;
}

int32 cHBMessage2CommandDispatcher::ExecuteCommand(uint32 id, cIHBCommandParameterSet* in,
                                                   cIHBCommandParameterSet* out)
{
    if (!mpServer || !mpMessage)
        return cIHBCommandServer::kCommandNotRun;
    if (!in)
        in = EmptiedSpare(mpSpareInput);
    if (!out)
        out = EmptiedSpare(mpSpareOutput);
    // Held across the send: a command may shut the dispatcher down.
    cJXAutoRefCount<cHBMessage2CommandDispatcherMessage> message(mpMessage);
    cJXAutoRefCount<cIHBCommandParameterSet> output(out);
    message->SetCall(id, in, out);
    mpServer->MessageSend(static_cast<cJXMessage2Standard*>(message));

    int32 status = 0;
    if (const cIHBVariant* held = out->GetParameter(cIHBCommandParameterSet::kStatusParameterID))
        held->GetValSint32(status);
    else
        out->SetStatusParameterValue(0);
    return status;
}
