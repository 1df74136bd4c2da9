/*
 * Runs the game's Lua interpreter and mirrors the game data registry in it as tables below one
 * global. The registry's notifications drive the mirror: a node becomes a table, also kept in
 * Lua's registry table under its entry ID, and another entry becomes a C closure that exchanges a
 * value or makes a call. Entries convert back through the ID stored in a mirror table. The
 * closures hold plain pointers and may be kept by scripts, so they ask IsLive before touching the
 * registry, and clearing mpRegistry disables them all. Much of the rest forwards the older
 * interface to the cHBLua5 base.
 */
#include "KZLua/cKZLua.h"

#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Script/HBLua5/HBLua5TaggedBlock.h"
#include "HBFrame/Script/HBLua5/HBLua5Variant.h"
#include "VQM000App/App/cIVQMGameDataRegistry.h"

namespace
{
using RegistryPtr =
    cJXSysServPtr<cIVQMGameDataRegistry, cIVQMGameDataRegistry::kIID, cIVQMGameDataRegistry::kServiceID>;

constexpr const char* kMirrorGlobal = "vqmgame";
constexpr const char* kEntryKey = "_e";

// What the conversions of a script function need: the interpreter and the
// thread the function runs on.
struct cCallContext
{
    cKZLua* mpLua;
    cIHBLua5Thread* mpThread;
};

// Entry IDs go into Lua as light userdata, which compares by value, so the same ID finds the same
// table slot again.
void* AsPointer(unsigned long entry)
{
    return reinterpret_cast<void*>(entry);
}

// Turns an index counted from the top into one that stays right while more is pushed: with five
// values on the stack, -1 becomes 5 and -2 becomes 4.
int Absolute(cIHBLua5Thread& thread, int index)
{
    return index < 0 ? thread.GetTop() + index + 1 : index;
}

// The interpreter, registry and entry a registry function was made for:
// its one upvalue.
struct cFunctionUpvalues
{
    // Plain pointers without references. This one is compared with the interpreter's current
    // registry before it is followed.
    cIVQMGameDataRegistry* mpRegistry;
    unsigned long mEntry;
    cKZLua* mpLua;
};

// Marks a registry function's upvalue.
constexpr char kFunctionTag = 0;

// The upvalue of the registry function running on L; a script error when a
// script replaced it.
const cFunctionUpvalues& FunctionUpvalues(lua_State* L)
{
    return *static_cast<const cFunctionUpvalues*>(
        nHBLua5TaggedBlock::CheckTaggedUpvalue(L, 1, &kFunctionTag, sizeof(cFunctionUpvalues)));
}
} // namespace

cKZLua::~cKZLua()
{
    // Ends the registry's notifications, which would otherwise go on to a destroyed object.
    Close();
}

bool cKZLua::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIKZLua::kIID)
        return cHBLua5::QueryInterface(iid, out);
    *out = static_cast<cIKZLua*>(this);
    AddRef();
    return true;
}

uint32 cKZLua::AddRef()
{
    return cHBLua5::AddRef();
}

uint32 cKZLua::Release()
{
    return cHBLua5::Release();
}

bool cKZLua::Open(int flags)
{
    // A second call succeeds without effect, and its flags are ignored.
    if (mbOpened)
        return true;
    if (!cHBLua5::Open(flags))
        return false;
    mSets.Create();
    mbOpened = true;
    RegistryPtr registry;
    if (registry)
    {
        // The registry reports its whole tree at once: the mirror is
        // complete when this returns.
        mpRegistry = registry;
        // mpRegistry has to be set before this call, because the first notifications arrive during
        // it and those from any other registry are dropped. If the registry refuses, the
        // interpreter stays open without a mirror.
        if (!registry->AddNotificationTarget(this))
            mpRegistry = nullptr;
    }
    return true;
}

bool cKZLua::Close()
{
    if (cIVQMGameDataRegistry* registry = mpRegistry)
    {
        // Cleared first, so that anything the registry still reports while it removes this target
        // is ignored.
        mpRegistry = nullptr;
        registry->RemoveNotificationTarget(this);
    }
    mbOpened = false;
    cHBLua5::Close();
    mSets.Release();
    return true;
}

