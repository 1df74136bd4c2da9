#pragma once
#include "VQMEffects/Text/cVQMEffectsParser.h"
#include "VQMRes/Parser/cSimpleCommandT.h"

// A command of the effect text whose work is a function of the line and the
// parser's shared state.
class cVQMEffectsParserLine : public nKZRes::cSimpleCommandT<cVQMEffectsParser>
{
public:
    using tHandler = void (*)(nKZRes::tArgumentList& arguments, cVQMEffectsParser& parser);

    explicit cVQMEffectsParserLine(tHandler handler) : mHandler(handler) {}

    using nKZRes::cSimpleCommandT<cVQMEffectsParser>::Parse;
    void Parse(nKZRes::tArgumentList& arguments, cVQMEffectsParser* parser) override
    {
        mHandler(arguments, *parser);
    }

private:
    tHandler mHandler;
};
