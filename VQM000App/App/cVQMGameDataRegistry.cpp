/*
 * Keeps a tree of named entries under one root and hands out numeric IDs for them, so callers
 * reach objects, values and calls without holding pointers into the tree. Ownership runs down
 * through mChildren, while mObjects, mData and mEntries hold plain pointers to the same entries
 * and have to change together with the tree. Operations on an ID go through Find, where a removed
 * entry stops being visible. Targets and visitors may change the tree while they are called, so
 * the code around them carries IDs and looks entries up again.
 */
#include "VQM000App/App/cVQMGameDataRegistry.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQM000App/App/cIVQMGameDataRegistryNotificationTarget.h"

#include <algorithm>
#include <deque>

namespace
{
constexpr const char* kRootName = "__root__";

template <class T> bool Contains(const std::vector<cJXAutoRefCount<T>>& targets, T* target)
{
    return std::find(targets.begin(), targets.end(), target) != targets.end();
}

template <class T> bool Unsubscribe(std::vector<cJXAutoRefCount<T>>& targets, T* target)
{
    auto found = std::find(targets.begin(), targets.end(), target);
    if (found == targets.end())
        return false;
    targets.erase(found);
    return true;
}
} // namespace

// The root is wired up by hand because MakeEntry needs a listed parent node. It takes ID 1, the
// starting value of mNextID, which leaves 0 free to mean no entry.
cVQMGameDataRegistry::cVQMGameDataRegistry() : cJXSystemService(kServiceID, kPriority)
{
    mpRoot = std::make_unique<cEntry>();
    mpRoot->mpObject = new cJXUnknown;
    mpRoot->mName.FromChar(kRootName);
    mpRoot->mbNode = true;
    mpRoot->mID = mNextID++;
    mpRoot->mbListed = true;
    mObjects[mpRoot->mpObject] = mpRoot.get();
    mEntries[mpRoot->mID] = mpRoot.get();
}

cVQMGameDataRegistry::~cVQMGameDataRegistry()
{
    std::vector<std::unique_ptr<cEntry>> children;
    children.swap(mpRoot->mChildren);
    for (auto& child : children)
        Destroy(std::move(child));
}

bool cVQMGameDataRegistry::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMGameDataRegistry::kIID)
        return cJXSystemService::QueryInterface(iid, out);
    *out = static_cast<cIVQMGameDataRegistry*>(this);
    AddRef();
    return true;
}

uint32 cVQMGameDataRegistry::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cVQMGameDataRegistry::Release()
{
    return cJXSystemService::Release();
}

bool cVQMGameDataRegistry::Init()
{
    // mbTicking records whether the framework accepted the service, so a second Init does not add
    // it twice and Shutdown knows whether to remove it. Init succeeds without a framework too.
    if (cIHBFrameWork* framework = JXGetFramework(); framework && !mbTicking)
        mbTicking = framework->AddToTick(this);
    return true;
}

bool cVQMGameDataRegistry::Shutdown()
{
    if (cIHBFrameWork* framework = JXGetFramework(); framework && mbTicking)
        framework->RemoveFromTick(this);
    mbTicking = false;
    // Sent while the tree can still be looked up; the 0 stands for no particular entry.
    NotifyTargets(kNotifyShutdown, 0);
    // Children go without removal notices.
    std::vector<std::unique_ptr<cEntry>> children;
    children.swap(mpRoot->mChildren);
    for (auto& child : children)
        Destroy(std::move(child));
    // Unlisting the root closes the registry: FindNode now fails on its ID, so MakeEntry refuses
    // new entries there, although GetRootNodeEntry still returns the number.
    Forget(*mpRoot);
    // The targets are released once the lists are empty, in case a release
    // reaches back into the registry.
    std::vector<cJXAutoRefCount<cIVQMGameDataRegistryNotificationTarget>> targets;
    targets.swap(mTargets);
    std::vector<cJXAutoRefCount<cIHBMessageTarget2>> messageTargets;
    messageTargets.swap(mMessageTargets);
    return true;
}

