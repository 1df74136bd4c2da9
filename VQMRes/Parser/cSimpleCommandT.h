#pragma once
#include "VQMRes/Parser/cICommandParser.h"
#include "VQMRes/Parser/cSimpleCommand.h"

namespace nKZRes
{
// A command of the concrete parser P: implements the typed Parse.
template <class P> class cSimpleCommandT : public cSimpleCommand
{
public:
    void Parse(tArgumentList& arguments, cICommandParser* parser) override
    {
        Parse(arguments, static_cast<P*>(parser->State()));
    }
    virtual void Parse(tArgumentList& arguments, P* parser) = 0;
};
} // namespace nKZRes
