// Arbitrary bytes as a script file the debugger reads (through the one
// reader of script files) and lays into a script view's grid a line a row,
// and as a chunk name shown by its bare name. Scripts are any file a chunk
// names: lone CRs, CR LF, zero bytes and lines past 64 KiB all come. Every
// file of at most the script limit reads back whole; the grid holds one row
// per line, each numbered, with its text without the line ending; a shown
// name is never longer than the chunk name, the host's name aside.
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Script/HBLua5/HBLua5ReadFile.h"
#include "HBFrame/Script/HBLua5/HBLua5ScriptLength.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptGrid.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptNames.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzControlBed.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz_scriptview
{
namespace
{
bool IsBreak(char c)
{
    return c == '\r' || c == '\n';
}

// The lines as the grid must show them: a line ends at CR or LF, and the
// other one right after belongs to the same ending.
std::vector<std::string_view> ModelLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = start;
        while (end < text.size() && !IsBreak(text[end]))
            ++end;
        lines.push_back(text.substr(start, end - start));
        if (end < text.size())
        {
            const char found = text[end++];
            if (end < text.size() && IsBreak(text[end]) && text[end] != found)
                ++end;
        }
        start = end;
    }
    return lines;
}

std::string CellText(cIHBWinGrid& grid, int32 column, int32 row)
{
    cJXString text;
    grid.GetCellTextValue(column, row, text);
    return std::string(text.Data(), text.Strlen());
}

void CheckGrid(cIHBWinGrid& grid, uint32 rows, const std::vector<std::string_view>& lines)
{
    FuzzRequire(rows == lines.size());
    cJXRect used;
    const bool any = grid.GetCellUsedRange(used);
    FuzzRequire(any == (rows != 0));
    if (any)
        FuzzRequire(used.top == 0 && used.bottom == int32(rows) - 1);
    for (uint32 row = 0; row < rows; ++row)
    {
        FuzzRequire(CellText(grid, nHBLuaScriptGrid::kLineNumberColumn, int32(row)) ==
                    std::to_string(row + 1));
        FuzzRequire(CellText(grid, nHBLuaScriptGrid::kSourceColumn, int32(row)) == lines[row]);
    }
}

void CheckName(const uint8_t* data, size_t size)
{
    cJXString name;
    name.FromChar(reinterpret_cast<const char*>(data), uint32(size));
    cJXString shown("left over");
    SanitizeScriptName(name, shown);
    if (!IsHostChunkName(name))
        FuzzRequire(shown.Strlen() <= name.Strlen());
    FuzzRequire(name.Strlen() != 0 || shown.Strlen() == 0);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFile sFile;
    cFuzzControlBed& bed = cFuzzControlBed::Get();
    const std::string& path = sFile.Write(data, size);
    cJXString text;
    const bool read = ReadFileIntoString(cJXString(path.c_str()), text);
    FuzzRequire(read == (size <= kHBLua5MaxScriptBytes));
    if (read)
        FuzzRequire(text.Strlen() == size && std::memcmp(text.Data(), data, size) == 0);

    cJXAutoRefCount<cHBWinGrid> grid(new cHBWinGrid(0x19BFF));
    FuzzRequire(bed.mpMain->ChildAdd(grid));
    grid->ActLikeAListbox(3, 0, true);
    const uint32 rows = nHBLuaScriptGrid::ReadScriptDataIntoGrid(*grid, text);
    CheckGrid(*grid, rows, ModelLines(std::string_view(text.Data(), text.Strlen())));
    bed.mpMain->ChildDelete(grid);

    CheckName(data, size);
    return 0;
}
} // namespace fuzz_scriptview

QM_FUZZ_ENTRY(scriptview)
