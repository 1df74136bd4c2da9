#pragma once
#include "HBFrame/Jaxell/Text/cIHBString.h"

#include <cstdarg>

// The system's printf-style formatter behind cIHBString::Sprintf. The text of
// out is replaced only once the whole format has been processed, so an
// argument may point into out's previous text.
void JXVFormat(cIHBString& out, const char* format, va_list args);
