#pragma once
#include "HBFrame/Script/HBLua5/cHBLua5.h"
#include "HBFrame/Script/HBLua5/cHBLua5CallSets.h"
#include "KZLua/cIKZLua.h"
#include "VQM000App/App/cIVQMGameDataRegistryNotificationTarget.h"

class cIVQMGameDataRegistry;
class cJXVariant;

// The interpreter the game's script users create: the embedding's
// interpreter with the older stack interface, and a live mirror of the game
// data registry in the global "vqmgame". Nodes become tables that hold
// their entry under "_e"; value entries become functions: called without
// arguments they read the value, with arguments they write the first and
// return the last; call entries return the call's outputs.
class cKZLua : public cHBLua5, public cIKZLua, public cIVQMGameDataRegistryNotificationTarget
{
public:
    static constexpr uint32 kCLSID = 0x4B2811AA;
    // The same class under the interface's ID.
    static constexpr uint32 kCLSIDByInterface = 0xEA10C4A2;

    cKZLua() = default;
    ~cKZLua() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // Opens once; a second call changes nothing. Subscribes to the registry
    // service when there is one, which builds the whole mirror at once.
    bool Open(int flags) override;
    bool Close() override;
    cIHBLua5* AsIHBLua5() override;

    // The older names of the main thread's operations.
    void GetGlobals() override;
    void NewTable() override;
    using cHBLua5Thread::Ref;
    int Ref(int unused) override;
    using cHBLua5Thread::CallProtected;
    int CallProtected(int nargs, int nresults) override;
    void RawCall(int nargs, int nresults) override;
    int GetN(int index) override;
    void* NewUserData(int size) override;
    int PushUserData(void* pointer, int tag) override;

    void OnGameDataRegistryNotification(cIVQMGameDataRegistry* registry, int type,
                                        unsigned long entry) override;
    unsigned long ToDataRegistryEntryID(cIVQMGameDataRegistry* registry, int index) override;
    cIHBUnknown* ToDataRegistryNode(cIVQMGameDataRegistry* registry, int index) override;
    void* ToDataRegistryValue(cIVQMGameDataRegistry* registry, int index) override;

    static int GDRCallExtention(lua_State* L);
    static int GDRExchangeExtention(lua_State* L);

