#include "HBFrame/Script/HBLua5/cHBLua5CommandGenerator.h"

#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Script/HBLua5/HBLua5Numbers.h"
#include "HBFrame/Script/HBLua5/HBLua5TaggedBlock.h"
#include "HBFrame/Script/HBLua5/HBLua5Variant.h"
#include "HBFrame/Script/HBLua5/cIHBLua5.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"

#include <lua.hpp>

namespace
{
// Room the command table has from the start.
constexpr size_t kInitialCapacity = 500;
// Marks the command functions' generator cell.
constexpr char kCellTag = 0;

void PushText(lua_State* L, const cJXString& text)
{
    lua_pushlstring(L, text.Data(), text.Strlen());
}

void ToVariant(lua_State* L, int index, cJXVariant& out, void*)
{
    nHBLua5Variant::ToVariant(L, index, out);
}

void PushVariant(lua_State* L, const cIHBVariant& value, void*)
{
    nHBLua5Variant::Push(L, value);
}
} // namespace

cHBLua5CommandGenerator::cHBLua5CommandGenerator()
{
    mCommands.reserve(kInitialCapacity);
    mSlots.max_load_factor(1.0f);
}

cHBLua5CommandGenerator::~cHBLua5CommandGenerator()
{
    ForgetCell();
}

bool cHBLua5CommandGenerator::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBLua5CommandGenerator::kIID)
        *out = static_cast<cIHBLua5CommandGenerator*>(this);
    else if (iid == cIHBCommandGenerator::kIID || iid == cIHBCommandGenerator::kIIDGenerator)
        *out = static_cast<cIHBCommandGenerator*>(this);
    else
        return cJXUnknown::QueryInterface(iid, out);
    AddRef();
    return true;
}

uint32 cHBLua5CommandGenerator::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cHBLua5CommandGenerator::Release()
{
    return cJXUnknown::Release();
}

cIHBCommandGenerator* cHBLua5CommandGenerator::AsIHBCommandGenerator()
{
    return this;
}

bool cHBLua5CommandGenerator::Init()
{
    return false;
}

bool cHBLua5CommandGenerator::Init(cIHBCommandServer* server, cIHBLua5* lua, const cIHBString& tableName)
{
    if (mpServer)
        Shutdown();
    if (!server || !lua || tableName.Strlen() == 0)
        return false;
    cIHBLua5Thread* thread = lua->AsIHBLua5Thread();
    lua_State* L = thread->GetContext();
    if (!L || !lua_checkstack(L, 3))
        return false;
    const int top = lua_gettop(L);
    lua_pushlstring(L, tableName.Data(), tableName.Strlen());
    lua_rawget(L, LUA_GLOBALSINDEX);
    const int type = lua_type(L, -1);
    if (type == LUA_TNIL)
    {
        lua_newtable(L);
        lua_pushlstring(L, tableName.Data(), tableName.Strlen());
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_GLOBALSINDEX);
    }
    lua_settop(L, top);
    if (type != LUA_TNIL && type != LUA_TTABLE)
        return false;

    mpThread = thread;
    mpServer = server;
    mTableName = tableName;
    mSets.Create();
    mCommands.clear();
    mFreeSlots.clear();
    mSlots.clear();
    MakeCell(L);
    if (!server->RegisterCommandGenerator(this))
    {
        ForgetCell();
        Clear();
        return false;
    }
    return true;
}

bool cHBLua5CommandGenerator::Shutdown()
{
    const bool unregistered = !mpServer || mpServer->UnregisterCommandGenerator(this);
    ForgetCell();
    Clear();
    return unregistered;
}

void cHBLua5CommandGenerator::Clear()
{
    mpServer = nullptr;
    mpThread = nullptr;
    mSets.Release();
    mCommands.clear();
    mFreeSlots.clear();
    mSlots.clear();
}

void cHBLua5CommandGenerator::GrowTable()
{
    const uint32 first = uint32(mCommands.size());
    mCommands.resize(first + kTableGrowth);
    for (uint32 slot = first; slot < first + kTableGrowth; ++slot)
        mFreeSlots.push_back(slot);
}

int64 cHBLua5CommandGenerator::FindSlot(uint32 id) const
{
    auto found = mSlots.find(int32(id));
    if (found == mSlots.end() || found->second >= mCommands.size() ||
        mCommands[found->second].mCommandID != id)
        return -1;
    return found->second;
}

bool cHBLua5CommandGenerator::CommandRegistered(uint32 id, const cIHBString& name,
                                                const cIHBString& description)
{
    if (mFreeSlots.empty())
        GrowTable();
    if (const int64 known = FindSlot(id); known >= 0)
        return mCommands[size_t(known)].mName.IsEqual(name, true);

    const uint32 slot = mFreeSlots.front();
    mFreeSlots.pop_front();
    mSlots[int32(id)] = slot;
    cCommandInfo& info = mCommands[slot];
    info.mCommandID = id;
    info.mName = name;
    info.mDescription = description;

    lua_State* L = mpThread ? mpThread->GetContext() : nullptr;
    if (!L || !lua_checkstack(L, 8))
        return false;
    const int top = lua_gettop(L);
    const bool stored = PushTable(L);
    if (stored)
    {
        PushText(L, info.mName);
        PushFunction(L, slot);
        lua_rawset(L, -3);
    }
    lua_settop(L, top);
    return stored;
}

