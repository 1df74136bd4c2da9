/*
 * Keeps a table of commands by ID and passes execution on: by ID to the dispatcher, as text to the
 * string command generator. Init supplies both where they are not yet set, and Shutdown lets them
 * go; without them execution returns kCommandNotRun. Generators hear of commands as they come and
 * go, and one that joins late is told of those already in the table, so commands and generators
 * may be registered in either order.
 */
#include "HBFrame/Halberd/cHBCommandServer.h"

#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cHBMessage2CommandDispatcher.h"
#include "HBFrame/Jaxell/Text/JXFormat.h"

#include <cstdarg>

cHBCommandServer::cHBCommandServer() : cJXSystemService(kServiceID, kPriority) {}

bool cHBCommandServer::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBUnknown::kIID || iid == cIHBCommandServer::kIID || iid == kIIDServer)
    {
        *out = static_cast<cIHBCommandServer*>(this);
        AddRef();
        return true;
    }
    return cJXSystemService::QueryInterface(iid, out);
}

uint32 cHBCommandServer::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cHBCommandServer::Release()
{
    return cJXSystemService::Release();
}

bool cHBCommandServer::Init()
{
    // A dispatcher set before Init is kept. mpOwnDispatcher remembers the one made here, so that
    // Shutdown shuts down that one and merely lets go of a caller's.
    if (!mpDispatcher)
    {
        mpOwnDispatcher = new cHBMessage2CommandDispatcher;
        mpOwnDispatcher->Init();
        SetCommandDispatcher(mpOwnDispatcher);
    }
    if (!mpStringGenerator)
    {
        mpStringGenerator = new cHBStringCommandGenerator(this);
        mpStringGenerator->Init();
        // Registering also tells the new generator about commands added before Init.
        RegisterCommandGenerator(mpStringGenerator);
    }
    mbRunning = true;
    return true;
}

bool cHBCommandServer::Shutdown()
{
    // The table is emptied without CommandUnregistered calls to the generators.
    mCommands.clear();
    mpDispatcher = nullptr;
    if (mpOwnDispatcher)
        mpOwnDispatcher->Shutdown();
    mpOwnDispatcher = nullptr;
    if (mpStringGenerator)
        mpStringGenerator->Shutdown();
    mpStringGenerator = nullptr;
    mGenerators.clear();
    mbRunning = false;
    return true;
}

// The caller receives one reference and must release it.
void cHBCommandServer::CreateCommandParameterSet(cIHBCommandParameterSet** out)
{
    *out = new cHBCommandParameterSet;
    (*out)->AddRef();
}

// ID 0 is refused because GetCommandID returns 0 for an unknown name. A taken ID is refused too
// and keeps its first name.
bool cHBCommandServer::RegisterCommand(uint32 id, const char* name, const char* description)
{
    if (id == 0 || !name || mCommands.contains(id))
        return false;
    mCommands.emplace(id, CommandInfo{id, cJXString(name), cJXString()});
    // Filled in before the generators are told, so that they get the description along with the
    // name.
    RegisterCommandParameterInfo(id, description);
    const CommandInfo& info = mCommands.at(id);
    for (const auto& [key, generator] : mGenerators)
        generator->CommandRegistered(id, info.mName, info.mParameterDescription);
    return true;
}

// The table ends at count or at the first entry with ID 0 or a null or empty name. Entries that
// RegisterCommand refuses are passed over, and the result is still true.
bool cHBCommandServer::RegisterCommands(cHBCommandInfo* table, uint32 count)
{
    for (uint32 i = 0; i < count && table[i].mCommandID != 0 && table[i].mName && *table[i].mName; ++i)
        RegisterCommand(table[i].mCommandID, table[i].mName, table[i].mParameterDescription);
    return true;
}

bool cHBCommandServer::RegisterCommandParameterInfo(uint32 id, const char* description)
{
    auto found = mCommands.find(id);
    if (found == mCommands.end())
        return false;
    // A null or empty description leaves the present one in place and still counts as success.
    if (description && *description)
        found->second.mParameterDescription.FromChar(description);
    return true;
}

bool cHBCommandServer::UnregisterCommand(uint32 id)
{
    auto found = mCommands.find(id);
    if (found == mCommands.end())
        return false;
    // Told before the erase, because the name and description passed on live in the entry.
    for (const auto& [key, generator] : mGenerators)
        generator->CommandUnregistered(id, found->second.mName, found->second.mParameterDescription);
    mCommands.erase(id);
    return true;
}

bool cHBCommandServer::UnregisterCommands(cHBCommandInfo* table, uint32 count)
{
    for (uint32 i = 0; i < count && table[i].mCommandID != 0; ++i)
        UnregisterCommand(table[i].mCommandID);
    return true;
}

