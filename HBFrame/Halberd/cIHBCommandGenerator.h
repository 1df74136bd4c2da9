#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// Turns an outside form of commands (text, script functions, the network)
// into calls; told of every command as it comes and goes.
class cIHBCommandGenerator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0B90251E;
    static constexpr uint32 kIIDGenerator = 0x0B90251F;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual bool CommandRegistered(uint32 id, const cIHBString& name, const cIHBString& description) = 0;
    virtual bool CommandUnregistered(uint32 id, const cIHBString& name, const cIHBString& description) = 0;

    ~cIHBCommandGenerator() override = default;
};
