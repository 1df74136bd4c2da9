#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cVQMOccupant.h"

#include <cstddef>

// A building standing on a lot, placed by the growth simulation. Its game
// data comes from the building type's exemplar, its default exemplar.
class cVQMBuildingOccupant : public cIVQMBuildingOccupant, public cIHBMessageTarget2, public cVQMOccupant
{
public:
    static constexpr uint32 kCLSID = 0xA9BD882D;
    static constexpr uint16 kBuildingRecordVersion = 2;
    static constexpr uint32 kMsgBuildingInserted = 0x8B8B2CED;
    static constexpr uint32 kMsgBuildingRemoved = 0x8B8B2CEE;
    static constexpr uint32 kMsgLightsChanged = 0x09D8E0B6;
    // The player's name for the building.
    static constexpr uint32 kNameProperty = 0x899AFBAD;
    // The resource key of the type's localized name.
    static constexpr uint32 kLocalizedNameProperty = 0x8A416A99;
    static constexpr uint32 kExemplarNameProperty = 0x20;

    cVQMBuildingOccupant();

    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIVQMOccupant* AsOccupant() override;
    uint32 GetBuildingType() const override;
    void SetBuildingType(uint32 type) override;
    int GetBuildingAge() const override;
    void SetBuildingAge(int age) override;
    void SetBoundingBox(const float min[3], const float max[3]) override;
    const VQMPercentage& GetCompletionPercent() override;
    void SetCompletionPercent(const VQMPercentage& completion) override;
    const BuildingProfile& GetBuildingProfile() const override;
    const cIHBString& GetBuildingName() const override;
    const cIHBString& GetExemplarName() const override;
    int GetOrientation() const override;
    bool SetOrientation(int orientation) override;
    bool IsLit() const override;
    void SetLit(bool lit) override;
    void SetName(cJXString& name) override;
    bool GetName(cJXString& name) override;

    // Version 2, the occupant record, then the building's own fields.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    // Animation ticks move its animated models on.
    bool DoMessage(cIHBMessage2* message) override;

    // The centre of the box in x and z, at its bottom.
    void GetPosition(float pos[3]) override;
    // Moves the box, keeping its size.
    void SetPosition(const float pos[3]) override;
    void GetBoundingBox(float min[3], float max[3]) override;
    // Insertion and removal are announced a second time as building
    // messages.
    void PostOccupantMessage(uint32 type, uint32 extra) override;

    // Low, medium or high density (1 to 3) of a zone type; 0 for none.
    static uint32 ConvertZoneToDensity(cIVQMZoneManager::ZoneType zone);

protected:
    ~cVQMBuildingOccupant() override = default;

private:
    static constexpr uint8 kLitBit = 0x01;
    static constexpr int kMostOrientation = 3;

    uint32 mBuildingType = 0;
    float mMin[3] = {};
    float mMax[3] = {};
    uint8 mOrientation = 0;
    uint8 mLit = 0;
    VQMPercentage mCompletion = kVQMPercentageOneHundred;
};

// The class registry's creator: a building with no reference.
cIHBUnknown* ZADID_CreatecVQMBuildingOccupant();
