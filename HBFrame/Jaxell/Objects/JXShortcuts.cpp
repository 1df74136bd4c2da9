/*
 * Gives access to the common system services, each through its own function-local cJXKeptService
 * that lives from the first call to the end of the process. The keepers are not reachable from
 * outside their functions, so ForgetServices cannot clear them one by one; it raises a shared
 * generation number instead, which tells them that what they hold is out of date. The two
 * directory helpers go through the file-system shortcut and so follow the same rule.
 */
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Files/cIHBFileSystem.h"
#include "HBFrame/Jaxell/Objects/cJXKeptService.h"
#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/cICueMan.h"
#include "HBFrame/Sound/cIHBSndMgr.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "HBFrame/Tools/HBTools/cIHBRealtimeDebugDisplay.h"
#include "HBFrame/Tools/HBTools/cIHBTestService.h"

#include <atomic>

cIHBFrameWork* JX::spFW = nullptr;

namespace
{
// Constant-initialised, so it can be read or raised even from the constructors of other static
// objects.
std::atomic<uint32> sGeneration{0};
} // namespace

cIHBFileSystem* JX::FS()
{
    // A local static is built on the first call, and C++ guarantees that this happens once even if
    // several threads arrive together. The remaining accessors repeat the pattern with their own
    // interface and service IDs.
    static cJXKeptService<cIHBFileSystem, cIHBFileSystem::kIID, cIHBFileSystem::kServiceID> sKept;
    return sKept.Get();
}

cIHBMessageServer* JX::MS()
{
    static cJXKeptService<cIHBMessageServer, cIHBMessageServer::kIID, cIHBMessageServer::kServiceID> sKept;
    return sKept.Get();
}

cIHBMessageServer2* JX::MS2()
{
    static cJXKeptService<cIHBMessageServer2, cIHBMessageServer2::kIID, cIHBMessageServer2::kServiceID> sKept;
    return sKept.Get();
}

cIHBTestService* JX::TS()
{
    static cJXKeptService<cIHBTestService, cIHBTestService::kIID, cIHBTestService::kServiceID> sKept;
    return sKept.Get();
}

cIHBRealtimeDebugDisplay* JX::RDD()
{
    static cJXKeptService<cIHBRealtimeDebugDisplay, cIHBRealtimeDebugDisplay::kIID,
                          cIHBRealtimeDebugDisplay::kServiceID>
        sKept;
    return sKept.Get();
}

cIHBGraphicSystem* JX::GS()
{
    static cJXKeptService<cIHBGraphicSystem, cIHBGraphicSystem::kIID, cIHBGraphicSystem::kServiceID> sKept;
    return sKept.Get();
}

cIHBWinMgr* JX::WM()
{
    static cJXKeptService<cIHBWinMgr, cIHBWinMgr::kIID, cIHBWinMgr::kServiceID> sKept;
    return sKept.Get();
}

cIHBWinCtrlMgr* JX::WCM()
{
    static cJXKeptService<cIHBWinCtrlMgr, cIHBWinCtrlMgr::kIID, cIHBWinCtrlMgr::kServiceID> sKept;
    return sKept.Get();
}

cIHBSndSys* JX::SS()
{
    static cJXKeptService<cIHBSndSys, cIHBSndSys::kIID, cIHBSndSys::kServiceID> sKept;
    return sKept.Get();
}

cIHBSndMgr* JX::SM()
{
    static cJXKeptService<cIHBSndMgr, cIHBSndMgr::kIID, cIHBSndMgr::kServiceID> sKept;
    return sKept.Get();
}

cICueMan* JX::HM()
{
    static cJXKeptService<cICueMan, cICueMan::kIID, cICueMan::kServiceID> sKept;
    return sKept.Get();
}

cIHBFontSys* JX::FO()
{
    static cJXKeptService<cIHBFontSys, cIHBFontSys::kIID, cIHBFontSys::kServiceID> sKept;
    return sKept.Get();
}

cIHBLanguageManager* JX::LM()
{
    // The service ID comes from the concrete cJXLanguageManager, unlike the other accessors, which
    // take both IDs from the interface. That is why the concrete class's header is included.
    static cJXKeptService<cIHBLanguageManager, cIHBLanguageManager::kIID, cJXLanguageManager::kServiceID>
        sKept;
    return sKept.Get();
}

bool JX::ADir(cJXString& out)
{
    // Fetched once into a local, so the null test and the use below concern the same pointer.
    cIHBFileSystem* fileSystem = FS();
    if (!fileSystem)
        return false;
    out.FromChar(fileSystem->AppDirectory());
    return true;
}

bool JX::DDir(cJXString& out)
{
    // The same steps as ADir; out is written only after the service has been found.
    cIHBFileSystem* fileSystem = FS();
    if (!fileSystem)
        return false;
    out.FromChar(fileSystem->DataDirectory());
    return true;
}

uint32 JX::ServicesGeneration()
{
    // Relaxed order keeps the number itself whole but orders no other memory, so a new value does
    // not prove that other writes made before it are visible.
    return sGeneration.load(std::memory_order_relaxed);
}

void JX::ForgetServices()
{
    spFW = nullptr;
    // Only a difference matters, not the size of the number: going from 4 to 5 outdates whatever
    // was kept under 4, and wrapping from the highest uint32 to 0 is still a change.
    sGeneration.fetch_add(1, std::memory_order_relaxed);
}
