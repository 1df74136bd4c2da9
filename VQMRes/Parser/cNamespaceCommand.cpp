/*
 * Ties a namespace to a block: Parse checks the argument count, opens the block and pushes the
 * name; EndBlock pops it again at the end.
 */
#include "VQMRes/Parser/cNamespaceCommand.h"

#include "VQMRes/Parser/cParseError.h"

namespace nKZRes
{
void cNamespaceCommand::Parse(tArgumentList& arguments, cCommandParser* parser)
{
    if (arguments.size() != 2)
        throw cParseError("Expected (one) namespace name");
    StartBlock(parser);
    parser->PushNamespace(arguments[1]);
}

void cNamespaceCommand::EndBlock(cCommandParser* parser)
{
    parser->PopNamespace();
}
} // namespace nKZRes
