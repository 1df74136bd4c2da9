#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>
#include <string_view>

// The text of a sign being typed: character events arrive one byte at a
// time and are gathered into whole UTF-8 characters before they join the
// text, which holds at most kMaxCharacters characters. Bytes that do not
// form a well-formed UTF-8 character are dropped, so the text stays valid
// whatever the keyboard or the clipboard delivers.
class cVQMSignTextEntry
{
public:
    static constexpr uint32 kMaxCharacters = 33;
    static constexpr char kBackspace = 8;
    static constexpr char kLineFeed = 10;

    // Starts editing a text, which is kept for Revert.
    void Begin(std::string_view text);
    // Forgets the text, the saved text and any character half typed.
    void Clear();
    // Whether the byte changed the text.
    bool TypeByte(char byte);
    // Removes the last character; false when the text was empty.
    bool Backspace();
    // Appends whole characters while fewer than kMaxCharacters have been
    // walked; line feeds are skipped but count.
    void Append(std::string_view text);
    // Back to the text editing began with.
    void Revert();

    const std::string& Text() const { return mText; }
    const std::string& SavedText() const { return mSaved; }

private:
    bool CompletePending();

    std::string mText;
    std::string mSaved;
    std::string mPending;
};
