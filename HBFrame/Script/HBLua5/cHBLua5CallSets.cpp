#include "HBFrame/Script/HBLua5/cHBLua5CallSets.h"

#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"

#include <lua.hpp>

namespace
{
cIHBCommandParameterSet* MakeSet()
{
    return new cHBCommandParameterSet();
}
} // namespace

void cHBLua5CallSets::Create()
{
    mpInput = MakeSet();
    mpOutput = MakeSet();
}

void cHBLua5CallSets::Release()
{
    mpInput = nullptr;
    mpOutput = nullptr;
}

cHBLua5CallSets::cCall::cCall(cHBLua5CallSets& sets) : mrSets(sets), mbNested(sets.mbInUse || !sets.mpInput)
{
    mpInput = mbNested ? MakeSet() : static_cast<cIHBCommandParameterSet*>(sets.mpInput);
    mpOutput = mbNested ? MakeSet() : static_cast<cIHBCommandParameterSet*>(sets.mpOutput);
    if (!mbNested)
        mrSets.mbInUse = true;
    mpInput->SetParameterCount(0);
    mpOutput->SetParameterCount(0);
}

cHBLua5CallSets::cCall::~cCall()
{
    if (!mbNested)
        mrSets.mbInUse = false;
}

void cHBLua5CallSets::cCall::SetInputs(lua_State* L, tArgumentConverter convert, void* context)
{
    const int count = lua_gettop(L);
    for (int index = 1; index <= count; ++index)
    {
        cJXVariant value;
        convert(L, index, value, context);
        mpInput->SetParameter(uint32(index - 1), value);
    }
}

int cHBLua5CallSets::cCall::PushOutputs(lua_State* L, tResultPusher push, void* context)
{
    int pushed = 0;
    for (uint32 id = mpOutput->GetFirstParameterID(); id != cIHBCommandParameterSet::kNoParameterID;
         id = mpOutput->GetNextParameterID(id))
    {
        if (id == cIHBCommandParameterSet::kStatusParameterID)
            continue;
        if (!lua_checkstack(L, 1))
            break;
        if (const cIHBVariant* value = mpOutput->GetParameter(id))
            push(L, *value, context);
        else
            lua_pushnil(L);
        ++pushed;
    }
    return pushed;
}
