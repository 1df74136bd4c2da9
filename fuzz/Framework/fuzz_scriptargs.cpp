// A script's argument string from arbitrary bytes: the argument table is
// built and read back by a script through the shared global "arg", and must
// hold what splitting the string like a command line gives. The command
// sets' texts (key names, regions, cheats, argument joins) get their own
// functions beside FuzzArgumentTable, chosen by the first byte.
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Script/HBLua5/cHBLua5.h"
#include "HBFrame/Script/HBLua5/cHBLuaScriptServer.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fuzz_scriptargs
{
namespace
{
// What the script hands back: the count, then each index's text, then
// the value under each argument's name as a string ("true" for a flag).
constexpr const char* kReadBack = "local out = { tostring(arg.count), tostring(arg[0]) }\n"
                                  "for i = 1, arg.count - 1 do out[#out + 1] = arg[i] end\n"
                                  "for i = 1, arg.count - 1 do\n"
                                  "  local name = string.match(arg[i], '^[-/]*([^:]*)')\n"
                                  "  out[#out + 1] = tostring(arg[name])\n"
                                  "end\n"
                                  "result = table.concat(out, '\\0')\n";

// What the table must hold, from the same split.
std::string Expected(const std::string& arguments)
{
    const cJXCmdLine words(arguments.c_str());
    std::vector<std::string> kept;
    for (int32 i = 0; i < words.argc(); ++i)
    {
        const std::string word(words.argv(i));
        if (word.find_first_not_of("-/") != std::string::npos)
            kept.push_back(word);
    }
    std::string expected = std::to_string(kept.size() + 1) + '\0' + "script.lua";
    for (const std::string& word : kept)
        expected += '\0' + word;
    // The last argument of a name wins, and "count" is written last.
    for (const std::string& word : kept)
    {
        const std::string rest = word.substr(word.find_first_not_of("-/"));
        const std::string name = rest.substr(0, rest.find(':'));
        std::string value = "true";
        for (const std::string& other : kept)
        {
            const std::string otherRest = other.substr(other.find_first_not_of("-/"));
            const size_t colon = otherRest.find(':');
            if (otherRest.substr(0, colon) == name)
                value = colon == std::string::npos ? "true" : otherRest.substr(colon + 1);
        }
        expected += '\0' + (name == "count" ? std::to_string(kept.size() + 1) : value);
    }
    return expected;
}

void FuzzArgumentTable(const std::string& arguments)
{
    cHBLua5* lua = new cHBLua5;
    lua->AddRef();
    lua->SetErrorReporter(nullptr, false);
    FuzzRequire(lua->Open(cIHBLua5::kOpenString | cIHBLua5::kOpenTable | cIHBLua5::kOpenMath));
    cIHBLua5Thread& main = *lua->AsIHBLua5Thread();
    cHBLuaScriptServer::InstallArgumentGlobal(main);
    FuzzRequire(main.LoadBuffer(kReadBack, std::strlen(kReadBack), "=readback") == 0);
    cIHBLua5Thread* thread = nullptr;
    const int id = lua->CreateThread(&thread, cIHBLua5::kThreadKeep, cIHBLua5::kDefaultThreadClassID);
    FuzzRequire(id > 0);
    cHBLuaScriptServer::SetScriptArguments(main, thread, cJXString("script.lua"),
                                           cJXString(arguments.c_str()));
    FuzzRequire(lua->ResumeThread(id, 0, nullptr));
    main.GetGlobal("result");
    FuzzRequire(main.IsString(-1));
    FuzzRequire(std::string(main.ToString(-1), main.Strlen(-1)) == Expected(arguments));
    main.Pop(1);
    thread->Release();
    lua->Close();
    lua->Release();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    // The argument string arrives as C text: it ends at its first zero byte.
    const char* text = reinterpret_cast<const char*>(data);
    FuzzArgumentTable(size == 0 ? std::string() : std::string(text, strnlen(text, size)));
    return 0;
}
} // namespace fuzz_scriptargs

QM_FUZZ_ENTRY(scriptargs)
