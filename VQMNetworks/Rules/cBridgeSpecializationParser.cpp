#include "VQMNetworks/Rules/cBridgeSpecializationParser.h"

#include <algorithm>

namespace
{
using tSpecialization = cVQMNetworkBridgeSpecialization;

// A referenced design whose steps run out early keeps its last level.
float LevelAt(const std::vector<float>& levels, size_t index)
{
    if (levels.empty())
        return 0;
    return levels[std::min(index, levels.size() - 1)];
}
} // namespace

cBridgeSpecializationParser::cBridgeSpecializationParser(std::string_view text,
                                                         std::vector<cVQMNetworkBridgeTypeInfo>& bridgeTypes,
                                                         uint32 piecesPerStep)
    : mParser(text), mBridgeTypes(bridgeTypes), mPiecesPerStep(std::max(piecesPerStep, 1u))
{
}

void cBridgeSpecializationParser::ParseFile()
{
    for (;;)
    {
        const tToken token = mParser.NextToken();
        if (token.mType == cParser::eType::kEndOfLine)
            continue;
        // "stop", like any other token where a statement belongs, ends the reading.
        bool ok = false;
        if (token.IsWord("section"))
            ok = ParseSection(mFileScope);
        else if (token.IsWord("bridge"))
            ok = ParseBridgeBlock();
        if (!ok)
            return;
    }
}

bool cBridgeSpecializationParser::ParseSection(tScope& scope)
{
    const tToken name = mParser.NextToken();
    if (name.mType != cParser::eType::kWord)
        return false;
    // In the scope before its body, so that an existing name is extended.
    return ParseBridgeSpecialization(scope[name.mText]);
}

bool cBridgeSpecializationParser::ParseBridgeBlock()
{
    const tToken id = mParser.NextToken();
    if (id.mType != cParser::eType::kInteger || !ExpectLineEnd())
        return false;
    auto bridge =
        std::find_if(mBridgeTypes.begin(), mBridgeTypes.end(),
                     [&](const cVQMNetworkBridgeTypeInfo& type) { return type.mID == id.mInteger; });
    if (bridge == mBridgeTypes.end())
        return false;
    mpBridge = &*bridge;
    mBlockScope.clear();
    for (;;)
    {
        const tToken token = mParser.NextToken();
        if (token.mType == cParser::eType::kEndOfLine)
            continue;
        if (token.IsWord("end"))
        {
            mpBridge = nullptr;
            mBlockScope.clear();
            return ExpectLineEnd();
        }
        const bool ok = token.IsWord("section")  ? ParseSection(mBlockScope)
                        : token.IsWord("length") ? ParseLengthSpecialization()
                                                 : false;
        if (!ok)
            return false;
    }
}

bool cBridgeSpecializationParser::ParseLengthSpecialization()
{
    const tToken length = mParser.NextToken();
    if (length.mType != cParser::eType::kInteger || !ExpectLineEnd())
        return false;
    if (length.mInteger < mpBridge->mMinSpan || length.mInteger > mpBridge->mMaxSpan ||
        FindLength(length.mInteger))
        return false;
    return ParseBridgeSpecialization(mpBridge->mLengthSpecializations[int32(length.mInteger)]);
}

bool cBridgeSpecializationParser::ParseBridgeSpecialization(tSpecialization& specialization)
{
    const size_t firstPiece = specialization.mPieces.size();
    const size_t firstLevel = specialization.mLevels.size();
    specialization.mLevels.push_back(0.0f);
    float height = 0;
    if (!ParseBodyLines(specialization, height))
        return false;
    for (size_t i = firstPiece; i < specialization.mPieces.size(); ++i)
        specialization.mPieces[i].mLevel += height;
    for (size_t i = firstLevel; i < specialization.mLevels.size(); ++i)
        specialization.mLevels[i] += height;
    return true;
}

bool cBridgeSpecializationParser::ParseBodyLines(tSpecialization& specialization, float& height)
{
    for (;;)
    {
        const tToken token = mParser.NextToken();
        if (token.mType == cParser::eType::kEndOfText)
            return true;
        if (token.mType == cParser::eType::kEndOfLine)
            continue;
        if (token.IsWord("end"))
            return ExpectLineEnd();
        if (token.IsWord("height"))
        {
            const tToken value = mParser.NextToken();
            if (!value.IsNumber() || !ExpectLineEnd())
                return false;
            height = float(value.Number());
        }
        else if (!token.IsWord("piece") || !ParsePieceLine(specialization))
            return false;
    }
}

bool cBridgeSpecializationParser::ParsePieceLine(tSpecialization& specialization)
{
    for (;;)
    {
        tToken token = mParser.NextToken();
        if (token.EndsLine())
            return true;
        uint32 count = 1;
        if (token.mType == cParser::eType::kInteger)
        {
            count = token.mInteger;
            if (!mParser.NextToken().IsCharacter('*') || count > kMaxRepeat)
                return false;
            token = mParser.NextToken();
        }
        if (!ParseItem(token, count, specialization))
            return false;
    }
}

