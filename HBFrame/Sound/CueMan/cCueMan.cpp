/*
 * Keeps the shared state behind cue playback and answers lookups on it. A cue path goes through
 * LoadCueFile to a package record or a disk file; both routes end in ParseCueFile, which registers
 * a data block that entry-point lookups then search. Init publishes the property sets that hold
 * the registers and defaults, so register writes before it are dropped and reads give 0. Duck
 * changes flow into a global register and from there to the views of the sound system's targets.
 * Shutdown kills the active tracks before it drops the tables they may still use.
 */
#include "HBFrame/Sound/CueMan/cCueMan.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Persist/HBRecordAsFile.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/CueMan/CueDefaultTables.h"
#include "HBFrame/Sound/CueMan/cCueChannel.h"
#include "HBFrame/Sound/CueMan/cCuePropertySetTrackResource.h"
#include "HBFrame/Sound/CueMan/cCueTrackDataBlock.h"
#include "HBFrame/Sound/CueMan/cCueTrackPlayer.h"
#include "HBFrame/Sound/CueMan/cICueDebugInfo.h"
#include "HBFrame/Sound/CueMan/cICueSem.h"
#include "HBFrame/Sound/CueMan/cICueTrackPlayer.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"
#include "HBFrame/Sound/cIHBSndViewUpdateTarget.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
// Empty when there is no framework or the service is not found, so each caller tests the result
// before using it.
cJXAutoRefCount<cIHBPersistResourceManager> FindResourceManager()
{
    cJXAutoRefCount<cIHBPersistResourceManager> manager;
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(cIHBPersistResourceManager::kServiceID, cIHBPersistResourceManager::kIID,
                                    manager.AsPPVoidParam());
    return manager;
}

// Called by EnumerateTargets for a target; one without the view interface is passed over and gets
// the same answer.
bool UpdateViewOf(cIHBSndUpdateTarget* target, uint32, void*)
{
    cJXAutoRefCount<cIHBSndViewUpdateTarget> view;
    if (target && target->QueryInterface(cIHBSndViewUpdateTarget::kIID, view.AsPPVoidParam()) && view)
        view->UpdateView();
    return true;
}

bool IsHexDigit(char c)
{
    return JXHexDigitValue(c) >= 0;
}

// The next run of eight hexadecimal digits from start; its last position
// into end.
bool NextHexRun(const char* text, size_t length, size_t start, size_t& end, uint32& number)
{
    uint32 run = 0;
    for (size_t at = start; at < length; ++at)
    {
        // Any other character sets the count back to 0, so the eight digits must be adjacent: in
        // "1234-56789ABC" the dash clears a count of 4 and the run is complete at the final C,
        // giving 0x56789ABC.
        run = IsHexDigit(text[at]) ? run + 1 : 0;
        if (run == 8)
        {
            // The ninth byte stays zero and ends the string for the conversion. The copy cannot
            // start before the text, as a run of 8 means at is at least 7.
            char digits[9] = {};
            std::memcpy(digits, text + at - 7, 8);
            number = JXAtoUint32HexA(digits);
            end = at;
            return true;
        }
    }
    return false;
}
} // namespace

// Service lookups and default sets wait for Init, so a newly built engine has no registers and no
// active track list.
cCueMan::cCueMan() : cJXAddedFaces(cICueMan::kServiceID, kPriority) {}

cCueMan::~cCueMan()
{
    // Gives back the reference AllocChannel kept for each channel; those passed to FreeChannel
    // have already left the list.
    for (cIHBSnd* channel : mChannels)
        channel->Release();
}

bool cCueMan::PublishDefaults(const cHBPersistResourceKey& key, bool track, const tCueDefaultPair* pairs,
                              uint32 count, cJXAutoRefCount<cICueResource>& resource,
                              cJXAutoRefCount<cIHBPropertySetT>& set)
{
    cCuePropertySetResource* made =
        track ? new cCuePropertySetTrackResource(key) : new cCuePropertySetResource(key);
    // Both out parameters name the one new object, first as resource and then as set, so values
    // written through the set belong to the registered resource.
    resource = static_cast<cICueResource*>(made);
    set = static_cast<cIHBPropertySetT*>(made);
    // Without a resource manager the set is still made and filled, but not registered under its
    // key.
    if (cJXAutoRefCount<cIHBPersistResourceManager> manager = FindResourceManager())
        manager->RegisterResource(key, *resource);
    for (uint32 i = 0; i < count; ++i)
        set->SetValue(pairs[i].key, AnyUint32(pairs[i].value));
    return true;
}

