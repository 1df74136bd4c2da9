#pragma once
#include "VQMRes/Parser/cCommandParser.h"
#include "VQMRes/Parser/cSimpleCommandT.h"

namespace nKZRes
{
// A built-in command whose work is a member of the parser itself.
template <void (cCommandParser::*tHandler)(tArgumentList&)>
class cBuiltinCommand : public cSimpleCommandT<cCommandParser>
{
public:
    using cSimpleCommandT<cCommandParser>::Parse;
    void Parse(tArgumentList& arguments, cCommandParser* parser) override { (parser->*tHandler)(arguments); }
};
} // namespace nKZRes
