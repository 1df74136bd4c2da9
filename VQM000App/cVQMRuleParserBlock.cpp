/*
 * Calls the parser's opening handler before the block starts, and its closing handler when it
 * ends.
 */
#include "VQM000App/cVQMRuleParserBlock.h"

#include "VQM000App/cVQMRuleParser.h"

void cVQMRuleParserBlock::Parse(nKZRes::tArgumentList& arguments, cVQMRuleParser* parser)
{
    (parser->*mOpen)(arguments);
    StartBlock(parser);
}

void cVQMRuleParserBlock::EndBlock(cVQMRuleParser* parser)
{
    (parser->*mClose)();
}
