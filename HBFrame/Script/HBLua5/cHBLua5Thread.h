#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"

// The default thread object: a Lua thread's ID, its user context and the
// stack interface over its state. Attached and detached by the thread
// registry of an interpreter, which it holds a reference to while attached.
class cHBLua5Thread : public cJXAddedFaces<cHBLua5Thread, cJXUnknown, cIHBLua5Thread>
{
public:
    static constexpr uint32 kCLSID = 0x2B2810F7;

    cHBLua5Thread() = default;
    cHBLua5Thread(const cHBLua5Thread&) = delete;
    cHBLua5Thread& operator=(const cHBLua5Thread&) = delete;
    ~cHBLua5Thread() override;

    cIHBLua5* GetLua() override;
    lua_State* GetContext() override;
    void* GetUserContext() override;
    void SetUserContext(void* context) override;
    bool OnCreate(cIHBLua5* lua, lua_State* state, int id) override;
    bool OnDestroy() override;
    int Pause(int n) override;
    int GetID() override;
    bool IsValid() override;
    bool Destroy() override;
    int Status() override;

    int GetTop() override;
    void SetTop(int index) override;
    void PushValue(int index) override;
    void Remove(int index) override;
    void Insert(int index) override;
    void Pop(int n) override;
    void Replace(int index) override;
    void Move(lua_State* to, int n) override;
    bool GrowStack(int n) override;

    int Type(int index) override;
    const char* TypeName(int type) override;
    bool IsNumber(int index) override;
    bool IsString(int index) override;
    bool IsCFunction(int index) override;
    bool IsFunction(int index) override;
    bool IsTable(int index) override;
    bool IsUserData(int index) override;
    bool IsLightUserData(int index) override;
    bool IsBoolean(int index) override;
    bool IsNil(int index) override;
    bool IsNone(int index) override;
    bool IsNoneOrNil(int index) override;
    bool Equal(int index1, int index2) override;
    bool RawEqual(int index1, int index2) override;
    bool LessThan(int index1, int index2) override;

    uint32 ToUint32(int index) override;
    int32 ToSint32(int index) override;
    double ToNumber(int index) override;
    bool ToBoolean(int index) override;
    const char* ToString(int index) override;
    size_t Strlen(int index) override;
    tHBLua5CFunction ToCFunction(int index) override;
    void* ToUserData(int index) override;
    lua_State* ToThread(int index) override;

    void PushNil() override;
    void PushNumber(double value) override;
    void PushLString(const char* text, int length) override;
    void PushString(const char* text) override;
    void PushCClosure(tHBLua5CFunction function, int upvalues) override;
    void PushBoolean(bool value) override;
    void PushLightUserData(void* pointer) override;
    void* PushNewUserData(int size) override;
    void PushNewTable() override;

    void GetTable(int index) override;
    void RawGet(int index) override;
    void RawGetI(int index, int n) override;
    void GetFunctionEnvironment(int index) override;
    int GetMetaTable(int index) override;
    void GetRegistryTable() override;
    void GetGlobalTable() override;

    void SetTable(int index) override;
    void RawSet(int index) override;
    void RawSetI(int index, int n) override;
    int SetFunctionEnvironment(int index) override;
    int SetMetaTable(int index) override;

    void Call(int nargs, int nresults) override;
    int CallProtected(int nargs, int nresults, int errfunc, bool popError) override;
    int DoFile(const char* path) override;
    int DoString(const char* text) override;
    int DoBuffer(const char* text, size_t length, const char* chunkName) override;
    int Load(tHBLua5Reader reader, void* data, const char* chunkName) override;
    int LoadFile(const char* path) override;
    int LoadStringA(const char* text) override;
    int LoadBuffer(const char* text, size_t length, const char* chunkName) override;

    int Error(const char* unused) override;
    int Next(int index) override;
    void Concat(int n) override;
    void Register(tHBLua5CFunction function, const char* name) override;
    int GetUpValueIndex(int i) override;
    int Ref() override;
    void GetRef(int ref) override;
    void Unref(int ref) override;
    void GetGlobal(const char* name) override;
    void SetGlobal(const char* name) override;

    int Tag(int index) override;
    void GetTagMethod(int tag, const char* event) override;
    void SetTagMethod(int tag, const char* event) override;
    int NewTag() override;
    int SetTag(int tag) override;
    int CopyTagMethods(int to, int from) override;
    int CloneTag(int tag) override;
    int PushUserTag(void* pointer, int tag) override;
    void* ToUserTag(int index) override;

    // The global "_ALERT" of every state: reports the message on top as a
    // run-time error.
    static int alert_lua_extension(lua_State* L);

protected:
    // Hands the message on top of the stack, or "<unknown description>"
    // when it has no text, to the interpreter's reporter, if any.
    void Report(int status);
    // Finishes a load: the reporter hears of a failure; the status of the
    // older interpreter.
    int Loaded(int luaStatus);
    // Runs a loaded chunk with its results left on the stack; a failure is
    // handed to "_ALERT" and its message popped.
    int RunLoaded(int loadStatus);
    // Pushes the compatibility layer's global function of that name.
    void PushCompatibilityFunction(const char* name);

    int32 mID = -1;
    void* mpUserContext = nullptr;
    cIHBLua5* mpLua = nullptr;
    lua_State* mpState = nullptr;
};
