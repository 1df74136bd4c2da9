#pragma once
#include "VQMRes/Parser/cBlockCommand.h"
#include "VQMRes/Parser/cICommandParser.h"

namespace nKZRes
{
// A block of the concrete parser P: implements the typed Parse (which calls
// StartBlock) and, when closing needs work, the typed EndBlock.
template <class P> class cBlockCommandT : public cBlockCommand
{
public:
    void Parse(tArgumentList& arguments, cICommandParser* parser) override
    {
        Parse(arguments, static_cast<P*>(parser->State()));
    }
    void EndBlock(cICommandParser* parser) override { EndBlock(static_cast<P*>(parser->State())); }
    virtual void Parse(tArgumentList& arguments, P* parser) = 0;
    virtual void EndBlock(P*) {}
};
} // namespace nKZRes
