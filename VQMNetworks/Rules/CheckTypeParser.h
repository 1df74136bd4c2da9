#pragma once
#include "VQMNetworks/Rules/cIntRule.h"
#include "VQMNetworks/Rules/cParser.h"

#include <optional>
#include <string_view>

class cIHBString;

// Reads what a tagged cell of a junction must hold: a one-letter tag, '-',
// then "check", "multiok", "optional" and up to two clauses
// NETWORK ':' EDGES [',' MASK], up to the end of the line.
class CheckTypeParser
{
public:
    struct tResult
    {
        uint8 mTag = 0;
        nVQMNetworks::cIntRule::CheckType mType;
    };

    explicit CheckTypeParser(std::string_view text) : mParser(text) {}
    virtual ~CheckTypeParser() = default;

    // Nothing when the text is malformed.
    std::optional<tResult> Parse();

protected:
    // Told of some of the errors; the reader has no use for them.
    virtual void Error(const cIHBString&) {}

private:
    bool ReadItem(const cParser::tToken& token, nVQMNetworks::cIntRule::CheckType& type);
    bool ReadNetworkClause(const cParser::tToken& name, nVQMNetworks::cIntRule::CheckType& type);
    void ReportError(const char* text);

    cParser mParser;
};
