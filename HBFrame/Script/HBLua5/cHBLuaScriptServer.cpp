#include "HBFrame/Script/HBLua5/cHBLuaScriptServer.h"

#include "HBFrame/Jaxell/cIHBString.h"
#include "HBFrame/Script/HBLua5/cHBLua5.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"

namespace
{
// Every library but the developer file functions: scripts may read and
// write files, yet removing and renaming stay with the developer tools.
constexpr int kScriptServerLibraries = cIHBLua5::kOpenIO | cIHBLua5::kOpenString | cIHBLua5::kOpenMath |
                                       cIHBLua5::kOpenDebug | cIHBLua5::kOpenTable |
                                       cIHBLua5::kOpenLua4Compatibility;
} // namespace

cHBLuaScriptServer::cHBLuaScriptServer() : cJXSystemService(kServiceID, kPriority) {}

cHBLuaScriptServer::~cHBLuaScriptServer()
{
    Shutdown();
}

bool cHBLuaScriptServer::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBLuaScriptServer::kIID)
        return cJXSystemService::QueryInterface(iid, out);
    *out = static_cast<cIHBLuaScriptServer*>(this);
    AddRef();
    return true;
}

uint32 cHBLuaScriptServer::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cHBLuaScriptServer::Release()
{
    return cJXSystemService::Release();
}

bool cHBLuaScriptServer::Init()
{
    if (mpLua)
        return true;
    cJXAutoRefCount<cHBLua5> lua(new cHBLua5);
    lua->SetErrorReporter(nullptr, true);
    if (!lua->Open(kScriptServerLibraries))
        return false;
    mpLua = lua;
    return true;
}

bool cHBLuaScriptServer::Shutdown()
{
    if (mpLua)
    {
        mpLua->Close();
        mpLua = nullptr;
    }
    return true;
}

cIHBLua5* cHBLuaScriptServer::GetInterpreter()
{
    return mpLua;
}

bool cHBLuaScriptServer::RunScriptFile(const cIHBString& path, const cIHBString& arguments)
{
    if (!mpLua)
        return false;
    cIHBLua5Thread& main = *mpLua->AsIHBLua5Thread();
    const int top = main.GetTop();
    const int loaded = main.LoadFile(path.ToChar());
    bool ran = false;
    if (loaded == 0)
    {
        main.PushLString(arguments.Data(), int(arguments.Strlen()));
        ran = main.CallProtected(1, 0, 0, true) == 0;
    }
    else if (cIHBLua5::tErrorReporter reporter = mpLua->GetErrorReporter())
    {
        // A load leaves its message on the stack without reporting it.
        const char* message = main.ToString(-1);
        reporter(&main, loaded, message ? message : "the script could not be loaded");
    }
    main.SetTop(top);
    return ran;
}

cIHBUnknown* ZADID_CreatecHBLuaScriptServer()
{
    return static_cast<cIHBLuaScriptServer*>(new cHBLuaScriptServer);
}
