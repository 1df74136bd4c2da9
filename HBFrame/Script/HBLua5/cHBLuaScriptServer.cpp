/*
 * Runs scripts as separate Lua threads of one shared interpreter. Init creates the interpreter and
 * joins the framework's tick; RunScriptString compiles a source, makes a thread for it and files
 * its data in mScripts under the thread's ID. OnTick then resumes the scripts that are neither
 * paused nor ended and drops those that have finished. Starts, pauses and ends are posted as
 * messages carrying the script's ID. Nearly everything here relies on mpLua, so Shutdown removes
 * the scripts before it lets the interpreter go.
 */
#include "HBFrame/Script/HBLua5/cHBLuaScriptServer.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBCommandGenerator.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Script/HBLua5/HBLua5ReadFile.h"
#include "HBFrame/Script/HBLua5/cIHBLua5.h"
#include "HBFrame/Script/HBLua5/cIHBLua5CommandGenerator.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"
#include "HBFrame/Tools/HBLog/cIService.h"

#include <filesystem>
#include <lua.hpp>
#include <string>
#include <vector>

namespace
{
using ScriptServerCommandServerPtr =
    cJXSysServPtr<cIHBCommandServer, cIHBCommandServer::kIID, cIHBCommandServer::kServiceID>;

using ScriptServerLogPtr =
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

constexpr const char* kCommandTableName = "vqmapp";
constexpr const char* kScriptServerLogGroup = "HBLua5";
// Input and output, string, math, debug, table and the Lua 4 names.
constexpr int kScriptServerOpenFlags = 126;

bool CreateByClassID(uint32 classID, uint32 iid, void** out)
{
    cIHBCOM* registry = ZADID();
    return registry && registry->GetClassObject(classID, iid, out);
}

// The name a chunk label uses: the file's name without extension when the
// path names a file, otherwise the path as it stands.
std::string ChunkLabelName(const cIHBString& path)
{
    const std::string given(path.Data(), path.Strlen());
    std::error_code error;
    // The error_code overload answers false instead of throwing, so text that is no usable path
    // simply becomes the label itself. An existing "scripts/intro.lua" gives "intro".
    if (!given.empty() && std::filesystem::is_regular_file(given, error))
        return std::filesystem::path(given).stem().string();
    return given;
}
} // namespace

cHBLuaScriptServer::cHBLuaScriptServer() : cJXSystemService(kServiceID, kPriority) {}

cHBLuaScriptServer::~cHBLuaScriptServer()
{
    // Returns at once when Shutdown has already run, since mpLua is then null.
    Shutdown();
}

bool cHBLuaScriptServer::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBLuaScriptServer::kIID && iid != 1)
        return cJXSystemService::QueryInterface(iid, out);
    *out = static_cast<cIHBLuaScriptServer*>(this);
    // This reference belongs to the caller, who must release it.
    AddRef();
    return true;
}

uint32 cHBLuaScriptServer::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cHBLuaScriptServer::Release()
{
    return cJXSystemService::Release();
}

bool cHBLuaScriptServer::Init()
{
    // A repeated Init keeps the existing interpreter and its scripts and only installs "arg"
    // again.
    if (!mpLua && !MakeInterpreter())
        return false;
    InstallArgumentGlobal(*mpLua->AsIHBLua5Thread());
    return true;
}

// The members are set only after every step has succeeded. A failure therefore leaves mpLua null,
// so Init can be tried again, and a set mpLua implies a set mpCommandGenerator, which
// ReleaseInterpreter depends on.
bool cHBLuaScriptServer::MakeInterpreter()
{
    cIHBLua5* lua = nullptr;
    if (!CreateByClassID(kInterpreterClassID, cIHBLua5::kIID, reinterpret_cast<void**>(&lua)))
        return false;
    if (!lua->Open(kScriptServerOpenFlags))
    {
        lua->Release();
        return false;
    }
    cIHBLua5CommandGenerator* generator = nullptr;
    ScriptServerCommandServerPtr commands;
    if (!CreateByClassID(kCommandGeneratorClassID, cIHBLua5CommandGenerator::kIID,
                         reinterpret_cast<void**>(&generator)) ||
        !generator->Init(commands, lua, cJXString(kCommandTableName)))
    {
        // The generator is null when its creation failed, but exists when only its Init did.
        if (generator)
            generator->Release();
        lua->Close();
        lua->Release();
        return false;
    }
    mpLua = lua;
    mpCommandGenerator = generator;
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->AddToTick(this);
    return true;
}

