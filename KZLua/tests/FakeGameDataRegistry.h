/*
 * Keeps a tree of entries in one flat vector and uses each entry's heap address as its ID. The
 * adding methods first build and link an entry, then fill it in, and only then tell the targets,
 * so a target can already query it from inside the notification. Removing goes the other way: the
 * targets are told while the entries still exist, and the entries are freed afterwards. Lookups
 * compare IDs against the held entries, so an unknown ID gives null instead of being dereferenced.
 * Notifications run synchronously within the call that caused them.
 */
#pragma once
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMGameDataRegistry.h"
#include "VQM000App/App/cIVQMGameDataRegistryNotificationTarget.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// A small game data registry: a tree of nodes, values kept in variants or
// bound through exchange functions, calls answered by handlers or call
// functions, with the notifications scripts depend on.
class cFakeGameDataRegistry : public cIVQMGameDataRegistry, public cJXSystemService
{
public:
    using Handler = std::function<void(cIHBCommandParameterSet& in, cIHBCommandParameterSet& out)>;

    struct cEntry
    {
        // Held without a reference: whoever adds the node keeps the object alive for as long as
        // the entry exists.
        cIHBUnknown* mpObject = nullptr;
        cJXString mName;
        // 0 for the root, which has no parent.
        tEntryID mParent = 0;
        bool mbNode = true;
        int mFlags = 0;
        void* mpContext = nullptr;
        std::vector<tEntryID> mChildren;
        // Used only while mExchange is null; a bound exchange function answers reads and writes by
        // itself.
        cJXVariant mValue;
        // Asked only when mCall is null.
        Handler mHandler;
        // What GetEntryID(void*) finds the entry by; the entry itself unless
        // a datum was bound.
        void* mpDatum = nullptr;
        tValueExchange mExchange = nullptr;
        tValueCall mCall = nullptr;
    };

    cFakeGameDataRegistry() : cJXSystemService(kServiceID, 0)
    {
        // Nobody can be subscribed yet, so the root is made without a notification; targets hear
        // of it when they subscribe.
        mRoot = Make(nullptr, "__root__", 0, true, 0);
    }
    ~cFakeGameDataRegistry() override
    {
        // Gives back the reference AddNotificationTarget took for each target still subscribed.
        for (auto& target : mTargets)
            target->Release();
    }

    bool QueryInterface(uint32 iid, void** out) override
    {
        // The cast matters: the class has two bases and the result is untyped, so the caller must
        // get the address of the registry part. Other IDs go to the service base.
        if (iid != cIVQMGameDataRegistry::kIID)
            return cJXSystemService::QueryInterface(iid, out);
        *out = static_cast<cIVQMGameDataRegistry*>(this);
        AddRef();
        return true;
    }
    // Both bases declare counting; sending it to the service base gives the object a single count,
    // whichever interface it is held by.
    uint32 AddRef() override { return cJXSystemService::AddRef(); }
    uint32 Release() override { return cJXSystemService::Release(); }

