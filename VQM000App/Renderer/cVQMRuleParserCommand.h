#pragma once
#include "VQMRes/Parser/cSimpleCommandT.h"

class cVQMRuleParser;

// A line of the graphics rules whose work is a member of the rule parser.
class cVQMRuleParserCommand : public nKZRes::cSimpleCommandT<cVQMRuleParser>
{
public:
    using tHandler = void (cVQMRuleParser::*)(nKZRes::tArgumentList&);

    explicit cVQMRuleParserCommand(tHandler handler) : mHandler(handler) {}

    using nKZRes::cSimpleCommandT<cVQMRuleParser>::Parse;
    void Parse(nKZRes::tArgumentList& arguments, cVQMRuleParser* parser) override
    {
        (parser->*mHandler)(arguments);
    }

private:
    tHandler mHandler;
};