bool cVQMGameDataRegistry::OnTick(uint32)
{
    return true;
}

// mEntries also holds entries that are forgotten but not yet destroyed, as happens in the middle
// of Remove. The mbListed test makes them read like unknown IDs.
cVQMGameDataRegistry::cEntry* cVQMGameDataRegistry::Find(tEntryID entry) const
{
    auto found = mEntries.find(entry);
    return found == mEntries.end() || !found->second->mbListed ? nullptr : found->second;
}

cVQMGameDataRegistry::cEntry* cVQMGameDataRegistry::FindNode(tEntryID entry) const
{
    cEntry* found = Find(entry);
    return found && found->mbNode ? found : nullptr;
}

cVQMGameDataRegistry::cEntry* cVQMGameDataRegistry::MakeEntry(const char* name, tEntryID parent, int flags,
                                                              void* context, bool node)
{
    cEntry* parentEntry = FindNode(parent);
    if (!parentEntry)
        return nullptr;
    auto entry = std::make_unique<cEntry>();
    entry->mName.FromChar(name ? name : "");
    entry->mpParent = parentEntry;
    entry->mpContext = context;
    entry->mFlags = flags;
    entry->mbNode = node;
    entry->mID = mNextID++;
    cEntry* made = entry.get();
    made->mbListed = true;
    mEntries[made->mID] = made;
    Attach(std::move(entry), *parentEntry);
    return made;
}

// Nodes go to the front, values and calls to the back. Adding node A, value x, node B and value y
// in turn leaves B, A, x, y, the order VisitBreadthFirst and DepthFirst follow.
void cVQMGameDataRegistry::Attach(std::unique_ptr<cEntry> entry, cEntry& parent)
{
    auto& children = parent.mChildren;
    if (entry->mbNode)
        children.insert(children.begin(), std::move(entry));
    else
        children.push_back(std::move(entry));
}

cVQMGameDataRegistry::tEntryID cVQMGameDataRegistry::AddChildEntry(cIHBUnknown* object, const char* name,
                                                                   tEntryID parent, int flags, void* context)
{
    if (!object)
        return 0;
    // Adding a known object again returns the ID it has, ignores the new name, parent, flags and
    // context, and sends no notice.
    if (tEntryID existing = GetEntryID(object))
        return existing;
    cEntry* entry = MakeEntry(name, parent, flags, context, true);
    if (!entry)
        return 0;
    entry->mpObject = object;
    mObjects[object] = entry;
    // The ID is copied first because a target may remove the entry during the notice and leave the
    // pointer dangling. The maps are filled by then, so a target can look the entry up.
    const tEntryID id = entry->mID;
    NotifyTargets(kNotifyAdded, id);
    return id;
}

cVQMGameDataRegistry::tEntryID cVQMGameDataRegistry::AddChildEntry(void* datum, const char* name,
                                                                   tValueExchange exchange, tEntryID parent,
                                                                   int flags, void* context)
{
    // kEntryFlagCall is forced off here and on in the tValueCall overload, so the flag agrees with
    // the callback whatever the caller passed.
    return AddDatumEntry(datum, name, parent, flags & ~kEntryFlagCall, context, exchange, nullptr);
}

cVQMGameDataRegistry::tEntryID cVQMGameDataRegistry::AddChildEntry(void* datum, const char* name,
                                                                   tValueCall call, tEntryID parent,
                                                                   int flags, void* context)
{
    return AddDatumEntry(datum, name, parent, flags | kEntryFlagCall, context, nullptr, call);
}