bool cHBLua5CommandGenerator::CommandUnregistered(uint32 id, const cIHBString&, const cIHBString&)
{
    const int64 slot = FindSlot(id);
    if (slot < 0)
        return false;
    // The slot freed last is the next one used.
    mFreeSlots.push_front(uint32(slot));
    mSlots.erase(int32(id));

    lua_State* L = mpThread ? mpThread->GetContext() : nullptr;
    if (L && lua_checkstack(L, 3))
    {
        const int top = lua_gettop(L);
        if (PushTable(L))
        {
            PushText(L, mCommands[size_t(slot)].mName);
            lua_pushnil(L);
            lua_rawset(L, -3);
        }
        lua_settop(L, top);
    }
    return true;
}

bool cHBLua5CommandGenerator::PushTable(lua_State* L) const
{
    PushText(L, mTableName);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (lua_istable(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

void cHBLua5CommandGenerator::PushFunction(lua_State* L, uint32 slot) const
{
    lua_pushnumber(L, slot);
    lua_pushnumber(L, mCommands[slot].mCommandID);
    lua_rawgeti(L, LUA_REGISTRYINDEX, mCellRef);
    lua_pushlightuserdata(L, mpThread);
    lua_pushcclosure(L, &command_lua_extension, 4);
}

void cHBLua5CommandGenerator::MakeCell(lua_State* L)
{
    mpCell = static_cast<cGeneratorCell*>(
        nHBLua5TaggedBlock::NewTaggedBlock(L, &kCellTag, sizeof(cGeneratorCell)));
    mpCell->mpGenerator = this;
    mCellRef = luaL_ref(L, LUA_REGISTRYINDEX);
    mpCellState = L;
}

void cHBLua5CommandGenerator::ForgetCell()
{
    cGeneratorCell* cell = mpCell;
    mpCell = nullptr;
    // A closed interpreter took the cell with it; a state opened since may
    // have reused its address, so the cell must still be found under its
    // reference.
    lua_State* L = mpThread ? mpThread->GetContext() : nullptr;
    if (!cell || L != mpCellState || !lua_checkstack(L, 1))
        return;
    lua_rawgeti(L, LUA_REGISTRYINDEX, mCellRef);
    const bool found = nHBLua5TaggedBlock::ToTaggedBlock(L, -1, &kCellTag, sizeof(cGeneratorCell)) == cell;
    lua_pop(L, 1);
    if (!found)
        return;
    cell->mpGenerator = nullptr;
    luaL_unref(L, LUA_REGISTRYINDEX, mCellRef);
}

bool cHBLua5CommandGenerator::Accepts(const void* thread, double slot, uint32 commandID) const
{
    if (!mpServer || thread != static_cast<const cIHBLua5Thread*>(mpThread))
        return false;
    const int32 index = nHBLua5Numbers::TruncateToSint32(slot);
    return index >= 0 && FindSlot(commandID) == index;
}

int cHBLua5CommandGenerator::command_lua_extension(lua_State* L)
{
    const auto* cell = static_cast<cGeneratorCell*>(
        nHBLua5TaggedBlock::CheckTaggedUpvalue(L, 3, &kCellTag, sizeof(cGeneratorCell)));
    cHBLua5CommandGenerator* generator = cell->mpGenerator;
    const double slot = lua_tonumber(L, lua_upvalueindex(1));
    const uint32 commandID = nHBLua5Numbers::TruncateToUint32(lua_tonumber(L, lua_upvalueindex(2)));
    if (!generator || !generator->Accepts(lua_touserdata(L, lua_upvalueindex(4)), slot, commandID))
    {
        lua_pushnumber(L, cIHBCommandServer::kCommandNotRun);
        return 1;
    }
    return generator->Execute(L, uint32(slot));
}

int cHBLua5CommandGenerator::Execute(lua_State* L, uint32 slot)
{
    // The command may shut this generator down or replace the server.
    cJXAutoRefCount<cHBLua5CommandGenerator> self(this);
    cJXAutoRefCount<cIHBCommandServer> server(mpServer);
    const uint32 commandID = mCommands[slot].mCommandID;
    cHBLua5CallSets::cCall call(mSets);
    call.SetInputs(L, &ToVariant, nullptr);
    lua_pushnumber(L, server->ExecuteCommand(commandID, &call.Input(), &call.Output()));
    return 1 + call.PushOutputs(L, &PushVariant, nullptr);
}