bool cCueMan::Init()
{
    // A repeated call publishes nothing again; after Shutdown the whole sequence runs anew.
    if (mbInitialized)
        return true;
    RegisterSem(&mSem2dDefault);
    RegisterSem(&mSem3dDefault);
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(cIHBSndSys::kServiceID, cIHBSndSys::kIID, mpSoundSystem.AsPPVoidParam());
    mpActiveTracks = std::make_unique<std::vector<cIHBSnd*>>();
    // The global registers start empty: with a count of 0 the null pairs pointer is not read. A
    // later Init makes a new set, so earlier register values do not carry over.
    PublishDefaults(kGlobalRegistersKey, false, nullptr, 0, mpGlobalRegisterResource, mpGlobalRegisterSet);
    PublishDefaults(kDefaultTrackKey, true, nCueDefaults::kTrackPropertyDefaultValue,
                    uint32(std::size(nCueDefaults::kTrackPropertyDefaultValue)), mpDefaultTrackResource,
                    mpDefaultTrackSet);
    // PublishDefaults takes a single array, so the parent entry goes in through it and the table's
    // pairs follow in the loop below.
    const tCueDefaultPair root{kParentKey, 0};
    PublishDefaults(kChannelDefaultsKey, true, &root, 1, mpChannelDefaultsResource, mpChannelDefaultsSet);
    for (const tCueDefaultPair& pair : nCueDefaults::kChannelPropertyDefaultValue)
        mpChannelDefaultsSet->SetValue(pair.key, AnyUint32(pair.value));
    mbInitialized = true;
    return true;
}

bool cCueMan::Shutdown()
{
    if (!mbInitialized)
        return true;
    // The active tracks hold no references: they are killed while the
    // sequence groups may still hold the last one, from a copy, as a killed
    // track leaves the list.
    if (mpActiveTracks)
        for (cIHBSnd* sound : std::vector<cIHBSnd*>(*mpActiveTracks))
            sound->Kill();
    // From here on, adding or removing an active track does nothing until Init makes a new list.
    // That is why the kills come first.
    mpActiveTracks.reset();
    mSequenceGroups.clear();
    mTypeGroups.clear();
    mpDefaultTrackSet = nullptr;
    mpDefaultTrackResource = nullptr;
    mpChannelDefaultsSet = nullptr;
    mpChannelDefaultsResource = nullptr;
    mpDataRequestHandler = nullptr;
    // This drops the two default sems as well; Init registers them again.
    mSems.clear();
    mTrackDataBlocks.clear();
    mSegments.clear();
    // Channels, control groups, the duck map and the global register set are left in place, but
    // DuckMapSetSndobPri ignores calls from now on.
    mbInitialized = false;
    return true;
}

void cCueMan::UpdateView()
{
    if (mpSoundSystem)
        mpSoundSystem->EnumerateTargets(&UpdateViewOf, 0, nullptr);
}

bool cCueMan::Pause()
{
    // Pausing here means dropping the duck priorities, which also sets the duck register to 0 and
    // refreshes the views; no track is touched.
    DuckMapRemoveAll();
    return true;
}

bool cCueMan::IsLoaded(const cIHBString& name)
{
    return std::any_of(mTrackDataBlocks.begin(), mTrackDataBlocks.end(),
                       [&](cICueTrackDataBlock* block)
                       {
                           cJXString blockName;
                           block->GetFilename(blockName);
                           // The lengths are compared first so that memcmp stays inside both
                           // names. The match is byte for byte, case included.
                           return blockName.Strlen() == name.Strlen() &&
                                  std::memcmp(blockName.Data(), name.Data(), name.Strlen()) == 0;
                       });
}

