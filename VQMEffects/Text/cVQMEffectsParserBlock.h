#pragma once
#include "VQMEffects/Text/cVQMEffectsParser.h"
#include "VQMEffects/Text/cVQMEffectsParserLine.h"
#include "VQMRes/Parser/cBlockCommandT.h"

#include <utility>
#include <vector>

// A block of the effect text: functions open and close it, and its own lines
// are functions too.
class cVQMEffectsParserBlock : public nKZRes::cBlockCommandT<cVQMEffectsParser>
{
public:
    using tHandler = cVQMEffectsParserLine::tHandler;
    using tCloser = void (*)(cVQMEffectsParser& parser);
    struct cLine
    {
        const char* mName; // a string constant
        tHandler mHandler;
    };

    cVQMEffectsParserBlock(tHandler open, tCloser close, std::vector<cLine> lines = {})
        : mOpen(open), mClose(close), mLines(std::move(lines))
    {
    }

    void RegisterCommands() override;

    using nKZRes::cBlockCommandT<cVQMEffectsParser>::Parse;
    // The block opens only once its line was read without error.
    void Parse(nKZRes::tArgumentList& arguments, cVQMEffectsParser* parser) override;

    using nKZRes::cBlockCommandT<cVQMEffectsParser>::EndBlock;
    void EndBlock(cVQMEffectsParser* parser) override;

private:
    tHandler mOpen;
    tCloser mClose;
    std::vector<cLine> mLines;
};
