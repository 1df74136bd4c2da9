#pragma once
#include "HBFrame/Halberd/cIHBCommandDispatcherObject.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

// The message that carries a command call on message server 2. It holds the
// call's parameter sets until the next call replaces them.
class cHBMessage2CommandDispatcherMessage : public cIHBCommandDispatcherObject, public cJXMessage2Standard
{
public:
    // Counts by hand: its identity and count build on its base cJXMessage2Standard.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    void SetCall(uint32 id, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out);

private:
    cJXAutoRefCount<cIHBCommandParameterSet> mpInput;
    cJXAutoRefCount<cIHBCommandParameterSet> mpOutput;
};
