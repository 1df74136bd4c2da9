#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

namespace nKZRes
{
class cCommandParser;

// A parser of the line-oriented command language. The parsing operations
// throw nKZRes::cParseError; whoever drives the parser catches it.
class cICommandParser : public virtual cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x095035F4;

    // Registers the commands.
    virtual bool Init() = 0;
    // Drops macros and commands.
    virtual bool Shutdown() = 0;
    virtual void ParseBegin() = 0;
    virtual void ParseEndSuccess() = 0;
    // Also after a failed parse: a macro still being recorded is dropped.
    virtual void ParseEnd() = 0;
    virtual void ParseCommand(const cJXString& line) = 0;
    // Under the current namespace prefix.
    virtual void SetVariable(const cJXString& name, const cJXString& value) = 0;
    virtual void PushNamespace(const cJXString& name) = 0;
    virtual void PopNamespace() = 0;
    // Erases every variable whose name begins with the text.
    virtual void PurgeNamespace(const cJXString& text) = 0;
    // The concrete parser, for typed commands.
    virtual cCommandParser* State() = 0;
    virtual bool ReadyToParse() = 0;
    // The value, found in the current namespace or the nearest enclosing one
    // that has it; null when none has.
    virtual const char* Variable(const cJXString& name) = 0;
};
} // namespace nKZRes
