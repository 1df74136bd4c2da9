/*
 * Builds the two input-method services and hands them to the framework, letting a class the
 * registry can supply take the place of the built-in one.
 */
#include "HBFrame/HBWin/HBWinIMEServices.h"

#include "HBFrame/HBWin/cHBWinIMEProxy.h"
#include "HBFrame/HBWin/cHBWinIMEServer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"

namespace
{
template <class tBuiltin> cJXAutoRefCount<cIHBSystemService> MakeIMEService(cIHBCOM* registry, uint32 classID)
{
    cJXAutoRefCount<cIHBSystemService> service;
    // A null registry or a failed lookup falls through to the built-in class.
    if (registry && registry->GetClassObject(classID, cIHBSystemService::kIID, service.AsPPVoidParam()))
        return service;
    service = static_cast<cIHBSystemService*>(new tBuiltin);
    return service;
}
} // namespace

bool HBWinIMEServices::Add(cIHBFrameWork* framework, cIHBCOM* registry)
{
    if (!framework)
        return false;
    // Both results are stored before they are combined, so a refused server does not keep the
    // proxy from being added.
    const bool server =
        framework->AddSystemService(MakeIMEService<cHBWinIMEServer>(registry, cIHBWinIMEServer::kCLSID));
    const bool proxy =
        framework->AddSystemService(MakeIMEService<cHBWinIMEProxy>(registry, cIHBWinIMEProxy::kCLSID));
    return server && proxy;
}
