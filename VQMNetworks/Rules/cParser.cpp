/*
 * Scans the text with one position that only moves forward, choosing the kind of token from its
 * first characters. Blanks and a comment are passed over first, while the line end after them
 * still produces its own token. Hexadecimal is tried before plain numbers because both begin with
 * a digit.
 */
#include "VQMNetworks/Rules/cParser.h"

#include "HBFrame/Jaxell/Text/JXNumber.h"

#include <cctype>
#include <cstdlib>

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsHexDigit(char c)
{
    return JXHexDigitValue(c) >= 0;
}
} // namespace

cParser::tToken cParser::NextToken()
{
    // The single pushed-back token goes out before any scanning; pushing another before then
    // replaces it.
    if (mPushedBack)
    {
        tToken token = std::move(*mPushedBack);
        mPushedBack.reset();
        return token;
    }
    SkipBlanksAndComment();
    tToken token;
    if (mPosition >= mText.size())
        return token;
    const char c = mText[mPosition];
    // A CR LF pair yields two line-end tokens, so callers meet an empty line between them.
    if (c == '\r' || c == '\n' || c == ';')
    {
        ++mPosition;
        token.mType = eType::kEndOfLine;
        return token;
    }
    if (c == '0' && (At(1) == 'x' || At(1) == 'X') && IsHexDigit(At(2)))
        return ReadHexInteger();
    if (StartsNumber())
        return ReadNumber();
    if (IsLetter(c))
        return ReadWord();
    // Anything else stands alone, including a '-' without a digit or '.' behind it.
    ++mPosition;
    token.mType = eType::kCharacter;
    token.mText.assign(1, c);
    return token;
}

void cParser::SkipBlanksAndComment()
{
    while (mPosition < mText.size() && (mText[mPosition] == ' ' || mText[mPosition] == '\t'))
        ++mPosition;
    // At gives a null character past the end, so this needs no bounds test.
    if (At(0) != '#')
        return;
    while (mPosition < mText.size() && mText[mPosition] != '\r' && mText[mPosition] != '\n')
        ++mPosition;
}

bool cParser::StartsNumber() const
{
    const char c = At(0);
    // Accepts "-5", ".5" and "-.5".
    return IsDigit(c) || c == '.' || (c == '-' && (IsDigit(At(1)) || At(1) == '.'));
}

cParser::tToken cParser::ReadHexInteger()
{
    mPosition += 2;
    const size_t start = mPosition;
    while (mPosition < mText.size() && IsHexDigit(mText[mPosition]))
        ++mPosition;
    // The reader takes at most the first 8 digits.
    const std::string digits(mText.substr(start, mPosition - start));
    tToken token;
    token.mType = eType::kInteger;
    // The digits are copied because the reader needs a terminated string. Surplus digits are
    // consumed as well and do not start another token.
    token.mInteger = JXAtoUint32HexA(digits.c_str());
    return token;
}

cParser::tToken cParser::ReadNumber()
{
    // The first character is taken unseen, since the loop would stop at a leading '-'.
    const size_t start = mPosition++;
    while (mPosition < mText.size() &&
           (IsDigit(mText[mPosition]) || mText[mPosition] == '.' || mText[mPosition] == 'x'))
        ++mPosition;
    const std::string text(mText.substr(start, mPosition - start));
    tToken token;
    if (text.find('.') != std::string::npos)
    {
        token.mType = eType::kReal;
        token.mReal = JXAtofEnglishA(text.c_str());
        return token;
    }
    // Stored as 32 bits: -1 becomes 4294967295.
    token.mType = eType::kInteger;
    // Base 0 reads a leading 0 as octal, so "010" gives 8.
    token.mInteger = uint32(std::strtoul(text.c_str(), nullptr, 0));
    return token;
}

// Digits and '_' count only after the first letter: "a_1" is one word, but "1a" splits into a
// number and a word.
cParser::tToken cParser::ReadWord()
{
    const size_t start = mPosition;
    while (mPosition < mText.size() &&
           (IsLetter(mText[mPosition]) || IsDigit(mText[mPosition]) || mText[mPosition] == '_'))
        ++mPosition;
    tToken token;
    token.mType = eType::kWord;
    token.mText.assign(mText.substr(start, mPosition - start));
    return token;
}
