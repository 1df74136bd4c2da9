#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMGameDataRegistry.h"

#include <map>
#include <memory>
#include <vector>

// The game data registry service. Scripts hold entry IDs, so an ID is a
// number handed out once and looked up among the live entries by every
// operation: a stale or made-up ID finds nothing. Main thread only.
class cVQMGameDataRegistry : public cIVQMGameDataRegistry, public cJXSystemService
{
public:
    static constexpr uint32 kCLSID = 0x8898ED08;
    static constexpr int32 kPriority = -1000000;

    cVQMGameDataRegistry();
    ~cVQMGameDataRegistry() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool OnTick(uint32 count) override;

    tEntryID AddChildEntry(cIHBUnknown* object, const char* name, tEntryID parent, int flags,
                           void* context) override;
    tEntryID AddChildEntry(void* datum, const char* name, tValueExchange exchange, tEntryID parent, int flags,
                           void* context) override;
    tEntryID AddChildEntry(void* datum, const char* name, tValueCall call, tEntryID parent, int flags,
                           void* context) override;
    bool RemoveChildEntry(cIHBUnknown* object) override;
    bool RemoveChildEntry(void* datum) override;
    tEntryID GetEntryID(cIHBUnknown* object) override;
    tEntryID GetEntryID(void* datum) override;
    cIHBUnknown* GetNode(tEntryID entry) override;
    void* GetValue(tEntryID entry) override;
    bool IsValidEntry(tEntryID entry) override;
    bool IsNodeEntry(tEntryID entry) override;
    const cIHBString* GetEntryName(tEntryID entry) override;
    bool DoValueExchange(tEntryID entry, cIHBVariant& value, bool set) override;
    bool DoValueCall(tEntryID entry, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out) override;
    bool SetEntryContext(tEntryID entry, void* context) override;
    void* GetEntryContext(tEntryID entry) override;
    bool CheckEntryFlags(tEntryID entry, int mask) override;
    tEntryID GetParentNodeEntry(tEntryID entry) override;
    tEntryID GetRootNodeEntry() override;
    bool VisitBreadthFirst(tEntryID entry, tVisitor visitor, void* data) override;
    bool VisitImmediateChildren(tEntryID entry, tVisitor visitor, void* data) override;
    bool AddNotificationTarget(cIVQMGameDataRegistryNotificationTarget* target) override;
    bool AddNotificationTarget(cIHBMessageTarget2* target) override;
    bool RemoveNotificationTarget(cIVQMGameDataRegistryNotificationTarget* target) override;
    bool RemoveNotificationTarget(cIHBMessageTarget2* target) override;
    void DebugDumpRecursive(tEntryID entry) override;

private:
    struct cEntry
    {
        // A node's children, nodes newest first, then values and calls oldest first.
        std::vector<std::unique_ptr<cEntry>> mChildren;
        tValueExchange mpExchange = nullptr;
        tValueCall mpCall = nullptr;
        cJXAutoRefCount<cIHBUnknown> mpObject;
        void* mpDatum = nullptr;
        cJXString mName;
        cEntry* mpParent = nullptr;
        void* mpContext = nullptr;
        int32 mFlags = 0;
        bool mbNode = false;
        // In the object or datum map, and so reachable by its ID.
        bool mbListed = false;
        tEntryID mID = 0;
    };

    cEntry* Find(tEntryID entry) const;
    cEntry* FindNode(tEntryID entry) const;
    cEntry* MakeEntry(const char* name, tEntryID parent, int flags, void* context, bool node);
    tEntryID AddDatumEntry(void* datum, const char* name, tEntryID parent, int flags, void* context,
                           tValueExchange exchange, tValueCall call);
    void Attach(std::unique_ptr<cEntry> entry, cEntry& parent);
    // Takes the entry out of its map; it stays in the tree.
    void Forget(cEntry& entry);
    bool Remove(cEntry* entry);
    void Destroy(std::unique_ptr<cEntry> subtree);
    void NotifyTargets(int kind, tEntryID entry);
    // Entry IDs of the subtree in pre-order.
    std::vector<tEntryID> DepthFirst(tEntryID start) const;
    void CollectPostOrder(const cEntry& entry, std::vector<tEntryID>& order) const;

    std::unique_ptr<cEntry> mpRoot;
    std::map<cIHBUnknown*, cEntry*> mObjects;
    std::map<void*, cEntry*> mData;
    // Every entry not yet destroyed, by ID; only listed ones are found.
    std::map<tEntryID, cEntry*> mEntries;
    tEntryID mNextID = 1;
    std::vector<cJXAutoRefCount<cIVQMGameDataRegistryNotificationTarget>> mTargets;
    std::vector<cJXAutoRefCount<cIHBMessageTarget2>> mMessageTargets;
    bool mbTicking = false;
};

// The class registry's creator: a new registry with no references yet.
cIHBUnknown* ZADID_CreatecVQMGameDataRegistry();
