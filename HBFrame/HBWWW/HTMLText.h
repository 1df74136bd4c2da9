#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <string_view>

// Steps through a page's UTF-8 text by whole characters. A character cut off
// by the end of the text ends at the end: no step goes past it.

// Tab, line feed, form feed, carriage return or space at p; false when
// nothing remains.
bool HTMLIsSpace(const char* p, int remaining);
bool HTMLIsSpace(const cJXString& text, int pos);
// The position after the character at pos; the length at or past the end.
int HTMLAdvance(const cJXString& text, int pos);
// The position of the character that ends just before pos; 0 at the start.
int HTMLBackspace(const cJXString& text, int pos);

// The text's bytes, for searching.
inline std::string_view HTMLView(const cJXString& text)
{
    return {text.Data(), text.Strlen()};
}