// A path with a usable embedded key is tried as a package record first, and as a disk file if that
// fails. False can mean that the file was loaded already as well as that loading failed.
bool cCueMan::LoadCueFile(const cIHBString& path)
{
    // Names are kept normalised and upper-cased: only a path given in that
    // form is known as loaded.
    if (IsLoaded(path))
        return false;
    cHBPersistResourceKey key;
    if (FilepathHasEmbeddedKey(cJXString(path), key) && ParseCueFileFromIHBPersistRecordAsIHBFile(key))
        return true;
    cJXFile file(path);
    if (!file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 0))
        return false;
    // The result is kept in a variable so that the file is closed after a failed parse too.
    const bool parsed = ParseCueFile(file);
    file.Close();
    return parsed;
}

bool cCueMan::FilepathHasEmbeddedKey(const cJXString& path, cHBPersistResourceKey& key)
{
    uint32 numbers[3] = {};
    // In "EBFEE345-FC45CAF7-0BFD8404" the first run ends at index 7. The second search starts on
    // that 5, is set back to 0 by the dash and ends at index 16; the third ends at index 25.
    size_t start = 0;
    for (uint32& number : numbers)
    {
        size_t end = 0;
        if (!NextHexRun(path.Data(), path.Strlen(), start, end, number) || number == 0)
            return false;
        // The next run may begin with this one's last digit.
        start = end;
    }
    // Written only once all three numbers are found, so a failed call leaves the caller's key
    // alone.
    key = cHBPersistResourceKey(numbers[0], numbers[1], numbers[2]);
    return true;
}

bool cCueMan::ParseCueFileFromIHBPersistRecordAsIHBFile(const cHBPersistResourceKey& key)
{
    cJXAutoRefCount<cIHBPersistResourceManager> manager = FindResourceManager();
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    if (!manager ||
        !manager->FindDBSegment(key, reinterpret_cast<cIHBPersistDBSegment**>(segment.AsPPVoidParam())) ||
        !segment)
        return false;
    // A raw pointer: once OpenRecord succeeds, every path must reach CloseRecord, so the steps
    // below set parsed instead of returning.
    cIHBPersistDBRecord* record = nullptr;
    if (!segment->OpenRecord(key, &record, 1) || !record)
        return false;
    bool parsed = false;
    cJXAutoRefCount<cIHBPersistDBSerialRecord> serial;
    if (record->QueryInterface(cIHBPersistDBSerialRecord::kIID, serial.AsPPVoidParam()) && serial)
        if (cJXAutoRefCount<cIHBFile> file = HBRecordAsFile(serial))
        {
            // ParseCueFile copies the bytes into the block, which therefore does not depend on the
            // file or the record afterwards.
            parsed = ParseCueFile(*file);
            file->Close();
        }
    // The serial view is let go before its record is closed, so that this reference does not
    // outlive the open record.
    serial = nullptr;
    segment->CloseRecord(&record);
    return parsed;
}

bool cCueMan::ParseCueFile(cIHBFile& file)
{
    cJXString name;
    file.GetPath(name);
    const uint32 size = file.Length();
    // An empty file skips the read below and still registers a block, one without bytes.
    std::vector<uint8> bytes(size);
    file.SeekToBegin();
    // A short read loads nothing rather than a block over bytes never read.
    if (size != 0 && !file.Read(bytes.data(), size))
        return false;
    // The scan needs the adopted bytes, and registration comes last so that a lookup does not meet
    // a block whose entry points are still unknown.
    cJXAutoRefCount<cCueTrackDataBlock> block(new cCueTrackDataBlock);
    block->SetFilename(name);
    block->AdoptData(std::move(bytes));
    block->ScanEntryPoints();
    RegisterTrackDataBlock(block);
    // Debug info is optional: without the service the load still succeeds. Address and size come
    // from the block, because bytes has been moved from.
    cJXAutoRefCount<cICueDebugInfo> debugInfo;
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(cICueDebugInfo::kServiceID, cICueDebugInfo::kIID,
                                    debugInfo.AsPPVoidParam());
    if (debugInfo)
        debugInfo->LoadDebugInfo(name, block->DataStartAddress(), int32(block->DataSize()));
    return true;
}