    tEntryID AddNode(cIHBUnknown* object, const char* name, tEntryID parent)
    {
        return Notify(Make(object, name, parent, true, 0));
    }
    tEntryID AddValue(const char* name, tEntryID parent, const cJXVariant& value, int flags = 0)
    {
        // The call flag is masked out because DoValueExchange refuses entries that carry it.
        const tEntryID entry = Make(nullptr, name, parent, false, flags & ~kEntryFlagCall);
        Find(entry)->mValue = value;
        return Notify(entry);
    }
    tEntryID AddCall(const char* name, tEntryID parent, Handler handler)
    {
        const tEntryID entry = Make(nullptr, name, parent, false, kEntryFlagCall);
        Find(entry)->mHandler = std::move(handler);
        return Notify(entry);
    }
    // Removes the entry and its subtree, telling the targets deepest first.
    void Remove(tEntryID entry)
    {
        // The whole order is collected before anyone is told. For a city holding money, add and a
        // nameless node it is nameless, add, money, city. The entry must exist and have a parent;
        // RemoveIfFound turns away 0 and the root beforehand.
        std::vector<tEntryID> order;
        CollectPostOrder(entry, order);
        for (tEntryID removed : order)
            Tell(kNotifyRemoving, removed);
        // Only the topmost entry has to be unlinked, since the child lists below it go away with
        // their owners.
        auto& siblings = Find(Find(entry)->mParent)->mChildren;
        siblings.erase(std::find(siblings.begin(), siblings.end(), entry));
        for (tEntryID removed : order)
            mEntries.erase(std::find_if(mEntries.begin(), mEntries.end(),
                                        [&](const auto& held) { return Id(held.get()) == removed; }));
    }
    void ShutDown()
    {
        // The entries themselves stay, so the registry can still be queried and added to
        // afterwards. A target that unsubscribes during this notice has left mTargets by the time
        // of the loop and is not released twice.
        Tell(kNotifyShutdown, 0);
        for (auto& target : mTargets)
            target->Release();
        mTargets.clear();
    }
    // Reaches the stored variant directly, past flags and exchange functions; the entry must
    // exist.
    cJXVariant& ValueOf(tEntryID entry) { return Find(entry)->mValue; }
    // The entry of that name under the node, 0 when there is none.
    tEntryID ChildNamed(tEntryID node, const char* name)
    {
        // Among children of the same name the one added first wins.
        cEntry* parent = Find(node);
        for (tEntryID child : parent ? parent->mChildren : std::vector<tEntryID>())
            if (Find(child)->mName.IsEqual(name, uint32(std::strlen(name)), true))
                return child;
        return 0;
    }

    tEntryID AddChildEntry(cIHBUnknown* object, const char* name, tEntryID parent, int flags,
                           void* context) override
    {
        // An object has at most one entry: adding it again returns the first ID, ignores the new
        // name, parent, flags and context, and sends no notification. A null object never matches,
        // so it gets a new entry each time.
        if (tEntryID existing = GetEntryID(object))
            return existing;
        const tEntryID entry = Make(object, name, parent, true, flags);
        Find(entry)->mpContext = context;
        return Notify(entry);
    }
    tEntryID AddChildEntry(void* datum, const char* name, tValueExchange exchange, tEntryID parent, int flags,
                           void* context) override
    {
        // Unlike the object form, a datum that is already bound gives 0 here, not its existing
        // entry.
        cEntry* entry = MakeDatumEntry(datum, name, parent, flags & ~kEntryFlagCall, context);
        if (!entry)
            return 0;
        // Bound before the notification, so a target reading the value from inside it already goes
        // through the exchange function.
        entry->mExchange = exchange;
        return Notify(Id(entry));
    }
    tEntryID AddChildEntry(void* datum, const char* name, tValueCall call, tEntryID parent, int flags,
                           void* context) override
    {
        // The flag is forced on, whatever the caller passed, so that the entry is seen as a call.
        cEntry* entry = MakeDatumEntry(datum, name, parent, flags | kEntryFlagCall, context);
        if (!entry)
            return 0;
        entry->mCall = call;
        return Notify(Id(entry));
    }
    bool RemoveChildEntry(cIHBUnknown* object) override { return RemoveIfFound(GetEntryID(object)); }
    bool RemoveChildEntry(void* datum) override { return RemoveIfFound(GetEntryID(datum)); }
    tEntryID GetEntryID(void* datum) override
    {
        for (const auto& entry : mEntries)
        {
            // An unbound value has itself as datum, so its own ID cast to a pointer finds it too.
            // Nodes are skipped here because they are looked up by object.
            if (!entry->mbNode && datum && entry->mpDatum == datum)
                return Id(entry.get());
        }
        return 0;
    }
    bool SetEntryContext(tEntryID entry, void* context) override
    {
        cEntry* found = Find(entry);
        if (found)
            found->mpContext = context;
        return found != nullptr;
    }
    void* GetEntryContext(tEntryID entry) override
    {
        cEntry* found = Find(entry);
        return found ? found->mpContext : nullptr;
    }
    bool VisitImmediateChildren(tEntryID entry, tVisitor visitor, void* data) override
    {
        cEntry* found = Find(entry);
        // The conditional yields a copy of the child list, so the visitor may add or remove
        // entries without upsetting the loop. An unknown entry has nothing to visit and counts as
        // a finished visit.
        for (tEntryID child : found ? found->mChildren : std::vector<tEntryID>())
        {
            if (!visitor(child, data))
                return false;
        }
        return true;
    }
    // Targets of the general message kind are refused; only the registry's own notification
    // interface is served.
    bool AddNotificationTarget(cIHBMessageTarget2*) override { return false; }
    bool RemoveNotificationTarget(cIHBMessageTarget2*) override { return false; }
    void DebugDumpRecursive(tEntryID) override {}

