/*
 * Declares the sequencing engine and the tables it owns, whose ownership rules differ. Most tables
 * hold counted references, the active track list and the duck map hold bare pointers, and channels
 * carry a reference that is released by hand. Objects returned directly, or through
 * GetTrackDataBlockAndOffset and GetSequenceGroupSnd, are lent, while CreateTrackPlayer,
 * FindDBSegment and the GetSem that takes an interface ID query on the caller's behalf. Registers,
 * active tracks and duck priorities take effect only once Init has run, and Shutdown ends the last
 * two again.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Sound/CueMan/cCueControlGroup.h"
#include "HBFrame/Sound/CueMan/cCueSem2dDefault.h"
#include "HBFrame/Sound/CueMan/cCueSem3dDefault.h"
#include "HBFrame/Sound/CueMan/cICueAppDataRequestHandler.h"
#include "HBFrame/Sound/CueMan/cICueResource.h"
#include "HBFrame/Sound/CueMan/cICueTrackDataBlock.h"
#include "HBFrame/Sound/cICueMan.h"
#include "HBFrame/Sound/cIHBPropertySetT.h"
#include "HBFrame/Sound/cIHBSnd.h"
#include "HBFrame/Sound/cIHBSndSys.h"

#include <list>
#include <map>
#include <memory>
#include <vector>

class cIHBFile;
struct tCueDefaultPair;

// The sequencing engine service. It takes no lock of its own: its callers
// serialise on the sound system's lock or run on the main thread.
class cCueMan : public cJXAddedFaces<cCueMan, cJXSystemService, cICueMan>
{
public:
    static constexpr uint32 kCLSID = 0x7B1BD993;
    static constexpr int32 kPriority = 499999;
    // The group part shared by the three resource keys below.
    static constexpr uint32 kEngineGroup = 0xFC45CAF7;
    static constexpr cHBPersistResourceKey kGlobalRegistersKey{0xEBFEE345, kEngineGroup, 0x0BFD8404};
    static constexpr cHBPersistResourceKey kDefaultTrackKey{0x0B8D821A, kEngineGroup, 0xAB903A1B};
    // Differs from kGlobalRegistersKey only in its last number, so the two sets share type and
    // group.
    static constexpr cHBPersistResourceKey kChannelDefaultsKey{0xEBFEE345, kEngineGroup, 0xCB954E2C};
    // The property that Init sets to 0 in the channel defaults before it adds the table's values.
    static constexpr uint32 kParentKey = 0xFF4C97BE;
    static constexpr uint32 kCueListType = 0x7B1ACFCD;
    static constexpr uint32 kCueListIID = 0xDB1ACFB2;
    // The global register that holds the highest duck priority.
    static constexpr int32 kDuckRegister = 27;

    cCueMan();
    // A copy would hold the same bare channel pointers and release each of them a second time.
    cCueMan(const cCueMan&) = delete;
    cCueMan& operator=(const cCueMan&) = delete;
    ~cCueMan() override;

    bool Init() override;
    bool Shutdown() override;
    void UpdateView() override;
    bool Pause() override;
    // Does not bring back the duck priorities that Pause removed; they have to be set again.
    bool Unpause() override { return true; }
    bool IsPaused() override { return mbPaused; }
    bool LoadCueFile(const cIHBString& path) override;
    bool UnloadCueFile(const cIHBString& path) override;
    bool RegisterTrackDataBlock(cICueTrackDataBlock* block) override;
    bool RemoveTrackDataBlock(cICueTrackDataBlock* block) override;
    bool GetTrackDataBlockAndOffset(uint32 entry, cICueTrackDataBlock** block, uint32& offset) override;
    const uint8* TrackDataEntryPoint(uint32 entry) const override;
    bool CreateTrackPlayer(uint32 iid, void** out) override;
    bool GetCueList(uint32 id, uint32 iid, void** out) override;
    bool AllocChannel(uint32 iid, void** out) override;
    void FreeChannel(cIHBSnd* channel) override;
    bool RegisterSem(cICueSem* sem) override;
    bool RemoveSem(uint32 id) override;
    bool RemoveAllSems() override;
    bool GetSem(uint32 id, uint32 iid, void** out) const override;
    cICueSem* GetSem(uint32 id) override;
    uint32 NumSems() override { return uint32(mSems.size()); }
    cICueSem* GetSemAt(uint32 index) override;
    int32 Random(int32 high, int32 low) override;
    bool Callback(int32, int32) override { return false; }
    // Replaces the default handler, which kills the track; null makes flow errors pass without
    // action.
    void SetTrackFlowErrorHandler(TrackFlowErrorHandler handler) override { mFlowErrorHandler = handler; }
    void HandleTrackFlowError(cICueTrackPlayer* player, const char* message) override;
    bool SetRegisterVal(int32 reg, int32 value) override;
    int32 GetRegisterVal(int32 reg) const override;
    bool GetSourceDataField(int32 object, int32 parameter, int32* out) const override;
    bool RegisterSourceDataRequestHandler(cICueAppDataRequestHandler* handler) override;
    // Lent without an added reference, and null when no handler is registered.
    cICueAppDataRequestHandler* GetSourceDataRequestHandler() override { return mpDataRequestHandler; }
    cCueControlGroup* ControlGroup(int32 id) override;
    bool AddToControlGroup(int32 group, int32 track) override;
    void SetSequenceGroupSnd(uint32 group, cIHBSnd* sound) override;
    bool GetSequenceGroupSnd(uint32 group, cIHBSnd** out) override;
    void DuckMapSetSndobPri(const cIHBSnd* sound, int32 priority) override;
    int32 DuckMapSndobPri(const cIHBSnd* sound) override;
    int32 DuckMapMaxPri() override;
    void DuckMapRemoveAll() override;
    void AddDBSegment(uint32 id, cIHBPersistDBSegment* segment) override;
    bool FindDBSegment(uint32 id, uint32 iid, void** out) override;
    void RemoveDBSegment(uint32 id) override;
    bool AddTypeToGroupAssociation(uint32 type, uint32 group) override;

    // Reads three runs of eight hexadecimal digits out of the path as a
    // package key; false when there are fewer or one of them is 0.
    static bool FilepathHasEmbeddedKey(const cJXString& path, cHBPersistResourceKey& key);
    // False when the manager, segment, record or its serial view is not to be had, which lets
    // LoadCueFile go on to the disk.
    bool ParseCueFileFromIHBPersistRecordAsIHBFile(const cHBPersistResourceKey& key);
    // False, and no block, when the file cannot be read whole.
    bool ParseCueFile(cIHBFile& file);

    // Stores a bare pointer, so a sound must be removed before it is destroyed. Ignored while
    // there is no list.
    void AddToActiveTrackList(cIHBSnd* sound);
    bool RemoveFromActiveTrackList(const cIHBSnd* sound);
    // Null before Init and after Shutdown.
    std::vector<cIHBSnd*>* ActiveTrackList() { return mpActiveTracks.get(); }

    // The default flow error handler: kills the track and marks its error.
    static void HandleTrackFlowControlError(cICueTrackPlayer* player, const char* message);

    // The set a default resource holds, for its users and tests.
    cIHBPropertySetT* GlobalRegisterSet() const { return mpGlobalRegisterSet; }
    // Null before Init and again after Shutdown, as is the channel defaults set; the global
    // register set is not dropped there.
    cIHBPropertySetT* DefaultTrackSet() const { return mpDefaultTrackSet; }
    cIHBPropertySetT* ChannelDefaultsSet() const { return mpChannelDefaultsSet; }

private:
    // Lets unique_ptr give back a reference where it would otherwise delete the group.
    struct ReleaseGroup
    {
        void operator()(cCueControlGroup* group) const { group->Release(); }
    };
    using ControlGroupPtr = std::unique_ptr<cCueControlGroup, ReleaseGroup>;

    // Makes the resource, registers it with the resource manager and
    // hands back its set.
    bool PublishDefaults(const cHBPersistResourceKey& key, bool track, const tCueDefaultPair* pairs,
                         uint32 count, cJXAutoRefCount<cICueResource>& resource,
                         cJXAutoRefCount<cIHBPropertySetT>& set);
    // Must follow every change to mDuckMap, or the duck register and the views go on showing the
    // old maximum.
    void AfterDuckChange();
    // Compares bytes exactly, so the name must already have the form the blocks report.
    bool IsLoaded(const cIHBString& name);

    // Set as the last step of Init and cleared as the last step of Shutdown.
    bool mbInitialized = false;
    bool mbPaused = false;
    cJXAutoRefCount<cIHBSndSys> mpSoundSystem;
    // Bare pointers without references; the vector itself exists only between Init and Shutdown.
    std::unique_ptr<std::vector<cIHBSnd*>> mpActiveTracks;
    // Each resource and set pair below refers to one object through its two interfaces.
    cJXAutoRefCount<cICueResource> mpGlobalRegisterResource;
    cJXAutoRefCount<cIHBPropertySetT> mpGlobalRegisterSet;
    cJXAutoRefCount<cICueResource> mpDefaultTrackResource;
    cJXAutoRefCount<cIHBPropertySetT> mpDefaultTrackSet;
    cJXAutoRefCount<cICueResource> mpChannelDefaultsResource;
    cJXAutoRefCount<cIHBPropertySetT> mpChannelDefaultsSet;
    cJXAutoRefCount<cICueAppDataRequestHandler> mpDataRequestHandler;
    // The sounds serve only as keys and are not referenced. A priority of 0 is not stored: a
    // missing entry means 0.
    std::map<const cIHBSnd*, int32> mDuckMap;
    // Each holds the reference AllocChannel handed out.
    std::vector<cIHBSnd*> mChannels;
    // Sorted by ID, which fixes the order GetSemAt counts in.
    std::map<uint32, cJXAutoRefCount<cICueSem>> mSems;
    // Newest first.
    std::list<cJXAutoRefCount<cICueTrackDataBlock>> mTrackDataBlocks;
    // An entry may hold null, which is not the same as having no entry.
    std::map<uint32, cJXAutoRefCount<cIHBSnd>> mSequenceGroups;
    // Seeded from the clock, so the numbers Random gives are not meant to repeat from run to run.
    cJXRandom mRandom{cJXRandom::kSeedFromClock};
    TrackFlowErrorHandler mFlowErrorHandler = &HandleTrackFlowControlError;
    // Filled on demand by ControlGroup and emptied only when the engine is destroyed.
    std::map<int32, ControlGroupPtr> mControlGroups;
    std::map<uint32, cJXAutoRefCount<cIHBPersistDBSegment>> mSegments;
    // The groups to search for each resource type, in the order they were added and without
    // duplicates.
    std::map<uint32, std::vector<uint32>> mTypeGroups;
    // Both default sems live inside the engine, and Init enters their addresses in mSems.
    cCueSem2dDefault mSem2dDefault;
    cCueSem3dDefault mSem3dDefault;
};

cIHBUnknown* CueManCreate();
