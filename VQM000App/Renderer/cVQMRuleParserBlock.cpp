#include "VQM000App/Renderer/cVQMRuleParserBlock.h"

#include "VQM000App/Renderer/cVQMRuleParser.h"

void cVQMRuleParserBlock::Parse(nKZRes::tArgumentList& arguments, cVQMRuleParser* parser)
{
    (parser->*mOpen)(arguments);
    StartBlock(parser);
}

void cVQMRuleParserBlock::EndBlock(cVQMRuleParser* parser)
{
    (parser->*mClose)();
}