bool cHBLuaScriptServer::Shutdown()
{
    if (!mpLua)
        return true;
    // The order matters: no tick may arrive during the teardown, and killing scripts still needs
    // the interpreter that the last step releases.
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->RemoveFromTick(this);
    KillAllScripts();
    ReleaseInterpreter();
    return true;
}

void cHBLuaScriptServer::ReleaseInterpreter()
{
    // The generator was initialised with this interpreter, so it is shut down and released before
    // the interpreter closes.
    mpCommandGenerator->AsIHBCommandGenerator()->Shutdown();
    mpCommandGenerator->Release();
    mpCommandGenerator = nullptr;
    mpLua->Close();
    mpLua->Release();
    mpLua = nullptr;
}

void cHBLuaScriptServer::KillAllScripts()
{
    // KillScript erases the entry, so the loop takes the first one afresh each time instead of
    // advancing an iterator.
    while (!mScripts.empty())
        KillScript(mScripts.begin()->first);
}

cIHBLua5* cHBLuaScriptServer::GetLua()
{
    return mpLua;
}

// Gives the new script's ID, or -1 when there is no interpreter, the source does not compile or no
// thread can be made. The server first resumes the script from OnTick, not from here.
int cHBLuaScriptServer::RunScriptString(const cIHBString& source, const cIHBString& path,
                                        const cIHBString& arguments)
{
    if (!mpLua)
        return -1;
    auto script = std::make_unique<LuaThreadData>();
    script->mSource = cJXString(source);
    script->mPath = cJXString(path);
    ++mRunCounter;
    cIHBLua5Thread& main = *mpLua->AsIHBLua5Thread();
    const int top = main.GetTop();
    if (main.LoadBuffer(source.Data(), source.Strlen(), path.ToChar()) != 0)
    {
        // The message is still on the main stack, so it has to be read before SetTop discards it.
        if (cIHBLua5::tErrorReporter reporter = mpLua->GetErrorReporter())
            reporter(&main, cIHBLua5Thread::kErrorSyntax, main.IsString(-1) ? main.ToString(-1) : "");
        main.SetTop(top);
        return -1;
    }
    // The label keeps the compiled chunk reachable for the debugger.
    main.PushValue(-1);
    // Setting the global pops the copy, which leaves the original chunk on top for CreateThread.
    SetChunkLabel(path);
    const int id =
        mpLua->CreateThread(&script->mpThread, cIHBLua5::kThreadKeep, cIHBLua5::kDefaultThreadClassID);
    main.SetTop(top);
    if (id < 0)
        return -1;
    // The raw pointer stays good when the unique_ptr moves into mScripts, because the data itself
    // does not move.
    script->mpThread->SetUserContext(script.get());
    mLastCreatedID = id;
    script->mArguments = cJXString(arguments);
    SetScriptArguments(main, script->mpThread, path, arguments);
    script->mbStarted = true;
    // The hook fires on each new source line the thread reaches; the count of 0 plays no part with
    // a line mask.
    lua_sethook(script->mpThread->GetContext(), &AutoYieldHook, LUA_MASKLINE, 0);
    mScripts[id] = std::move(script);
    const int64 none = 0;
    // Posted after the script is in mScripts, so a receiver can look the ID up.
    Post(kMsgScriptStarted, id, &none);
    return id;
}

// Names the chunk on top of the main stack. The third run, of a file intro.lua, is stored as the
// global Main - "intro" - 3; the counter keeps repeated runs of one file apart.
void cHBLuaScriptServer::SetChunkLabel(const cIHBString& path)
{
    cJXString label;
    label.Sprintf("Main - \"%s\" - %d", ChunkLabelName(path).c_str(), mRunCounter);
    mpLua->AsIHBLua5Thread()->SetGlobal(label.ToChar());
}

