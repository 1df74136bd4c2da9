#pragma once
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZExemplarPropertyHolder.h"

#include <atomic>
#include <vector>

struct cHBPersistResourceKey;
class cJXMessage2Standard;

// The common base of every occupant family: type, flags, highlight,
// removal locks, the manager's box, groups, the renderer link and the
// exemplar-backed game data. One atomic count covers the whole object, the
// property holder included, so references may come and go on any thread.
class cVQMOccupant : public cIVQMOccupant, public cIHBSerializable, public cKZExemplarPropertyHolder
{
public:
    static constexpr uint32 kCLSID = 0xA9BC9AB6;
    static constexpr uint16 kRecordVersion = 4;

    cVQMOccupant() = default;
    cVQMOccupant(const cVQMOccupant&) = delete;
    cVQMOccupant& operator=(const cVQMOccupant&) = delete;

    // Counts by hand: its identity and count build on its base cKZExemplarPropertyHolder.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool IsInitialized() const override;
    cIKZPropertyHolder* AsPropertyHolder() override;
    uint32 GetType() const override;

    void GetPosition(float pos[3]) override;
    void SetPosition(const float pos[3]) override;
    void GetBoundingBox(float min[3], float max[3]) override;
    void GetBoundingCityCells(VQMRect<int>& cells) override;

    void SetRemovalFlags(int kinds) override;
    void UnsetRemovalFlags(int kinds) override;
    bool CanRemove(int kinds) override;

    void PostOccupantMessage(uint32 type, uint32 extra) override;

    int GetHighlight() const override;
    void SetHighlight(int kind, bool asChange) override;
    void SetVisibility(bool visible, bool notify) override;

    cIVQM3DPlaceableObject* GetPlaceableObject() const override;
    cIVQM3DPlaceableObject* GetOrCreatePlaceableObject() override;
    void SetPlaceableObject(cIVQM3DPlaceableObject* link) override;

    bool IsOccupantGroup(uint32 group) const override;
    void AddOccupantGroup(uint32 group) override;
    bool GetOccupantGroups(std::set<uint32>& groups) const override;

    bool GetOccupantManagerBBox(uint8 box[4]) const override;
    void SetOccupantManagerBBox(const uint8 box[4]) override;

    bool GetLotTag(uint32& tag) const override;
    void SetLotTag(uint32 tag) override;

    void SetFlag(uint32 bits) override;
    void SetAllFlags(uint32 flags) override;
    void ClearFlag(uint32 bits) override;
    bool IsFlagSet(uint32 bits) override;
    uint32 GetFlags() override;

    // Version 4: locks, highlight, saved flags, type, manager box, then the
    // property holder's record.
    bool Write(cIHBOStream& stream) const override;
    // Another version answers false at once. A read occupant counts as
    // loaded: its later Init announces no creation.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    // Whether the exemplar of the key lists the group; for judging building
    // types before any occupant of them exists.
    static bool IsOccupantGroup(const cHBPersistResourceKey& key, uint32 group);
    // Every group the exemplar lists, zeros included.
    static bool GetOccupantGroups(const cHBPersistResourceKey& key, std::vector<uint32>& groups);

protected:
    // Families give their own type.
    explicit cVQMOccupant(uint32 type) : mType(type) {}
    ~cVQMOccupant() override = default;

    // Read from a saved city rather than made new.
    bool IsLoaded() const;

    // A family's record: its version, this occupant's record, then the
    // family's own fields. A base record that fails ends the save there and
    // answers false, so a failed save never reports success.
    template <class tOwnFields>
    bool WriteFamilyRecord(cIHBOStream& stream, uint16 version, tOwnFields&& writeOwnFields) const
    {
        return WriteRecordOver(
            stream, version, [&] { return cVQMOccupant::Write(stream); }, writeOwnFields);
    }
    // The same for a family of a family: its version, its base family's
    // record (writeBase, which answers whether it was written), then its own
    // fields.
    template <class tBase, class tOwnFields>
    static bool WriteRecordOver(cIHBOStream& stream, uint16 version, tBase&& writeBase,
                                tOwnFields&& writeOwnFields)
    {
        stream.SetUint16(version);
        if (!writeBase())
            return false;
        writeOwnFields();
        return !stream.GetError();
    }

    // A new message of the type whose object slot holds the occupant; null
    // without message server 2.
    cJXAutoRefCount<cJXMessage2Standard> MakeMessage(uint32 type);
    // The same with the occupant in Void1 too.
    cJXAutoRefCount<cJXMessage2Standard> MakeOccupantMessage(uint32 type);
    // The occupant layout (visible flag, type, extra word), queued; a moved
    // message of an occupant with models is delivered at once, so that the
    // models follow before anything is drawn.
    void PostWithOccupantLayout(uint32 type, uint32 extra);
    static void Post(cJXMessage2Standard* message);

private:
    static constexpr uint8 kStateInitialized = 0x01;
    static constexpr uint8 kStateLoaded = 0x02;
    static constexpr int kHighlightShift = 4;
    static constexpr int kHighlightMask = 0x0F;

    std::vector<uint32> ReadGroups() const;
    void SetState(uint8 bit, bool on);
    // Counts saturate at both ends: a wrapped count would either free an
    // occupant its holders still protect or lock it for good.
    static void AddLock(uint8& count, const char* kind);
    static void RemoveLock(uint8& count, const char* kind);

    std::atomic<int32> mRefCount{0};
    uint32 mType = kTypeOccupant;
    uint8 mManagerBox[4] = {kNoManagerBox, 0, 0, 0};
    uint8 mKind2Locks = 0;
    uint8 mKind1Locks = 0;
    uint8 mState = 0;
    uint8 mFlags = kFlagVisible;
    cJXAutoRefCount<cIVQM3DPlaceableObject> mpPlaceableObject;
};

// The class registry's creator: a bare occupant with no reference.
cIHBUnknown* ZADID_CreatecVQMOccupant();
