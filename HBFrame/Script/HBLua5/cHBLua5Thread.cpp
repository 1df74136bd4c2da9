#include "HBFrame/Script/HBLua5/cHBLua5Thread.h"

#include "HBFrame/Script/HBLua5/HBLua5Numbers.h"
#include "HBFrame/Script/HBLua5/cHBLua5.h"

#include <lua.hpp>

cHBLua5Thread::~cHBLua5Thread()
{
    if (mpLua)
        mpLua->Release();
}

cIHBLua5* cHBLua5Thread::GetLua()
{
    return mpLua;
}

lua_State* cHBLua5Thread::GetContext()
{
    return mpState;
}

void* cHBLua5Thread::GetUserContext()
{
    return mpUserContext;
}

void cHBLua5Thread::SetUserContext(void* context)
{
    mpUserContext = context;
}

bool cHBLua5Thread::OnCreate(cIHBLua5* lua, lua_State* state, int id)
{
    if (!lua || !state)
        return false;
    lua->AddRef();
    if (mpLua)
        mpLua->Release();
    mpLua = lua;
    mpState = state;
    mID = id;
    // Set raw, so that a metatable a script gave the globals cannot interfere.
    lua_pushliteral(state, "_ALERT");
    lua_pushcfunction(state, &alert_lua_extension);
    lua_rawset(state, LUA_GLOBALSINDEX);
    return true;
}

bool cHBLua5Thread::OnDestroy()
{
    mpState = nullptr;
    mID = -1;
    if (cIHBLua5* lua = mpLua)
    {
        mpLua = nullptr;
        lua->Release();
    }
    return true;
}

int cHBLua5Thread::Pause(int n)
{
    return lua_yield(mpState, n);
}

int cHBLua5Thread::GetID()
{
    return mID;
}

bool cHBLua5Thread::IsValid()
{
    return mpState && mID != -1 && cHBLua5::ThreadOf(mpState) == this;
}

bool cHBLua5Thread::Destroy()
{
    cHBLua5* lua = IsValid() ? cHBLua5::FromState(mpState) : nullptr;
    return lua && lua->GetThreadRegistry().DestroyThread(mpState, mID);
}

int cHBLua5Thread::Status()
{
    cHBLua5* lua = IsValid() ? cHBLua5::FromState(mpState) : nullptr;
    return lua ? lua->GetThreadRegistry().GetThreadStatus(mID) : kStatusInvalid;
}

int cHBLua5Thread::GetTop()
{
    return lua_gettop(mpState);
}

void cHBLua5Thread::SetTop(int index)
{
    lua_settop(mpState, index);
}

void cHBLua5Thread::PushValue(int index)
{
    lua_pushvalue(mpState, index);
}

void cHBLua5Thread::Remove(int index)
{
    lua_remove(mpState, index);
}

void cHBLua5Thread::Insert(int index)
{
    lua_insert(mpState, index);
}

void cHBLua5Thread::Pop(int n)
{
    lua_settop(mpState, -n - 1);
}

void cHBLua5Thread::Replace(int index)
{
    lua_replace(mpState, index);
}

void cHBLua5Thread::Move(lua_State* to, int n)
{
    lua_xmove(mpState, to, n);
}

bool cHBLua5Thread::GrowStack(int n)
{
    return lua_checkstack(mpState, n) != 0;
}

int cHBLua5Thread::Type(int index)
{
    return lua_type(mpState, index);
}

const char* cHBLua5Thread::TypeName(int type)
{
    return lua_typename(mpState, type);
}

bool cHBLua5Thread::IsNumber(int index)
{
    return lua_isnumber(mpState, index) != 0;
}

bool cHBLua5Thread::IsString(int index)
{
    return lua_isstring(mpState, index) != 0;
}

bool cHBLua5Thread::IsCFunction(int index)
{
    return lua_iscfunction(mpState, index) != 0;
}

bool cHBLua5Thread::IsFunction(int index)
{
    return lua_type(mpState, index) == LUA_TFUNCTION;
}

bool cHBLua5Thread::IsTable(int index)
{
    return lua_type(mpState, index) == LUA_TTABLE;
}

bool cHBLua5Thread::IsUserData(int index)
{
    return lua_isuserdata(mpState, index) != 0;
}

bool cHBLua5Thread::IsLightUserData(int index)
{
    return lua_type(mpState, index) == LUA_TLIGHTUSERDATA;
}