bool cBridgeSpecializationParser::ParseItem(const tToken& first, uint32 count,
                                            tSpecialization& specialization)
{
    if (first.IsCharacter('<'))
    {
        tPieceItem item;
        return ParsePieceItem(item) && AppendPieces(item, count, specialization);
    }
    const bool reversed = first.IsWord("rev");
    const bool byLength = first.IsWord("length");
    tToken name = first;
    if ((reversed || byLength) && !ParseParenthesized(name))
        return false;
    const tSpecialization* referenced = nullptr;
    if (byLength && name.mType == cParser::eType::kInteger)
        referenced = FindLength(name.mInteger);
    else if (!byLength && name.mType == cParser::eType::kWord)
        referenced = FindSection(name.mText);
    return referenced && AppendReference(*referenced, count, reversed, specialization);
}

bool cBridgeSpecializationParser::ParsePieceItem(tPieceItem& item)
{
    const tToken id = mParser.NextToken();
    if (id.mType != cParser::eType::kInteger || !mParser.NextToken().IsCharacter(','))
        return false;
    const tToken rotation = mParser.NextToken();
    if (rotation.mType != cParser::eType::kInteger)
        return false;
    item.mPiece.mID = id.mInteger;
    item.mPiece.mRotation = uint8(rotation.mInteger);
    float* optional[] = {&item.mAdvance, &item.mOffset};
    tToken token = mParser.NextToken();
    for (float* value : optional)
    {
        if (!token.IsCharacter(','))
            break;
        const tToken number = mParser.NextToken();
        if (!number.IsNumber())
            return false;
        *value = float(number.Number());
        token = mParser.NextToken();
    }
    if (!token.IsCharacter('>'))
        return false;
    const tToken colon = mParser.NextToken();
    if (colon.IsCharacter(':'))
        return ParseAttributes(item.mPiece);
    mParser.PushBack(colon);
    return true;
}

bool cBridgeSpecializationParser::ParseAttributes(tSpecialization::tPiece& piece)
{
    for (;;)
    {
        const tToken attribute = mParser.NextToken();
        if (attribute.IsNumber())
            piece.mValue = float(attribute.Number());
        else if (attribute.IsWord("pylon"))
            piece.mKind = tSpecialization::kPylon;
        else if (attribute.IsWord("end"))
            piece.mKind = tSpecialization::kEnd;
        else
            return false;
        const tToken next = mParser.NextToken();
        if (!next.IsCharacter(','))
        {
            mParser.PushBack(next);
            return true;
        }
    }
}

bool cBridgeSpecializationParser::ParseParenthesized(tToken& inside)
{
    if (!mParser.NextToken().IsCharacter('('))
        return false;
    inside = mParser.NextToken();
    return mParser.NextToken().IsCharacter(')');
}

const tSpecialization* cBridgeSpecializationParser::FindSection(const std::string& name) const
{
    if (auto found = mFileScope.find(name); found != mFileScope.end())
        return &found->second;
    if (auto found = mBlockScope.find(name); mpBridge && found != mBlockScope.end())
        return &found->second;
    return nullptr;
}

const tSpecialization* cBridgeSpecializationParser::FindLength(uint32 length) const
{
    if (!mpBridge)
        return nullptr;
    auto found = mpBridge->mLengthSpecializations.find(int32(length));
    return found == mpBridge->mLengthSpecializations.end() ? nullptr : &found->second;
}

bool cBridgeSpecializationParser::ExpectLineEnd()
{
    return mParser.NextToken().EndsLine();
}

bool cBridgeSpecializationParser::AppendPieces(const tPieceItem& item, uint32 count,
                                               tSpecialization& specialization)
{
    if (specialization.mPieces.size() + count > kMaxPieces)
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        const float last = specialization.mLevels.back();
        tSpecialization::tPiece piece = item.mPiece;
        piece.mLevel = last + item.mOffset;
        specialization.mPieces.push_back(piece);
        CompleteStep(specialization, last + item.mAdvance);
    }
    return true;
}

bool cBridgeSpecializationParser::AppendReference(const tSpecialization& referenced, uint32 count,
                                                  bool reversed, tSpecialization& specialization)
{
    // Copies first: a section may name itself and grow while it is copied.
    const std::vector<tSpecialization::tPiece> pieces = referenced.mPieces;
    const std::vector<float> levels = referenced.mLevels;
    const float base = reversed ? LevelAt(levels, levels.size()) : LevelAt(levels, 0);
    for (uint32 repeat = 0; repeat < count; ++repeat)
    {
        if (specialization.mPieces.size() + pieces.size() > kMaxPieces)
            return false;
        const float shift = specialization.mLevels.back() - base;
        for (size_t n = 0; n < pieces.size(); ++n)
        {
            const size_t i = reversed ? pieces.size() - 1 - n : n;
            tSpecialization::tPiece piece = pieces[i];
            piece.mLevel += shift;
            if (reversed)
                piece.mRotation ^= tSpecialization::kHalfTurn;
            specialization.mPieces.push_back(piece);
            const size_t step = i / mPiecesPerStep + (reversed ? 0 : 1);
            CompleteStep(specialization, LevelAt(levels, step) + shift);
        }
    }
    return true;
}

void cBridgeSpecializationParser::CompleteStep(tSpecialization& specialization, float level) const
{
    if (specialization.mPieces.size() % mPiecesPerStep == 0)
        specialization.mLevels.push_back(level);
}
