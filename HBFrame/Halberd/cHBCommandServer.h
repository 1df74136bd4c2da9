/*
 * Declares a system service that keeps a table of commands, each with an ID, a name and a
 * parameter description, and offers to run them by ID or from text. Parameters travel in parameter
 * sets, one going in and one coming out, and the conversion methods turn commands and their output
 * into text and text into commands. Counted references keep the dispatchers and generators alive
 * while the server refers to them.
 */
#pragma once
#include "HBFrame/Halberd/cHBStringCommandGenerator.h"
#include "HBFrame/Halberd/cIHBCommandDispatcher.h"
#include "HBFrame/Halberd/cIHBCommandGenerator.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <map>

// The command server. Main thread only.
class cHBCommandServer : public cJXSystemService, public cIHBCommandServer
{
public:
    // As a service priority this falls in the framework's first start-up band, which reaches down
    // to -1999999, so it comes up ahead of a service at the application's -2000000.
    static constexpr int32 kPriority = -1000000;
    // What ExecuteCommandFormatted keeps of a formatted text.
    static constexpr uint32 kMaxFormattedLength = 510;

    struct CommandInfo
    {
        uint32 mCommandID;
        cJXString mName;
        cJXString mParameterDescription;
    };

    cHBCommandServer();

    // Counts by hand: its identity and count build on its base cJXSystemService.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    void CreateCommandParameterSet(cIHBCommandParameterSet** out) override;
    bool RegisterCommand(uint32 id, const char* name, const char* description) override;
    bool RegisterCommands(cHBCommandInfo* table, uint32 count) override;
    bool RegisterCommandParameterInfo(uint32 id, const char* description) override;
    bool UnregisterCommand(uint32 id) override;
    bool UnregisterCommands(cHBCommandInfo* table, uint32 count) override;
    bool GetCommandInfo(uint32 id, cIHBString& name, cIHBString* description) const override;
    uint32 GetCommandID(const cIHBString& name) const override;
    uint32 GetCommandIDFromCommandString(const char* text, uint32 length) const override;
    void EnumerateCommands(std::vector<uint32>& ids) const override;
    bool RegisterCommandGenerator(cIHBCommandGenerator* generator) override;
    bool UnregisterCommandGenerator(cIHBCommandGenerator* generator) override;
    cIHBCommandDispatcher* GetCommandDispatcher() const override;
    bool SetCommandDispatcher(cIHBCommandDispatcher* dispatcher) override;
    int32 ExecuteCommand(uint32 id, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out) override;
    int32 ExecuteCommand(const char* text, uint32 length, cIHBCommandParameterSet* out) override;
    // In the attribute the hidden this is argument 1, so the format is argument 2, out is 3 and
    // the checked values start at 4.
    int32 ExecuteCommandFormatted(const char* format, cIHBCommandParameterSet* out, ...) override
        __attribute__((format(printf, 2, 4)));
    bool ConvertStringToCommand(const char* text, uint32 length, uint32& id,
                                cIHBCommandParameterSet*& in) override;
    bool ConvertCommandToString(uint32 id, cIHBCommandParameterSet* in, cIHBString& text) override;
    bool ConvertCommandOutputToString(cIHBCommandParameterSet* out, cIHBString& text) override;

private:
    // Private, so outside code can neither delete a server nor put one on the stack; its life ends
    // through the reference count.
    ~cHBCommandServer() override = default;

    // Keyed by command ID: one entry for an ID, and a walk goes by ascending ID.
    std::map<uint32, CommandInfo> mCommands;
    cJXAutoRefCount<cIHBCommandDispatcher> mpDispatcher;
    cJXAutoRefCount<cIHBCommandDispatcher> mpOwnDispatcher;
    cJXAutoRefCount<cHBStringCommandGenerator> mpStringGenerator;
    // Ordered by object identity.
    std::map<cIHBCommandGenerator*, cJXAutoRefCount<cIHBCommandGenerator>> mGenerators;
};
