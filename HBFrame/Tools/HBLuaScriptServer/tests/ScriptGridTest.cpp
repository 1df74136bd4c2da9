/*
 * Checks how script text is split into grid rows, with the line number in column 0 and the source
 * in column 2. Each case fills a new grid, then compares the returned row count and both columns.
 */
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using ScriptGrid = ControlTestBed;

TEST_F(ScriptGrid, EachLineIsARowNumberedFromOneWithoutItsEnding)
{
    // In the empty lines case the first LF ends "a", the next LF pairs with the CR after it to end
    // one empty line, and the last CR ends another, so "b" is the fourth row.
    const struct
    {
        const char* what;
        std::string text;
        std::vector<std::string> rows;
    } cases[] = {
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR LF and LF CR are one ending", "a\r\nb\n\rc", {"a", "b", "c"}},
        {"lone CRs", "a\rb\r", {"a", "b"}},
        {"empty lines keep their rows", "a\n\n\r\rb", {"a", "", "", "b"}},
        {"zero bytes stay inside their line", std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
        {"no text", "", {}},
    };
    for (const auto& entry : cases)
    {
        cJXAutoRefCount<cHBWinGrid> grid(new cHBWinGrid(0x19BFF));
        ASSERT_TRUE(parent->ChildAdd(grid));
        cJXString text;
        // The length is passed because a zero byte would otherwise end the text early.
        text.FromChar(entry.text.data(), uint32(entry.text.size()));
        EXPECT_EQ(nHBLuaScriptGrid::ReadScriptDataIntoGrid(*grid, text), entry.rows.size()) << entry.what;
        for (size_t row = 0; row < entry.rows.size(); ++row)
        {
            cJXString number, source;
            grid->GetCellTextValue(0, int32(row), number);
            grid->GetCellTextValue(2, int32(row), source);
            EXPECT_EQ(std::string(number.ToChar()), std::to_string(row + 1)) << entry.what;
            // Compared by length, since ToChar read as a C string would stop at the zero byte.
            EXPECT_EQ(std::string(source.Data(), source.Strlen()), entry.rows[row])
                << entry.what << " " << row;
        }
        parent->ChildDelete(grid);
    }
}
} // namespace
