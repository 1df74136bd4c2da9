#pragma once
#include "VQMRes/cCommandParser.h"
#include "VQMRes/cSimpleCommandT.h"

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
