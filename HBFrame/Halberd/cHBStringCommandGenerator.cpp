/*
 * Turns a line of text into a command call and back. ExecuteCommand relies on
 * ConvertStringToCommand, which splits the line, asks the command server for the ID of the first
 * token and fills a parameter set with the rest. The way back gets the name from the server and
 * joins the values with blanks. mTokens is scratch space reused between calls, so one generator
 * must not run two conversions at the same time.
 */
#include "HBFrame/Halberd/cHBStringCommandGenerator.h"

#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/JXDelimitedText.h"

#include <algorithm>
#include <cstring>

cHBStringCommandGenerator::cHBStringCommandGenerator(cIHBCommandServer* server) : mpServer(server) {}

bool cHBStringCommandGenerator::Init()
{
    if (!mpServer)
    {
        cJXSysServPtr<cIHBCommandServer, cIHBCommandServer::kIID, cIHBCommandServer::kServiceID> server;
        mpServer = server;
    }
    // True even when no server was found: the methods that need one test mpServer themselves.
    return true;
}

bool cHBStringCommandGenerator::Shutdown()
{
    mpServer = nullptr;
    return true;
}

bool cHBStringCommandGenerator::CommandRegistered(uint32, const cIHBString&, const cIHBString&)
{
    // Nothing to record, because names and IDs are looked up on the server at each conversion.
    return true;
}

bool cHBStringCommandGenerator::CommandUnregistered(uint32, const cIHBString&, const cIHBString&)
{
    return true;
}

bool cHBStringCommandGenerator::Tokenize(const char* text, uint32 length, uint32 maxTokens,
                                         std::vector<cJXString>& tokens, uint32& count)
{
    if (length == cIHBCommandServer::kNulTerminated)
        length = uint32(std::strlen(text));
    // Room doubles until the whole text fits or the limit is reached.
    for (uint32 room = 1;; room *= 2)
    {
        // Five tokens with a limit of 256 are tried with room for 1, 2, 4 and then 8. The cap
        // makes the last try exactly maxTokens, which the exit test below depends on.
        room = std::min(room, maxTokens);
        // The vector only grows, so entries from count onwards may be left from an earlier call
        // and must not be read.
        if (tokens.size() < room)
            tokens.resize(room);
        // Carries the room in and the number of tokens out, so it is set again for each try.
        count = room;
        const bool fits = JXParseDelimitedText(text, length, ' ', tokens.data(), count);
        if (fits || room == maxTokens)
            return fits;
    }
}

bool cHBStringCommandGenerator::ConvertStringToCommand(const char* text, uint32 length, uint32& id,
                                                       cIHBCommandParameterSet*& in)
{
    if (!mpServer || !text)
        return false;
    // Tokens past the limit are ignored.
    uint32 count = 0;
    Tokenize(text, length, kMaxTokens, mTokens, count);
    if (count == 0)
        return false;
    id = mpServer->GetCommandID(mTokens[0]);
    if (id == 0)
        return false;
    // Created only once the ID is known, so the failures above leave no set to release. On success
    // the caller must release it.
    mpServer->CreateCommandParameterSet(&in);
    // Token 0 is the name, so parameters count from 0: "give item 3" sets parameter 0 to "item"
    // and 1 to "3", both as text.
    for (uint32 k = 1; k < count; ++k)
        in->SetParameter(k - 1, cJXVariant(mTokens[k]));
    return true;
}

int32 cHBStringCommandGenerator::ExecuteCommand(const char* text, uint32 length, cIHBCommandParameterSet* out)
{
    if (!mpServer)
        return cIHBCommandServer::kCommandNotRun;
    uint32 id = 0;
    cIHBCommandParameterSet* in = nullptr;
    if (!ConvertStringToCommand(text, length, id, in))
        return cIHBCommandServer::kCommandNotRun;
    const int32 result = mpServer->ExecuteCommand(id, in, out);
    // Balances the set created by the conversion, after the command has finished with it.
    in->Release();
    return result;
}

void cHBStringCommandGenerator::AppendQuoted(cIHBString& out, const cIHBString& text)
{
    const bool quote = std::strpbrk(text.ToChar(), " \t") != nullptr;
    if (quote)
        out.Append("\"", 1);
    out.Append(text);
    if (quote)
        out.Append("\"", 1);
}

void cHBStringCommandGenerator::AppendParameters(cIHBString& out, cIHBCommandParameterSet& parameters,
                                                 bool leadingBlank)
{
    // Decides only about the blank before the first value; later values get one regardless. Values
    // a and b give " a b" after a command name, but "a b" for output alone.
    bool blank = leadingBlank;
    for (uint32 id = parameters.GetFirstParameterID(); id != cIHBCommandParameterSet::kNoParameterID;
         id = parameters.GetNextParameterID(id))
    {
        cJXString value;
        parameters[id].GetValString(value);
        if (blank)
            out.Append(" ", 1);
        AppendQuoted(out, value);
        blank = true;
    }
}

bool cHBStringCommandGenerator::ConvertCommandToString(uint32 id, cIHBCommandParameterSet* in,
                                                       cIHBString& text)
{
    // Emptied first, so a failed call leaves an empty text rather than the old one.
    text.Resize(0);
    cJXString name;
    if (!mpServer || !mpServer->GetCommandInfo(id, name, nullptr))
        return false;
    AppendQuoted(text, name);
    if (in)
        AppendParameters(text, *in, true);
    return true;
}

bool cHBStringCommandGenerator::ConvertCommandOutputToString(cIHBCommandParameterSet* out, cIHBString& text)
{
    text.Resize(0);
    // A null set gives an empty text and still succeeds.
    if (out)
        AppendParameters(text, *out, false);
    return true;
}
