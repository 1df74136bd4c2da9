#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cCueControlGroup;
class cICueAppDataRequestHandler;
class cICueSem;
class cICueTrackDataBlock;
class cICueTrackPlayer;
class cIHBPersistDBSegment;
class cIHBSnd;
class cIHBString;

// The music sequencing engine service: what the track players share (cue
// files, default definitions, global registers, semaphores, ducking,
// groups) and the packages their data comes from.
class cICueMan : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xBB1BD9A8;
    static constexpr uint32 kServiceID = 0x1B2CE671;

    // Handles a flow error of track code: the player and the message.
    using TrackFlowErrorHandler = void (*)(cICueTrackPlayer* player, const char* message);

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual void UpdateView() = 0;
    virtual bool Pause() = 0;
    virtual bool Unpause() = 0;
    virtual bool IsPaused() = 0;
    virtual bool LoadCueFile(const cIHBString& path) = 0;
    virtual bool UnloadCueFile(const cIHBString& path) = 0;
    virtual bool RegisterTrackDataBlock(cICueTrackDataBlock* block) = 0;
    virtual bool RemoveTrackDataBlock(cICueTrackDataBlock* block) = 0;
    // The block comes without a reference.
    virtual bool GetTrackDataBlockAndOffset(uint32 entry, cICueTrackDataBlock** block, uint32& offset) = 0;
    // Null when no block holds the entry.
    virtual const uint8* TrackDataEntryPoint(uint32 entry) const = 0;
    virtual bool CreateTrackPlayer(uint32 iid, void** out) = 0;
    virtual bool GetCueList(uint32 id, uint32 iid, void** out) = 0;
    virtual bool AllocChannel(uint32 iid, void** out) = 0;
    virtual void FreeChannel(cIHBSnd* channel) = 0;
    // False for a semaphore of ID 0, which is stored all the same.
    virtual bool RegisterSem(cICueSem* sem) = 0;
    virtual bool RemoveSem(uint32 id) = 0;
    virtual bool RemoveAllSems() = 0;
    virtual bool GetSem(uint32 id, uint32 iid, void** out) const = 0;
    // No reference added.
    virtual cICueSem* GetSem(uint32 id) = 0;
    virtual uint32 NumSems() = 0;
    // In ascending ID order, no reference added; null past the end.
    virtual cICueSem* GetSemAt(uint32 index) = 0;
    // low plus a uniform number below high - low.
    virtual int32 Random(int32 high, int32 low) = 0;
    virtual bool Callback(int32 a, int32 b) = 0;
    virtual void SetTrackFlowErrorHandler(TrackFlowErrorHandler handler) = 0;
    virtual void HandleTrackFlowError(cICueTrackPlayer* player, const char* message) = 0;
    virtual bool SetRegisterVal(int32 reg, int32 value) = 0;
    virtual int32 GetRegisterVal(int32 reg) const = 0;
    virtual bool GetSourceDataField(int32 object, int32 parameter, int32* out) const = 0;
    virtual bool RegisterSourceDataRequestHandler(cICueAppDataRequestHandler* handler) = 0;
    virtual cICueAppDataRequestHandler* GetSourceDataRequestHandler() = 0;
    // Made on first request; no reference added.
    virtual cCueControlGroup* ControlGroup(int32 id) = 0;
    virtual bool AddToControlGroup(int32 group, int32 track) = 0;
    virtual void SetSequenceGroupSnd(uint32 group, cIHBSnd* sound) = 0;
    // No reference added.
    virtual bool GetSequenceGroupSnd(uint32 group, cIHBSnd** out) = 0;
    virtual void DuckMapSetSndobPri(const cIHBSnd* sound, int32 priority) = 0;
    virtual int32 DuckMapSndobPri(const cIHBSnd* sound) = 0;
    // Never below 0.
    virtual int32 DuckMapMaxPri() = 0;
    virtual void DuckMapRemoveAll() = 0;
    virtual void AddDBSegment(uint32 id, cIHBPersistDBSegment* segment) = 0;
    virtual bool FindDBSegment(uint32 id, uint32 iid, void** out) = 0;
    virtual void RemoveDBSegment(uint32 id) = 0;
    virtual bool AddTypeToGroupAssociation(uint32 type, uint32 group) = 0;
};
