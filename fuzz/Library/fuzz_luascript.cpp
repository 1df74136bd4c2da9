// A script's bytes as the helpers and the interpreter first see them: the
// package-script header is parsed, and the text is compiled (never run).
// A compile leaves exactly one value, the chunk or its message, and a
// precompiled chunk never loads.
#include "HBFrame/Script/HBLua5/cHBLua5.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <cstring>

namespace fuzz_luascript
{
namespace
{
// One interpreter for the whole run; each input leaves its stack empty.
cHBLua5& Interpreter()
{
    static cHBLua5* sLua = []
    {
        auto* lua = new cHBLua5;
        lua->AddRef();
        lua->SetErrorReporter(nullptr, false);
        lua->Open(0x7E);
        return lua;
    }();
    return *sLua;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    const auto* text = reinterpret_cast<const char*>(data);
    KZLuaHelp::GetPackageNumber(text, uint32(size));

    cIHBLua5Thread& thread = *Interpreter().AsIHBLua5Thread();
    const int status = thread.LoadBuffer(text, size, "=fuzz");
    FuzzRequire(thread.GetTop() == 1);
    FuzzRequire(status == 0 || status == cIHBLua5Thread::kErrorSyntax ||
                status == cIHBLua5Thread::kErrorMemory);
    FuzzRequire(status != 0 || size == 0 || text[0] != '\x1b');
    thread.SetTop(0);
    return 0;
}
} // namespace fuzz_luascript

QM_FUZZ_ENTRY(luascript)
