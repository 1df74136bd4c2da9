#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The day and month names of the languages that have them, as UTF-8 texts.
// Each answer is the table of the language (7 days from Monday, or 12 months
// from January), or null when the language has no such names.
const char* const* JXDayNames(uint32 language);
const char* const* JXAbbrDayNames(uint32 language);
const char* const* JXMonthNames(uint32 language);
const char* const* JXAbbrMonthNames(uint32 language);
