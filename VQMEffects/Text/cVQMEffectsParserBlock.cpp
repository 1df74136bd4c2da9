/*
 * Runs a block through plain functions: the opener on its first line, a handler for each line
 * registered inside it, the closer at its end.
 */
#include "VQMEffects/Text/cVQMEffectsParserBlock.h"

#include "VQMEffects/Text/cVQMEffectsParser.h"

void cVQMEffectsParserBlock::RegisterCommands()
{
    for (const cLine& line : mLines)
        RegisterCommand(line.mName, new cVQMEffectsParserLine(line.mHandler));
}

void cVQMEffectsParserBlock::Parse(nKZRes::tArgumentList& arguments, cVQMEffectsParser* parser)
{
    mOpen(arguments, *parser);
    StartBlock(parser);
}

void cVQMEffectsParserBlock::EndBlock(cVQMEffectsParser* parser)
{
    mClose(*parser);
}
