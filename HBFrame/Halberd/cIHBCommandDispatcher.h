/*
 * Carries a command ID with separate input and output sets to its implementer and answers with an
 * int32 result; Init and Shutdown frame its working life.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBCommandParameterSet;

// Delivers a command call to whoever implements the command.
class cIHBCommandDispatcher : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0B903CC3;
    static constexpr uint32 kIIDDispatcher = 0x0B903CC4;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual int32 ExecuteCommand(uint32 id, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out) = 0;

    ~cIHBCommandDispatcher() override = default;
};
