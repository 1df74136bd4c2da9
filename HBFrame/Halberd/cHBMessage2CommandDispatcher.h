#pragma once
#include "HBFrame/Halberd/cHBMessage2CommandDispatcherMessage.h"
#include "HBFrame/Halberd/cIHBCommandDispatcher.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"

// Runs a command by sending one message on message server 2 whose type is
// the command ID; whoever subscribes to that type implements it.
class cHBMessage2CommandDispatcher
    : public cJXCountedObject<cHBMessage2CommandDispatcher, eJXLastRelease::kDelete, cIHBCommandDispatcher>
{
public:
    // It answers kIIDDispatcher too, as the interface.
    using tFaces = tJXFaces<tJXFace<cIHBCommandDispatcher, kIIDDispatcher>, cIHBCommandDispatcher>;
    // With a server given, Init does not look one up.
    explicit cHBMessage2CommandDispatcher(cIHBMessageServer2* server = nullptr);
    cHBMessage2CommandDispatcher(const cHBMessage2CommandDispatcher&) = delete;
    cHBMessage2CommandDispatcher& operator=(const cHBMessage2CommandDispatcher&) = delete;

    bool Init() override;
    bool Shutdown() override;
    // The output set's status, 0 when the command left it unset.
    int32 ExecuteCommand(uint32 id, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out) override;

private:
    ~cHBMessage2CommandDispatcher() = default;
    static cIHBCommandParameterSet* EmptiedSpare(cIHBCommandParameterSet* spare);

    cJXAutoRefCount<cIHBMessageServer2> mpServer;
    cJXAutoRefCount<cHBMessage2CommandDispatcherMessage> mpMessage;
    cJXAutoRefCount<cIHBCommandParameterSet> mpSpareInput;
    cJXAutoRefCount<cIHBCommandParameterSet> mpSpareOutput;
};
