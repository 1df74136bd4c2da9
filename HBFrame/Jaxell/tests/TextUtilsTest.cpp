/*
 * Checks helpers for delimited text, hex text, memory fills and the application's environment.
 * Buffers that a helper writes to are often filled first with a marker, such as "untouched", 0xEE
 * or 'x', so that a place left unwritten, or written against the rules, shows up in the
 * comparison. The path test depends on Linux, because it reads the executable's place from
 * /proc/self/exe.
 */
#include "HBFrame/Jaxell/Memory/JXMemset.h"
#include "HBFrame/Jaxell/System/JXAppEnvironment.h"
#include "HBFrame/Jaxell/Text/JXDelimitedText.h"
#include "HBFrame/Jaxell/Text/JXHexText.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
struct DelimitedCase
{
    const char* text;
    char delimiter;
    // The number of fields the output array may take.
    uint32 room;
    std::vector<std::string> fields;
    bool complete;
};

TEST(DelimitedText, SplitsIntoFields)
{
    // Blanks around a field are dropped and those inside it stay, unless the delimiter is a space:
    // then runs of spaces and tabs separate once. Quotes protect a delimiter and are removed, but
    // with ',' an unclosed quote stays in the field along with the rest of the text. The result is
    // false only when text is left over once the room is used up: "a," with room 1 is complete,
    // "a,b,c" with room 2 is not.
    const DelimitedCase cases[] = {
        {"a b , c ", ',', 4, {"a b", "c"}, true},
        {"a   b", ' ', 4, {"a", "b"}, true},
        {" \t a\t b  ", ' ', 4, {"a", "b"}, true},
        {"\"x, y\",x", ',', 4, {"x, y", "x"}, true},
        {"say \"two words\" \"\" \"", ' ', 8, {"say", "two words", "", ""}, true},
        {"a,b,c", ',', 2, {"a", "b"}, false},
        {"a,b", ',', 2, {"a", "b"}, true},
        {",a", ',', 4, {"", "a"}, true},
        {"a,", ',', 4, {"a"}, true},
        {"a,", ',', 1, {"a"}, true},
        {"\"a,b,c", ',', 4, {"\"a,b,c"}, true},
        {" \t ", ',', 4, {}, true},
        {"", ' ', 0, {}, true},
        {"a", ',', 0, {}, false},
    };
    for (const DelimitedCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " / room " + std::to_string(c.room));
        // One field more than the room allows, so that a write past the limit is seen, and so that
        // room 0 still has an array.
        std::vector<cJXString> fields(c.room + 1, cJXString("untouched"));
        // Goes in as the room and comes back as the number of fields found.
        uint32 count = c.room;
        EXPECT_EQ(
            JXParseDelimitedText(c.text, uint32(std::strlen(c.text)), c.delimiter, fields.data(), count),
            c.complete);
        // Stops the test on a wrong count, because the loop below uses it to index the expected
        // fields.
        ASSERT_EQ(count, c.fields.size());
        for (uint32 i = 0; i < count; ++i)
            EXPECT_STREQ(fields[i].ToChar(), c.fields[i].c_str()) << "field " << i;
        for (uint32 i = count; i < fields.size(); ++i)
            EXPECT_STREQ(fields[i].ToChar(), "untouched");
    }
}

TEST(HexText, RoundTripsAndFlagsBadDigits)
{
    const uint8 bytes[] = {0x01, 0xAB, 0x00, 0xFF};
    // Two digits for each of the 4 bytes and a terminator, 9 characters in all.
    char text[2 * sizeof(bytes) + 1];
    ConvertBinaryDataToASCIIArray(bytes, sizeof(bytes), text);
    EXPECT_STREQ(text, "01AB00FF");

    struct Case
    {
        const char* text;
        std::vector<uint8> bytes;
        bool ok;
    };
    // A bad digit counts as 0 and the conversion still writes its byte: "G1" gives 0x01 with
    // false. With an odd length the last digit becomes the high half, so "abc" gives 0xAB, 0xC0
    // and false.
    const Case cases[] = {
        {"01ab", {0x01, 0xAB}, true}, {"01AB00ff", {0x01, 0xAB, 0x00, 0xFF}, true},
        {"0G", {0x00}, false},        {"G1", {0x01}, false},
        {"abc", {0xAB, 0xC0}, false}, {"", {}, true},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8> out(c.bytes.size(), 0xEE);
        const uint32 length = uint32(std::strlen(c.text));
        EXPECT_EQ(ConvertASCIIArrayToBinaryData(c.text, length, out.data()), c.ok) << c.text;
        EXPECT_EQ(out, c.bytes) << c.text;
    }
}