cVQMGameDataRegistry::tEntryID cVQMGameDataRegistry::AddDatumEntry(void* datum, const char* name,
                                                                   tEntryID parent, int flags, void* context,
                                                                   tValueExchange exchange, tValueCall call)
{
    // Unlike a known object, a datum already registered is refused with 0 rather than answered
    // with its ID.
    if (datum && mData.count(datum))
        return 0;
    cEntry* entry = MakeEntry(name, parent, flags, context, false);
    if (!entry)
        return 0;
    // Without a datum of its own the entry is its own key, found by its ID.
    entry->mpDatum = datum ? datum : reinterpret_cast<void*>(entry->mID);
    entry->mpExchange = exchange;
    entry->mpCall = call;
    mData[entry->mpDatum] = entry;
    const tEntryID id = entry->mID;
    NotifyTargets(kNotifyAdded, id);
    return id;
}

bool cVQMGameDataRegistry::RemoveChildEntry(cIHBUnknown* object)
{
    return Remove(Find(GetEntryID(object)));
}

bool cVQMGameDataRegistry::RemoveChildEntry(void* datum)
{
    return Remove(Find(GetEntryID(datum)));
}

bool cVQMGameDataRegistry::Remove(cEntry* entry)
{
    if (!entry || entry == mpRoot.get())
        return false;
    const tEntryID removed = entry->mID;
    std::vector<tEntryID> order;
    CollectPostOrder(*entry, order);
    // A target may change the tree while it hears of a removal, so entries
    // are looked up again by ID after each notice.
    for (tEntryID id : order)
    {
        // The entry can still be looked up during its own notice and is unlisted right after. The
        // order is children first, so a node's notice follows those of its collected descendants.
        NotifyTargets(kNotifyRemoving, id);
        if (cEntry* collected = Find(id))
            Forget(*collected);
    }
    // A target may have removed this entry or an ancestor during the notices. It is then already
    // destroyed, and the removal counts as done.
    auto existing = mEntries.find(removed);
    if (existing == mEntries.end())
        return true;
    auto& siblings = existing->second->mpParent->mChildren;
    auto held = std::find_if(siblings.begin(), siblings.end(),
                             [&](const auto& child) { return child->mID == removed; });
    std::unique_ptr<cEntry> subtree = std::move(*held);
    siblings.erase(held);
    Destroy(std::move(subtree));
    return true;
}

void cVQMGameDataRegistry::Destroy(std::unique_ptr<cEntry> subtree)
{
    // The whole subtree leaves the registry before any object is released,
    // so an object that unregisters itself as it goes finds nothing.
    std::vector<tEntryID> ids;
    // Collected afresh, since a target may have added entries below the subtree after Remove made
    // its list.
    CollectPostOrder(*subtree, ids);
    for (tEntryID id : ids)
    {
        // Entries already forgotten are skipped. Their object or datum may have been registered
        // again during the notices, and a second Forget would erase the new entry's place in the
        // map.
        if (cEntry* listed = Find(id))
            Forget(*listed);
        mEntries.erase(id);
    }
    subtree.reset();
}

void cVQMGameDataRegistry::Forget(cEntry& entry)
{
    if (entry.mbNode)
        mObjects.erase(entry.mpObject);
    else
        mData.erase(entry.mpDatum);
    entry.mbListed = false;
}

// Children are taken from last to first, then the entry itself: a node holding B, A, x, y gives y,
// x, A, B and then the node.
void cVQMGameDataRegistry::CollectPostOrder(const cEntry& entry, std::vector<tEntryID>& order) const
{
    for (auto child = entry.mChildren.rbegin(); child != entry.mChildren.rend(); ++child)
        CollectPostOrder(**child, order);
    order.push_back(entry.mID);
}

cVQMGameDataRegistry::tEntryID cVQMGameDataRegistry::GetEntryID(cIHBUnknown* object)
{
    if (!object)
        return 0;
    // The pointer is tried as given. On a miss the object is asked for its cIHBUnknown pointer, so
    // one registered under that pointer is also found through another of its interfaces.
    if (auto found = mObjects.find(object); found != mObjects.end())
        return found->second->mID;
    cIHBUnknown* identity = nullptr;
    if (!object->QueryInterface(cIHBUnknown::kIID, reinterpret_cast<void**>(&identity)) || !identity)
        return 0;
    auto found = mObjects.find(identity);
    // Only the address is needed for the lookup, so the reference gained from QueryInterface goes
    // back at once.
    identity->Release();
    return found == mObjects.end() ? 0 : found->second->mID;
}