bool cHBLua5Thread::IsBoolean(int index)
{
    return lua_type(mpState, index) == LUA_TBOOLEAN;
}

bool cHBLua5Thread::IsNil(int index)
{
    return lua_type(mpState, index) == LUA_TNIL;
}

bool cHBLua5Thread::IsNone(int index)
{
    return lua_type(mpState, index) == LUA_TNONE;
}

bool cHBLua5Thread::IsNoneOrNil(int index)
{
    return lua_type(mpState, index) <= LUA_TNIL;
}

bool cHBLua5Thread::Equal(int index1, int index2)
{
    return lua_equal(mpState, index1, index2) != 0;
}

bool cHBLua5Thread::RawEqual(int index1, int index2)
{
    return lua_rawequal(mpState, index1, index2) != 0;
}

bool cHBLua5Thread::LessThan(int index1, int index2)
{
    return lua_lessthan(mpState, index1, index2) != 0;
}

uint32 cHBLua5Thread::ToUint32(int index)
{
    return nHBLua5Numbers::TruncateToUint32(lua_tonumber(mpState, index));
}

int32 cHBLua5Thread::ToSint32(int index)
{
    return nHBLua5Numbers::TruncateToSint32(lua_tonumber(mpState, index));
}

double cHBLua5Thread::ToNumber(int index)
{
    return lua_tonumber(mpState, index);
}

bool cHBLua5Thread::ToBoolean(int index)
{
    return lua_toboolean(mpState, index) != 0;
}

const char* cHBLua5Thread::ToString(int index)
{
    return lua_tostring(mpState, index);
}

size_t cHBLua5Thread::Strlen(int index)
{
    return lua_objlen(mpState, index);
}

tHBLua5CFunction cHBLua5Thread::ToCFunction(int index)
{
    return lua_tocfunction(mpState, index);
}

void* cHBLua5Thread::ToUserData(int index)
{
    return lua_touserdata(mpState, index);
}

lua_State* cHBLua5Thread::ToThread(int index)
{
    return lua_tothread(mpState, index);
}

void cHBLua5Thread::PushNil()
{
    lua_pushnil(mpState);
}

void cHBLua5Thread::PushNumber(double value)
{
    lua_pushnumber(mpState, value);
}

void cHBLua5Thread::PushLString(const char* text, int length)
{
    lua_pushlstring(mpState, text, text && length > 0 ? size_t(length) : 0);
}

void cHBLua5Thread::PushString(const char* text)
{
    lua_pushstring(mpState, text);
}

void cHBLua5Thread::PushCClosure(tHBLua5CFunction function, int upvalues)
{
    lua_pushcclosure(mpState, function, upvalues);
}

void cHBLua5Thread::PushBoolean(bool value)
{
    lua_pushboolean(mpState, value);
}

void cHBLua5Thread::PushLightUserData(void* pointer)
{
    lua_pushlightuserdata(mpState, pointer);
}

void* cHBLua5Thread::PushNewUserData(int size)
{
    return lua_newuserdata(mpState, size > 0 ? size_t(size) : 0);
}

void cHBLua5Thread::PushNewTable()
{
    lua_newtable(mpState);
}

void cHBLua5Thread::GetTable(int index)
{
    lua_gettable(mpState, index);
}

void cHBLua5Thread::RawGet(int index)
{
    lua_rawget(mpState, index);
}

void cHBLua5Thread::RawGetI(int index, int n)
{
    lua_rawgeti(mpState, index, n);
}

void cHBLua5Thread::GetFunctionEnvironment(int index)
{
    lua_getfenv(mpState, index);
}

int cHBLua5Thread::GetMetaTable(int index)
{
    return lua_getmetatable(mpState, index);
}

void cHBLua5Thread::GetRegistryTable()
{
    lua_pushvalue(mpState, LUA_REGISTRYINDEX);
}

void cHBLua5Thread::GetGlobalTable()
{
    lua_pushvalue(mpState, LUA_GLOBALSINDEX);
}

void cHBLua5Thread::SetTable(int index)
{
    lua_settable(mpState, index);
}

void cHBLua5Thread::RawSet(int index)
{
    lua_rawset(mpState, index);
}

void cHBLua5Thread::RawSetI(int index, int n)
{
    lua_rawseti(mpState, index, n);
}

int cHBLua5Thread::SetFunctionEnvironment(int index)
{
    return lua_setfenv(mpState, index);
}

int cHBLua5Thread::SetMetaTable(int index)
{
    return lua_setmetatable(mpState, index);
}