bool cCueMan::UnloadCueFile(const cIHBString& path)
{
    // Here the path is normalised before the comparison, which LoadCueFile's check does not do, so
    // it need not be given in normalised form.
    cJXString folder;
    JX::DDir(folder);
    const cJXString name = cCueTrackDataBlock::NormalisedName(path, folder);
    auto found = std::find_if(mTrackDataBlocks.begin(), mTrackDataBlocks.end(),
                              [&](cICueTrackDataBlock* block)
                              {
                                  cJXString blockName;
                                  block->GetFilename(blockName);
                                  return blockName.IsEqual(name, true);
                              });
    // The block frees its bytes with its last reference, so that a track
    // still reading them keeps them.
    if (found != mTrackDataBlocks.end())
        mTrackDataBlocks.erase(found);
    // True also when no block had that name.
    return true;
}

bool cCueMan::RegisterTrackDataBlock(cICueTrackDataBlock* block)
{
    // The query proves that the object answers for this interface. Its reference also keeps the
    // block alive while remove_if drops the one the list may hold.
    cJXAutoRefCount<cICueTrackDataBlock> asked;
    if (!block || !block->QueryInterface(cICueTrackDataBlock::kIID, asked.AsPPVoidParam()) || !asked)
        return false;
    // Taking out an earlier entry prevents duplicates and moves the block to the front, where its
    // entry points win over those of older blocks.
    mTrackDataBlocks.remove_if([&](cICueTrackDataBlock* held) { return held == block; });
    mTrackDataBlocks.emplace_front(block);
    return true;
}

bool cCueMan::RemoveTrackDataBlock(cICueTrackDataBlock* block)
{
    // Matches the object itself, not its name, and a block that is not held counts as removed.
    mTrackDataBlocks.remove_if([&](cICueTrackDataBlock* held) { return held == block; });
    return true;
}

bool cCueMan::GetTrackDataBlockAndOffset(uint32 entry, cICueTrackDataBlock** block, uint32& offset)
{
    // The first block that knows the entry wins, so a newer block hides the same entry in an older
    // one.
    for (cICueTrackDataBlock* held : mTrackDataBlocks)
        if (held->GetEntryPointOffset(entry, offset))
        {
            // Lent without an added reference, so it is good only while the list or another holder
            // keeps the block. Callers that need just the offset may pass null.
            if (block)
                *block = held;
            return true;
        }
    return false;
}

const uint8* cCueMan::TrackDataEntryPoint(uint32 entry) const
{
    // Asks the registered engine, not this object's own list. The result points into the block's
    // bytes: a start of 0x1000 and an offset of 0x24 give 0x1024.
    cICueMan* engine = JX::HM();
    if (!engine)
        return nullptr;
    cICueTrackDataBlock* block = nullptr;
    uint32 offset = 0;
    if (!engine->GetTrackDataBlockAndOffset(entry, &block, offset) || !block)
        return nullptr;
    return block->DataStartAddress() + offset;
}

bool cCueMan::CreateTrackPlayer(uint32 iid, void** out)
{
    // The local reference ends with the call, so the player lives on only through the one the
    // query adds; an unknown iid leaves nothing behind.
    cJXAutoRefCount<cICueTrackPlayer> player(new cCueTrackPlayer);
    return player->QueryInterface(iid, out);
}

bool cCueMan::GetCueList(uint32 id, uint32, void** out)
{
    auto groups = mTypeGroups.find(kCueListType);
    cJXAutoRefCount<cIHBPersistResourceManager> manager = FindResourceManager();
    if (groups == mTypeGroups.end() || !manager)
        return false;
    // Groups are tried in the order they were added. With 0x10 and then 0x20, id 5 is asked for as
    // (kCueListType, 0x10, 5) and then as (kCueListType, 0x20, 5).
    for (uint32 group : groups->second)
        if (manager->GetResource(cHBPersistResourceKey(kCueListType, group, id), kCueListIID, out, 0,
                                 nullptr))
            return true;
    return false;
}