cVQMGameDataRegistry::tEntryID cVQMGameDataRegistry::GetEntryID(void* datum)
{
    auto found = mData.find(datum);
    return found == mData.end() ? 0 : found->second->mID;
}

cIHBUnknown* cVQMGameDataRegistry::GetNode(tEntryID entry)
{
    cEntry* node = FindNode(entry);
    return node ? static_cast<cIHBUnknown*>(node->mpObject) : nullptr;
}

void* cVQMGameDataRegistry::GetValue(tEntryID entry)
{
    cEntry* found = Find(entry);
    // For an entry added without a datum this is its ID as a pointer value, 7 for entry 7, and
    // must not be dereferenced.
    return found && !found->mbNode ? found->mpDatum : nullptr;
}

bool cVQMGameDataRegistry::IsValidEntry(tEntryID entry)
{
    return Find(entry) != nullptr;
}

bool cVQMGameDataRegistry::IsNodeEntry(tEntryID entry)
{
    return FindNode(entry) != nullptr;
}

const cIHBString* cVQMGameDataRegistry::GetEntryName(tEntryID entry)
{
    cEntry* found = Find(entry);
    return found ? &found->mName : nullptr;
}

bool cVQMGameDataRegistry::DoValueExchange(tEntryID entry, cIHBVariant& value, bool set)
{
    cEntry* found = Find(entry);
    // The read-only flag blocks setting but not reading. Nodes and call entries have no mpExchange
    // and fail here too.
    if (!found || !found->mpExchange || (set && (found->mFlags & kEntryFlagReadOnly)))
        return false;
    return found->mpExchange(found->mpDatum, value, set, this);
}

bool cVQMGameDataRegistry::DoValueCall(tEntryID entry, cIHBCommandParameterSet* in,
                                       cIHBCommandParameterSet* out)
{
    cEntry* found = Find(entry);
    if (!found || !found->mpCall)
        return false;
    return found->mpCall(found->mpDatum, in, out, this);
}

bool cVQMGameDataRegistry::SetEntryContext(tEntryID entry, void* context)
{
    cEntry* found = Find(entry);
    if (!found)
        return false;
    found->mpContext = context;
    return true;
}

void* cVQMGameDataRegistry::GetEntryContext(tEntryID entry)
{
    cEntry* found = Find(entry);
    return found ? found->mpContext : nullptr;
}

bool cVQMGameDataRegistry::CheckEntryFlags(tEntryID entry, int mask)
{
    cEntry* found = Find(entry);
    // All bits of the mask must be set: flags 5 pass mask 4 but not mask 6, and mask 0 passes for
    // any entry found.
    return found && (found->mFlags & mask) == mask;
}

cVQMGameDataRegistry::tEntryID cVQMGameDataRegistry::GetParentNodeEntry(tEntryID entry)
{
    cEntry* found = Find(entry);
    return found && found->mpParent ? found->mpParent->mID : 0;
}

cVQMGameDataRegistry::tEntryID cVQMGameDataRegistry::GetRootNodeEntry()
{
    return mpRoot->mID;
}

// False means that a visitor stopped the walk; an unknown start visits nothing and returns true.
bool cVQMGameDataRegistry::VisitBreadthFirst(tEntryID entry, tVisitor visitor, void* data)
{
    // IDs, not entries, wait their turn: a visitor may remove entries.
    std::deque<tEntryID> pending{entry};
    while (!pending.empty())
    {
        const tEntryID next = pending.front();
        pending.pop_front();
        if (!Find(next))
            continue;
        if (!visitor(next, data))
            return false;
        // Children are queued after the visit, so those the visitor has just added are visited
        // too, and an entry it removed contributes none.
        if (cEntry* visited = Find(next))
        {
            for (const auto& child : visited->mChildren)
                pending.push_back(child->mID);
        }
    }
    return true;
}

