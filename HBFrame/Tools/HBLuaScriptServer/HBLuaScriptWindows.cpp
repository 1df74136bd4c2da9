/*
 * Gives the debugger windows their common start-up, service look-up, layout building and message
 * handling. A window goes through InitScriptWindow, which posts a set-up message to it, and does
 * the work that needs its child controls when that message comes back. The functions keep no state
 * of their own. Without the window manager, server or parent they need, they do nothing or give
 * null.
 */
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptWindows.h"

#include "HBFrame/Game/HBUIScript/cIHBUIScriptService.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Script/HBLua5/cIHBLuaScriptServer.h"

namespace nHBLuaScriptWindows
{
namespace
{
constexpr uint32 kLayoutGroup = 0x96A006B0;
// Keeps a developer's window out of the window spy's tree.
constexpr uint32 kDeveloperWindowParam = 0x696A3AFF;
} // namespace

cIHBLuaScriptServer* AcquireScriptServer()
{
    cJXSysServPtr<cIHBLuaScriptServer, cIHBLuaScriptServer::kIID, cIHBLuaScriptServer::kServiceID> service;
    cIHBLuaScriptServer* found = service;
    // The local holder gives up its own reference on return, so the caller needs a separate one.
    if (found)
        found->AddRef();
    return found;
}

void PostToSelf(cIHBWin& window, uint32 type)
{
    if (cIHBWinMgr* windows = window.GetWindowManager())
        windows->PostMessageToTarget(&window, type, 0, 0, 0);
}

bool InitScriptWindow(cHBWinGen& window)
{
    window.SetFlag(cIHBWin::PBuff, true);
    window.SetWinGenFlag(cIHBWinGen::kMovable, true);
    window.SetWinGenFlag(cIHBWinGen::kCloseButton, true);
    window.SetWinGenFlag(cIHBWinGen::kCloseButtonDisabled, false);
    window.SetWinGenFlag(cIHBWinGen::kCloseOnEscape, false);
    window.SetParam(kDeveloperWindowParam, cJXAutoRefCount<cIHBVariant>(new cJXVariant(true)));
    // The qualified call runs the base start-up directly; a virtual call would enter the derived
    // Init again, which itself calls this function.
    if (!window.cHBWinGen::Init())
        return false;
    PostToSelf(window, kSetUpMessage);
    return true;
}

cIHBWin* CreateFromLayout(uint32 layout, cIHBWin* parent, uint32 id)
{
    cJXSysServPtr<cIHBUIScriptService, cIHBUIScriptService::kIID, cIHBUIScriptService::kServiceID> layouts;
    cIHBUIScriptService* service = layouts;
    if (!service || !parent)
        return nullptr;
    return service->CreateWindowFromScript(cHBPersistResourceKey(0, kLayoutGroup, layout), parent, id);
}

cIHBWin* MainWindow()
{
    cIHBWinMgr* windows = JX::WM();
    return windows ? windows->GetMainWindow() : nullptr;
}

void DestroyWindow(cIHBWin* window)
{
    // A null window ends here, so callers can pass on the result of a failed look-up unchecked.
    cIHBWinMgr* windows = window ? window->GetWindowManager() : nullptr;
    if (windows)
        windows->DestroyWindow(window);
}

void Subscribe(cIHBMessageTarget2* target, std::span<const uint32> types, bool subscribe)
{
    cIHBMessageServer2* server = JX::MS2();
    if (!server)
        return;
    for (const uint32 type : types)
    {
        if (subscribe)
            server->AddNotification(target, type);
        else
            server->RemoveNotification(target, type);
    }
}

bool IsNotice(const cHBMessage& message, uint32 notice, uint32& control)
{
    if (message.mType != cHBMessage::Command || message.mData1 != notice)
        return false;
    // Written only on a match, so a caller that tries several notices in turn keeps its value
    // after a miss.
    control = uint32(message.mData2);
    return true;
}
} // namespace nHBLuaScriptWindows
