#include "HBFrame/Jaxell/JXShortcuts.h"

#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/JXFindSystemService.h"
#include "HBFrame/Jaxell/cIHBFileSystem.h"
#include "HBFrame/Jaxell/cJXLanguageManager.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "HBFrame/Sound/cICueMan.h"
#include "HBFrame/Sound/cIHBSndMgr.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "HBFrame/Tools/HBTools/cIHBRealtimeDebugDisplay.h"
#include "HBFrame/Tools/HBTools/cIHBTestService.h"

#include <atomic>

cIHBFrameWork* JX::spFW = nullptr;

namespace
{
// Atomic only so that a shortcut may be called from another thread; the
// lookup itself is not guarded, and finding a service twice is harmless.
struct Kept
{
    std::atomic<cIHBFileSystem*> fileSystem{nullptr};
    std::atomic<cIHBMessageServer*> messageServer{nullptr};
    std::atomic<cIHBMessageServer2*> messageServer2{nullptr};
    std::atomic<cIHBTestService*> testService{nullptr};
    std::atomic<cIHBRealtimeDebugDisplay*> debugDisplay{nullptr};
    std::atomic<cIHBGraphicSystem*> graphicSystem{nullptr};
    std::atomic<cIHBWinMgr*> winMgr{nullptr};
    std::atomic<cIHBWinCtrlMgr*> winCtrlMgr{nullptr};
    std::atomic<cIHBSndSys*> sndSys{nullptr};
    std::atomic<cIHBSndMgr*> sndMgr{nullptr};
    std::atomic<cICueMan*> cueMan{nullptr};
    std::atomic<cIHBFontSys*> fontSys{nullptr};
    std::atomic<cIHBLanguageManager*> languageManager{nullptr};
};
Kept sKept;

template <class I, uint32 kInterfaceID, uint32 kServiceID> I* KeptService(std::atomic<I*>& kept)
{
    I* service = kept.load(std::memory_order_relaxed);
    if (!service)
    {
        service = JXFindSystemService<I, kInterfaceID, kServiceID>();
        kept.store(service, std::memory_order_relaxed);
    }
    return service;
}
} // namespace

cIHBFileSystem* JX::FS()
{
    return KeptService<cIHBFileSystem, cIHBFileSystem::kIID, cIHBFileSystem::kServiceID>(sKept.fileSystem);
}

cIHBMessageServer* JX::MS()
{
    return KeptService<cIHBMessageServer, cIHBMessageServer::kIID, cIHBMessageServer::kServiceID>(
        sKept.messageServer);
}

cIHBMessageServer2* JX::MS2()
{
    return KeptService<cIHBMessageServer2, cIHBMessageServer2::kIID, cIHBMessageServer2::kServiceID>(
        sKept.messageServer2);
}

cIHBTestService* JX::TS()
{
    return KeptService<cIHBTestService, cIHBTestService::kIID, cIHBTestService::kServiceID>(
        sKept.testService);
}

cIHBRealtimeDebugDisplay* JX::RDD()
{
    return KeptService<cIHBRealtimeDebugDisplay, cIHBRealtimeDebugDisplay::kIID,
                       cIHBRealtimeDebugDisplay::kServiceID>(sKept.debugDisplay);
}

cIHBGraphicSystem* JX::GS()
{
    return KeptService<cIHBGraphicSystem, cIHBGraphicSystem::kIID, cIHBGraphicSystem::kServiceID>(
        sKept.graphicSystem);
}

cIHBWinMgr* JX::WM()
{
    return KeptService<cIHBWinMgr, cIHBWinMgr::kIID, cIHBWinMgr::kServiceID>(sKept.winMgr);
}

cIHBWinCtrlMgr* JX::WCM()
{
    return KeptService<cIHBWinCtrlMgr, cIHBWinCtrlMgr::kIID, cIHBWinCtrlMgr::kServiceID>(sKept.winCtrlMgr);
}

cIHBSndSys* JX::SS()
{
    return KeptService<cIHBSndSys, cIHBSndSys::kIID, cIHBSndSys::kServiceID>(sKept.sndSys);
}

cIHBSndMgr* JX::SM()
{
    return KeptService<cIHBSndMgr, cIHBSndMgr::kIID, cIHBSndMgr::kServiceID>(sKept.sndMgr);
}

cICueMan* JX::HM()
{
    return KeptService<cICueMan, cICueMan::kIID, cICueMan::kServiceID>(sKept.cueMan);
}

cIHBFontSys* JX::FO()
{
    return KeptService<cIHBFontSys, cIHBFontSys::kIID, cIHBFontSys::kServiceID>(sKept.fontSys);
}

cIHBLanguageManager* JX::LM()
{
    return KeptService<cIHBLanguageManager, cIHBLanguageManager::kIID, cJXLanguageManager::kServiceID>(
        sKept.languageManager);
}

bool JX::ADir(cJXString& out)
{
    cIHBFileSystem* fileSystem = FS();
    if (!fileSystem)
        return false;
    out.FromChar(fileSystem->AppDirectory());
    return true;
}

bool JX::DDir(cJXString& out)
{
    cIHBFileSystem* fileSystem = FS();
    if (!fileSystem)
        return false;
    out.FromChar(fileSystem->DataDirectory());
    return true;
}

void JX::ForgetServices()
{
    spFW = nullptr;
    sKept.fileSystem = nullptr;
    sKept.messageServer = nullptr;
    sKept.messageServer2 = nullptr;
    sKept.testService = nullptr;
    sKept.debugDisplay = nullptr;
    sKept.graphicSystem = nullptr;
    sKept.winMgr = nullptr;
    sKept.winCtrlMgr = nullptr;
    sKept.sndSys = nullptr;
    sKept.sndMgr = nullptr;
    sKept.cueMan = nullptr;
    sKept.fontSys = nullptr;
    sKept.languageManager = nullptr;
}
