#include "VQMNetworks/Rules/CheckTypeParser.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMNetworks/Pieces/VQMNetworkNames.h"

std::optional<CheckTypeParser::tResult> CheckTypeParser::Parse()
{
    const cParser::tToken tag = mParser.NextToken();
    if (tag.mType != cParser::eType::kWord)
        return std::nullopt;
    if (tag.mText.size() != 1)
    {
        ReportError("Bad map tag");
        return std::nullopt;
    }
    if (!mParser.NextToken().IsCharacter('-'))
        return std::nullopt;
    tResult result;
    result.mTag = uint8(tag.mText[0]);
    for (cParser::tToken token = mParser.NextToken(); !token.EndsLine(); token = mParser.NextToken())
        if (!ReadItem(token, result.mType))
            return std::nullopt;
    return result;
}

bool CheckTypeParser::ReadItem(const cParser::tToken& token, nVQMNetworks::cIntRule::CheckType& type)
{
    if (token.mType != cParser::eType::kWord)
        return false;
    if (token.mText == "check")
        type.mbOwned = false;
    else if (token.mText == "multiok")
        type.mbMultiOK = true;
    else if (token.mText == "optional")
    {
        type.mbOwned = false;
        type.mbOptional = true;
    }
    else
        return ReadNetworkClause(token, type);
    return true;
}

bool CheckTypeParser::ReadNetworkClause(const cParser::tToken& name, nVQMNetworks::cIntRule::CheckType& type)
{
    const int network = NetworkNameToID(cJXString(name.mText.c_str()));
    if (network < 0)
    {
        ReportError("Expected network name");
        return false;
    }
    const int slot = type.mTypes[0] == -1 ? 0 : type.mTypes[1] == -1 ? 1 : -1;
    if (slot < 0)
    {
        ReportError("Too many network checks in one rule.");
        return false;
    }
    if (!mParser.NextToken().IsCharacter(':'))
        return false;
    const cParser::tToken edges = mParser.NextToken();
    if (edges.mType != cParser::eType::kInteger)
        return false;
    uint32 mask = 0xFFFFFFFF;
    const cParser::tToken next = mParser.NextToken();
    if (next.IsCharacter(','))
    {
        const cParser::tToken maskToken = mParser.NextToken();
        if (maskToken.mType != cParser::eType::kInteger)
            return false;
        mask = maskToken.mInteger;
    }
    else
        mParser.PushBack(next);
    type.mTypes[slot] = int8(network);
    type.mEdges[slot] = edges.mInteger;
    type.mMasks[slot] = mask;
    return true;
}

void CheckTypeParser::ReportError(const char* text)
{
    Error(cJXString(text));
}
