#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <initializer_list>

// Fills a text resource's "%s" markers with the given strings, in order.
// Texts are game data: "%%" gives a percent sign, a marker past the given
// strings is left out, and any other "%" stands as written, so a text never
// makes the formatter read more than it was given.
cJXString MyZellTextFormat(const cIHBString& format, std::initializer_list<const cIHBString*> strings);