cIHBLua5* cKZLua::AsIHBLua5()
{
    return this;
}

void cKZLua::GetGlobals()
{
    GetGlobalTable();
}

void cKZLua::NewTable()
{
    PushNewTable();
}

int cKZLua::Ref(int)
{
    return cHBLua5Thread::Ref();
}

int cKZLua::CallProtected(int nargs, int nresults)
{
    return cHBLua5Thread::CallProtected(nargs, nresults, 0, true);
}

void cKZLua::RawCall(int nargs, int nresults)
{
    Call(nargs, nresults);
}

int cKZLua::GetN(int index)
{
    if (!IsTable(index))
        return 0;
    // Made absolute before anything is pushed, since a negative index would then point at another
    // value.
    const int table = Absolute(*this, index);
    const int top = GetTop();
    GetGlobalTable();
    PushString("getn");
    RawGet(-2);
    int length = 0;
    if (IsFunction(-1))
    {
        PushValue(table);
        // On failure the error message has been popped and the length stays 0. Restoring the top
        // afterwards clears the globals table and any result in either case.
        if (cHBLua5Thread::CallProtected(1, 1, 0, true) == 0)
            length = ToSint32(-1);
    }
    SetTop(top);
    return length;
}

void* cKZLua::NewUserData(int size)
{
    return PushNewUserData(size);
}

int cKZLua::PushUserData(void* pointer, int tag)
{
    return PushUserTag(pointer, tag);
}

unsigned long cKZLua::ToDataRegistryEntryID(cIVQMGameDataRegistry* registry, int index)
{
    return EntryOf(registry, *this, index);
}

cIHBUnknown* cKZLua::ToDataRegistryNode(cIVQMGameDataRegistry* registry, int index)
{
    const tEntryID entry = EntryOf(registry, *this, index);
    // An entry that is no node yields null, as does a table that is no mirror.
    return entry && registry->IsNodeEntry(entry) ? registry->GetNode(entry) : nullptr;
}

void* cKZLua::ToDataRegistryValue(cIVQMGameDataRegistry* registry, int index)
{
    const tEntryID entry = EntryOf(registry, *this, index);
    return entry ? registry->GetValue(entry) : nullptr;
}

// Takes the thread as a parameter because a coroutine has a stack of its own. The raw read keeps
// metamethods out, and since a script can store anything under the key, the value must be light
// userdata and an entry the registry knows. The stack ends as it began. The root's table has no
// such key and gives 0.
cKZLua::tEntryID cKZLua::EntryOf(cIVQMGameDataRegistry* registry, cIHBLua5Thread& thread, int index)
{
    if (!registry || !thread.IsTable(index))
        return 0;
    const int table = Absolute(thread, index);
    thread.PushString(kEntryKey);
    thread.RawGet(table);
    const tEntryID entry =
        thread.IsLightUserData(-1) ? reinterpret_cast<tEntryID>(thread.ToUserData(-1)) : tEntryID(0);
    thread.Pop(1);
    return entry && registry->IsValidEntry(entry) ? entry : 0;
}

bool cKZLua::IsLive(cIVQMGameDataRegistry* registry, tEntryID entry)
{
    // The pointers are compared before the registry is asked, so a registry that has gone is not
    // followed.
    return registry && registry == mpRegistry && registry->IsValidEntry(entry);
}

void cKZLua::OnGameDataRegistryNotification(cIVQMGameDataRegistry* registry, int type, unsigned long entry)
{
    // Eight slots cover the deepest path: adding a node holds seven values at once, namely the
    // parent, the key, two copies of the new table and the three that StoreMirror pushes.
    if (!mpState || registry != mpRegistry || !GrowStack(8))
        return;
    const int top = GetTop();
    switch (type)
    {
    case cIVQMGameDataRegistry::kNotifyAdded:
        MirrorAdded(entry);
        break;
    case cIVQMGameDataRegistry::kNotifyRemoving:
        MirrorRemoved(entry);
        break;
    case cIVQMGameDataRegistry::kNotifyShutdown:
        MirrorShutdown();
        break;
    default:
        break;
    }
    // The handlers may return early with values left on the stack; this clears them.
    SetTop(top);
}

