/*
 * Maps four class IDs to three classes, each through an instance of one factory template; two of
 * the IDs build the same interpreter class.
 */
#include "KZLua/cKZLuaCOMDirector.h"

#include "HBFrame/Script/HBLua5/cHBLua5CommandGenerator.h"
#include "HBFrame/Script/HBLua5/cHBLua5Thread.h"
#include "KZLua/cKZLua.h"

namespace
{
// A new object asked for the interface; without it the object goes again.
template <class T> bool Make(uint32 iid, void** out)
{
    T* made = new T();
    // Dropped again below: after a successful query the caller's reference keeps the object, after
    // a failed one nothing does.
    made->AddRef();
    const bool answered = made->QueryInterface(iid, out);
    made->Release();
    return answered;
}
} // namespace

cKZLuaCOMDirector::cKZLuaCOMDirector()
{
    AddCls(cHBLua5CommandGenerator::kCLSID, &Make<cHBLua5CommandGenerator>);
    AddCls(cHBLua5Thread::kCLSID, &Make<cHBLua5Thread>);
    AddCls(cKZLua::kCLSID, &Make<cKZLua>);
    AddCls(cKZLua::kCLSIDByInterface, &Make<cKZLua>);
}

bool cKZLuaCOMDirector::OnStart(cIHBCOM*)
{
    return true;
}

cKZLuaCOMDirector* GetKZLuaCOMDirector()
{
    static cKZLuaCOMDirector sDirector;
    return &sDirector;
}
