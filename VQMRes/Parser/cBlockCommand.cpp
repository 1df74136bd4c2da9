/*
 * Keeps a block's sub-commands by name and puts the block on the parser's stack when it starts.
 */
#include "VQMRes/Parser/cBlockCommand.h"

#include "VQMRes/Parser/cCommandParser.h"

namespace nKZRes
{
void cBlockCommand::StartBlock(cICommandParser* parser)
{
    parser->State()->PushBlock(this);
}

void cBlockCommand::EndBlock(cICommandParser*) {}

void cBlockCommand::RegisterCommand(const char* name, cSimpleCommand* command)
{
    // Replacing a command deletes the earlier one, so pointers FindCommand gave out for it become
    // invalid.
    mCommands[name].reset(command);
    command->RegisterCommands();
}

cSimpleCommand* cBlockCommand::FindCommand(const char* name) const
{
    const auto found = mCommands.find(name);
    return found == mCommands.end() ? nullptr : found->second.get();
}
} // namespace nKZRes
