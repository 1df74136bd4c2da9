#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBDate;
class cIVQMOccupant;
class cVQMPropPlacementProperties;

// A small placed object without a simulation of its own: street furniture,
// lot decorations, lamps, signs, decals on the ground, effect emitters.
class cIVQMPropOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE9793A65;
    // The plain prop's class; props answer it as their interface too.
    static constexpr uint32 kClassID = 0x2977AA47;

    // Conditions that switch a prop on; only the low four bits count.
    enum tPropTimerMask : uint8
    {
        kTimeOfDay = 0x01,
        kSimulatorDate = 0x02,
        kDeveloperCondition = 0x04,
        kDeveloperPower = 0x08,
    };

    // What the prop catalogue keeps of each prop type.
    struct PropProfile
    {
        // The prop class to create; the plain prop when 0.
        uint32 mClassID = kClassID;
        // x, y, z in metres.
        float mSize[3] = {0.0f, 0.0f, 0.0f};
        uint32 mFirstFurtherValue = 0;
        uint8 mWealth = 0;
        uint32 mSecondFurtherValue = 0;
    };

    virtual cIVQMOccupant* AsOccupant() = 0;
    virtual void SetBoundingBox(const float* min, const float* max) = 0;
    virtual cVQMPropPlacementProperties* GetPropPlacementProperties() = 0;
    virtual void SetPropPlacementProperties(cVQMPropPlacementProperties* properties) = 0;
    virtual uint32 GetPropType() = 0;
    virtual void SetPropType(uint32 type) = 0;
    virtual int GetOrientation() = 0;
    // Clamped to 0..3.
    virtual bool SetOrientation(int orientation) = 0;
    // 0 on, 1 off; other values are the caller's.
    virtual void SetState(uint32 state) = 0;
    virtual uint32 GetState() = 0;
    virtual void SetTimeOfDayRange(float startHour, float endHour) = 0;
    virtual void GetTimeOfDayRange(float& start, float& end) = 0;
    virtual void SetSimulatorDateRange(uint32 interval, uint32 duration, uint8 month, uint8 day) = 0;
    virtual void TickSimulatorDate(const cIHBDate& today) = 0;
    virtual void SetRandomChance(uint8 percent) = 0;
    virtual uint8 GetRandomChance() = 0;
    virtual uint8 GetPropTimerBitfield() = 0;
    virtual bool GetPropTimerState(tPropTimerMask mask) = 0;
    virtual void SetPropTimerState(tPropTimerMask mask, bool on) = 0;
    // 0 unfiled, 1 city, 2 lot, 3 building, 4 street prop.
    virtual uint8 GetPropUsage() = 0;
    virtual void SetPropUsage(uint8 usage) = 0;

protected:
    ~cIVQMPropOccupant() override = default;
};