// Fills count units of value at every byte offset of a buffer and checks
// each unit and the bytes either side. Counts reach past several wide
// blocks; offsets include addresses off the unit's own alignment.
template <class Unit> void ExpectFillsEveryUnit(void (*fill)(void*, Unit, uint32), Unit value)
{
    // The fill starts 4 to 11 bytes in, so with 200 units there is still at least one spare byte
    // before and after it to check.
    alignas(64) uint8 buffer[8 + sizeof(Unit) * 200 + 8];
    for (uint32 offset = 0; offset < 8; ++offset)
    {
        for (uint32 count : {0u, 1u, 7u, 8u, 15u, 16u, 17u, 31u, 32u, 33u, 35u, 64u, 101u, 200u})
        {
            std::memset(buffer, 0, sizeof(buffer));
            uint8* start = buffer + 4 + offset;
            fill(start, value, count);
            const auto where = testing::Message() << "offset " << offset << " count " << count;
            EXPECT_EQ(start[-1], 0) << where;
            for (uint32 i = 0; i < count; ++i)
            {
                Unit unit;
                // Copied out because start + sizeof(Unit) * i may not be aligned for a Unit, and
                // reading through a cast pointer would be undefined.
                std::memcpy(&unit, start + sizeof(Unit) * i, sizeof(Unit));
                ASSERT_EQ(unit, value) << where << " unit " << i;
            }
            EXPECT_EQ(start[sizeof(Unit) * count], 0) << where;
        }
    }
}

TEST(Memset, FillsEveryUnitWhateverTheAlignment)
{
    // Alike bytes take the byte fill; the others the unit fill.
    for (uint16 value : {uint16(0xA55A), uint16(0x7E7E), uint16(0x0001)})
        ExpectFillsEveryUnit<uint16>(memset16, value);
    for (uint32 value : {0xDEADBEEFu, 0xFFFFFFFFu, 0x00FF00FFu})
        ExpectFillsEveryUnit<uint32>(memset32, value);

    uint8 bytes[7] = {};
    memset8(bytes + 1, 0x7E, 5);
    EXPECT_EQ(std::vector<uint8>(bytes, bytes + 7), (std::vector<uint8>{0, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0}));
}

TEST(AppEnvironment, SettingAVariableChangesNothing)
{
    const char* name = "QM_TEXT_UTILS_UNSET_VARIABLE";
    JXSetEnvironmentVariable(name, "value");
    EXPECT_EQ(std::getenv(name), nullptr);
}

TEST(AppEnvironment, AppPathIsTheApplicationBesideTheExecutable)
{
    cJXString path;
    const uint32 length = JXGetCurrentAppPath(path);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(path.Strlen(), length);
    // The executable's folder, with the application's name in place of the file's.
    const std::string executable = std::filesystem::read_symlink("/proc/self/exe").string();
    // Keeps everything up to and including the last '/' and puts the application's name after it.
    EXPECT_EQ(path.ToChar(), executable.substr(0, executable.rfind('/') + 1) + "Quellmark 4");

    std::vector<char> exact(length + 1, 'x');
    // length + 1 is the smallest room that works, since the terminator needs a place too.
    EXPECT_EQ(JXGetCurrentAppPath(exact.data(), length + 1), length);
    EXPECT_STREQ(exact.data(), path.ToChar());

    std::vector<char> small(length, 'x');
    // One byte less returns 0 and leaves the buffer untouched, with no shortened path in it.
    EXPECT_EQ(JXGetCurrentAppPath(small.data(), length), 0u);
    EXPECT_EQ(small, std::vector<char>(length, 'x'));
}
} // namespace