bool cVQMGameDataRegistry::VisitImmediateChildren(tEntryID entry, tVisitor visitor, void* data)
{
    cEntry* node = FindNode(entry);
    if (!node)
        return true;
    std::vector<tEntryID> children;
    for (const auto& child : node->mChildren)
        children.push_back(child->mID);
    // The IDs were gathered beforehand, so children added by the visitor are not visited, and
    // those it removed are skipped by Find.
    for (tEntryID child : children)
    {
        if (Find(child) && !visitor(child, data))
            return false;
    }
    return true;
}

// Children are pushed in reverse so that the first comes off the stack first: a root holding B,
// with child b, and A gives root, B, b, A. Entry pointers can wait on the stack because the walk
// calls no target or visitor.
std::vector<cVQMGameDataRegistry::tEntryID> cVQMGameDataRegistry::DepthFirst(tEntryID start) const
{
    std::vector<tEntryID> order;
    std::vector<const cEntry*> stack;
    if (const cEntry* first = Find(start))
        stack.push_back(first);
    while (!stack.empty())
    {
        const cEntry* entry = stack.back();
        stack.pop_back();
        order.push_back(entry->mID);
        for (auto child = entry->mChildren.rbegin(); child != entry->mChildren.rend(); ++child)
            stack.push_back(child->get());
    }
    return order;
}

bool cVQMGameDataRegistry::AddNotificationTarget(cIVQMGameDataRegistryNotificationTarget* target)
{
    if (!target || Contains(mTargets, target))
        return false;
    // Subscribing comes before the replay, so an entry the target adds meanwhile reaches it
    // through NotifyTargets, while the ID list, made once, does not repeat it. The replay begins
    // with the root.
    mTargets.emplace_back(target);
    for (tEntryID entry : DepthFirst(mpRoot->mID))
    {
        if (Find(entry))
            target->OnGameDataRegistryNotification(this, kNotifyAdded, entry);
    }
    return true;
}

bool cVQMGameDataRegistry::AddNotificationTarget(cIHBMessageTarget2* target)
{
    if (!target || Contains(mMessageTargets, target))
        return false;
    mMessageTargets.emplace_back(target);
    for (tEntryID entry : DepthFirst(mpRoot->mID))
    {
        if (!Find(entry))
            continue;
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(kMessageEntryAdded);
        message->SetVoid1(static_cast<cIVQMGameDataRegistry*>(this));
        message->SetData2(kNotifyAdded);
        message->SetData3(entry);
        target->DoMessage(message);
    }
    return true;
}

bool cVQMGameDataRegistry::RemoveNotificationTarget(cIVQMGameDataRegistryNotificationTarget* target)
{
    return Unsubscribe(mTargets, target);
}

bool cVQMGameDataRegistry::RemoveNotificationTarget(cIHBMessageTarget2* target)
{
    return Unsubscribe(mMessageTargets, target);
}

void cVQMGameDataRegistry::NotifyTargets(int kind, tEntryID entry)
{
    // A copy: targets may subscribe or leave while they are told.
    const auto targets = mTargets;
    // The copy holds references, so a target that unsubscribes midway stays alive and still hears
    // this notice; one that subscribes midway is not in the copy.
    for (const auto& target : targets)
        target->OnGameDataRegistryNotification(this, kind, entry);
}

void cVQMGameDataRegistry::DebugDumpRecursive(tEntryID entry)
{
    for (tEntryID visited : DepthFirst(entry))
    {
        cEntry* found = Find(visited);
        if (!found || !found->mpExchange)
            continue;
        cJXVariant value;
        DoValueExchange(visited, value, false);
    }
}

cIHBUnknown* ZADID_CreatecVQMGameDataRegistry()
{
    return static_cast<cIVQMGameDataRegistry*>(new cVQMGameDataRegistry);
}
