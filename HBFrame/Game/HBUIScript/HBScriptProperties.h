#pragma once
#include "HBFrame/Game/HBScript/cHBScriptParameter.h"

class cJXString;

// The variant types of layout values: numbers and texts.
constexpr uint16 kScriptUint32Type = 6;
constexpr uint16 kScriptTextType = 0x800E;
struct cJXRect;

// Readers of a layout tag's parameters. Each uses the first pair with the
// keyword whose value has the right form and passes over the others; a
// value of the wrong form counts as absent and leaves the outputs untouched.

// A number; a text of "-" and decimal digits within 32 bits reads as that
// negative number (the tag reader keeps it as a text).
bool GetPropertyUint32(const cHBScriptParameterList& parameters, uint32 keyword, uint32& out);
// A number read as a signed 32-bit value.
bool GetPropertySint32(const cHBScriptParameterList& parameters, uint32 keyword, int32& out);
// A text; out is emptied first.
bool GetPropertyString(const cHBScriptParameterList& parameters, uint32 keyword, cJXString& out);
// A text of the form "(x,y)".
bool GetPropertyCoords(const cHBScriptParameterList& parameters, uint32 keyword, int32& x, int32& y);
// A text of the form "(r,g,b)"; each number keeps its low 8 bits.
bool GetPropertyColor(const cHBScriptParameterList& parameters, uint32 keyword, uint8& red, uint8& green,
                      uint8& blue);
// A text of the form "( left, top, right, bottom)".
bool GetPropertyArea(const cHBScriptParameterList& parameters, uint32 keyword, cJXRect& out);
// A text of the form "(left,top,right,bottom)".
bool GetPropertyRect(const cHBScriptParameterList& parameters, uint32 keyword, cJXRect& out);
// A text of the form "{group,instance}" in hexadecimal.
bool GetPropertyGroupInstance(const cHBScriptParameterList& parameters, uint32 keyword, uint32& group,
                              uint32& instance);
// Whether any pair has the keyword, whatever its value.
bool HasProperty(const cHBScriptParameterList& parameters, uint32 keyword);
