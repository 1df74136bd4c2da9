/*
 * Writes files of several kinds into a temporary folder and checks which of them
 * ReadFileIntoString takes and what it leaves in the string. The table covers the answer and the
 * length; the bytes themselves are compared afterwards.
 */
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Script/HBLua5/HBLua5ReadFile.h"
#include "HBFrame/Script/HBLua5/HBLua5ScriptLength.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace
{
using ReadFileTest = TempFolder;

TEST_F(ReadFileTest, ReadsWholeRegularFilesUpToTheLimitAndNothingElse)
{
    // The length is given because the literal holds a zero byte; without it the string would end
    // after "a".
    const std::string binary("a\0b\r\nc\rd", 8);
    WriteBytes("binary.lua", binary);
    WriteBytes("full.lua", std::string(kHBLua5MaxScriptBytes, 'x'));
    WriteBytes("over.lua", std::string(kHBLua5MaxScriptBytes + 1, 'x'));
    ASSERT_EQ(::mkfifo(Path("pipe.lua").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(Path("folder.lua").c_str(), 0700), 0);
    const struct
    {
        const char* name;
        bool read;
        size_t length;
    } cases[] = {
        {"binary.lua", true, binary.size()},
        {"full.lua", true, kHBLua5MaxScriptBytes},
        {"over.lua", false, 0},
        // Opening a pipe must neither wait for a writer nor read it.
        {"pipe.lua", false, 0},
        {"folder.lua", false, 0},
        {"absent.lua", false, 0},
    };
    for (const auto& entry : cases)
    {
        // Filled beforehand, so that length 0 after a refusal shows that the old text was cleared.
        cJXString text("left over");
        EXPECT_EQ(ReadFileIntoString(JXPath(entry.name), text), entry.read) << entry.name;
        EXPECT_EQ(text.Strlen(), entry.length) << entry.name;
    }
    cJXString text;
    ASSERT_TRUE(ReadFileIntoString(JXPath("binary.lua"), text));
    EXPECT_EQ(std::string(text.Data(), text.Strlen()), binary);
    EXPECT_FALSE(ReadFileIntoString(cJXString(""), text));
}
} // namespace