bool cCueMan::AllocChannel(uint32, void** out)
{
    *out = nullptr;
    // Whatever iid the caller passes, the pointer handed out is a cIHBSnd; on failure out stays
    // null and the local reference frees the channel.
    cJXAutoRefCount<cIHBSnd> channel(new cCueChannel);
    cIHBSnd* sound = nullptr;
    if (!channel->QueryInterface(cIHBSnd::kIID, reinterpret_cast<void**>(&sound)) || !sound)
        return false;
    // The list keeps the reference the query added; the caller gets the
    // pointer without one of its own.
    mChannels.push_back(sound);
    *out = sound;
    return true;
}

void cCueMan::FreeChannel(cIHBSnd* channel)
{
    // Only a listed channel is released, so an unknown pointer or a second call for the same one
    // takes no reference away.
    auto found = std::find(mChannels.begin(), mChannels.end(), channel);
    if (found == mChannels.end())
        return;
    mChannels.erase(found);
    channel->Release();
}

bool cCueMan::RegisterSem(cICueSem* sem)
{
    if (!sem)
        return false;
    const uint32 id = sem->GetId();
    // A later sem with the same ID takes the place of the earlier one.
    mSems[id] = sem;
    return id != 0;
}

bool cCueMan::RemoveSem(uint32 id)
{
    return mSems.erase(id) != 0;
}

bool cCueMan::RemoveAllSems()
{
    // The defaults go too, and Init does not bring them back unless Shutdown has run in between.
    mSems.clear();
    return true;
}

bool cCueMan::GetSem(uint32 id, uint32 iid, void** out) const
{
    auto found = mSems.find(id);
    return found != mSems.end() && found->second->QueryInterface(iid, out);
}

// Lends the map's pointer without adding a reference, unlike the overload that queries for an
// interface.
cICueSem* cCueMan::GetSem(uint32 id)
{
    auto found = mSems.find(id);
    return found == mSems.end() ? nullptr : found->second;
}

cICueSem* cCueMan::GetSemAt(uint32 index)
{
    if (index >= mSems.size())
        return nullptr;
    // The map is sorted by ID, so the index counts in ID order, not in order of registration: with
    // IDs 9, 3 and 7, index 1 gives 7.
    return std::next(mSems.begin(), index)->second;
}

int32 cCueMan::Random(int32 high, int32 low)
{
    // The span is taken unsigned to avoid signed overflow. Random(5, -5) draws over 10, and a draw
    // of 7 added to 0xFFFFFFFB wraps to 2.
    return int32(uint32(low) + mRandom.RandomUint32Uniform(uint32(high) - uint32(low)));
}

void cCueMan::HandleTrackFlowError(cICueTrackPlayer* player, const char* message)
{
    // A null handler means that flow errors are ignored.
    if (mFlowErrorHandler)
        mFlowErrorHandler(player, message);
}

void cCueMan::HandleTrackFlowControlError(cICueTrackPlayer* player, const char*)
{
    if (!player)
        return;
    if (cIHBSnd* sound = player->AsIHBSnd())
        sound->Kill();
    // Marked even when the player has no sound to kill.
    player->SetErrorCondition();
}

bool cCueMan::SetRegisterVal(int32 reg, int32 value)
{
    if (mpGlobalRegisterSet)
        mpGlobalRegisterSet->SetValue(uint32(reg), AnyUint32(uint32(value)));
    return true;
}

int32 cCueMan::GetRegisterVal(int32 reg) const
{
    AnyUint32 value;
    if (!mpGlobalRegisterSet || !mpGlobalRegisterSet->Value(uint32(reg), &value))
        return 0;
    // Registers are stored unsigned and cast both ways, so -1 goes in as 0xFFFFFFFF and comes back
    // as -1.
    return int32(value.Get());
}

bool cCueMan::GetSourceDataField(int32 object, int32 parameter, int32* out) const
{
    return mpDataRequestHandler && mpDataRequestHandler->RequestData(object, parameter, out);
}

bool cCueMan::RegisterSourceDataRequestHandler(cICueAppDataRequestHandler* handler)
{
    // Replaces any earlier handler; null removes it, after which GetSourceDataField returns false.
    mpDataRequestHandler = handler;
    return true;
}

cCueControlGroup* cCueMan::ControlGroup(int32 id)
{
    // The lookup makes an empty slot for a new id, filled just below, so the result is not null.
    // The engine keeps the group and the caller only borrows it.
    ControlGroupPtr& group = mControlGroups[id];
    if (!group)
        group.reset(new cCueControlGroup(id));
    return group.get();
}

