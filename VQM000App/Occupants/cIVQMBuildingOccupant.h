#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMPercentage.h"

#include <map>
#include <vector>

class cIHBString;
class cIVQMOccupant;
class cJXString;

// A building standing on a lot.
class cIVQMBuildingOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x87DDA3A9;

    using PurposeType = int32;
    using WealthType = int32;

    // What the building development simulator keeps per building type.
    struct BuildingProfile
    {
        PurposeType mPurpose = 0; // 0: no purpose, takes no occupants
        WealthType mWealth = 0;   // 0 to 3
        uint16 mCapacity = 0;     // for the building's own developer type
        uint8 mConstructionDays = 30;
        // Developer type to capacity; the types of one group share the
        // building's space.
        std::vector<std::map<uint32, uint16>> mCapacityGroups;
        bool mbSharedCapacity = false;
        uint32 mCategoryFlags = 0;
        float mSize[3] = {};
        uint64 mExemplarValue64 = 0;
        int64 mMonthlyBudgetTotal = 0;
    };

    virtual cIVQMOccupant* AsOccupant() = 0;

    virtual uint32 GetBuildingType() const = 0;
    virtual void SetBuildingType(uint32 type) = 0;
    virtual int GetBuildingAge() const = 0;
    virtual void SetBuildingAge(int age) = 0;
    virtual void SetBoundingBox(const float min[3], const float max[3]) = 0;
    virtual const VQMPercentage& GetCompletionPercent() = 0;
    virtual void SetCompletionPercent(const VQMPercentage& completion) = 0;

    // From the building development simulator; empty without one.
    virtual const BuildingProfile& GetBuildingProfile() const = 0;
    virtual const cIHBString& GetBuildingName() const = 0;
    virtual const cIHBString& GetExemplarName() const = 0;

    // Facing 0 to 3.
    virtual int GetOrientation() const = 0;
    // Clamps to 0 to 3.
    virtual bool SetOrientation(int orientation) = 0;
    virtual bool IsLit() const = 0;
    virtual void SetLit(bool lit) = 0;

    // The player's name for this building.
    virtual void SetName(cJXString& name) = 0;
    // The player's name, else the type's localized name, else its
    // exemplar's name; false when there is none.
    virtual bool GetName(cJXString& name) = 0;
};
