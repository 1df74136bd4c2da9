#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cJXString;

// Walks a text line by line, each line with its line ending. CR LF and
// LF CR are one ending; two equal breaks (LF LF) end two lines.
class cJXTextLineIterator
{
public:
    cJXTextLineIterator() = default;
    // The text is not copied: it must outlive the iterator.
    explicit cJXTextLineIterator(const cJXString* text) : mpText(text) {}

    // Moves start past the line of the given length to the next line and
    // measures it; false (length 0) at the end of the text.
    static bool GetNextLine(const cJXString& text, uint32& start, uint32& length);

    // Advances and copies the new line, ending included; false at the end
    // or when there is no text.
    bool GetNextLine(cJXString& out);

    uint32 GetLineStart() const { return mStart; }
    uint32 GetLineLength() const { return mLength; }

private:
    const cJXString* mpText = nullptr;
    uint32 mStart = 0;
    uint32 mLength = 0;
};
