/*
 * Creates the framework's system services from one ordered table. For each wanted entry
 * AddSystemServices asks the class registry first, falls back on direct construction where the
 * table allows it, and adds the result to the framework. Optional steps run on an object just
 * before it is added or just after its turn. Because order in the table affects the order of
 * starting, moving an entry can change behaviour elsewhere. A service that cannot be made is
 * logged and does not stop the others.
 */
#include "VQM000App/App/cVQMApp.h"

#include "HBFrame/Graphic/HBFont/cHBFontSys.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/HBWWW/cIHBWWWSystem.h"
#include "HBFrame/HBWin/Input/cHBWinIMEProxy.h"
#include "HBFrame/HBWin/Input/cHBWinIMEServer.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cHBRegistry.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Files/cJXStdErrOStream.h"
#include "HBFrame/Jaxell/JaxellUnix/cHBClipboardManager.h"
#include "HBFrame/Jaxell/JaxellUnix/cHBFileSystem.h"
#include "HBFrame/Jaxell/Memory/cHBAllocatorService.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Script/HBLua5/cHBLuaScriptServer.h"
#include "HBFrame/Tools/HBLog/cService.h"
#include "VQM000App/App/cVQMGameDataRegistry.h"
#include "VQMAudio/Events/cVQMAudioLYRAEventSystem.h"
#include "VQMLib/Lua/cVQMScriptServiceResourceFactory.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMUI/Links/cVQMUIHTMLHook.h"

