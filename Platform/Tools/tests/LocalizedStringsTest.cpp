/*
 * Writes small key=value files into a scratch folder, loads them and compares what Find returns
 * with a table of expected texts. One test mixes good and malformed lines, the other tries an
 * absent file and one over the size limit. A shared helper writes the files under the loader's own
 * file name.
 */
#include "HBFrame/Jaxell/Text/cLocalizedStrings.h"
#include "Platform/Tools/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Binary mode keeps \r\n as given, and the unnamed stream closes at the end of its statement, so
// the text is on disk before a caller loads it.
std::string StringsFileWith(const ScratchFolder& folder, const std::string& text)
{
    const std::string path = folder.Path() + "/" + cLocalizedStrings::kFileName;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}
} // namespace

TEST(LocalizedStrings, ReadsKeyValueLinesAndSkipsTheRest)
{
    ScratchFolder folder;
    cLocalizedStrings strings;
    ASSERT_TRUE(strings.Load(StringsFileWith(folder, "# a comment=no\n"
                                                     "  Greeting = Hello = you \r\n"
                                                     "no equals sign\n"
                                                     "\n"
                                                     "=nameless\n"
                                                     "Bad=\xC3\x28\n"
                                                     "Greeting=second\n"
                                                     "Empty=\n"
                                                     "Last=no newline")));
    struct Case
    {
        const char* key;
        const char* text;
    };
    // The first equals sign splits a line and outer blanks go, so "  Greeting = Hello = you \r\n"
    // gives "Hello = you". The first of two equal keys wins. The bytes C3 28 are not valid UTF-8,
    // which drops Bad.
    const Case cases[] = {
        {"Greeting", "Hello = you"}, {"Empty", ""},    {"Last", "no newline"},
        {"# a comment", nullptr},    {"Bad", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases)
    {
        const std::string* text = strings.Find(c.key);
        EXPECT_EQ(text ? *text : "<absent>", c.text ? c.text : "<absent>") << c.key;
    }
}

TEST(LocalizedStrings, MissingOrOversizedFilesGiveNoTexts)
{
    ScratchFolder folder;
    cLocalizedStrings strings;
    EXPECT_FALSE(strings.Load(folder.Path() + "/absent.txt"));
    // The file starts with a valid line and is one byte too long, so a missing "Key" shows it is
    // refused whole, not cut.
    std::string big = "Key=value\n";
    big.resize(cLocalizedStrings::kMaxFileSize + 1, 'x');
    EXPECT_FALSE(strings.Load(StringsFileWith(folder, big)));
    EXPECT_EQ(strings.Find("Key"), nullptr);
    char buffer[8] = "kept";
    EXPECT_FALSE(cLocalizedStrings::CopyString("Key", buffer, sizeof buffer)) << "no data folder here";
    EXPECT_STREQ(buffer, "kept");
}