bool cCueMan::AddToControlGroup(int32 group, int32 track)
{
    cICueMan* engine = JX::HM();
    // The registered engine's table is preferred; this object's own is used only when no engine is
    // registered.
    cCueControlGroup* found = engine ? engine->ControlGroup(group) : ControlGroup(group);
    return found && found->AddTrack(track);
}

void cCueMan::SetSequenceGroupSnd(uint32 group, cIHBSnd* sound)
{
    // The map holds a reference and drops the one to the earlier sound. A null sound still leaves
    // an entry, for which GetSequenceGroupSnd returns true with a null pointer.
    mSequenceGroups[group] = sound;
}

bool cCueMan::GetSequenceGroupSnd(uint32 group, cIHBSnd** out)
{
    auto found = mSequenceGroups.find(group);
    *out = found == mSequenceGroups.end() ? nullptr : static_cast<cIHBSnd*>(found->second);
    return found != mSequenceGroups.end();
}

void cCueMan::DuckMapSetSndobPri(const cIHBSnd* sound, int32 priority)
{
    if (!mbInitialized)
        return;
    auto found = mDuckMap.find(sound);
    // Priority 0 means no ducking, so the entry is erased, not stored. Calls that change nothing
    // return before the register and the views are touched.
    if (priority == 0)
    {
        if (found == mDuckMap.end())
            return;
        mDuckMap.erase(found);
    }
    else
    {
        if (found != mDuckMap.end() && found->second == priority)
            return;
        mDuckMap[sound] = priority;
    }
    AfterDuckChange();
}

void cCueMan::AfterDuckChange()
{
    // The register is written before the views are refreshed, so they can read the new value. With
    // priorities 3 and 8 it holds 8, and drops to 3 when the 8 is removed.
    SetRegisterVal(kDuckRegister, DuckMapMaxPri());
    UpdateView();
}

int32 cCueMan::DuckMapSndobPri(const cIHBSnd* sound)
{
    auto found = mDuckMap.find(sound);
    return found == mDuckMap.end() ? 0 : found->second;
}

int32 cCueMan::DuckMapMaxPri()
{
    // Starting at 0 gives 0 for an empty map and keeps negative priorities from showing.
    int32 highest = 0;
    for (const auto& [sound, priority] : mDuckMap)
        highest = std::max(highest, priority);
    return highest;
}

void cCueMan::DuckMapRemoveAll()
{
    mDuckMap.clear();
    SetRegisterVal(kDuckRegister, 0);
    UpdateView();
}

void cCueMan::AddDBSegment(uint32 id, cIHBPersistDBSegment* segment)
{
    mSegments[id] = segment;
}

bool cCueMan::FindDBSegment(uint32 id, uint32 iid, void** out)
{
    auto found = mSegments.find(id);
    // A null segment can be stored under an id, so the pointer is tested before the query.
    return found != mSegments.end() && found->second && found->second->QueryInterface(iid, out);
}

void cCueMan::RemoveDBSegment(uint32 id)
{
    mSegments.erase(id);
}

bool cCueMan::AddTypeToGroupAssociation(uint32 type, uint32 group)
{
    std::vector<uint32>& groups = mTypeGroups[type];
    // Duplicates are skipped and the order of adding is kept, as GetCueList searches in that
    // order.
    if (std::find(groups.begin(), groups.end(), group) == groups.end())
        groups.push_back(group);
    return true;
}

void cCueMan::AddToActiveTrackList(cIHBSnd* sound)
{
    if (!mpActiveTracks)
        return;
    // Removing first keeps a sound from being listed twice; one added again moves to the end.
    RemoveFromActiveTrackList(sound);
    mpActiveTracks->push_back(sound);
}

bool cCueMan::RemoveFromActiveTrackList(const cIHBSnd* sound)
{
    if (mpActiveTracks)
        std::erase(*mpActiveTracks, sound);
    return true;
}

cIHBUnknown* CueManCreate()
{
    return static_cast<cICueMan*>(new cCueMan);
}