void cKZLua::MirrorAdded(tEntryID entry)
{
    if (entry == mpRegistry->GetRootNodeEntry())
    {
        PushNewTable();
        // SetRawGlobal and StoreMirror each consume one value, so the table is needed twice.
        PushValue(-1);
        SetRawGlobal(kMirrorGlobal);
        StoreMirror(entry);
        return;
    }
    // Entries whose parent has no table (yet) are not mirrored.
    PushMirror(mpRegistry->GetParentNodeEntry(entry));
    if (!IsTable(-1))
        return;
    // The key goes below the value, as the final RawSet into the parent expects.
    PushEntryKey(entry);
    if (mpRegistry->IsNodeEntry(entry))
    {
        PushNewTable();
        PushString(kEntryKey);
        PushLightUserData(AsPointer(entry));
        RawSet(-3);
        // StoreMirror consumes this copy; the other one becomes the parent's field.
        PushValue(-1);
        StoreMirror(entry);
    }
    else
        PushEntryFunction(entry);
    RawSet(-3);
}

void cKZLua::MirrorRemoved(tEntryID entry)
{
    if (entry == mpRegistry->GetRootNodeEntry())
    {
        MirrorShutdown();
        return;
    }
    // The parent may have no mirror; then there is no field to clear.
    PushMirror(mpRegistry->GetParentNodeEntry(entry));
    if (IsTable(-1))
    {
        PushEntryKey(entry);
        PushNil();
        RawSet(-3);
    }
    Pop(1);
    // Only nodes have tables in Lua's registry table, so a function is gone once its field is
    // cleared.
    if (mpRegistry->IsNodeEntry(entry))
        ForgetMirrors(entry);
}

void cKZLua::MirrorShutdown()
{
    PushNil();
    SetRawGlobal(kMirrorGlobal);
    // Walks the registry, so it must come before mpRegistry is cleared.
    ForgetMirrors(mpRegistry->GetRootNodeEntry());
    // The registry goes: functions that scripts kept must not reach it.
    mpRegistry = nullptr;
    cHBLua5::SetGCThreshold(0);
}

void cKZLua::ForgetMirrors(tEntryID from)
{
    // Visits the entry and what lies below it, and stores nil for each node, which removes its
    // slot. The callback captures nothing and gets the interpreter through the data pointer.
    mpRegistry->VisitBreadthFirst(
        from,
        [](tEntryID entry, void* data)
        {
            auto* lua = static_cast<cKZLua*>(data);
            if (lua->mpRegistry->IsNodeEntry(entry))
            {
                lua->PushNil();
                lua->StoreMirror(entry);
            }
            return true;
        },
        this);
}

// Leaves one value: the entry's table, or nil when it has none. Remove drops the registry table
// from beneath it.
void cKZLua::PushMirror(tEntryID entry)
{
    GetRegistryTable();
    PushLightUserData(AsPointer(entry));
    RawGet(-2);
    Remove(-2);
}

// Pops the top value and files it under the entry. After two pushes that value is at -3, so it is
// copied above the key for RawSet, and Pop(2) drops the registry table and the value itself.
void cKZLua::StoreMirror(tEntryID entry)
{
    GetRegistryTable();
    PushLightUserData(AsPointer(entry));
    PushValue(-3);
    RawSet(-3);
    Pop(2);
}

// Pops the top value into the global without running metamethods on the globals table.
void cKZLua::SetRawGlobal(const char* name)
{
    GetGlobalTable();
    PushString(name);
    PushValue(-3);
    RawSet(-3);
    Pop(2);
}

// A nameless entry is keyed by its ID instead. Adding and removing both come here, so they must
// arrive at the same key for the field to be found again.
void cKZLua::PushEntryKey(tEntryID entry)
{
    const cIHBString* name = mpRegistry->GetEntryName(entry);
    if (name && name->Strlen() > 0)
        PushLString(name->Data(), int(name->Strlen()));
    else
        PushLightUserData(AsPointer(entry));
}

