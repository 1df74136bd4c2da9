#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Marks a message as a command call: its type is the command ID, its first
// pointer the input set and its second the output set.
class cIHBCommandDispatcherObject : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0B903CC5;
    static constexpr uint32 kIIDCommandCall = 0x4B99446A;

    ~cIHBCommandDispatcherObject() override = default;
};
