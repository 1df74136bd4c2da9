#pragma once
#include "HBFrame/Halberd/cIHBCommandGenerator.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

class cIHBCommandParameterSet;
class cIHBCommandServer;

// The text form of commands: a name followed by blank-separated arguments,
// double quotes grouping an argument that holds blanks.
class cHBStringCommandGenerator
    : public cJXCountedObject<cHBStringCommandGenerator, eJXLastRelease::kDelete, cIHBCommandGenerator>
{
public:
    // It answers kIIDGenerator too, as the interface.
    using tFaces = tJXFaces<tJXFace<cIHBCommandGenerator, kIIDGenerator>, cIHBCommandGenerator>;
    // Arguments past this many tokens are ignored.
    static constexpr uint32 kMaxTokens = 256;

    // With a server given, Init does not look one up.
    explicit cHBStringCommandGenerator(cIHBCommandServer* server = nullptr);
    cHBStringCommandGenerator(const cHBStringCommandGenerator&) = delete;
    cHBStringCommandGenerator& operator=(const cHBStringCommandGenerator&) = delete;

    bool Init() override;
    bool Shutdown() override;
    bool CommandRegistered(uint32 id, const cIHBString& name, const cIHBString& description) override;
    bool CommandUnregistered(uint32 id, const cIHBString& name, const cIHBString& description) override;

    int32 ExecuteCommand(const char* text, uint32 length, cIHBCommandParameterSet* out);
    bool ConvertStringToCommand(const char* text, uint32 length, uint32& id, cIHBCommandParameterSet*& in);
    bool ConvertCommandToString(uint32 id, cIHBCommandParameterSet* in, cIHBString& text);
    bool ConvertCommandOutputToString(cIHBCommandParameterSet* out, cIHBString& text);

    // Splits text into at most maxTokens tokens, counted in count; false
    // when the text held more.
    static bool Tokenize(const char* text, uint32 length, uint32 maxTokens, std::vector<cJXString>& tokens,
                         uint32& count);

private:
    ~cHBStringCommandGenerator() = default;
    // Appends text, in double quotes when it holds a blank or a tab.
    static void AppendQuoted(cIHBString& out, const cIHBString& text);
    static void AppendParameters(cIHBString& out, cIHBCommandParameterSet& parameters, bool leadingBlank);

    cJXAutoRefCount<cIHBCommandServer> mpServer;
    std::vector<cJXString> mTokens;
};
