/*
 * Decides whether a text can stand as a bare word, and writes and reads the quoted form, where an
 * inner double quote is doubled.
 */
#include "HBFrame/Game/HBScript/HBScriptQuotedText.h"

#include "HBFrame/Jaxell/Text/cJXString.h"

namespace
{
constexpr char kQuote = '"';
}

bool nHBScriptQuotedText::IsDelimiter(char c)
{
    switch (c)
    {
    // NUL is a delimiter, so a scan for the end of a word also stops at the end of the script.
    case '\0':
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case kQuote:
    case '<':
    case '=':
    case '>':
        return true;
    default:
        return false;
    }
}

bool nHBScriptQuotedText::ReadsAsWord(const char* text, uint32 length)
{
    // Written bare, an empty text would leave no word to read back.
    if (length == 0)
        return false;
    for (uint32 i = 0; i < length; ++i)
        if (IsDelimiter(text[i]))
            return false;
    return true;
}

void nHBScriptQuotedText::AppendQuoted(cJXString& out, const char* text, uint32 length)
{
    out.Append(&kQuote, 1);
    for (uint32 i = 0; i < length; ++i)
    {
        if (text[i] == kQuote)
            out.Append(&kQuote, 1);
        out.Append(&text[i], 1);
    }
    out.Append(&kQuote, 1);
}

const char* nHBScriptQuotedText::ReadQuoted(const char* start, cJXString& text)
{
    // Emptied first, then grown run by run: say ""hi"" gives the run say, one quote, the run hi
    // and another quote.
    text.FromChar(start, 0);
    const char* cursor = start;
    for (;;)
    {
        const char* run = cursor;
        while (*cursor != '\0' && *cursor != kQuote)
            ++cursor;
        text.Append(run, uint32(cursor - run));
        if (*cursor == '\0')
            return cursor;
        // A doubled quote stands for one; a single one ends the text.
        if (cursor[1] != kQuote)
            return cursor + 1;
        text.Append(&kQuote, 1);
        cursor += 2;
    }
}
