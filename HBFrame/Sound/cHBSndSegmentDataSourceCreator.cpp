/*
 * Turns a sound's instance ID into a data source over its package record. Creation runs in two
 * steps: the group list is searched in order for a group under which the resource manager finds
 * the record, then one source of each kind in turn is made over that key until one accepts the
 * data. Adding and removing definitions changes only the group list; the table of kinds is fixed
 * at construction.
 */
#include "HBFrame/Sound/cHBSndSegmentDataSourceCreator.h"

#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Sound/cHBSndSegmentDataSourceVChat.h"
#include "HBFrame/Sound/cHBSndSegmentDataSourceXA.h"
#include "HBFrame/Sound/cHBSndSegmentWavDataSource.h"

#include <algorithm>

namespace
{
// A constructor has no address, so each kind gets a function of one signature to stand in the
// table.
template <class tSource>
cHBSndSegmentDataSource* MakeSource(cIHBPersistResourceManager* resources, const cHBPersistResourceKey& key)
{
    return new tSource(resources, key);
}

// Compressed kinds first: a WAVE record is recognised by chunk IDs that
// could occur anywhere.
const cHBSndSegmentDataSourceCreator::SourceMaker kPackageKinds[] = {
    &MakeSource<cHBSndSegmentDataSourceXA>,
    &MakeSource<cHBSndSegmentDataSourceVChat>,
    &MakeSource<cHBSndSegmentWavDataSource>,
};

cIHBPersistResourceManager* FrameworkResources()
{
    return JXFindSystemService<cIHBPersistResourceManager, cIHBPersistResourceManager::kIID,
                               cIHBPersistResourceManager::kServiceID>();
}
} // namespace

std::span<const cHBSndSegmentDataSourceCreator::SourceMaker> cHBSndSegmentDataSourceCreator::PackageKinds()
{
    return kPackageKinds;
}

cHBSndSegmentDataSourceCreator::cHBSndSegmentDataSourceCreator()
    : cHBSndSegmentDataSourceCreator(FrameworkResources(), PackageKinds())
{
}

// Keeps a view of the kinds, not a copy: the array behind the span must outlive the creator, as
// the static table does.
cHBSndSegmentDataSourceCreator::cHBSndSegmentDataSourceCreator(cIHBPersistResourceManager* resources,
                                                               std::span<const SourceMaker> kinds)
    : mResources(resources), mKinds(kinds)
{
}

bool cHBSndSegmentDataSourceCreator::CreateSndDataSource(uint32 id, uint32, cIHBVariant*, uint32 iid,
                                                         void** out)
{
    cHBPersistResourceKey key;
    return FindKey(id, key) && HandOutValidKind(key, iid, out);
}

bool cHBSndSegmentDataSourceCreator::AddSndDataSourceDef(uint32 id, cIHBString& text)
{
    RemoveSndDataSourceDef(id);
    // The order of adding is the order of searching: with groups 5 and 9 both holding instance 7,
    // the key with group 5 wins.
    mGroups.push_back(static_cast<uint32>(JXConvertToUintPtrA(text.ToChar())));
    return true;
}

void cHBSndSegmentDataSourceCreator::RemoveSndDataSourceDef(uint32 id)
{
    auto found = std::find(mGroups.begin(), mGroups.end(), id);
    if (found != mGroups.end())
        mGroups.erase(found);
}

bool cHBSndSegmentDataSourceCreator::FindKey(uint32 instance, cHBPersistResourceKey& key)
{
    if (!mResources)
        return false;
    for (uint32 group : mGroups)
    {
        const cHBPersistResourceKey candidate(kSoundRecordType, group, instance);
        cJXAutoRefCount<cIHBPersistDBSegment> segment;
        // Only whether a segment is found matters here; its reference is dropped at the end of
        // each turn.
        if (mResources->FindDBSegment(candidate,
                                      reinterpret_cast<cIHBPersistDBSegment**>(segment.AsPPVoidParam())))
        {
            key = candidate;
            return true;
        }
    }
    return false;
}

bool cHBSndSegmentDataSourceCreator::HandOutValidKind(const cHBPersistResourceKey& key, uint32 iid,
                                                      void** out)
{
    for (SourceMaker make : mKinds)
    {
        // An invalid kind goes with this reference, closed.
        cJXAutoRefCount<cHBSndSegmentDataSource> source(make(mResources, key));
        // QueryInterface takes the caller's reference before the local one goes. If it refuses the
        // interface, no later kind is tried.
        if (source && source->DataIsValid())
            return source->QueryInterface(iid, out);
    }
    return false;
}

cIHBUnknown* HBSndSegmentDataSourceCreatorCreate()
{
    return static_cast<cIHBSndDataSourceCreator*>(new cHBSndSegmentDataSourceCreator);
}
