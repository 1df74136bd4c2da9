/*
 * Edits a short UTF-8 text with a saved copy to return to. Typed bytes collect in a pending buffer
 * until they make a character, which then goes through Append, the same path as longer text, so
 * both meet one validity check and one length limit. Begin takes its text as given, without either
 * check.
 */
#include "VQM000App/CityView/LabelTools/cVQMSignTextEntry.h"

#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr int32 kSignTextPage = kJXCodePageUTF8;
constexpr size_t kLongestSignCharacter = 4;
constexpr uint32 kLastCodePoint = 0x10FFFF;
constexpr uint32 kFirstSurrogate = 0xD800;
constexpr uint32 kLastSurrogate = 0xDFFF;

bool IsSignContinuationByte(char byte)
{
    // Continuation bytes have the top bits 10: 0xA9 & 0xC0 is 0x80 and passes, while 'A', 0x41,
    // gives 0x40.
    return (uint8(byte) & 0xC0) == 0x80;
}

// One whole character of at most four bytes naming a Unicode scalar value:
// no surrogate halves and nothing beyond U+10FFFF.
bool IsWellFormedSignCharacter(std::string_view character)
{
    uint32 codePoint = 0;
    const bool whole = !character.empty() && character.size() <= kLongestSignCharacter &&
                       UTF8DecodeSequence(reinterpret_cast<const uint8*>(character.data()),
                                          uint32(character.size()), codePoint) == character.size();
    return whole && codePoint <= kLastCodePoint &&
           (codePoint < kFirstSurrogate || codePoint > kLastSurrogate);
}
} // namespace

void cVQMSignTextEntry::Begin(std::string_view text)
{
    mText = text;
    mSaved = mText;
    mPending.clear();
}

void cVQMSignTextEntry::Clear()
{
    mText.clear();
    mSaved.clear();
    mPending.clear();
}

bool cVQMSignTextEntry::TypeByte(char byte)
{
    // A byte that cannot continue the pending character abandons it and
    // starts afresh, so one stray byte never swallows the next character.
    if (!mPending.empty() && !IsSignContinuationByte(byte))
        mPending.clear();
    mPending.push_back(byte);
    return CompletePending();
}

bool cVQMSignTextEntry::CompletePending()
{
    // For 0xC3 one byte must follow, so needed is 2 and the first call waits; 0xA9 then completes
    // the character. A stray continuation byte is no lead byte, so it does not wait and is refused
    // below.
    const uint32 needed = GetFollowByteCount(mPending.front(), kSignTextPage) + 1;
    if (mPending.size() < needed && IsLeadByte(mPending.front(), kSignTextPage))
        return false;
    const std::string character = std::move(mPending);
    // A moved-from string has unspecified content, so it is emptied explicitly before the next
    // byte.
    mPending.clear();
    if (!IsWellFormedSignCharacter(character))
        return false;
    // Append reports nothing, and may add nothing at the limit or for a line feed, so the texts
    // are compared.
    const std::string before = mText;
    Append(character);
    return mText != before;
}

bool cVQMSignTextEntry::Backspace()
{
    if (mText.empty())
        return false;
    // Cuts a whole character, not a byte: "a" followed by a two-byte character shrinks from 3
    // bytes to 1.
    mText.resize(mText.size() -
                 GetPreviousCharLength(mText.data() + mText.size(), uint32(mText.size()), kSignTextPage));
    return true;
}

void cVQMSignTextEntry::Append(std::string_view text)
{
    uint32 count = GetGlyphCountFromString(mText.data(), uint32(mText.size()), kSignTextPage);
    size_t place = 0;
    while (place < text.size() && count < kMaxCharacters)
    {
        const std::string_view rest = text.substr(place);
        // At least one byte is consumed each time, or a reported length of zero would loop
        // forever.
        const uint32 length = std::max(GetCharLength(rest.data(), uint32(rest.size()), kSignTextPage), 1u);
        const std::string_view character = rest.substr(0, length);
        place += length;
        if (!IsWellFormedSignCharacter(character))
            continue;
        // Malformed characters have been skipped uncounted, but a line feed uses up a place: with
        // 32 characters present, a line feed followed by "A" adds nothing.
        ++count;
        if (character.front() != kLineFeed)
            mText.append(character);
    }
}

void cVQMSignTextEntry::Revert()
{
    mText = mSaved;
    mPending.clear();
}
