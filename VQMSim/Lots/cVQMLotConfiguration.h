#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"

#include <bitset>
#include <vector>

class cIKZPropertyHolder;

// A lot template read from and written as a lot configuration exemplar. The
// manager and the lot editor construct it directly; it has no class ID.
class cVQMLotConfiguration
    : public cJXCountedObject<cVQMLotConfiguration, eJXLastRelease::kShutdownThenDelete,
                              cIVQMLotConfiguration>
{
public:
    // The exemplar's properties.
    static constexpr uint32 kExemplarType = 0x10;
    static constexpr uint32 kPropertyExemplarType = 0x00000010;
    static constexpr uint32 kPropertyName = 0x00000020;
    static constexpr uint32 kPropertyFormat = 0x88EDC789;
    static constexpr uint32 kPropertySize = 0x88EDC790;
    static constexpr uint32 kPropertyFamilies = 0x88EDC791;
    static constexpr uint32 kPropertyMaxSlopeBeforeFoundation = 0x88EDC792;
    static constexpr uint32 kPropertyMaxSlope = 0xE99B068C;
    static constexpr uint32 kPropertyMinSlope = 0x699B08A4;
    static constexpr uint32 kPropertyGrowthStage = 0x27812837;
    static constexpr uint32 kPropertyWater = 0x89136440;
    static constexpr uint32 kPropertyZoneTypes = 0x88EDC793;
    static constexpr uint32 kPropertyWealthTypes = 0x88EDC795;
    static constexpr uint32 kPropertyPurposeTypes = 0x88EDC796;
    static constexpr uint32 kPropertyDoConstruction = 0xE99B068D;
    static constexpr uint32 kPropertyRetainingWalls = 0x88EDC798;
    static constexpr uint32 kPropertyFences = 0x88EDC797;
    static constexpr uint32 kPropertyRequiredRoads = 0x4A4A88F0;
    static constexpr uint32 kPropertyFoundation = 0x88FCD877;
    // Object i is property kPropertyFirstObject + i, below kPropertyObjectEnd.
    static constexpr uint32 kPropertyFirstObject = 0x88EDC900;
    static constexpr uint32 kPropertyObjectEnd = 0x88EDCE00;

    // Format 1 stores no object instance; 2 is what Save writes.
    static constexpr uint8 kCurrentFormat = 2;
    // The south edge's road, always required.
    static constexpr uint8 kSouthRoad = 0x08;

    cVQMLotConfiguration() = default;
    cVQMLotConfiguration(const cVQMLotConfiguration&) = delete;
    cVQMLotConfiguration& operator=(const cVQMLotConfiguration&) = delete;

    uint32 GetID() const override { return mFields.mID; }
    void GetName(cIHBString& name) const override;
    bool BelongsToFamily(uint32 family) const override;
    const std::vector<uint32>& GetFamilyIDArray() const override { return mFields.mFamilyIDs; }
    void GetSize(uint32& x, uint32& z) const override;
    float GetMaximumSlope() const override { return mFields.mMaxSlope; }
    float GetMinimumSlope() const override { return mFields.mMinSlope; }
    float GetMaximumSlopeBeforeFoundation() const override { return mFields.mMaxSlopeBeforeFoundation; }
    uint8 GetGrowthStage() const override { return mFields.mGrowthStage; }
    uint16 GetMinBuildingCapacity() const override { return mFields.mMinBuildingCapacity; }
    uint16 GetMaxBuildingCapacity() const override { return mFields.mMaxBuildingCapacity; }
    bool IsCompatibleWithWater() const override { return mFields.mbCompatibleWithWater; }
    bool IsCompatibleWithZoneType(int zoneType) const override;
    bool IsCompatibleWithWealthType(int wealthType) const override;
    bool IsCompatibleWithPurposeType(int purposeType) const override;
    bool IsCompatibleWithStyle(uint32 style) const override;
    bool IsCompatibleWithMonopolyPieceUse(uint32) const override { return true; }
    bool IsDoConstruction() const override { return mFields.mbDoConstruction; }
    void GetRequiredRoads(std::vector<bool>& roads) const override;
    uint32 GetLotConfigurationObjectCount() const override;
    std::vector<cVQMLotConfigurationObject>& GetLotConfigurationObjectArray() override
    {
        return mFields.mObjects;
    }
    cVQMLotConfigurationObject* GetPrimaryBuildingConfigurationObject() override;
    cVQMLotConfigurationObject* GetPrimaryBaseConfigurationObject() override;
    cVQMLotConfigurationObject* GetPrimaryFoundationConfigurationObject() override;
    bool HasObjectsOfType(int kind) const override;
    std::vector<uint32>& GetRetainingWallIDArray() override { return mFields.mRetainingWallIDs; }
    std::vector<uint32>& GetFenceIDArray() override { return mFields.mFenceIDs; }
    std::vector<FenceSegment>& GetFenceSegmentPositionArray() override { return mFields.mFenceSegments; }
    bool Load(const cHBPersistResourceKey& key, uint8 detailLevel) override;
    bool Save(const cHBPersistResourceKey& key, cIHBPersistDBSegment* segment) override;

    bool Init() { return true; }
    // Every field back to its default.
    bool Shutdown();

    // What the manager and the lot editor set.
    void SetID(uint32 id) { mFields.mID = id; }
    void SetName(const cIHBString& name) { mFields.mName = name; }
    void SetSize(uint8 x, uint8 z);
    void SetFamilyIDs(std::vector<uint32> families) { mFields.mFamilyIDs = std::move(families); }
    void SetSlopes(float maximum, float minimum, float maximumBeforeFoundation);
    void SetGrowthStage(uint8 stage) { mFields.mGrowthStage = stage; }
    void SetBuildingCapacities(uint16 minimum, uint16 maximum);
    void SetStyles(std::vector<uint32> styles) { mFields.mStyles = std::move(styles); }
    void SetMixedBuilding(bool mixed) { mFields.mbMixedBuilding = mixed; }
    bool IsMixedBuilding() const { return mFields.mbMixedBuilding; }
    const std::vector<uint32>& GetStyles() const { return mFields.mStyles; }
    void SetRequiredRoads(uint8 roads) { mFields.mRequiredRoads = roads; }
    void SetCompatibleWithWater(bool water) { mFields.mbCompatibleWithWater = water; }
    // The compatibility sets, bit n for zone type, wealth or purpose n.
    std::bitset<kZoneTypeCount>& ZoneTypes() { return mFields.mZoneTypes; }
    std::bitset<kWealthTypeCount>& WealthTypes() { return mFields.mWealthTypes; }
    std::bitset<kPurposeTypeCount>& PurposeTypes() { return mFields.mPurposeTypes; }
    uint8 GetRequiredRoadBits() const { return mFields.mRequiredRoads; }

    // Fills the holder with the exemplar's properties; false only without one.
    bool SaveToPropertyHolder(cIKZPropertyHolder* holder);

    // The object properties of a lot or network lot template, both ways.
    // Reading keeps buildings and the objects below the detail level.
    static void ConvertPropertiesToObjectArray(const cIKZPropertyHolder* holder,
                                               std::vector<cVQMLotConfigurationObject>& objects, uint8 format,
                                               uint8 detailLevel);
    // Sets the height of every object but a raised prop to 0 before writing.
    static void ConvertObjectArrayToProperties(cIKZPropertyHolder* holder,
                                               std::vector<cVQMLotConfigurationObject>& objects);
    // Pulls every object whose position lies outside the rectangle, inset by
    // kEdgeInset, back onto the inset edge; true when any moved.
    static bool CorrectObjectPositions(std::vector<cVQMLotConfigurationObject>& objects,
                                       const VQMRect<float>& rectangle);
    static constexpr float kEdgeInset = 0.04f;

    // 16.16 fixed point, computed in double precision.
    static float FixedToFloat(uint32 word);
    static uint32 FloatToFixed(float value);

    // Format-1 objects get the next of a process-wide run of instances,
    // started from a new class-registry identifier on first use. Forgetting
    // it makes the next use start a new run.
    static uint32 NextObjectInstance();
    static void ForgetObjectInstances();

private:
    // Everything that Shutdown returns to its default.
    struct Fields
    {
        uint32 mID = 0;
        cJXString mName;
        uint8 mSize[2] = {0, 0};
        std::vector<uint32> mFamilyIDs;
        float mMaxSlope = 90.0f;
        float mMinSlope = 0.0f;
        float mMaxSlopeBeforeFoundation = 90.0f;
        uint8 mGrowthStage = 1;
        uint16 mMinBuildingCapacity = 0xFFFF;
        uint16 mMaxBuildingCapacity = 0;
        bool mbCompatibleWithWater = false;
        std::bitset<kZoneTypeCount> mZoneTypes;
        std::bitset<kWealthTypeCount> mWealthTypes;
        std::bitset<kPurposeTypeCount> mPurposeTypes;
        std::vector<uint32> mStyles;
        bool mbMixedBuilding = false;
        bool mbDoConstruction = false;
        uint8 mRequiredRoads = kSouthRoad;
        std::vector<cVQMLotConfigurationObject> mObjects;
        std::vector<uint32> mRetainingWallIDs;
        std::vector<uint32> mFenceIDs;
        std::vector<FenceSegment> mFenceSegments;
    };

    // Lists each plain property once, for reading and writing alike.
    template <class tVisitor> static void ForEachPlainProperty(Fields& fields, tVisitor&& visit);
    void LoadProperties(const cIKZPropertyHolder* holder, uint8 format, uint8 detailLevel);
    void LoadFences(const cIKZPropertyHolder* holder);
    void SaveFences(cIKZPropertyHolder* holder) const;
    void AppendFoundationObject(uint32 foundationID);
    uint32 FindFoundationID() const;
    const cVQMLotConfigurationObject* FindFirstObject(int kind) const;

    Fields mFields;
};
