#pragma once
#include "VQM000App/Renderer/cVQMRuleParserCommand.h"
#include "VQMRes/Parser/cBlockCommandT.h"

#include <initializer_list>
#include <vector>

// A block of the graphics rules: members of the rule parser open and close
// it, and its own lines are members too.
class cVQMRuleParserBlock : public nKZRes::cBlockCommandT<cVQMRuleParser>
{
public:
    using tHandler = cVQMRuleParserCommand::tHandler;
    using tCloser = void (cVQMRuleParser::*)();
    struct cLine
    {
        const char* mName; // a string constant
        tHandler mHandler;
    };

    cVQMRuleParserBlock(tHandler open, tCloser close, std::initializer_list<cLine> lines)
        : mOpen(open), mClose(close), mLines(lines)
    {
    }

    void RegisterCommands() override
    {
        for (const cLine& line : mLines)
            RegisterCommand(line.mName, new cVQMRuleParserCommand(line.mHandler));
    }

    using nKZRes::cBlockCommandT<cVQMRuleParser>::Parse;
    // The block opens only once its line was read without error.
    void Parse(nKZRes::tArgumentList& arguments, cVQMRuleParser* parser) override;

    using nKZRes::cBlockCommandT<cVQMRuleParser>::EndBlock;
    void EndBlock(cVQMRuleParser* parser) override;

private:
    tHandler mOpen;
    tCloser mClose;
    std::vector<cLine> mLines;
};
