#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBCommandParameterSet;
class cIHBString;
class cIHBVariant;
class cIVQMGameDataRegistryNotificationTarget;

// The application-wide tree of named entries through which game objects
// offer data and commands to scripts: node entries stand for objects, value
// entries are read and written through a callback, call entries run one.
// Entry IDs are opaque; 0 is none.
class cIVQMGameDataRegistry : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE898ED03;
    static constexpr uint32 kServiceID = 0xEBE0E860;

    using tEntryID = unsigned long;

    // Entry flags: a call entry; a value that scripts may not write.
    static constexpr int kEntryFlagCall = 1;
    static constexpr int kEntryFlagReadOnly = 2;

    // Notifications: the registry shuts down (entry 0), an entry is about to
    // be removed (children before parents), an entry was added (and every
    // existing one, parents first, when a target subscribes).
    static constexpr int kNotifyShutdown = 1;
    static constexpr int kNotifyRemoving = 2;
    static constexpr int kNotifyAdded = 3;

    // The node entry of an object, also found through the object's identity.
    virtual tEntryID GetEntryID(cIHBUnknown* object) = 0;
    // No reference added; null for 0 and for value entries.
    virtual cIHBUnknown* GetNode(tEntryID entry) = 0;
    // The datum of a value or call entry; null for 0 and for nodes.
    virtual void* GetValue(tEntryID entry) = 0;
    virtual bool IsValidEntry(tEntryID entry) = 0;
    virtual bool IsNodeEntry(tEntryID entry) = 0;
    // Null for 0.
    virtual const cIHBString* GetEntryName(tEntryID entry) = 0;
    virtual bool DoValueExchange(tEntryID entry, cIHBVariant& value, bool set) = 0;
    virtual bool DoValueCall(tEntryID entry, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out) = 0;
    // True when every bit of mask is set in the entry's flags.
    virtual bool CheckEntryFlags(tEntryID entry, int mask) = 0;
    virtual tEntryID GetParentNodeEntry(tEntryID entry) = 0;
    virtual tEntryID GetRootNodeEntry() = 0;
    // The entry first, then level by level; stops at the first false.
    virtual bool VisitBreadthFirst(tEntryID entry, bool (*visitor)(tEntryID entry, void* data),
                                   void* data) = 0;
    virtual bool AddNotificationTarget(cIVQMGameDataRegistryNotificationTarget* target) = 0;
    virtual bool RemoveNotificationTarget(cIVQMGameDataRegistryNotificationTarget* target) = 0;

protected:
    ~cIVQMGameDataRegistry() override = default;
};
