#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cJXString;

// How a value stands in script text so that the interpreter reads it back
// unchanged: bare when it is one word, else between double quotes, with a
// double quote inside written twice.
namespace nHBScriptQuotedText
{
// Blanks, the tag brackets, '=' and the double quote end a bare word.
bool IsDelimiter(char c);
// True when the text, written bare, reads back as one word of the same text.
bool ReadsAsWord(const char* text, uint32 length);
// Appends the text between double quotes, each double quote in it doubled.
void AppendQuoted(cJXString& out, const char* text, uint32 length);
// Reads the quoted text that starts behind its opening quote into text and
// returns where reading goes on: behind the closing quote, or at the end of
// the script when there is none.
const char* ReadQuoted(const char* start, cJXString& text);
} // namespace nHBScriptQuotedText
