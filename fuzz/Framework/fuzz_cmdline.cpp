// The command line split from arbitrary text and asked every kind of lookup,
// with names and letters taken from its own arguments so that lookups hit.
// Without quotes in the text, rebuilding it after an insertion and an
// erasure must split back into the same arguments.
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz_cmdline
{
namespace
{
// Lookups scan every argument: a bound keeps a run quadratic in a small number.
constexpr int32 kLookedUpArguments = 16;

// The switch name an argument spells: after its lead character, up to ':'.
cJXString SwitchName(const char* arg)
{
    if (arg[0] == 0)
        return cJXString();
    const char* name = arg + 1;
    return cJXString(std::string(name, std::strcspn(name, ":")).c_str());
}

void LookUp(const cJXCmdLine& line, int32 index)
{
    const cJXString arg(line.argv(index));
    for (bool caseSensitive : {true, false})
    {
        const int32 found = line.Find(arg, caseSensitive);
        FuzzRequire(found >= 0 && found <= index);
        const int32 inside = line.FindSubString(arg, caseSensitive);
        FuzzRequire(arg.Strlen() == 0 || (inside >= 0 && inside <= index));
    }
    cJXString value;
    const cJXString name = SwitchName(arg.ToChar());
    line.IsSwitchPresent(name);
    for (bool stripQuotes : {true, false})
    {
        line.IsSwitchPresent(name, value, stripQuotes);
        if (arg.Strlen() > 1)
            line.IsSwitchPresent(arg.ToChar()[1], value, stripQuotes);
    }
    for (int32 first : {-1, 0, index, line.argc()})
    {
        const int32 at = line.GetIndexOfSwitch(name, first);
        FuzzRequire(at == -1 || (at >= std::max(first, 0) && at < line.argc()));
        if (arg.Strlen() > 1)
            line.GetIndexOfSwitch(arg.ToChar()[1], first);
    }
}

void CheckRebuiltText(cJXCmdLine& line, bool hasQuotes)
{
    const int32 count = line.argc();
    const cJXString inserted("inserted argument");
    FuzzRequire(line.InsertArgument(inserted, count / 2) && line.argc() == count + 1);
    FuzzRequire(line.EraseArgument(count / 2) && line.argc() == count);
    if (hasQuotes)
        return;
    cJXString text;
    line.GetCommandLineText(text);
    const cJXCmdLine again(text.ToChar());
    FuzzRequire(again.argc() == count);
    for (int32 i = 0; i < count; ++i)
        FuzzRequire(std::strcmp(again.argv(i), line.argv(i)) == 0);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data),
                           strnlen(reinterpret_cast<const char*>(data), size));
    cJXCmdLine line(text.c_str());
    cJXString kept;
    FuzzRequire(line.GetCommandLineText(kept) && text == kept.ToChar());
    FuzzRequire(line.argv(-1)[0] == 0 && line.argv(line.argc())[0] == 0);
    for (int32 i = 0; i < std::min(line.argc(), kLookedUpArguments); ++i)
        LookUp(line, i);
    CheckRebuiltText(line, text.find('"') != std::string::npos);
    return 0;
}
} // namespace fuzz_cmdline

QM_FUZZ_ENTRY(cmdline)
