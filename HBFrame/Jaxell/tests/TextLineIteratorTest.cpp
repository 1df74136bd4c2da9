/*
 * Checks that the line iterator cuts a text into lines that keep their ending bytes, takes CR and
 * LF in either order as one ending, and reports when no line is left. LinesOf runs an iterator
 * object over a whole text, while the last test also calls the static form, whose start and length
 * carry the position between calls.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Text/cJXTextLineIterator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> LinesOf(const std::string& bytes)
{
    cJXString text;
    text.FromChar(bytes.data(), uint32(bytes.size()));
    cJXTextLineIterator lines(&text);
    std::vector<std::string> found;
    for (cJXString line; lines.GetNextLine(line);)
        found.emplace_back(line.Data(), line.Strlen());
    return found;
}

struct LineCase
{
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

TEST(TextLineIterator, SplitsAfterEachEndingAndPairsOnlyUnequalBreaks)
{
    const LineCase cases[] = {
        {"CR LF pairs", std::string("a\r\n\r\nb"), {"a\r\n", "\r\n", "b"}},
        {"LF LF stays two", std::string("a\n\nb"), {"a\n", "\n", "b"}},
        {"LF CR pairs", std::string("a\n\rb\r"), {"a\n\r", "b\r"}},
        {"CR CR stays two", std::string("\r\r"), {"\r", "\r"}},
        {"no ending", std::string("single"), {"single"}},
        {"empty", std::string(), {}},
        {"zero bytes are text", std::string("a\0b\n", 4), {std::string("a\0b\n", 4)}},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(LinesOf(c.text), c.lines) << c.name;
}

TEST(TextLineIterator, StopsWithoutTextAndStaysAtTheEnd)
{
    cJXString out("unchanged");
    cJXTextLineIterator none;
    // Without a text there is no line, and the output string keeps its content.
    EXPECT_FALSE(none.GetNextLine(out));
    EXPECT_STREQ(out.ToChar(), "unchanged");

    const cJXString text("x\n");
    uint32 start = 0;
    uint32 length = 0;
    EXPECT_TRUE(cJXTextLineIterator::GetNextLine(text, start, length));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(length, 2u);
    // The search goes on at start + length = 0 + 2, the end of the text, so length becomes 0 and
    // further calls keep returning false.
    EXPECT_FALSE(cJXTextLineIterator::GetNextLine(text, start, length));
    EXPECT_EQ(length, 0u);
    EXPECT_FALSE(cJXTextLineIterator::GetNextLine(text, start, length));
}
} // namespace
