#include "HBFrame/Net/JXNetwork/HTTPMessage.h"
#include "HBFrame/Net/JXNetwork/cJXHTTPClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Sets TZ for one scope and puts the old value back.
class cScopedTimeZone
{
public:
    explicit cScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            mOld = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~cScopedTimeZone()
    {
        if (mOld)
            setenv("TZ", mOld->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> mOld;
};

std::vector<std::string> Split(const std::string& text, uint32 maxCount, char separator, bool trim,
                               uint32& count)
{
    std::vector<std::string> parts(maxCount);
    count = HTTPMessage::GetSeparatedStringList(text, parts.data(), maxCount, true, separator, trim);
    return parts;
}
} // namespace

TEST(HTTPDates, TypesFollowLengthCommaAndWords)
{
    const struct
    {
        const char* text;
        int type;
    } cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", 1},
        {"Sun, 06-Nov-1994 08:49:37 GMT", 1},
        {"Sunday, 06-Nov-94 08:49:37 GMT", 2},
        {"Sunday, 06-Nov-1994 08:49:37 GMT", 3},
        {"Sun Nov  6 08:49:37 1994", 4},
        {"Sun,  06 Nov 1994 08:49:37 GMT", 0},    // one blank more
        {"Sun, 06 Nov 1994 08:49:37GMT", 0},      // 28 characters
        {"Sunday, 06-Novemb-94 08:49:37 GMT", 0}, // second word of 12
        {"Sun Nov 6 08:49:37 1994", 0},
        {"Sun, 06 Nov 1994 08:49:37 GMT                   ", 0}, // 48 characters
        {"", 0},
        {"no date at all", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cJXHTTPClient::GetDateTypeFromString(cJXString(c.text)), c.type) << c.text;
}

TEST(HTTPDates, FieldsOfEachForm)
{
    const struct
    {
        const char* text;
        bool parsed;
        uint32 weekday, day, month, year, hour, minute, second;
    } cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", true, 7, 6, 11, 1994, 8, 49, 37},
        {"sun, 06-nov-1994 08:49:37 GMT", true, 7, 6, 11, 1994, 8, 49, 37},
        {"Sunday, 06-Nov-94 08:49:37 GMT", true, 7, 6, 11, 1994, 8, 49, 37},
        {"Monday, 01-Jan-07 00:00:00 GMT", true, 1, 1, 1, 2007, 0, 0, 0},
        {"Friday, 31-Dec-49 23:59:59 GMT", true, 5, 31, 12, 2049, 23, 59, 59},
        {"Sunday, 01-Jan-50 12:00:00 GMT", true, 7, 1, 1, 1950, 12, 0, 0},
        {"Sunday, 06-Nov-1994 08:49:37 GMT", true, 7, 6, 11, 1994, 8, 49, 37},
        {"Sun Nov  6 08:49:37 1994", true, 7, 6, 11, 1994, 8, 49, 37},
        {"Sun, 06 Xyz 1994 08:49:37 GMT", true, 7, 6, 0, 1994, 8, 49, 37},
        {"Abc, 06 Nov 1994 08:49:37 GMT", true, 0, 6, 11, 1994, 8, 49, 37},
        {"Sun, 06 Nov 1994 08 49 37 GMT", false, 0, 0, 0, 0, 0, 0, 0}, // eight words, not six
        {"no date at all", false, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        uint32 weekday = 99, day = 99, month = 99, year = 99, dayOfYear = 99, hour = 99, minute = 99,
               second = 99;
        const bool parsed = cJXHTTPClient::ParseDateTimeString(cJXString(c.text), weekday, day, month, year,
                                                               dayOfYear, hour, minute, second);
        ASSERT_EQ(parsed, c.parsed) << c.text;
        if (!parsed)
            continue;
        EXPECT_EQ((std::vector<uint32>{weekday, day, month, year, hour, minute, second}),
                  (std::vector<uint32>{c.weekday, c.day, c.month, c.year, c.hour, c.minute, c.second}))
            << c.text;
    }
}

TEST(HTTPDates, SecondsAreUTCWhateverTheTimeZone)
{
    constexpr int32 kNovember6th1994 = 784111777;
    for (const char* zone : {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "JST-9", "NZST-12NZDT,M9.5.0,M4.1.0/3"})
    {
        cScopedTimeZone scope(zone);
        for (const char* text :
             {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994"})
            EXPECT_EQ(cJXHTTPClient::TimeStringToSeconds(cJXString(text)), kNovember6th1994) << zone << text;
        // Summer time in the zones that have it.
        EXPECT_EQ(cJXHTTPClient::TimeStringToSeconds(cJXString("Wed, 15 Jul 2020 12:00:00 GMT")), 1594814400)
            << zone;
        EXPECT_EQ(cJXHTTPClient::TimeStringToSeconds(cJXString("no date at all")), 0) << zone;
    }
}

TEST(HTTPHeaders, SeparatedListsHonourQuotesAndCountEmptyParts)
{
    const struct
    {
        const char* text;
        uint32 maxCount;
        bool trim;
        uint32 count;
        std::vector<std::string> parts;
    } cases[] = {
        {"a=b; c=\"d;e\"", 4, true, 2, {"a=b", "c=d;e", "", ""}},
        {"a=b;;c=d", 4, true, 3, {"a=b", "", "c=d", ""}},
        {"a=b;", 2, true, 1, {"a=b", ""}},
        {"a; b; c", 2, true, 2, {"a", "b"}},
        {" a ; b ", 2, false, 2, {" a ", " b "}},
        {"\"\"", 2, true, 0, {"\"\"", ""}},
        {"", 2, true, 0, {"", ""}},
    };
    for (const auto& c : cases)
    {
        uint32 count = 99;
        EXPECT_EQ(Split(c.text, c.maxCount, ';', c.trim, count), c.parts) << c.text;
        EXPECT_EQ(count, c.count) << c.text;
    }
    EXPECT_EQ(HTTPMessage::GetSeparatedStringList("a;b", nullptr, 0, true, ';', true), 0u);
}

TEST(HTTPHeaders, EntriesByNameOrFieldNumberAndIndex)
{
    HTTPMessage message;
    message.AddMessageHeaderEntry("Set-Cookie", "a=1");
    message.AddMessageHeaderEntry("Content-Type", "text/html");
    message.AddMessageHeaderEntry("set-cookie", "b=2");

    std::string value;
    EXPECT_TRUE(message.GetMessageHeaderEntryCopy(52, &value, 0));
    EXPECT_EQ(value, "a=1");
    EXPECT_TRUE(message.GetMessageHeaderEntryCopy(52, &value, 1));
    EXPECT_EQ(value, "b=2");
    EXPECT_FALSE(message.GetMessageHeaderEntryCopy(52, &value, 2));
    EXPECT_EQ(value, "");
    EXPECT_TRUE(message.GetMessageHeaderEntryCopy(std::string("CONTENT-TYPE"), &value, 0));
    EXPECT_EQ(value, "text/html");
    EXPECT_TRUE(message.GetMessageHeaderEntryCopy(42, nullptr, 0));

    value = "kept";
    EXPECT_FALSE(message.GetMessageHeaderEntryCopy(55, &value, 0));
    EXPECT_FALSE(message.GetMessageHeaderEntryCopy(0, &value, 0));
    EXPECT_EQ(value, "kept");

    EXPECT_STREQ(HTTPMessage::MessageHeaderFieldToFieldString(1), "Cache-Control");
    EXPECT_STREQ(HTTPMessage::MessageHeaderFieldToFieldString(38), "Content-Length");
    EXPECT_STREQ(HTTPMessage::MessageHeaderFieldToFieldString(54), "Cookie");
    EXPECT_EQ(HTTPMessage::MessageHeaderFieldToFieldString(55), nullptr);
}