    tEntryID GetEntryID(cIHBUnknown* object) override
    {
        for (const auto& entry : mEntries)
        {
            if (entry->mbNode && object && entry->mpObject == object)
                return Id(entry.get());
        }
        return 0;
    }
    cIHBUnknown* GetNode(tEntryID entry) override
    {
        cEntry* found = Find(entry);
        return found && found->mbNode ? found->mpObject : nullptr;
    }
    void* GetValue(tEntryID entry) override
    {
        cEntry* found = Find(entry);
        // For a value without a bound datum this is the address of the entry itself, not null.
        return found && !found->mbNode ? found->mpDatum : nullptr;
    }
    bool IsValidEntry(tEntryID entry) override { return Find(entry) != nullptr; }
    bool IsNodeEntry(tEntryID entry) override
    {
        cEntry* found = Find(entry);
        return found && found->mbNode;
    }
    const cIHBString* GetEntryName(tEntryID entry) override
    {
        cEntry* found = Find(entry);
        // Points into the entry, so it holds only until the entry is removed.
        return found ? &found->mName : nullptr;
    }
    bool DoValueExchange(tEntryID entry, cIHBVariant& value, bool set) override
    {
        cEntry* found = Find(entry);
        // Nodes and calls have no value to exchange, and a write to a read-only entry fails before
        // any exchange function sees it.
        if (!found || found->mbNode || (found->mFlags & kEntryFlagCall))
            return false;
        if (set && (found->mFlags & kEntryFlagReadOnly))
            return false;
        // The function's own answer decides success; mValue is neither read nor updated.
        if (found->mExchange)
            return found->mExchange(found->mpDatum, value, set, this);
        if (set)
            found->mValue = value;
        else
            value.CopyFrom(found->mValue);
        return true;
    }
    bool DoValueCall(tEntryID entry, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out) override
    {
        cEntry* found = Find(entry);
        // A bound call function gets the parameter sets as they came and its answer is returned. A
        // handler takes references, so both sets must be non-null, and since it returns nothing
        // the call counts as successful.
        if (found && found->mCall)
            return found->mCall(found->mpDatum, in, out, this);
        if (!found || !found->mHandler)
            return false;
        found->mHandler(*in, *out);
        return true;
    }
    bool CheckEntryFlags(tEntryID entry, int mask) override
    {
        cEntry* found = Find(entry);
        // Every bit of the mask has to be set; a mask of 0 holds for any known entry.
        return found && (found->mFlags & mask) == mask;
    }
    tEntryID GetParentNodeEntry(tEntryID entry) override
    {
        cEntry* found = Find(entry);
        // 0 means either that the entry is the root or that it is unknown.
        return found ? found->mParent : 0;
    }
    tEntryID GetRootNodeEntry() override { return mRoot; }
    bool VisitBreadthFirst(tEntryID entry, tVisitor visitor, void* data) override
    {
        // With the tree of a root, a city and its three children the order is root, city, then the
        // children as they were added.
        std::deque<tEntryID> pending{entry};
        while (!pending.empty())
        {
            const tEntryID next = pending.front();
            pending.pop_front();
            if (!visitor(next, data))
                return false;
            // Looks the entry up again after the visitor ran, so the visitor must not remove it or
            // anything still pending, and the starting entry must exist.
            for (tEntryID child : Find(next)->mChildren)
                pending.push_back(child);
        }
        return true;
    }
    bool AddNotificationTarget(cIVQMGameDataRegistryNotificationTarget* target) override
    {
        // A second subscription is refused without another reference or another report of the
        // tree.
        if (std::find(mTargets.begin(), mTargets.end(), target) != mTargets.end())
            return false;
        target->AddRef();
        mTargets.push_back(target);
        // The new target alone hears of every existing entry, before this call returns.
        ReportTree(target, mRoot);
        return true;
    }
    bool RemoveNotificationTarget(cIVQMGameDataRegistryNotificationTarget* target) override
    {
        auto found = std::find(mTargets.begin(), mTargets.end(), target);
        if (found == mTargets.end())
            return false;
        // Unlinked before the release, which may destroy the target. No removals are reported for
        // the entries it knew.
        mTargets.erase(found);
        target->Release();
        return true;
    }

