#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <initializer_list>

class cIHBString;
class cJXString;

// Writers of one layout attribute each: the keyword, "=", the value in the
// form the layout reader parses, and one blank, appended to the layout text.
// Nothing is inserted before the attribute, so the caller fixes the order.

// The keyword alone, for a keyword that stands without a value.
void script_tag_simple(cJXString& text, const cJXString& keyword);
void script_tag_int(cJXString& text, const cJXString& keyword, int32 value);
// "0x" and eight lower-case hexadecimal digits.
void script_tag_hex(cJXString& text, const cJXString& keyword, uint32 value);
void script_tag_pair(cJXString& text, const cJXString& keyword, int32 a, int32 b);
void script_tag_quad(cJXString& text, const cJXString& keyword, int32 a, int32 b, int32 c, int32 d);
void script_tag_color(cJXString& text, const cJXString& keyword, uint8 red, uint8 green, uint8 blue);
// "yes" or "no".
void script_tag_binary(cJXString& text, const cJXString& keyword, bool value);
// The value bare when it reads back as one word, else quoted with each
// double quote in it doubled.
void script_tag_symbol(cJXString& text, const cJXString& keyword, const cIHBString& value);
// The value between double quotes, each double quote in it doubled, as the
// tag reader reads a doubled quote back as one.
void script_tag_quoted(cJXString& text, const cJXString& keyword, const cIHBString& value);
// A text resource and an image resource by group and instance: the same
// "{%08x,%08x}" form, the keyword tells which.
void script_tag_textkey(cJXString& text, const cJXString& keyword, uint32 group, uint32 instance);
void script_tag_imagekey(cJXString& text, const cJXString& keyword, uint32 group, uint32 instance);
// An option group's record "ID:(a,b)", quoted.
void script_tag_optgrpopt(cJXString& text, const cJXString& keyword, uint32 optionID, int32 a, int32 b);

// A colour the control holds in the display's native form, as (red,green,
// blue); nothing without a graphics system to convert it.
void script_tag_nativecolor(cJXString& text, const cJXString& keyword, uint32 native);
// Several native colours in one attribute: "(r,g,b)(r,g,b)...".
void script_tag_nativecolors(cJXString& text, const cJXString& keyword,
                             std::initializer_list<uint32> natives);
// An alpha factor as the byte the layout holds: clamped to 0..1 (NaN as 0),
// times 255, truncated.
int32 AlphaFactorByte(float factor);

// The value with every double quote taken out, logged when there was one;
// for texts written between double quotes.
cJXString WithoutDoubleQuotes(const cIHBString& value);
