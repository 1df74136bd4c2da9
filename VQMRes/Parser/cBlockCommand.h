#pragma once
#include "VQMRes/Parser/cCommandNameLess.h"
#include "VQMRes/Parser/cSimpleCommand.h"

#include <map>
#include <memory>

namespace nKZRes
{
// A command that opens a block: while it is open its sub-commands are found
// before the parser's own, and the line "end" closes it.
class cBlockCommand : public cSimpleCommand
{
public:
    // Pushes the block onto the parser's stack of open blocks.
    virtual void StartBlock(cICommandParser* parser);
    // Runs when "end" closes the block, before it is popped.
    virtual void EndBlock(cICommandParser* parser);

    // Owns the command; a later one under the same name replaces it. The name
    // is not copied: a string constant.
    void RegisterCommand(const char* name, cSimpleCommand* command);
    // Null when the block has no such sub-command.
    cSimpleCommand* FindCommand(const char* name) const;
    bool HasCommands() const { return !mCommands.empty(); }

private:
    std::map<const char*, std::unique_ptr<cSimpleCommand>, cCommandNameLess> mCommands;
};
} // namespace nKZRes
