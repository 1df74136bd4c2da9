/*
 * Declares the interface that joins the text and numeric forms of commands. Registration ties an
 * ID to a name and a parameter description, the conversion methods go between text and an ID with
 * its parameter set, and execution accepts either form. Generators and the dispatcher are supplied
 * from outside through their own register and set calls.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

#include <vector>

class cIHBCommandDispatcher;
class cIHBCommandGenerator;
class cIHBCommandParameterSet;
class cIHBString;

// Names and runs script commands: 32-bit IDs with names and parameter
// descriptions, run through the current dispatcher.
class cIHBCommandServer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCB90253A;
    static constexpr uint32 kIIDServer = 0xCB90253B;
    static constexpr uint32 kServiceID = 0xEB903A32;
    // The result of a command that could not be run.
    static constexpr int32 kCommandNotRun = 2;
    // A text length that means: up to the first NUL byte.
    static constexpr uint32 kNulTerminated = 0xFFFFFFFF;

    // A registration table ends at an ID of 0 or an empty name.
    struct cHBCommandInfo
    {
        uint32 mCommandID;
        const char* mName;
        const char* mParameterDescription;
    };

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual void CreateCommandParameterSet(cIHBCommandParameterSet** out) = 0;
    virtual bool RegisterCommand(uint32 id, const char* name, const char* description) = 0;
    virtual bool RegisterCommands(cHBCommandInfo* table, uint32 count) = 0;
    virtual bool RegisterCommandParameterInfo(uint32 id, const char* description) = 0;
    virtual bool UnregisterCommand(uint32 id) = 0;
    virtual bool UnregisterCommands(cHBCommandInfo* table, uint32 count) = 0;
    virtual bool GetCommandInfo(uint32 id, cIHBString& name, cIHBString* description) const = 0;
    virtual uint32 GetCommandID(const cIHBString& name) const = 0;
    // A length of 0 is not the sentinel: a NUL-terminated text needs kNulTerminated.
    virtual uint32 GetCommandIDFromCommandString(const char* text, uint32 length) const = 0;
    // Yields IDs alone; GetCommandInfo gives the name and description for one.
    virtual void EnumerateCommands(std::vector<uint32>& ids) const = 0;
    virtual bool RegisterCommandGenerator(cIHBCommandGenerator* generator) = 0;
    virtual bool UnregisterCommandGenerator(cIHBCommandGenerator* generator) = 0;
    virtual cIHBCommandDispatcher* GetCommandDispatcher() const = 0;
    virtual bool SetCommandDispatcher(cIHBCommandDispatcher* dispatcher) = 0;
    virtual int32 ExecuteCommand(uint32 id, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out) = 0;
    virtual int32 ExecuteCommand(const char* text, uint32 length, cIHBCommandParameterSet* out) = 0;
    // The attribute counts the hidden object pointer as argument 1, so format is 2, out is 3 and
    // the variable arguments start at 4. A parameter added before them means renumbering, or the
    // compiler checks the wrong arguments.
    virtual int32 ExecuteCommandFormatted(const char* format, cIHBCommandParameterSet* out, ...)
        __attribute__((format(printf, 2, 4))) = 0;
    // The set pointer is passed by reference, so the call can replace the caller's pointer as well
    // as the ID.
    virtual bool ConvertStringToCommand(const char* text, uint32 length, uint32& id,
                                        cIHBCommandParameterSet*& in) = 0;
    virtual bool ConvertCommandToString(uint32 id, cIHBCommandParameterSet* in, cIHBString& text) = 0;
    virtual bool ConvertCommandOutputToString(cIHBCommandParameterSet* out, cIHBString& text) = 0;

    ~cIHBCommandServer() override = default;
};