int cHBLuaScriptServer::RunScriptFile(const cIHBString& path, const cIHBString& arguments)
{
    cJXString text;
    // An unreadable file gives 0, while a source that fails to compile gives -1 from
    // RunScriptString.
    if (!ReadFileIntoString(path, text))
        return 0;
    return RunScriptString(text, path, arguments);
}

bool cHBLuaScriptServer::KillScript(int id)
{
    auto script = mScripts.find(id);
    if (script == mScripts.end())
        return false;
    mpLua->DestroyThread(id);
    // PostEnded reads the script's path, so it must come before Discard, which frees the data.
    PostEnded(id, *script->second);
    Discard(script);
    return true;
}

bool cHBLuaScriptServer::OnTick(uint32)
{
    // A tick reached from inside a script (a command that pumps the
    // framework) must not resume scripts again.
    if (mTickNesting++ == 0)
        ResumeEachScript();
    --mTickNesting;
    return true;
}

void cHBLuaScriptServer::ResumeEachScript()
{
    // A script may start or kill scripts while it runs: the IDs are taken
    // first, and scripts started now wait for the next tick.
    std::vector<int32> ids;
    ids.reserve(mScripts.size());
    for (const auto& script : mScripts)
        ids.push_back(script.first);
    for (const int32 id : ids)
    {
        // An earlier script in this pass may have killed this one, so the ID is looked up again.
        auto script = mScripts.find(id);
        if (script == mScripts.end() || script->second->mPauseCount >= 1 || !script->second->mbStarted)
            continue;
        ResumeIfRunnable(id, *script->second);
        // The script may have killed itself or others while it ran, so neither the old iterator
        // nor the reference may be used after the resume.
        script = mScripts.find(id);
        if (script != mScripts.end())
            DropIfEnded(script);
    }
}

void cHBLuaScriptServer::ResumeIfRunnable(int32 id, LuaThreadData& script)
{
    if (script.mpThread->Status() != cIHBLua5Thread::kStatusSuspended || ShouldBreak(script))
        return;
    mpCurrent = &script;
    mCurrentID = id;
    // Cleared before each resume so that the flag speaks only of the yield that ends this one.
    script.mbStoppedByHook = false;
    mpLua->ResumeThread(id, 0, nullptr);
    // Only members are touched from here on, because the script's data may be gone. Outside a
    // resume GetCurrentRunningScriptID gives -1.
    mpCurrent = nullptr;
    mCurrentID = -1;
}

void cHBLuaScriptServer::DropIfEnded(ScriptMap::iterator script)
{
    const int status = script->second->mpThread->Status();
    // A suspended thread has merely yielded and waits for a later tick.
    if (status == cIHBLua5Thread::kStatusSuspended)
        return;
    PostEnded(script->first, *script->second);
    if (status == cIHBLua5Thread::kStatusDead)
        mpLua->DestroyThread(script->first);
    Discard(script);
}

void cHBLuaScriptServer::Discard(ScriptMap::iterator script)
{
    // The argument table is keyed by the thread's address, so it is cleared before the reference
    // that keeps that address in use is given up.
    ClearScriptArguments(*mpLua->AsIHBLua5Thread(), script->second->mpThread);
    script->second->mpThread->Release();
    mScripts.erase(script);
}

cHBLuaScriptServer::LuaThreadData* cHBLuaScriptServer::Find(uint32 id)
{
    // The cast restores a negative ID passed in as unsigned; it finds nothing, since
    // RunScriptString never stores one.
    auto script = mScripts.find(int32(id));
    return script == mScripts.end() ? nullptr : script->second.get();
}

int cHBLuaScriptServer::PauseScript(uint32 id)
{
    return ChangePauseCount(id, 1);
}

int cHBLuaScriptServer::ResumeScript(uint32 id)
{
    return ChangePauseCount(id, -1);
}

