/*
 * Checks that a chunk name loses its leading @, folders and extension for display, while "=[C]"
 * becomes "<internal>" unless an @ precedes it.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptNames.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(ScriptNames, ChunkNamesShowAsTheBareNamesOfTheirFiles)
{
    const struct
    {
        const char* chunk;
        const char* shown;
    } cases[] = {
        {"", ""},
        {"=[C]", "<internal>"},
        {"@scripts/a/test.lua", "test"},
        {"scripts/a/test.lua", "test"},
        {"@test.lua", "test"},
        {"/data/Scripts/TestScripts/loop", "loop"},
        {"@=[C]", "=[C]"},
    };
    for (const auto& entry : cases)
    {
        // Starts with text in it, so the empty chunk name shows that old contents are cleared.
        cJXString shown("left over");
        SanitizeScriptName(cJXString(entry.chunk), shown);
        EXPECT_EQ(std::string(shown.ToChar()), entry.shown) << entry.chunk;
    }
}
} // namespace
