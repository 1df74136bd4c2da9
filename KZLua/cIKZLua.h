#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Script/HBLua5/HBLua5Types.h"

class cIHBLua5;
class cIVQMGameDataRegistry;

// The game's Lua interpreter in the older stack style: every operation
// works on the main thread. Operations named like those of cIHBLua5Thread
// and cIHBLua5 do what those do. While open, the global "vqmgame" mirrors
// the game data registry.
class cIKZLua : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xEA10C4A2;

    virtual bool Open(int flags) = 0;
    virtual bool Close() = 0;
    // No reference added.
    virtual cIHBLua5* AsIHBLua5() = 0;
    virtual int GetTop() = 0;
    virtual void SetTop(int index) = 0;
    virtual void PushValue(int index) = 0;
    virtual void Remove(int index) = 0;
    virtual void Insert(int index) = 0;
    virtual void Pop(int n) = 0;
    virtual int Type(int index) = 0;
    virtual const char* TypeName(int type) = 0;
    virtual bool IsNumber(int index) = 0;
    virtual bool IsString(int index) = 0;
    virtual bool IsCFunction(int index) = 0;
    virtual int Tag(int index) = 0;
    virtual bool IsBoolean(int index) = 0;
    virtual bool Equal(int index1, int index2) = 0;
    virtual bool LessThan(int index1, int index2) = 0;
    virtual uint32 ToUint32(int index) = 0;
    virtual int32 ToSint32(int index) = 0;
    virtual double ToNumber(int index) = 0;
    virtual const char* ToString(int index) = 0;
    virtual size_t Strlen(int index) = 0;
    virtual tHBLua5CFunction ToCFunction(int index) = 0;
    virtual void* ToUserData(int index) = 0;
    virtual void* ToUserTag(int index) = 0;
    virtual bool ToBoolean(int index) = 0;
    virtual void PushNil() = 0;
    virtual void PushNumber(double value) = 0;
    virtual void PushLString(const char* text, int length) = 0;
    virtual void PushString(const char* text) = 0;
    virtual void PushCClosure(tHBLua5CFunction function, int upvalues) = 0;
    virtual int PushUserTag(void* pointer, int tag) = 0;
    virtual void PushBoolean(bool value) = 0;
    virtual void GetGlobal(const char* name) = 0;
    virtual void GetTable(int index) = 0;
    virtual void RawGet(int index) = 0;
    virtual void RawGetI(int index, int n) = 0;
    // Pushes the globals table.
    virtual void GetGlobals() = 0;
    virtual void GetTagMethod(int tag, const char* event) = 0;
    virtual void GetRef(int ref) = 0;
    virtual void NewTable() = 0;
    virtual void SetGlobal(const char* name) = 0;
    virtual void SetTable(int index) = 0;
    virtual void RawSet(int index) = 0;
    virtual void RawSetI(int index, int n) = 0;
    virtual void SetTagMethod(int tag, const char* event) = 0;
    // Pops the top value into the registry; the argument is not used.
    virtual int Ref(int unused) = 0;
    // Reported and the message popped on failure; the traceback handles
    // errors when a reporter is set.
    virtual int CallProtected(int nargs, int nresults) = 0;
    virtual void RawCall(int nargs, int nresults) = 0;
    virtual int DoFile(const char* path) = 0;
    virtual int DoString(const char* text) = 0;
    virtual int DoBuffer(const char* text, size_t length, const char* chunkName) = 0;
    virtual int GetGCCount() = 0;
    virtual int GetGCThreshold() = 0;
    virtual void SetGCThreshold(int kilobytes) = 0;
    virtual int NewTag() = 0;
    virtual int CopyTagMethods(int to, int from) = 0;
    virtual int SetTag(int tag) = 0;
    virtual void Unref(int ref) = 0;
    virtual int Next(int index) = 0;
    // The length of the table at index as the global "getn" gives it; 0 for
    // other values and when "getn" fails.
    virtual int GetN(int index) = 0;
    virtual int Error(const char* unused) = 0;
    virtual void Concat(int n) = 0;
    virtual void* NewUserData(int size) = 0;
    virtual void Register(tHBLua5CFunction function, const char* name) = 0;
    virtual int PushUserData(void* pointer, int tag) = 0;
    virtual int CloneTag(int tag) = 0;
    virtual bool IsFunction(int index) = 0;
    virtual bool IsTable(int index) = 0;
    virtual bool IsUserData(int index) = 0;
    virtual bool IsNil(int index) = 0;
    // The registry entry of a mirror table at index ("_e"), when the
    // registry knows it; 0 otherwise. The stack stays as it was.
    virtual unsigned long ToDataRegistryEntryID(cIVQMGameDataRegistry* registry, int index) = 0;
    // The node object of that entry, or null.
    virtual cIHBUnknown* ToDataRegistryNode(cIVQMGameDataRegistry* registry, int index) = 0;
    // The datum of that entry, or null.
    virtual void* ToDataRegistryValue(cIVQMGameDataRegistry* registry, int index) = 0;

protected:
    ~cIKZLua() override = default;
};
