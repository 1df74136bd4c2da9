#pragma once
#include "VQMRes/Parser/cCommandParser.h"
#include "VQMRes/Parser/cSimpleCommandT.h"

namespace nKZRes
{
// "set", "seti", "setf", "setc" and "setv3", told apart by the command name:
// a variable becomes the value as given, or read and written back as an
// integer, a float, a colour or a three-component vector (the last two with
// the switches -scale, -mult, -add and, for colours, -alpha).
class cSetCommand : public cSimpleCommandT<cCommandParser>
{
public:
    using cSimpleCommandT<cCommandParser>::Parse;
    void Parse(tArgumentList& arguments, cCommandParser* parser) override;

private:
    static cJXString IntegerText(tArgumentList& arguments);
    static cJXString FloatText(tArgumentList& arguments);
    static cJXString ColorText(tArgumentList& arguments);
    static cJXString Vector3Text(tArgumentList& arguments);
};
} // namespace nKZRes
