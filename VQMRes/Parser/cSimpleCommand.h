#pragma once
#include "VQMRes/Parser/KZResArguments.h"

namespace nKZRes
{
class cICommandParser;

// One command of the language: gets the line's arguments, its name first,
// after variable substitution.
class cSimpleCommand
{
public:
    virtual ~cSimpleCommand() = default;

    // Throws cParseError.
    virtual void Parse(tArgumentList& arguments, cICommandParser* parser) = 0;
    // Called once the command is registered; blocks register their
    // sub-commands here.
    virtual void RegisterCommands() {}
};
} // namespace nKZRes