    // The operations cIKZLua shares with the main thread and the interpreter.
    int GetTop() override { return cHBLua5Thread::GetTop(); }
    void SetTop(int index) override { cHBLua5Thread::SetTop(index); }
    void PushValue(int index) override { cHBLua5Thread::PushValue(index); }
    void Remove(int index) override { cHBLua5Thread::Remove(index); }
    void Insert(int index) override { cHBLua5Thread::Insert(index); }
    void Pop(int n) override { cHBLua5Thread::Pop(n); }
    int Type(int index) override { return cHBLua5Thread::Type(index); }
    const char* TypeName(int type) override { return cHBLua5Thread::TypeName(type); }
    bool IsNumber(int index) override { return cHBLua5Thread::IsNumber(index); }
    bool IsString(int index) override { return cHBLua5Thread::IsString(index); }
    bool IsCFunction(int index) override { return cHBLua5Thread::IsCFunction(index); }
    int Tag(int index) override { return cHBLua5Thread::Tag(index); }
    bool IsBoolean(int index) override { return cHBLua5Thread::IsBoolean(index); }
    bool Equal(int index1, int index2) override { return cHBLua5Thread::Equal(index1, index2); }
    bool LessThan(int index1, int index2) override { return cHBLua5Thread::LessThan(index1, index2); }
    uint32 ToUint32(int index) override { return cHBLua5Thread::ToUint32(index); }
    int32 ToSint32(int index) override { return cHBLua5Thread::ToSint32(index); }
    double ToNumber(int index) override { return cHBLua5Thread::ToNumber(index); }
    const char* ToString(int index) override { return cHBLua5Thread::ToString(index); }
    size_t Strlen(int index) override { return cHBLua5Thread::Strlen(index); }
    tHBLua5CFunction ToCFunction(int index) override { return cHBLua5Thread::ToCFunction(index); }
    void* ToUserData(int index) override { return cHBLua5Thread::ToUserData(index); }
    void* ToUserTag(int index) override { return cHBLua5Thread::ToUserTag(index); }
    bool ToBoolean(int index) override { return cHBLua5Thread::ToBoolean(index); }
    void PushNil() override { cHBLua5Thread::PushNil(); }
    void PushNumber(double value) override { cHBLua5Thread::PushNumber(value); }
    void PushLString(const char* text, int length) override { cHBLua5Thread::PushLString(text, length); }
    void PushString(const char* text) override { cHBLua5Thread::PushString(text); }
    void PushCClosure(tHBLua5CFunction function, int upvalues) override
    {
        cHBLua5Thread::PushCClosure(function, upvalues);
    }
    int PushUserTag(void* pointer, int tag) override { return cHBLua5Thread::PushUserTag(pointer, tag); }
    void PushBoolean(bool value) override { cHBLua5Thread::PushBoolean(value); }
    void GetGlobal(const char* name) override { cHBLua5Thread::GetGlobal(name); }
    void GetTable(int index) override { cHBLua5Thread::GetTable(index); }
    void RawGet(int index) override { cHBLua5Thread::RawGet(index); }
    void RawGetI(int index, int n) override { cHBLua5Thread::RawGetI(index, n); }
    void GetTagMethod(int tag, const char* event) override { cHBLua5Thread::GetTagMethod(tag, event); }
    void GetRef(int ref) override { cHBLua5Thread::GetRef(ref); }
    void SetGlobal(const char* name) override { cHBLua5Thread::SetGlobal(name); }
    void SetTable(int index) override { cHBLua5Thread::SetTable(index); }
    void RawSet(int index) override { cHBLua5Thread::RawSet(index); }
    void RawSetI(int index, int n) override { cHBLua5Thread::RawSetI(index, n); }
    void SetTagMethod(int tag, const char* event) override { cHBLua5Thread::SetTagMethod(tag, event); }
    int DoFile(const char* path) override { return cHBLua5Thread::DoFile(path); }
    int DoString(const char* text) override { return cHBLua5Thread::DoString(text); }
    int DoBuffer(const char* text, size_t length, const char* chunkName) override
    {
        return cHBLua5Thread::DoBuffer(text, length, chunkName);
    }
    int GetGCCount() override { return cHBLua5::GetGCCount(); }
    int GetGCThreshold() override { return cHBLua5::GetGCThreshold(); }
    void SetGCThreshold(int kilobytes) override { cHBLua5::SetGCThreshold(kilobytes); }
    int NewTag() override { return cHBLua5Thread::NewTag(); }
    int CopyTagMethods(int to, int from) override { return cHBLua5Thread::CopyTagMethods(to, from); }
    int SetTag(int tag) override { return cHBLua5Thread::SetTag(tag); }
    void Unref(int ref) override { cHBLua5Thread::Unref(ref); }
    int Next(int index) override { return cHBLua5Thread::Next(index); }
    int Error(const char* unused) override { return cHBLua5Thread::Error(unused); }
    void Concat(int n) override { cHBLua5Thread::Concat(n); }
    void Register(tHBLua5CFunction function, const char* name) override
    {
        cHBLua5Thread::Register(function, name);
    }
    int CloneTag(int tag) override { return cHBLua5Thread::CloneTag(tag); }
    bool IsFunction(int index) override { return cHBLua5Thread::IsFunction(index); }
    bool IsTable(int index) override { return cHBLua5Thread::IsTable(index); }
    bool IsUserData(int index) override { return cHBLua5Thread::IsUserData(index); }
    bool IsNil(int index) override { return cHBLua5Thread::IsNil(index); }

private:
    using tEntryID = unsigned long;

    // Whether a function made for this entry of this registry still works.
    bool IsLive(cIVQMGameDataRegistry* registry, tEntryID entry);
    void MirrorAdded(tEntryID entry);
    void MirrorRemoved(tEntryID entry);
    void MirrorShutdown();
    // Pushes the mirror table of an entry, or nil.
    void PushMirror(tEntryID entry);
    // Stores the value on top as the entry's mirror table and pops it.
    void StoreMirror(tEntryID entry);
    // Drops the mirror tables of every node from this entry down.
    void ForgetMirrors(tEntryID from);
    void PushEntryKey(tEntryID entry);
    void PushEntryFunction(tEntryID entry);
    void SetRawGlobal(const char* name);
    // The "_e" of a table at index of a thread, when the registry knows it.
    static tEntryID EntryOf(cIVQMGameDataRegistry* registry, cIHBLua5Thread& thread, int index);
    static void ToVariant(lua_State* L, int index, cJXVariant& out, void* lua);
    static void PushVariant(lua_State* L, const cIHBVariant& value, void* lua);

    bool mbOpened = false;
    cHBLua5CallSets mSets;
    // The registry whose mirror this is; null once it shut down.
    cIVQMGameDataRegistry* mpRegistry = nullptr;
};
