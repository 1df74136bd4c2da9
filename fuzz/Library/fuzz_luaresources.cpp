// A script's bytes as a loose file and as a packaged script record. The
// file compiles as its text does once a first '#' line is blanked; the file
// replaces the record's text whole; the record runs under an instruction and
// memory budget, and every table the run leaves in the globals is read back
// through the table helpers, each leaving the stack as it found it.
#include "HBFrame/Persist/cHBPersistBinaryResourceFactory.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/cIHBPersistBinaryResource.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "KZLua/cKZLua.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzLuaBudget.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace fuzz_luaresources
{
namespace
{
constexpr uint32 kGroup = 0x7E5A1000;
constexpr uint32 kFactoryClass = 0x7E5A1001;
constexpr const char* kScriptName = "fuzzscript";

constexpr int kInstructionBudget = 20000;

const char* const kFields[] = {"n", "name", "x", "range", "1"};

// One reader of a value at an absolute stack index; answers whether it
// kept its promises.
using Reader = bool (*)(cIKZLua* lua, const char* field, int index);

template <class T> bool ReadsArray(cIKZLua* lua, const char*, int index)
{
    std::vector<T> values;
    const bool read = KZLuaHelp::ReadTableAsArray(lua, values, index);
    return !read || (!values.empty() && values.size() <= size_t(KZLuaHelp::kMaxArrayLength));
}

template <class T> bool ReadsField(cIKZLua* lua, const char* field, int index)
{
    T value{};
    KZLuaHelp::ReadTableField(lua, field, value, index);
    return true;
}

template <class T> bool ReadsRange(cIKZLua* lua, const char* field, int index)
{
    std::pair<T, T> range{};
    KZLuaHelp::ReadTableRange(lua, field, range, index);
    return true;
}

template <class T> bool ReadsList(cIKZLua* lua, const char*, int index)
{
    std::list<T> values;
    KZLuaHelp::ReadTableAsList(lua, values, index);
    return true;
}

bool ReadsMap(cIKZLua* lua, const char*, int index)
{
    std::map<std::string, int32> values;
    KZLuaHelp::ReadTableAsMap(lua, values, index);
    return true;
}

bool ReadsText(cIKZLua* lua, const char* field, int index)
{
    cJXString text("old");
    return KZLuaHelp::ReadTableField(lua, field, text, index) || text.Strlen() == 0;
}

const Reader kReaders[] = {
    &ReadsArray<cJXString>, &ReadsArray<float>, &ReadsArray<uint32>,
    &ReadsArray<int32>,     &ReadsField<float>, &ReadsField<uint32>,
    &ReadsField<int32>,     &ReadsField<bool>,  &ReadsText,
    &ReadsRange<float>,     &ReadsRange<int32>, &ReadsList<cJXString>,
    &ReadsList<uint32>,     &ReadsMap,
};

void ReadBack(cIKZLua* lua, int index)
{
    for (const Reader reader : kReaders)
        for (const char* field : kFields)
        {
            const int top = lua->GetTop();
            FuzzRequire(reader(lua, field, index));
            FuzzRequire(lua->GetTop() == top);
        }
}

// Reads the values of the first few dozen globals that are no function. They
// are gathered first: a metamethod run by a reader may add globals, which
// would break a walk of the globals themselves.
void ReadGlobals(cKZLua& lua)
{
    lua.SetTop(0);
    lua.NewTable();
    lua.GetGlobals();
    lua.PushNil();
    int count = 0;
    while (count < 32 && lua.Next(2))
    {
        // The libraries' functions read like any value that is no table.
        if (lua.IsFunction(-1))
            lua.Pop(1);
        else
            lua.RawSetI(1, ++count);
    }
    lua.SetTop(1);
    for (int value = 1; value <= count; ++value)
    {
        lua.RawGetI(1, value);
        ReadBack(&lua, 2);
        lua.Pop(1);
    }
    lua.SetTop(0);
}

// The text the file loader compiles: a first line starting with '#' empty.
std::string WithoutCommentLine(const std::string& text)
{
    if (text.empty() || text[0] != '#')
        return text;
    const size_t end = text.find('\n');
    return end == std::string::npos ? std::string() : text.substr(end);
}

void CompileFile(cKZLua& lua, const std::string& path, const std::string& text)
{
    const int top = lua.GetTop();
    const int fromFile = lua.LoadFile(path.c_str());
    FuzzRequire(lua.GetTop() == top + 1);
    const std::string compiled = WithoutCommentLine(text);
    const int fromText = lua.LoadBuffer(compiled.data(), compiled.size(), "=text");
    FuzzRequire((fromFile == 0) == (fromText == 0));
    lua.SetTop(top);
}

cJXAutoRefCount<cIHBPersistBinaryResource> Script(const cHBPersistResourceKey& key)
{
    cJXAutoRefCount<cIHBPersistBinaryResource> script;
    WL::spRM->GetResource(key, cIHBPersistBinaryResource::kIID, script.AsPPVoidParam(), 0, nullptr);
    return script;
}

// The packaged script, replaced by the loose file, run and read back.
void RunRecord(cKZLua& lua, const std::string& folder, const std::string& text)
{
    cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
    cJXAutoRefCount<cMemorySegment> segment(new cMemorySegment);
    cJXAutoRefCount<cHBPersistBinaryResourceFactory> factory(new cHBPersistBinaryResourceFactory);
    manager->RegisterObjectFactory(kFactoryClass, KZLuaHelp::kScriptResourceType, factory);
    manager->RegisterDBSegment(*segment);
    WL::spRM = manager;
    const cJXString scriptPath((folder + "/" + kScriptName + ".lua").c_str());
    const cHBPersistResourceKey key(KZLuaHelp::kScriptResourceType, kGroup,
                                    VQMGetResourceIDFromString(kScriptName));
    segment->PutText(key, "packaged = true");

    FuzzRequire(KZLuaHelp::UpdateResourcesFromDirectory(kGroup, cJXString(folder.c_str())) == 0);
    auto script = Script(key);
    FuzzRequire(script);
    if (!text.empty())
        FuzzRequire(script->GetDataLength() == text.size() &&
                    std::string(static_cast<const char*>(script->GetData()), text.size()) == text);
    FuzzRequire(
        KZLuaHelp::GetPackageNumber(text.data(), uint32(text.size())) ==
        KZLuaHelp::GetPackageNumber(static_cast<const char*>(script->GetData()), script->GetDataLength()));

    FuzzRequire(KZLuaHelp::LoadResourceScript(&lua, kGroup, scriptPath) != 2);
    FuzzRequire(lua.GetTop() == 0);
    KZLuaHelp::LoadPackageScripts(&lua, kGroup, 0);
    FuzzRequire(lua.GetTop() == 0);
    ReadGlobals(lua);
    WL::spRM = nullptr;
    manager->Shutdown();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFolder folder;
    const std::string text(reinterpret_cast<const char*>(data), size);
    folder.Write(std::string(kScriptName) + ".lua", data, size);

    // A fresh interpreter each time, so one input's globals never shape the next.
    cJXAutoRefCount<cKZLua> lua(new cKZLua);
    lua->SetErrorReporter(nullptr, false);
    FuzzRequire(lua->Open(cIHBLua5::kOpenDebug));
    CompileFile(*lua, folder.Path() + "/" + kScriptName + ".lua", text);
    FuzzRequire(lua->DoString(FuzzLuaBudgetPrelude(kInstructionBudget).c_str()) == 0);
    lua->SetTop(0);
    RunRecord(*lua, folder.Path(), text);
    lua->Close();
    return 0;
}
} // namespace fuzz_luaresources

QM_FUZZ_ENTRY(luaresources)
