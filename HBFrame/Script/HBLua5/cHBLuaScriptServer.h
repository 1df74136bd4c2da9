#pragma once
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXSystemService.h"
#include "HBFrame/Script/HBLua5/cIHBLuaScriptServer.h"

class cHBLua5;
class cIHBLua5;

// The script server: one interpreter with the standard libraries and the
// older names scripts expect, opened when the service starts and closed
// when it shuts down. Main thread only.
class cHBLuaScriptServer : public cIHBLuaScriptServer, public cJXSystemService
{
public:
    static constexpr uint32 kCLSID = 0xCBD101A9;
    static constexpr int32 kPriority = -999999;

    cHBLuaScriptServer();
    ~cHBLuaScriptServer() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;

    bool RunScriptFile(const cIHBString& path, const cIHBString& arguments) override;

    // The interpreter while the service runs, else null.
    cIHBLua5* GetInterpreter();

private:
    cJXAutoRefCount<cHBLua5> mpLua;
};

// The class registry's creator: a new server with no reference.
cIHBUnknown* ZADID_CreatecHBLuaScriptServer();
