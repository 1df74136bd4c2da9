#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBCommandGenerator;
class cIHBCommandServer;
class cIHBLua5;
class cIHBString;

// Mirrors every command of a command server as a function in one global
// table of an interpreter, under the command's name.
class cIHBLua5CommandGenerator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x2BD144DF;

    // The generator's own face, no reference added.
    virtual cIHBCommandGenerator* AsIHBCommandGenerator() = 0;
    // Fails for an empty name, a missing server or interpreter, and when the
    // global of that name holds something other than a table or nil.
    virtual bool Init(cIHBCommandServer* server, cIHBLua5* lua, const cIHBString& tableName) = 0;

protected:
    ~cIHBLua5CommandGenerator() override = default;
};
