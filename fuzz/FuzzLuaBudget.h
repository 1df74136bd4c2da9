#pragma once
#include <string>

// Lua to run before a fuzzed script: every later instruction counts against
// a budget, and once it is spent (or the heap passes 32 MB) every
// instruction fails, so neither a loop nor a pcall around one outlasts it.
// The script gets no way to lift the budget, to read files or to leave Lua.
// The interpreter must have the debug library open.
inline std::string FuzzLuaBudgetPrelude(int instructions)
{
    return R"(
local sethook, count, fail, rawget, type = debug.sethook, collectgarbage, error, rawget, type
local left = )" +
           std::to_string(instructions) +
           R"(
sethook(function()
    left = left - 1
    if left < 0 or count("count") > 32768 then fail("budget spent") end
end, "", 1)
debug, dofile, loadfile, newproxy, print, collectgarbage, gcinfo = nil
function getn(t)
    local n = rawget(t, "n")
    if type(n) == "number" then return n end
    return #t
end
)";
}