// For all scripts the result is 1, even when there are none. For a single script it is the new
// pause count, and 0 also stands for an unknown ID.
int cHBLuaScriptServer::ChangePauseCount(uint32 id, int32 step)
{
    if (id == kAllScripts)
    {
        for (auto& [scriptID, script] : mScripts)
            ChangePauseCountOf(scriptID, *script, step);
        return 1;
    }
    LuaThreadData* script = Find(id);
    return script ? ChangePauseCountOf(int32(id), *script, step) : 0;
}

int cHBLuaScriptServer::ChangePauseCountOf(int32 id, LuaThreadData& script, int32 step)
{
    // Pauses nest, and only the outermost change is posted: two pauses give 1 (posted) and 2, then
    // two resumes give 1 and 0 (posted).
    script.mPauseCount += step;
    if (step > 0 && script.mPauseCount == 1)
    {
        const int64 paused = 1;
        Post(kMsgScriptPaused, id, &paused);
    }
    else if (step < 0 && script.mPauseCount == 0)
    {
        const int64 resumed = 0;
        // Counts returns from a pause, not the resumes made by each tick.
        ++script.mResumeCount;
        Post(kMsgScriptPaused, id, &resumed);
    }
    return script.mPauseCount;
}

bool cHBLuaScriptServer::EnumerateScriptIDs(ScriptIDVector& out)
{
    // Appends in ascending order and does not clear what the caller's vector already holds.
    for (const auto& script : mScripts)
        out.push_back(script.first);
    return true;
}

// Each output may be null when it is not wanted, and none is written for an unknown ID.
bool cHBLuaScriptServer::GetScriptInfo(int id, cIHBLua5Thread** thread, cIHBString* source, cIHBString* path,
                                       int* pauseCount, int* resumeCount, bool* started)
{
    LuaThreadData* script = Find(uint32(id));
    if (!script)
        return false;
    if (thread)
    {
        *thread = script->mpThread;
        // The caller gets its own reference and must release it; the thread object can then
        // outlive the script's entry.
        script->mpThread->AddRef();
    }
    if (source)
        source->Copy(script->mSource);
    if (path)
        path->Copy(script->mPath);
    if (pauseCount)
        *pauseCount = script->mPauseCount;
    if (resumeCount)
        *resumeCount = script->mResumeCount;
    if (started)
        *started = script->mbStarted;
    return true;
}

int cHBLuaScriptServer::GetCurrentRunningScriptID()
{
    return mpCurrent ? mCurrentID : -1;
}

bool cHBLuaScriptServer::GetScriptAutoYieldEnabled(int id)
{
    LuaThreadData* script = Find(uint32(id));
    // False means either disabled or no such script.
    return script && script->mbAutoYield;
}

bool cHBLuaScriptServer::SetScriptAutoYieldEnabled(int id, bool enabled)
{
    LuaThreadData* script = Find(uint32(id));
    if (!script)
        return false;
    script->mbAutoYield = enabled;
    return true;
}

int cHBLuaScriptServer::GetLastCreatedScriptID()
{
    // Keeps its value after that script has ended, and is -1 until a first script has been
    // created.
    return mLastCreatedID;
}

void cHBLuaScriptServer::Post(uint32 type, int32 id, const int64* data2)
{
    // Without a message server the event is dropped silently.
    cIHBMessageServer2* server = JX::MS2();
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    // Widening through int64 keeps the sign, so a receiver can cast the value back to the same ID.
    message->SetData1(uint64(int64(id)));
    if (data2)
        message->SetData2(uint64(*data2));
    server->MessagePost(message, false);
}

void cHBLuaScriptServer::PostEnded(int32 id, const LuaThreadData& script)
{
    ScriptServerLogPtr log;
    if (log)
        log->OutputLevel(kScriptServerLogGroup, 0, "The script %d \"%s\" ended (0x%08X).\n", int(id),
                         script.mPath.ToChar(), unsigned(kMsgScriptEnded));
    Post(kMsgScriptEnded, id, nullptr);
}

cIHBUnknown* ZADID_CreatecHBLuaScriptServer()
{
    // Hands out the same base that QueryInterface gives for the server's own interface.
    return static_cast<cIHBLuaScriptServer*>(new cHBLuaScriptServer);
}
