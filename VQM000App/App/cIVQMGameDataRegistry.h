#pragma once
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"

class cIHBCommandParameterSet;
class cIHBMessageTarget2;
class cIHBString;
class cIVQMGameDataRegistryNotificationTarget;

// The application-wide tree of named entries through which game objects
// offer data and commands to scripts: node entries stand for objects, value
// entries are read and written through a callback, call entries run one.
// Entry IDs are opaque numbers that scripts may hold; 0 is none, and an ID
// that names no live entry is treated like 0.
class cIVQMGameDataRegistry : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE898ED03;
    static constexpr uint32 kServiceID = 0xEBE0E860;

    using tEntryID = unsigned long;
    // Fills value (set false) or applies it (set true).
    using tValueExchange = bool (*)(void* datum, cIHBVariant& value, bool set,
                                    cIVQMGameDataRegistry* registry);
    using tValueCall = bool (*)(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                                cIVQMGameDataRegistry* registry);
    // False ends the visit.
    using tVisitor = bool (*)(tEntryID entry, void* data);

    // Entry flags: a call entry; a value that scripts may not write.
    static constexpr int kEntryFlagCall = 1;
    static constexpr int kEntryFlagReadOnly = 2;

    // Notifications: the registry shuts down (entry 0), an entry is about to
    // be removed (children before parents), an entry was added (and every
    // existing one, parents first, when a target subscribes).
    static constexpr int kNotifyShutdown = 1;
    static constexpr int kNotifyRemoving = 2;
    static constexpr int kNotifyAdded = 3;

    // The message a message target receives for each existing entry when it
    // subscribes: Void1 the registry, Data2 kNotifyAdded, Data3 the entry.
    static constexpr uint32 kMessageEntryAdded = 0x2BDFE414;

    // A node entry for the object under parent, holding a reference to it;
    // the object's existing entry when it has one; 0 when parent is no node.
    virtual tEntryID AddChildEntry(cIHBUnknown* object, const char* name, tEntryID parent, int flags,
                                   void* context) = 0;
    // A value entry; a null datum makes the entry its own datum. 0 when the
    // datum has an entry already or parent is no node.
    virtual tEntryID AddChildEntry(void* datum, const char* name, tValueExchange exchange, tEntryID parent,
                                   int flags, void* context) = 0;
    // A call entry, as the value entry.
    virtual tEntryID AddChildEntry(void* datum, const char* name, tValueCall call, tEntryID parent, int flags,
                                   void* context) = 0;
    // Remove the entry with its whole subtree; never the root.
    virtual bool RemoveChildEntry(cIHBUnknown* object) = 0;
    virtual bool RemoveChildEntry(void* datum) = 0;
    // The node entry of an object, also found through the object's identity.
    virtual tEntryID GetEntryID(cIHBUnknown* object) = 0;
    // The value or call entry of a datum.
    virtual tEntryID GetEntryID(void* datum) = 0;
    // No reference added; null for 0 and for value entries.
    virtual cIHBUnknown* GetNode(tEntryID entry) = 0;
    // The datum of a value or call entry; null for 0 and for nodes.
    virtual void* GetValue(tEntryID entry) = 0;
    virtual bool IsValidEntry(tEntryID entry) = 0;
    virtual bool IsNodeEntry(tEntryID entry) = 0;
    // Null for 0.
    virtual const cIHBString* GetEntryName(tEntryID entry) = 0;
    // False when a read-only value is set.
    virtual bool DoValueExchange(tEntryID entry, cIHBVariant& value, bool set) = 0;
    virtual bool DoValueCall(tEntryID entry, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out) = 0;
    virtual bool SetEntryContext(tEntryID entry, void* context) = 0;
    virtual void* GetEntryContext(tEntryID entry) = 0;
    // True when every bit of mask is set in the entry's flags.
    virtual bool CheckEntryFlags(tEntryID entry, int mask) = 0;
    virtual tEntryID GetParentNodeEntry(tEntryID entry) = 0;
    virtual tEntryID GetRootNodeEntry() = 0;
    // The entry first, then level by level; stops at the first false.
    virtual bool VisitBreadthFirst(tEntryID entry, tVisitor visitor, void* data) = 0;
    // The children of a node in order; stops at the first false.
    virtual bool VisitImmediateChildren(tEntryID entry, tVisitor visitor, void* data) = 0;
    // Subscribing reports every existing entry as added; false when the
    // target is subscribed already.
    virtual bool AddNotificationTarget(cIVQMGameDataRegistryNotificationTarget* target) = 0;
    // Message targets hear only of the entries that exist when they subscribe.
    virtual bool AddNotificationTarget(cIHBMessageTarget2* target) = 0;
    virtual bool RemoveNotificationTarget(cIVQMGameDataRegistryNotificationTarget* target) = 0;
    virtual bool RemoveNotificationTarget(cIHBMessageTarget2* target) = 0;
    // Reads every value of the subtree, for a debugger to watch.
    virtual void DebugDumpRecursive(tEntryID entry) = 0;

protected:
    ~cIVQMGameDataRegistry() override = default;
};

namespace nsIVQMGameDataRegistry
{
// The value exchange of a scalar that the entry's datum points at: setting
// stores the variant's value there when it converts, reading hands the
// value out.
template <typename T, bool (cIHBVariant::*Get)(T&) const, void (cIHBVariant::*Set)(T)>
bool GenericValueExchange(void* datum, cIHBVariant& value, bool set, cIVQMGameDataRegistry*)
{
    T& bound = *static_cast<T*>(datum);
    if (!set)
    {
        (value.*Set)(bound);
        return true;
    }
    T stored = bound;
    const bool converted = (value.*Get)(stored);
    if (converted)
        bound = stored;
    return converted;
}

// The context of the call entry that holds the datum, as the type its maker
// gave; null without a registry.
template <class T> T* CallContext(void* datum, cIVQMGameDataRegistry* registry)
{
    return registry ? static_cast<T*>(registry->GetEntryContext(registry->GetEntryID(datum))) : nullptr;
}

// Sets the output parameter of the index to the value set makes.
template <class tSet> void SetCallResult(cIHBCommandParameterSet* out, uint32 index, tSet set)
{
    if (!out)
        return;
    cJXVariant result;
    set(result);
    out->SetParameter(index, result);
}

inline constexpr cIVQMGameDataRegistry::tValueExchange GenericValueExchnageFuncFloat32 =
    &GenericValueExchange<float, &cIHBVariant::GetValFloat32, &cIHBVariant::SetValFloat32>;
inline constexpr cIVQMGameDataRegistry::tValueExchange GenericValueExchnageFuncUint8 =
    &GenericValueExchange<uint8, &cIHBVariant::GetValUint8, &cIHBVariant::SetValUint8>;
inline constexpr cIVQMGameDataRegistry::tValueExchange GenericValueExchnageFuncUint32 =
    &GenericValueExchange<uint32, &cIHBVariant::GetValUint32, &cIHBVariant::SetValUint32>;
} // namespace nsIVQMGameDataRegistry
