#include "VQMLib/Commands/cHBCommandSystemSupport.h"

#include "HBFrame/Halberd/cIHBCommandDispatcherObject.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"

namespace
{
using CommandServerPtr =
    cJXSysServPtr<cIHBCommandServer, cIHBCommandServer::kIID, cIHBCommandServer::kServiceID>;
} // namespace

bool cHBCommandSystemSupport::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBMessageTarget2::kIID)
        return false;
    *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

uint32 cHBCommandSystemSupport::AddRef()
{
    return ++mRefCount;
}

uint32 cHBCommandSystemSupport::Release()
{
    if (mRefCount < 2)
    {
        FinalRelease();
        return 0;
    }
    return --mRefCount;
}

void cHBCommandSystemSupport::FinalRelease()
{
    delete this;
}

void cHBCommandSystemSupport::AddCommand(uint32 id, const char* name)
{
    mCommands.push_back({id, name});
    mNotifications.AddMessageType(id);
}

void cHBCommandSystemSupport::StartCommands()
{
    mNotifications.AddAllNotifications(this);
    CommandServerPtr server;
    if (!server)
        return;
    for (const cCommandName& command : mCommands)
        server->RegisterCommand(command.mID, command.mName, nullptr);
}

void cHBCommandSystemSupport::StopCommands()
{
    mNotifications.RemoveAllNotifications(this);
    CommandServerPtr server;
    if (!server)
        return;
    for (const cCommandName& command : mCommands)
        server->UnregisterCommand(command.mID);
}

bool cHBCommandSystemSupport::GetCommandCall(cIHBMessage2* message, cIHBCommandParameterSet*& in,
                                             cIHBCommandParameterSet*& out)
{
    cJXAutoRefCount<cIHBCommandDispatcherObject> call;
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBCommandDispatcherObject::kIID, call.AsPPVoidParam()) ||
        !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return false;
    in = static_cast<cIHBCommandParameterSet*>(standard->GetVoid1());
    out = static_cast<cIHBCommandParameterSet*>(standard->GetVoid2());
    return in && out;
}

cJXString cHBCommandSystemSupport::ParameterText(cIHBCommandParameterSet& in, uint32 id)
{
    cJXString text;
    in[id].GetValString(text);
    return text;
}