    size_t TargetCount() const { return mTargets.size(); }

private:
    static tEntryID Id(cEntry* entry) { return reinterpret_cast<tEntryID>(entry); }

    bool RemoveIfFound(tEntryID entry)
    {
        if (!entry || entry == mRoot)
            return false;
        Remove(entry);
        return true;
    }
    // A value or call entry under a node, bound to the datum; null when the
    // datum has an entry already or the parent is no node.
    cEntry* MakeDatumEntry(void* datum, const char* name, tEntryID parent, int flags, void* context)
    {
        // A null datum is allowed and can be used repeatedly; such an entry keeps itself as its
        // datum.
        if ((datum && GetEntryID(datum)) || !IsNodeEntry(parent))
            return nullptr;
        cEntry* entry = Find(Make(nullptr, name, parent, false, flags));
        if (datum)
            entry->mpDatum = datum;
        entry->mpContext = context;
        return entry;
    }
    cEntry* Find(tEntryID entry)
    {
        // Compares addresses only, so 0 and the IDs of freed entries are never followed.
        for (const auto& held : mEntries)
        {
            if (Id(held.get()) == entry)
                return held.get();
        }
        return nullptr;
    }
    tEntryID Make(cIHBUnknown* object, const char* name, tEntryID parent, bool node, int flags)
    {
        auto entry = std::make_unique<cEntry>();
        entry->mpObject = object;
        entry->mName.FromChar(name ? name : "");
        // The default datum, replaced by MakeDatumEntry when the caller binds a real one.
        entry->mpDatum = entry.get();
        entry->mParent = parent;
        entry->mbNode = node;
        entry->mFlags = flags;
        // Taken before the move below, which leaves the local pointer null.
        const tEntryID id = Id(entry.get());
        mEntries.push_back(std::move(entry));
        // A parent other than 0 must already exist, as the lookup is used unchecked.
        if (parent)
            Find(parent)->mChildren.push_back(id);
        return id;
    }
    tEntryID Notify(tEntryID entry)
    {
        Tell(kNotifyAdded, entry);
        return entry;
    }
    void Tell(int type, tEntryID entry)
    {
        // Loops over a copy, because a target may subscribe or unsubscribe while it is being told.
        for (auto* target : std::vector<cIVQMGameDataRegistryNotificationTarget*>(mTargets))
            target->OnGameDataRegistryNotification(this, type, entry);
    }
    void ReportTree(cIVQMGameDataRegistryNotificationTarget* target, tEntryID entry)
    {
        // Parents come before their children, so a target has somewhere to attach each child. The
        // child lists are walked in place, so targets must not change the tree during this report.
        target->OnGameDataRegistryNotification(this, kNotifyAdded, entry);
        for (tEntryID child : Find(entry)->mChildren)
            ReportTree(target, child);
    }
    void CollectPostOrder(tEntryID entry, std::vector<tEntryID>& order)
    {
        const auto& children = Find(entry)->mChildren;
        // Last child first and the entry itself last, which is the exact reverse of the order
        // ReportTree uses.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            CollectPostOrder(*child, order);
        order.push_back(entry);
    }

    // Owned through pointers so that an entry's address, and with it its ID, survives the vector
    // growing.
    std::vector<std::unique_ptr<cEntry>> mEntries;
    std::vector<cIVQMGameDataRegistryNotificationTarget*> mTargets;
    tEntryID mRoot = 0;
};
