#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <optional>
#include <string>
#include <string_view>

// Splits network rule text into tokens: line ends (CR, LF or ';'), integers,
// reals, words and single characters; '#' comments out the rest of a line.
// One token can be pushed back.
class cParser
{
public:
    enum class eType
    {
        kEndOfLine,
        // Also ends a line; returned again by every later call.
        kEndOfText,
        kInteger,
        kReal,
        kWord,
        kCharacter,
    };

    struct tToken
    {
        eType mType = eType::kEndOfText;
        uint32 mInteger = 0;
        double mReal = 0;
        // A word, or the one character.
        std::string mText;

        bool EndsLine() const { return mType == eType::kEndOfLine || mType == eType::kEndOfText; }
        bool IsNumber() const { return mType == eType::kInteger || mType == eType::kReal; }
        // An integer converts as the unsigned value it was stored as.
        double Number() const { return mType == eType::kInteger ? double(mInteger) : mReal; }
        bool IsWord(std::string_view word) const { return mType == eType::kWord && mText == word; }
        bool IsCharacter(char c) const
        {
            return mType == eType::kCharacter && mText.size() == 1 && mText[0] == c;
        }
    };

    explicit cParser(std::string_view text) : mText(text) {}

    tToken NextToken();
    void PushBack(const tToken& token) { mPushedBack = token; }

private:
    void SkipBlanksAndComment();
    bool StartsNumber() const;
    tToken ReadHexInteger();
    tToken ReadNumber();
    tToken ReadWord();
    char At(size_t offset) const
    {
        return mPosition + offset < mText.size() ? mText[mPosition + offset] : '\0';
    }

    std::string_view mText;
    size_t mPosition = 0;
    std::optional<tToken> mPushedBack;
};