void cKZLua::PushEntryFunction(tEntryID entry)
{
    auto* upvalues = static_cast<cFunctionUpvalues*>(
        nHBLua5TaggedBlock::NewTaggedBlock(GetContext(), &kFunctionTag, sizeof(cFunctionUpvalues)));
    *upvalues = {mpRegistry, entry, this};
    // The entry's flag picks the closure's kind when it is made; the block pushed above becomes
    // its single upvalue.
    const bool call = mpRegistry->CheckEntryFlags(entry, cIVQMGameDataRegistry::kEntryFlagCall);
    PushCClosure(call ? &GDRCallExtention : &GDRExchangeExtention, 1);
}

// A nil or a table without a node entry becomes a null object, a mirror table becomes its node's
// object, and everything else takes the library's usual conversion.
void cKZLua::ToVariant(lua_State* L, int index, cJXVariant& out, void* context)
{
    auto* call = static_cast<cCallContext*>(context);
    switch (call->mpThread->Type(index))
    {
    case kTypeNil:
        out.SetValUnknown(nullptr);
        break;
    case kTypeTable:
    {
        cIVQMGameDataRegistry* registry = call->mpLua->mpRegistry;
        const tEntryID entry = call->mpLua->EntryOf(registry, *call->mpThread, index);
        out.SetValUnknown(entry && registry->IsNodeEntry(entry) ? registry->GetNode(entry) : nullptr);
        break;
    }
    default:
        nHBLua5Variant::ToVariant(L, index, out);
        break;
    }
}

void cKZLua::PushVariant(lua_State* L, const cIHBVariant& value, void* context)
{
    auto* call = static_cast<cCallContext*>(context);
    if (value.GetType() != tagJXVariant::kIHBUnknown)
    {
        nHBLua5Variant::Push(L, value);
        return;
    }
    cKZLua* lua = call->mpLua;
    cIHBUnknown* object = value.RefIHBUnknown();
    const tEntryID entry = object && lua->mpRegistry ? lua->mpRegistry->GetEntryID(object) : 0;
    // A null object, one the registry does not know, or a registry already gone comes out as nil.
    if (!entry || !lua->GrowStack(3))
    {
        call->mpThread->PushNil();
        return;
    }
    // Mirror tables live in the main thread's registry; the result goes to
    // the thread that called.
    lua->PushMirror(entry);
    lua->Move(L, 1);
}

// One function both reads and writes: without arguments it pushes the entry's value, with one it
// stores it. So f() reads, while f(5) writes 5 and returns 5.
int cKZLua::GDRExchangeExtention(lua_State* L)
{
    const cFunctionUpvalues& function = FunctionUpvalues(L);
    cIHBLua5Thread* thread = ThreadOf(L);
    if (!thread)
        return 0;
    const bool setting = thread->GetTop() > 0;
    // A function that outlived its entry reads as nil, and writing through it changes nothing but
    // still returns the argument.
    if (!function.mpLua->IsLive(function.mpRegistry, function.mEntry))
    {
        if (!setting)
            thread->PushNil();
        return 1;
    }
    // The arguments are on the calling thread's stack, which need not be the main one, so the
    // conversions are given both.
    cCallContext context{function.mpLua, thread};
    cJXVariant value;
    if (setting)
    {
        ToVariant(L, 1, value, &context);
        function.mpRegistry->DoValueExchange(function.mEntry, value, true);
        return 1;
    }
    function.mpRegistry->DoValueExchange(function.mEntry, value, false);
    PushVariant(L, value, &context);
    return 1;
}

// Converts the script's arguments to inputs, lets the registry make the call, and returns as many
// results as PushOutputs reports. For an entry that is no longer live it returns nothing.
int cKZLua::GDRCallExtention(lua_State* L)
{
    const cFunctionUpvalues& function = FunctionUpvalues(L);
    cIHBLua5Thread* thread = ThreadOf(L);
    if (!thread)
        return 0;
    if (!function.mpLua->IsLive(function.mpRegistry, function.mEntry))
        return 0;
    cCallContext context{function.mpLua, thread};
    // Drawn from the sets that Open created, and kept until the outputs have been pushed.
    cHBLua5CallSets::cCall call(function.mpLua->mSets);
    call.SetInputs(L, &ToVariant, &context);
    function.mpRegistry->DoValueCall(function.mEntry, &call.Input(), &call.Output());
    return call.PushOutputs(L, &PushVariant, &context);
}
