#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"
#include "KZLua/cIKZLua.h"

namespace nsIHBLua5
{
// Puts a Lua stack back to the height it had when the saver was made, on
// every way out of a scope. A null thread or interpreter does nothing.
class cStackPosSaver
{
public:
    explicit cStackPosSaver(cIHBLua5Thread* thread);
    explicit cStackPosSaver(cIKZLua* lua);
    cStackPosSaver(const cStackPosSaver&) = delete;
    cStackPosSaver& operator=(const cStackPosSaver&) = delete;
    ~cStackPosSaver();

private:
    cJXAutoRefCount<cIHBLua5Thread> mpThread;
    cJXAutoRefCount<cIKZLua> mpLua;
    int mTop = 0;
};
} // namespace nsIHBLua5
