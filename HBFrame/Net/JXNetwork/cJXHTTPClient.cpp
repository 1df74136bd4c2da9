#include "HBFrame/Net/JXNetwork/cJXHTTPClient.h"

#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Net/JXNetwork/JXNetText.h"

#include <ctime>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace
{
constexpr const char* szShortWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr const char* szLongWeekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                          "Friday", "Saturday", "Sunday"};
constexpr const char* szShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr uint32 nDaysAtBeginningOfMonths[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

constexpr size_t kRFC1123Length = 29;
constexpr size_t kAsctimeLength = 24;
constexpr size_t kRFC1123CommaPosition = 3;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The runs of non-blank bytes, as the C library's "%s" reads them.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size())
    {
        if (IsBlank(text[i]))
        {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < text.size() && !IsBlank(text[i]))
            ++i;
        words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Blanks the field separators at the given positions; false when one lies
// beyond the text.
bool BlankAt(std::string& text, std::initializer_list<size_t> positions)
{
    for (size_t position : positions)
    {
        if (position >= text.size())
            return false;
        text[position] = ' ';
    }
    return true;
}

// The name's place in its table, from 1; 0 when it is not there.
template <size_t N> uint32 PlaceIn(const char* const (&table)[N], std::string_view name)
{
    for (size_t i = 0; i < N; ++i)
        if (nJXNetText::EqualsIgnoringCase(table[i], name))
            return static_cast<uint32>(i + 1);
    return 0;
}

// Decimal text as atoi reads it, wrapping instead of overflowing.
uint32 Number(std::string_view word)
{
    return static_cast<uint32>(JXAtoi64A(std::string(word).c_str()));
}

uint32 FullYear(uint32 year)
{
    if (year < 50)
        return year + 2000;
    if (year < 100)
        return year + 1900;
    return year;
}

bool IsLeapYear(uint32 year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

uint32 DayOfYear(uint32 day, uint32 month, uint32 year)
{
    if (month < 1 || month > 12)
        return day;
    return nDaysAtBeginningOfMonths[month - 1] + day + (month > 2 && IsLeapYear(year) ? 1 : 0);
}

int RFC850Type(std::string_view text)
{
    if (text.size() < 30 || text.size() > 35)
        return cJXHTTPClient::kDateNotRecognised;
    const std::vector<std::string_view> words = Words(text);
    if (words.size() != 4)
        return cJXHTTPClient::kDateNotRecognised;
    if (words[1].size() == 9)
        return cJXHTTPClient::kDateRFC850;
    if (words[1].size() == 11)
        return cJXHTTPClient::kDateRFC850LongYear;
    return cJXHTTPClient::kDateNotRecognised;
}

int RFC1123Type(std::string_view text)
{
    if (text.size() != kRFC1123Length)
        return cJXHTTPClient::kDateNotRecognised;
    if (Words(text).size() == 6)
        return cJXHTTPClient::kDateRFC1123;
    // The dashed form: the dashes around the month stand for blanks.
    std::string undashed(text);
    BlankAt(undashed, {7, 11});
    return Words(undashed).size() == 6 ? cJXHTTPClient::kDateRFC1123 : cJXHTTPClient::kDateNotRecognised;
}

// Blanks the separators of the date's form in copy and gives the number of
// words the form then has; 0 when the form does not fit.
size_t BlankSeparators(std::string& copy, int type)
{
    switch (type)
    {
    case cJXHTTPClient::kDateRFC1123:
        return BlankAt(copy, {3, 7, 11, 19, 22}) ? 8 : 0;
    case cJXHTTPClient::kDateRFC850:
    case cJXHTTPClient::kDateRFC850LongYear:
    {
        const size_t comma = copy.find(',');
        const size_t yearDigits = type == cJXHTTPClient::kDateRFC850 ? 0 : 2;
        const bool fits =
            comma + 17 < copy.size() &&
            BlankAt(copy, {comma, comma + 4, comma + 8, comma + 14 + yearDigits, comma + 17 + yearDigits});
        return fits ? 8 : 0;
    }
    case cJXHTTPClient::kDateAsctime:
    {
        const size_t colon = copy.find(':');
        return colon != std::string::npos && BlankAt(copy, {colon, colon + 3}) ? 7 : 0;
    }
    default:
        return 0;
    }
}
} // namespace

int cJXHTTPClient::GetDateTypeFromString(const cJXString& text)
{
    const std::string_view view(text.Data(), text.Strlen());
    if (view.size() >= kMaxDateLength)
        return kDateNotRecognised;
    const size_t comma = view.find(',');
    if (comma == kRFC1123CommaPosition)
        return RFC1123Type(view);
    if (comma != std::string_view::npos)
        return RFC850Type(view);
    if (view.size() == kAsctimeLength && Words(view).size() == 5)
        return kDateAsctime;
    return kDateNotRecognised;
}

bool cJXHTTPClient::ParseDateTimeString(const cJXString& text, uint32& weekday, uint32& day, uint32& month,
                                        uint32& year, uint32& dayOfYear, uint32& hour, uint32& minute,
                                        uint32& second)
{
    const int type = GetDateTypeFromString(text);
    std::string copy(text.Data(), text.Strlen());
    const size_t wordCount = BlankSeparators(copy, type);
    const std::vector<std::string_view> words = Words(copy);
    if (wordCount == 0 || words.size() != wordCount)
        return false;

    if (type == kDateAsctime)
    {
        weekday = PlaceIn(szShortWeekdays, words[0]);
        month = PlaceIn(szShortMonths, words[1]);
        day = Number(words[2]);
        hour = Number(words[3]);
        minute = Number(words[4]);
        second = Number(words[5]);
        year = Number(words[6]);
    }
    else
    {
        weekday =
            type == kDateRFC1123 ? PlaceIn(szShortWeekdays, words[0]) : PlaceIn(szLongWeekdays, words[0]);
        day = Number(words[1]);
        month = PlaceIn(szShortMonths, words[2]);
        year = Number(words[3]);
        hour = Number(words[4]);
        minute = Number(words[5]);
        second = Number(words[6]);
    }
    year = FullYear(year);
    dayOfYear = DayOfYear(day, month, year);
    return true;
}

int32 cJXHTTPClient::TimeStringToSeconds(const cJXString& text)
{
    uint32 weekday, day, month, year, dayOfYear, hour, minute, second;
    if (!ParseDateTimeString(text, weekday, day, month, year, dayOfYear, hour, minute, second))
        return 0;
    // HTTP dates are UTC: read as local time they would shift with the zone.
    std::tm fields{};
    fields.tm_sec = static_cast<int>(second);
    fields.tm_min = static_cast<int>(minute);
    fields.tm_hour = static_cast<int>(hour);
    fields.tm_mday = static_cast<int>(day);
    fields.tm_mon = static_cast<int>(month - 1);
    fields.tm_year = static_cast<int>(year - 1900);
    fields.tm_wday = static_cast<int>(weekday - 1);
    fields.tm_yday = static_cast<int>(dayOfYear - 1);
    return static_cast<int32>(static_cast<uint32>(timegm(&fields)));
}
