#pragma once
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Script/HBLua5/HBLua5Types.h"

class cIHBVariant;
class cJXVariant;

// The input and output parameter sets through which script functions call
// the host, reused by every call. A call made while another is under way
// (a host function that runs a script calling back) gets sets of its own,
// so that it cannot clear the outer call's parameters.
class cHBLua5CallSets
{
public:
    // Turns the script value at index into a parameter.
    using tArgumentConverter = void (*)(lua_State* L, int index, cJXVariant& out, void* context);
    // Pushes a parameter as a script value.
    using tResultPusher = void (*)(lua_State* L, const cIHBVariant& value, void* context);

    // One call: cleared sets for its duration.
    class cCall
    {
    public:
        explicit cCall(cHBLua5CallSets& sets);
        cCall(const cCall&) = delete;
        cCall& operator=(const cCall&) = delete;
        ~cCall();

        cIHBCommandParameterSet& Input() { return *mpInput; }
        cIHBCommandParameterSet& Output() { return *mpOutput; }

        // The function's arguments become input parameters 0, 1, ...
        void SetInputs(lua_State* L, tArgumentConverter convert, void* context);
        // Pushes the output parameters in ascending order, leaving out the
        // status; their number.
        int PushOutputs(lua_State* L, tResultPusher push, void* context);

    private:
        cHBLua5CallSets& mrSets;
        bool mbNested;
        cJXAutoRefCount<cIHBCommandParameterSet> mpInput;
        cJXAutoRefCount<cIHBCommandParameterSet> mpOutput;
    };

    void Create();
    void Release();

private:
    cJXAutoRefCount<cIHBCommandParameterSet> mpInput;
    cJXAutoRefCount<cIHBCommandParameterSet> mpOutput;
    bool mbInUse = false;
};