namespace nVQMAppServices
{
using tCreator = cIHBUnknown* (*)();
// A step run on the new object before it joins the framework.
using tStep = void (*)(cVQMApp& app, cIHBUnknown& object);
// A step that follows the service's place in the order, also when the
// service could not be made (object null).
using tFollowingStep = void (*)(cVQMApp& app, cIHBUnknown* object);

// The cast names the base through which cIHBUnknown is reached, since a class with several
// interfaces may inherit it more than once and the plain conversion would be ambiguous.
template <class T> cIHBUnknown* MakeService()
{
    return static_cast<cIHBSystemService*>(new T);
}

// Shared by both message servers, whose interfaces differ only in the template argument here. It
// does nothing when the server could not be made or lacks the interface.
template <class tServer> void KeepQueueOnTick(cVQMApp&, cIHBUnknown* object)
{
    cJXAutoRefCount<tServer> server;
    if (object && object->QueryInterface(tServer::kIID, server.AsPPVoidParam()))
        server->SetAlwaysClearQueueOnTick(false);
}

// The log's console back end takes the framework's standard output when it
// starts: standard error, so that nothing the game logs is lost unseen.
void LogToStandardError(cVQMApp&, cIHBUnknown*)
{
    // Not tested for null, because AddSystemServices returns before running any step when there is
    // no framework.
    cIHBFrameWork* framework = JXGetFramework();
    cJXAutoRefCount<cJXStdErrOStream> stream(new cJXStdErrOStream);
    framework->SetStream(0, static_cast<cIHBOStream*>(stream));
    framework->SetStream(1, static_cast<cIHBOStream*>(stream));
}

// The ini path belongs to the application, so the graphics system is told it here. The object is
// null when the system could not be made, and the step then does nothing.
void SetDriverSettingsFile(cVQMApp& app, cIHBUnknown* object)
{
    cJXAutoRefCount<cIHBGraphicSystem2> graphics;
    if (!object || !object->QueryInterface(cIHBGraphicSystem2::kIID, graphics.AsPPVoidParam()))
        return;
    cJXString path;
    app.GetAppIniFilePath(path);
    graphics->SetDriverSettingsIniFilePath(path);
}

void InstallScriptResourceFactory(cVQMApp&, cIHBUnknown*)
{
    if (!cVQMScriptServiceResourceFactory::InstallInUIScriptService())
        VQMAppLogAbsent(kPartsAbsent, "UI script service resource factory");
}

// The web system starts at once and again with the other services.
void StartWebSystem(cVQMApp&, cIHBUnknown& object)
{
    // The plain cast is valid only because the table asks the registry for cIHBWWWSystem::kIID, so
    // the pointer received is already that interface. Changing the interface ID in that entry
    // would break this line and the one in SetupWebSystem.
    static_cast<cIHBWWWSystem&>(object).Init();
}

// Runs after the web system has been started and offered to the framework. Its folders and its
// cache and cookie settings are all given before PostInit, and the address handler is added after
// it.
void SetupWebSystem(cVQMApp& app, cIHBUnknown* object)
{
    if (!object)
        return;
    auto& web = *static_cast<cIHBWWWSystem*>(object);
    cJXString cache;
    app.GetHTTPCacheDirectory(cache);
    web.SetCacheDirectory(cache);
    cJXString userData;
    // The folder is passed on only when the application has one to give.
    if (app.GetUserDataDirectory(userData))
        web.SetUserDataDirectory(userData);
    web.SetCacheUsage(true);
    web.SetCookieUsage(true);
    web.PostInit();
    // The web system keeps its own reference to the game's address handler.
    const cJXAutoRefCount<cVQMUIHTMLHook> hook(new cVQMUIHTMLHook);
    web.AddURLHandler(hook);
}

// Lets the loop call mWanted without a null test, so each table entry must name a condition.
bool Always(const VQMPreferences&)
{
    return true;
}

// Guards both input-method entries, so they are made together or not at all.
bool WithIME(const VQMPreferences& preferences)
{
    return preferences.mApp.mbIMEOn != 0;
}

// One row of the service table: how to obtain the object, when it is wanted, and what to run
// around adding it.
struct cServiceEntry
{
    const char* mName;
    // 0: made directly.
    uint32 mClassID;
    // The registry returns a pointer to this interface, which matters to steps that cast the
    // object instead of querying it. It is not used when the class ID is 0.
    uint32 mInterfaceID;
    // Made directly when the class registry has no such class; null when
    // only the registry makes it.
    tCreator mCreate;
    // When this returns false the whole row is skipped, including the following step.
    bool (*mWanted)(const VQMPreferences& preferences);
    tStep mBeforeAdding;
    tFollowingStep mAfterAdding;
};

// In the order of creation, which among equal priorities decides the order
// of starting: the one added later starts first.
const cServiceEntry kServices[] = {
    {"allocator", 0xA9A1DB23, 0x3AE4BEAA, &MakeService<cHBAllocatorService>, &Always, nullptr, nullptr},
    {"file system", 0x2073215D, 0xE0203660, &MakeService<cHBFileSystem>, &Always, nullptr, nullptr},
    {"message server 1", 0x04063236, 0xC1085722, &MakeService<cHBMessageServer>, &Always, nullptr,
     &KeepQueueOnTick<cIHBMessageServer>},
    {"message server 2", 0x252294E9, 0x652294C7, &MakeService<cHBMessageServer2>, &Always, nullptr,
     &KeepQueueOnTick<cIHBMessageServer2>},
    {"log service", 0, 0, &MakeService<nHBLog::cService>, &Always, nullptr, &LogToStandardError},
    {"command server", 0x8B985476, 0xCB90253A, &MakeService<cHBCommandServer>, &Always, nullptr, nullptr},
    {"game data registry", 0x8898ED08, 0xE898ED03, &MakeService<cVQMGameDataRegistry>, &Always, nullptr,
     nullptr},
    {"Lua script server", 0xCBD101A9, 0x4BD10129, &MakeService<cHBLuaScriptServer>, &Always, nullptr,
     nullptr},
    {"language manager", 0xA3024279, 0x0054B7D5, &MakeService<cJXLanguageManager>, &Always, nullptr, nullptr},
    {"graphics system", 0xA499932C, 0x0073283C, nullptr, &Always, nullptr, &SetDriverSettingsFile},
    {"canvas", 0x445FABBB, 0x66B217A1, nullptr, &Always, nullptr, nullptr},
    {"font system", 0x20673960, 0x00673960, &MakeService<cHBFontSys>, &Always, nullptr, nullptr},
    {"window manager", 0x84174448, 0x000005A4, nullptr, &Always, nullptr, nullptr},
    {"control manager", 0xC2C2EB0F, 0x22C2EB1F, &MakeService<cHBWinCtrlMgr>, &Always, nullptr, nullptr},
    {"clipboard manager", 0xC7EC0014, 0x07EC0010, &MakeService<cHBClipboardManager>, &Always, nullptr,
     nullptr},
    {"input-method server", 0x2AC4516B, 0x2AC44AE7, &MakeService<cHBWinIMEServer>, &WithIME, nullptr,
     nullptr},
    {"input-method proxy", 0x2AC4516D, 0x2AC44AE9, &MakeService<cHBWinIMEProxy>, &WithIME, nullptr, nullptr},
    {"resource manager", 0x656B8F27, 0x656B8EFC, &MakeService<cHBPersistResourceManager>, &Always, nullptr,
     nullptr},
    {"registry", 0, 0, &MakeService<cHBRegistry>, &Always, nullptr, nullptr},
    {"texture binding factory", 0x9AC0E23C, 0xFAC0E219, nullptr, &Always, nullptr, nullptr},
    {"material manager", 0x9AC0E23D, 0xFAC0E21A, nullptr, &Always, nullptr, &InstallScriptResourceFactory},
    {"web system", cIHBWWWSystem::kClassID, cIHBWWWSystem::kIID, nullptr, &Always, &StartWebSystem,
     &SetupWebSystem},
    {"audio event system", 0, 0, &MakeService<cVQMAudioLYRAEventSystem>, &Always, nullptr, nullptr},
};

// Tries the registry unless the class ID is 0, then the direct creator if there is still no
// object. The result is null when both fail, or when the registry fails and the row has no
// creator, as with the canvas.
cJXAutoRefCount<cIHBUnknown> CreateService(cIHBCOM& registry, const cServiceEntry& entry)
{
    cJXAutoRefCount<cIHBUnknown> object;
    if (entry.mClassID != 0)
        registry.GetClassObject(entry.mClassID, entry.mInterfaceID, object.AsPPVoidParam());
    if (!object && entry.mCreate)
        object = entry.mCreate();
    return object;
}
// For the web system this runs StartWebSystem and then adds it; SetupWebSystem comes later, from
// the caller's loop. An object that does not offer cIHBSystemService is left out of the framework
// without a note.
void AddService(cVQMApp& app, cIHBFrameWork& framework, const cServiceEntry& entry, cIHBUnknown& object)
{
    if (entry.mBeforeAdding)
        entry.mBeforeAdding(app, object);
    cJXAutoRefCount<cIHBSystemService> service;
    if (object.QueryInterface(cIHBSystemService::kIID, service.AsPPVoidParam()))
        framework.AddSystemService(service);
}
} // namespace nVQMAppServices

// Returns false only when the framework or its class registry is missing, before anything is
// created. Missing services still give true, so later code cannot take this result as proof that a
// given service exists.
bool cVQMApp::AddSystemServices()
{
    using namespace nVQMAppServices;
    cIHBFrameWork* framework = JXGetFramework();
    cIHBCOM* registry = framework ? framework->GetCOMObject() : nullptr;
    if (!registry)
        return false;
    for (const cServiceEntry& entry : kServices)
    {
        // The preferences are dereferenced here, so they must exist before this method is called.
        if (!entry.mWanted(*mpPreferences))
            continue;
        cJXAutoRefCount<cIHBUnknown> object = CreateService(*registry, entry);
        if (!object)
            VQMAppLogAbsent(kPartsAbsent, entry.mName);
        else
            AddService(*this, *framework, entry, *object);
        // Stands outside the branch above so that it also runs with a null object.
        // InstallScriptResourceFactory relies on this: it only needs its place after the material
        // manager, not the manager itself.
        if (entry.mAfterAdding)
            entry.mAfterAdding(*this, object);
    }
    return true;
}
