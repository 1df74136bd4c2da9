#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Script/HBLua5/HBLua5Types.h"

class cIHBLua5;

// One Lua thread of an interpreter (the interpreter's main thread included)
// and the stack interface of its state. Every stack operation works on this
// thread's own state; errors raised by the unprotected ones (Call, Error and
// the table operations that run metamethods) may only happen inside
// protected code.
class cIHBLua5Thread : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xEB2810F1;

    enum eType : int
    {
        kTypeNone = -1,
        kTypeNil = 0,
        kTypeBoolean = 1,
        kTypeLightUserData = 2,
        kTypeNumber = 3,
        kTypeString = 4,
        kTypeTable = 5,
        kTypeFunction = 6,
        kTypeUserData = 7,
        kTypeThread = 8,
    };
    enum eStatus : int
    {
        kStatusInvalid = -1,
        kStatusDead = 0,
        kStatusSuspended = 1,
        kStatusRunning = 2,
    };
    // The results of loads, calls and resumes; 0 is success.
    enum eError : int
    {
        kErrorRun = 1,
        kErrorFile = 2,
        kErrorSyntax = 3,
        kErrorMemory = 4,
        kErrorHandler = 5,
    };

    // Life cycle.
    // The interpreter, no reference added.
    virtual cIHBLua5* GetLua() = 0;
    virtual lua_State* GetContext() = 0;
    virtual void* GetUserContext() = 0;
    virtual void SetUserContext(void* context) = 0;
    // The registry attaches and detaches thread objects; nobody else calls these.
    virtual bool OnCreate(cIHBLua5* lua, lua_State* state, int id) = 0;
    virtual bool OnDestroy() = 0;
    // Yields this thread with the top n values; a host function returns the result.
    virtual int Pause(int n) = 0;
    virtual int GetID() = 0;
    virtual bool IsValid() = 0;
    virtual bool Destroy() = 0;
    virtual int Status() = 0;

    // Stack.
    virtual int GetTop() = 0;
    virtual void SetTop(int index) = 0;
    virtual void PushValue(int index) = 0;
    virtual void Remove(int index) = 0;
    virtual void Insert(int index) = 0;
    virtual void Pop(int n) = 0;
    virtual void Replace(int index) = 0;
    // Moves the top n values onto another thread of the same interpreter.
    virtual void Move(lua_State* to, int n) = 0;
    virtual bool GrowStack(int n) = 0;

    // Queries.
    virtual int Type(int index) = 0;
    virtual const char* TypeName(int type) = 0;
    virtual bool IsNumber(int index) = 0;
    virtual bool IsString(int index) = 0;
    virtual bool IsCFunction(int index) = 0;
    virtual bool IsFunction(int index) = 0;
    virtual bool IsTable(int index) = 0;
    virtual bool IsUserData(int index) = 0;
    virtual bool IsLightUserData(int index) = 0;
    virtual bool IsBoolean(int index) = 0;
    virtual bool IsNil(int index) = 0;
    virtual bool IsNone(int index) = 0;
    virtual bool IsNoneOrNil(int index) = 0;
    virtual bool Equal(int index1, int index2) = 0;
    virtual bool RawEqual(int index1, int index2) = 0;
    virtual bool LessThan(int index1, int index2) = 0;

    // Conversions. ToUint32 truncates toward zero through a 64-bit integer
    // and keeps the low 32 bits (-1 gives 0xFFFFFFFF); ToSint32 truncates
    // toward zero and gives 0x80000000 out of range. Both treat NaN and the
    // infinities as out of range (0 and 0x80000000).
    virtual uint32 ToUint32(int index) = 0;
    virtual int32 ToSint32(int index) = 0;
    virtual double ToNumber(int index) = 0;
    virtual bool ToBoolean(int index) = 0;
    virtual const char* ToString(int index) = 0;
    virtual size_t Strlen(int index) = 0;
    virtual tHBLua5CFunction ToCFunction(int index) = 0;
    virtual void* ToUserData(int index) = 0;
    virtual lua_State* ToThread(int index) = 0;

    // Pushing.
    virtual void PushNil() = 0;
    virtual void PushNumber(double value) = 0;
    virtual void PushLString(const char* text, int length) = 0;
    virtual void PushString(const char* text) = 0;
    virtual void PushCClosure(tHBLua5CFunction function, int upvalues) = 0;
    virtual void PushBoolean(bool value) = 0;
    virtual void PushLightUserData(void* pointer) = 0;
    virtual void* PushNewUserData(int size) = 0;
    virtual void PushNewTable() = 0;

    // Reading tables.
    virtual void GetTable(int index) = 0;
    virtual void RawGet(int index) = 0;
    virtual void RawGetI(int index, int n) = 0;
    virtual void GetFunctionEnvironment(int index) = 0;
    virtual int GetMetaTable(int index) = 0;
    virtual void GetRegistryTable() = 0;
    virtual void GetGlobalTable() = 0;

    // Writing tables.
    virtual void SetTable(int index) = 0;
    virtual void RawSet(int index) = 0;
    virtual void RawSetI(int index, int n) = 0;
    virtual int SetFunctionEnvironment(int index) = 0;
    virtual int SetMetaTable(int index) = 0;

    // Calls and loading. Results are statuses: 0 or an eError.
    virtual void Call(int nargs, int nresults) = 0;
    // With errfunc 0 and an error reporter set, the global "_TRACEBACK"
    // (when it is a function) handles errors. A failure is reported, and its
    // message popped when popError is set.
    virtual int CallProtected(int nargs, int nresults, int errfunc, bool popError) = 0;
    // Load and run; the results stay on the stack, errors go to "_ALERT".
    virtual int DoFile(const char* path) = 0;
    virtual int DoString(const char* text) = 0;
    virtual int DoBuffer(const char* text, size_t length, const char* chunkName) = 0;
    // Loads leave the chunk, or the error message, on the stack. Only source
    // text is accepted: precompiled chunks are refused as syntax errors.
    virtual int Load(tHBLua5Reader reader, void* data, const char* chunkName) = 0;
    virtual int LoadFile(const char* path) = 0;
    virtual int LoadStringA(const char* text) = 0;
    virtual int LoadBuffer(const char* text, size_t length, const char* chunkName) = 0;

    // Miscellaneous.
    // Raises the value on top of the stack; the text is not used.
    virtual int Error(const char* unused) = 0;
    virtual int Next(int index) = 0;
    virtual void Concat(int n) = 0;
    virtual void Register(tHBLua5CFunction function, const char* name) = 0;
    virtual int GetUpValueIndex(int i) = 0;
    // Pops the top value into the registry and returns its reference.
    virtual int Ref() = 0;
    virtual void GetRef(int ref) = 0;
    virtual void Unref(int ref) = 0;
    // Pops the top value into the global.
    virtual void SetGlobal(const char* name) = 0;
    virtual void GetGlobal(const char* name) = 0;

    // Lua-4-style tags, through the compatibility layer's functions.
    virtual int Tag(int index) = 0;
    // Pushes the method, or nil.
    virtual void GetTagMethod(int tag, const char* event) = 0;
    // The method is on top of the stack; it is popped.
    virtual void SetTagMethod(int tag, const char* event) = 0;
    virtual int NewTag() = 0;
    // Tags the value on top of the stack, which stays; the call's status.
    virtual int SetTag(int tag) = 0;
    virtual int CopyTagMethods(int to, int from) = 0;
    virtual int CloneTag(int tag) = 0;
    virtual int PushUserTag(void* pointer, int tag) = 0;
    virtual void* ToUserTag(int index) = 0;

protected:
    ~cIHBLua5Thread() override = default;
};