bool cHBCommandServer::GetCommandInfo(uint32 id, cIHBString& name, cIHBString* description) const
{
    auto found = mCommands.find(id);
    if (found == mCommands.end())
        return false;
    name.Copy(found->second.mName);
    if (description)
        description->Copy(found->second.mParameterDescription);
    return true;
}

uint32 cHBCommandServer::GetCommandID(const cIHBString& name) const
{
    for (const auto& [id, info] : mCommands)
    {
        if (info.mName.IsEqual(name, false))
            return id;
    }
    return 0;
}

// Returns 0 for null text, for no token or more than one, and for an unknown name.
uint32 cHBCommandServer::GetCommandIDFromCommandString(const char* text, uint32 length) const
{
    if (!text)
        return 0;
    // Room for one token only: a text that carries arguments does not fit.
    std::vector<cJXString> tokens;
    uint32 count = 0;
    if (!cHBStringCommandGenerator::Tokenize(text, length, 1, tokens, count) || count != 1)
        return 0;
    return GetCommandID(tokens[0]);
}

// Appends to ids without clearing it first.
void cHBCommandServer::EnumerateCommands(std::vector<uint32>& ids) const
{
    for (const auto& [id, info] : mCommands)
        ids.push_back(id);
}

// True also for a null generator or one already registered, which is not told of the commands a
// second time.
bool cHBCommandServer::RegisterCommandGenerator(cIHBCommandGenerator* generator)
{
    if (!generator || mGenerators.contains(generator))
        return true;
    mGenerators.emplace(generator, generator);
    for (const auto& [id, info] : mCommands)
        generator->CommandRegistered(id, info.mName, info.mParameterDescription);
    return true;
}

// The generator gets no CommandUnregistered calls for commands still in the table.
bool cHBCommandServer::UnregisterCommandGenerator(cIHBCommandGenerator* generator)
{
    mGenerators.erase(generator);
    return true;
}

cIHBCommandDispatcher* cHBCommandServer::GetCommandDispatcher() const
{
    return mpDispatcher;
}

bool cHBCommandServer::SetCommandDispatcher(cIHBCommandDispatcher* dispatcher)
{
    mpDispatcher = dispatcher;
    return true;
}

// The ID is not looked up in the table here; whether it can run is left to the dispatcher.
int32 cHBCommandServer::ExecuteCommand(uint32 id, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out)
{
    if (!mpDispatcher)
        return kCommandNotRun;
    // Held across the call: the command may replace the dispatcher.
    cJXAutoRefCount<cIHBCommandDispatcher> dispatcher(mpDispatcher);
    return dispatcher->ExecuteCommand(id, in, out);
}

int32 cHBCommandServer::ExecuteCommand(const char* text, uint32 length, cIHBCommandParameterSet* out)
{
    if (!mpStringGenerator)
        return kCommandNotRun;
    // Held across the call: a command that leads to Shutdown would clear mpStringGenerator while
    // it is still running.
    cJXAutoRefCount<cHBStringCommandGenerator> generator(mpStringGenerator);
    return generator->ExecuteCommand(text, length, out);
}

int32 cHBCommandServer::ExecuteCommandFormatted(const char* format, cIHBCommandParameterSet* out, ...)
{
    if (!format)
        return kCommandNotRun;
    cJXString text;
    va_list args;
    // va_start has to name the last fixed parameter, which is why out stands before the format
    // arguments.
    va_start(args, out);
    JXVFormat(text, format, args);
    va_end(args);
    // Longer text is cut to this length and still run, not refused.
    if (text.Strlen() > kMaxFormattedLength)
        text.Resize(kMaxFormattedLength);
    if (text.Strlen() == 0)
        return kCommandNotRun;
    return ExecuteCommand(text.ToChar(), text.Strlen(), out);
}

bool cHBCommandServer::ConvertStringToCommand(const char* text, uint32 length, uint32& id,
                                              cIHBCommandParameterSet*& in)
{
    // Without a string generator the result is false, and id and in are left untouched.
    return mpStringGenerator && mpStringGenerator->ConvertStringToCommand(text, length, id, in);
}

bool cHBCommandServer::ConvertCommandToString(uint32 id, cIHBCommandParameterSet* in, cIHBString& text)
{
    return mpStringGenerator && mpStringGenerator->ConvertCommandToString(id, in, text);
}

bool cHBCommandServer::ConvertCommandOutputToString(cIHBCommandParameterSet* out, cIHBString& text)
{
    return mpStringGenerator && mpStringGenerator->ConvertCommandOutputToString(out, text);
}
