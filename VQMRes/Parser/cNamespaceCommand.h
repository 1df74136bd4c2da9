#pragma once
#include "VQMRes/Parser/cBlockCommandT.h"
#include "VQMRes/Parser/cCommandParser.h"

namespace nKZRes
{
// "namespace name": variables set until the matching "end" are name:variable.
class cNamespaceCommand : public cBlockCommandT<cCommandParser>
{
public:
    using cBlockCommandT<cCommandParser>::Parse;
    using cBlockCommandT<cCommandParser>::EndBlock;
    void Parse(tArgumentList& arguments, cCommandParser* parser) override;
    void EndBlock(cCommandParser* parser) override;
};
} // namespace nKZRes
