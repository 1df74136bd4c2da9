#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

// The HTTP client's date helpers: the three date forms HTTP/1.1 allows,
// recognised, split into their fields and turned into seconds. They need
// no client object.
class cJXHTTPClient
{
public:
    enum DateType : int
    {
        kDateNotRecognised = 0,
        kDateRFC1123 = 1,        // Sun, 06 Nov 1994 08:49:37 GMT (or 06-Nov-1994)
        kDateRFC850 = 2,         // Sunday, 06-Nov-94 08:49:37 GMT
        kDateRFC850LongYear = 3, // Sunday, 06-Nov-1994 08:49:37 GMT
        kDateAsctime = 4,        // Sun Nov  6 08:49:37 1994
    };
    // Texts this long or longer are no date.
    static constexpr uint32 kMaxDateLength = 48;

    static int GetDateTypeFromString(const cJXString& text);
    // Weekday 1 (Monday) to 7, month 1 to 12, either 0 when its name is not
    // known; two-digit years below 50 are in the 2000s, others in the 1900s.
    static bool ParseDateTimeString(const cJXString& text, uint32& weekday, uint32& day, uint32& month,
                                    uint32& year, uint32& dayOfYear, uint32& hour, uint32& minute,
                                    uint32& second);
    // Seconds since 1970 of a date read as UTC, cut to 32 bits; 0 for a
    // text that is no date.
    static int32 TimeStringToSeconds(const cJXString& text);
};
