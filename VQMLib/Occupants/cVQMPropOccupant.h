#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Occupants/cVQMOccupant.h"

#include <cstddef>
#include <memory>

class cJXRandomSuper;

// The plain prop and the base of the specialised ones: a box, a type, a
// quarter-turn orientation, a state that picks its looks, and four timer
// conditions that switch it on (state 0) and off (state 1).
class cVQMPropOccupant : public cIVQMPropOccupant, public cIHBMessageTarget2, public cVQMOccupant
{
public:
    static constexpr uint32 kCLSID = 0x2977AA47;
    static constexpr uint16 kRecordVersion = 6;
    // Posted on message server 2: Void1 and the object slot the prop (its
    // occupant side), Data2 the new state. The model maker re-reads the
    // prop's models.
    static constexpr uint32 kMsgPropStateChanged = 0xE9C86DDB;
    // Data3 carries the elapsed milliseconds as a float in its low 32 bits.
    static constexpr uint32 kMsgAnimationTick = 0x86AD10EE;
    // Any value: the state is a frame of the prop's animated models.
    static constexpr uint32 kStateFramesProperty = 0x4A70D491;
    static constexpr uint32 kNoLotTag = 0xFFFFFFFF;
    static constexpr uint8 kAllTimerBits = 0x0F;
    static constexpr int kMostOrientation = 3;

    cVQMPropOccupant();

    // Objects come from the family's allocation record, never smaller than
    // the class asked for.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // Counts by hand: its identity and count build on its base cVQMOccupant.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIVQMOccupant* AsOccupant() override;
    void SetBoundingBox(const float* min, const float* max) override;
    cVQMPropPlacementProperties* GetPropPlacementProperties() override;
    void SetPropPlacementProperties(cVQMPropPlacementProperties* properties) override;
    uint32 GetPropType() override;
    // A type that no longer fits the shared list is refused and logged; the
    // prop keeps the type it had.
    void SetPropType(uint32 type) override;
    int GetOrientation() override;
    bool SetOrientation(int orientation) override;
    void SetState(uint32 state) override;
    uint32 GetState() override;
    void SetTimeOfDayRange(float startHour, float endHour) override;
    void GetTimeOfDayRange(float& start, float& end) override;
    void SetSimulatorDateRange(uint32 interval, uint32 duration, uint8 month, uint8 day) override;
    void TickSimulatorDate(const cIHBDate& today) override;
    void SetRandomChance(uint8 percent) override;
    uint8 GetRandomChance() override;
    uint8 GetPropTimerBitfield() override;
    bool GetPropTimerState(tPropTimerMask mask) override;
    void SetPropTimerState(tPropTimerMask mask, bool on) override;
    uint8 GetPropUsage() override;
    void SetPropUsage(uint8 usage) override;

    // The animation tick; every message counts as handled.
    bool DoMessage(cIHBMessage2* message) override;

    bool Init() override;
    bool Shutdown() override;
    // Version 6: the occupant record, then the prop's own fields.
    bool Write(cIHBOStream& stream) const override;
    // A newer version or a base record that does not read makes it false.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;
    // The centre of the footprint at the bottom of the box.
    void GetPosition(float pos[3]) override;
    // Moves the box, keeping its size.
    void SetPosition(const float pos[3]) override;
    void GetBoundingBox(float min[3], float max[3]) override;
    bool GetLotTag(uint32& tag) const override;
    void SetLotTag(uint32 tag) override;

    // For creators that file a prop without the prop manager. Hiding from
    // the renderer comes before leaving the occupant manager, showing after
    // entering it.
    bool PlaceInOccupantManager(bool insert);
    bool PlaceInRenderer(bool show);

    // The generator every prop draws its random chance from.
    static cJXRandomSuper& SharedRandom();

protected:
    ~cVQMPropOccupant() override;

private:
    // A periodic date window; present only while one is set.
    struct DateTimer
    {
        // Days between occurrences; 365 is the same month and day each year.
        uint32 mInterval = 0;
        uint32 mDuration = 1;
        cHBDate mStart;
        cHBDate mEnd;
    };

    // The record's plain fields before the date timer (box, orientation,
    // state, time of day) and after it (chance, usage, lot tag); const or not.
    template <class tProp, class tField> static void ForEachLeadingField(tProp& prop, tField&& field);
    template <class tProp, class tField> static void ForEachTrailingField(tProp& prop, tField&& field);

    static void AdvanceByYear(cHBDate& date);
    // Sets the bit through SetPropTimerState when the window holds the time.
    void UpdateTimeOfDayBit();
    void ShowStateFrame(uint32 state);
    void AdvanceAnimations(float elapsedMilliseconds);
    void WriteOwnFields(cIHBOStream& stream) const;
    void ReadOwnFields(cIHBIStream& stream, uint16 version);
    void WriteDateTimer(cIHBOStream& stream) const;
    void ReadDateTimer(cIHBIStream& stream);

    float mMin[3] = {};
    float mMax[3] = {};
    std::unique_ptr<DateTimer> mpDateTimer;
    uint32 mLotTag = kNoLotTag;
    uint16 mPropTypeIndex = 0;
    uint8 mTimeOfDayStart = 0;
    uint8 mTimeOfDayEnd = 0;
    uint8 mTimerBits = 0;
    int8 mOrientation = 0;
    uint8 mRandomChance = 100;
    uint8 mPropState = 0;
    uint8 mPropUsage = 0;
};

// The class registry's creator: a plain prop with no reference.
cIHBUnknown* ZADID_CreatecVQMPropOccupant();
