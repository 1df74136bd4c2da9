/*
 * Lists resources through the resource manager, loads each one as an exemplar and hands its
 * property holder to a callback. Both public walks share VisitListedExemplars: one lists a whole
 * resource type and filters by a property, the other lets the manager filter by type and group.
 * The file lookup is separate and goes from a key to its segment, then to the package inside it.
 * Nothing is cached, so each call asks the manager again.
 */
#include "VQMSim/Simulator/VQMExemplarsOfType.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKeyFilterByTypeAndGroup.h"
#include "HBFrame/Persist/cIHBDBSegmentMultiPackedFiles.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

namespace
{
constexpr uint32 kPropExemplarTypeOfExemplar = 0x10;
} // namespace

namespace
{
using tExemplarVisit = std::function<void(const cHBPersistResourceKey&, cIKZPropertyHolder*)>;
using tUnreadableVisit = std::function<void(const cHBPersistResourceKey&)>;

// Every listed resource that is an exemplar, as its holder; the keys of
// those that do not read to unreadable, when given.
void VisitListedExemplars(cIHBPersistResourceManager& resources, cIHBPersistResourceKeyList& keys,
                          const tExemplarVisit& visit, const tUnreadableVisit& unreadable = nullptr)
{
    for (uint32 index = 0; index < keys.Size(); ++index)
    {
        const cHBPersistResourceKey key = keys.GetKey(index);
        // This reference lasts for one round of the loop and keeps the exemplar alive while visit
        // runs. A visitor that keeps the holder for longer needs a reference of its own.
        const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(&resources, key);
        // A failed load and an exemplar without a property holder are treated alike: both go to
        // unreadable, or are skipped when none was given.
        if (cIKZPropertyHolder* holder = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr)
            visit(key, holder);
        else if (unreadable)
            unreadable(key);
    }
}

// The package among a folder's that answers the key, or the segment itself.
cJXAutoRefCount<cIHBPersistDBSegment> AnsweringPackage(cIHBPersistDBSegment& segment,
                                                       const cHBPersistResourceKey& key)
{
    cJXAutoRefCount<cIHBDBSegmentMultiPackedFiles> folder;
    cJXAutoRefCount<cIHBPersistDBSegment> package;
    // The tests depend on their order: folder is only filled by the query, and package only by the
    // search. A segment that is no folder, or a folder that does not find the key, falls through
    // to the segment itself.
    if (segment.QueryInterface(cIHBDBSegmentMultiPackedFiles::kIID, folder.AsPPVoidParam()) && folder &&
        folder->FindDBSegment(key, reinterpret_cast<cIHBPersistDBSegment**>(package.AsPPVoidParam())) &&
        package)
        return package;
    return cJXAutoRefCount<cIHBPersistDBSegment>(&segment);
}
} // namespace

// The exemplar type is a property inside the exemplar, not part of its key, so every listed
// exemplar is loaded before it can be filtered. That makes a call cost as much for a rare type as
// for a common one.
void VQMForEachExemplarOfType(uint32 exemplarType, const tExemplarVisit& visit,
                              const tUnreadableVisit& unreadable)
{
    cIHBPersistResourceManager* resources = WL::spRM;
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys;
    if (!resources ||
        !resources->GetAvailableResourceListForType(
            reinterpret_cast<cIHBPersistResourceKeyList**>(keys.AsPPVoidParam()), cIKZResExemplar::kType) ||
        !keys)
        return;
    VisitListedExemplars(
        *resources, *keys,
        [&](const cHBPersistResourceKey& key, cIKZPropertyHolder* holder)
        {
            uint32 type = 0;
            // The read must succeed as well as match. Otherwise an exemplar without the property
            // would leave type at 0 and pass for one of type 0.
            if (cKZPropertyHelp::GetPropertyValue(holder, kPropExemplarTypeOfExemplar, type) &&
                type == exemplarType)
                visit(key, holder);
        },
        unreadable);
}

void VQMForEachExemplarInGroup(uint32 resourceType, uint32 group, const tExemplarVisit& visit)
{
    cIHBPersistResourceManager* resources = WL::spRM;
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys;
    cHBPersistResourceKeyFilterByTypeAndGroup filter(resourceType, group);
    if (!resources ||
        !resources->GetAvailableResourceList(
            reinterpret_cast<cIHBPersistResourceKeyList**>(keys.AsPPVoidParam()), &filter) ||
        !keys)
        return;
    // No unreadable callback is passed, so entries that do not load as exemplars are skipped
    // silently. The exemplar type is not looked at either.
    VisitListedExemplars(*resources, *keys, visit);
}

cJXString VQMResourceFileOf(const cHBPersistResourceKey& key)
{
    cIHBPersistResourceManager* resources = WL::spRM;
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    cJXString path;
    // The segment found may be a folder of many packages, whose own path would not name the file,
    // hence the second lookup before the path is read.
    if (resources &&
        resources->FindDBSegment(key, reinterpret_cast<cIHBPersistDBSegment**>(segment.AsPPVoidParam())) &&
        segment)
        AnsweringPackage(*segment, key)->GetPath(path);
    return path;
}
