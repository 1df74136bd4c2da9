/*
 * Serves a lot template from a few public fields, so a test sets the ID, growth stage, objects and
 * wall IDs directly and hands the object to code that reads the interface. The remaining queries
 * give fixed answers: zero limits, no compatibility with anything, and no loading or saving. Array
 * getters return references into this object, so they hold only while it lives.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"

#include <vector>

// A lot template of an ID, a growth stage, objects and retaining walls;
// nothing else.
class cLotTestConfiguration : public cUncounted<cIVQMLotConfiguration>
{
public:
    explicit cLotTestConfiguration(uint32 id) : mID(id) {}

    uint32 GetID() const override { return mID; }
    void GetName(cIHBString&) const override {}
    bool BelongsToFamily(uint32) const override { return false; }
    const std::vector<uint32>& GetFamilyIDArray() const override { return mNoIDs; }
    // One cell by one cell, not zero, so that code walking the lot's area still has a cell to
    // visit.
    void GetSize(uint32& x, uint32& z) const override { x = z = 1; }
    float GetMaximumSlope() const override { return 0.0f; }
    float GetMinimumSlope() const override { return 0.0f; }
    float GetMaximumSlopeBeforeFoundation() const override { return 0.0f; }
    uint8 GetGrowthStage() const override { return mGrowthStage; }
    uint16 GetMinBuildingCapacity() const override { return 0; }
    uint16 GetMaxBuildingCapacity() const override { return 0; }
    bool IsCompatibleWithWater() const override { return false; }
    bool IsCompatibleWithZoneType(int) const override { return false; }
    bool IsCompatibleWithWealthType(int) const override { return false; }
    bool IsCompatibleWithPurposeType(int) const override { return false; }
    bool IsCompatibleWithStyle(uint32) const override { return false; }
    bool IsCompatibleWithMonopolyPieceUse(uint32) const override { return false; }
    bool IsDoConstruction() const override { return false; }
    // Replaces whatever the caller's vector held with four false entries, so indexes 0 to 3 are
    // valid to read.
    void GetRequiredRoads(std::vector<bool>& roads) const override { roads.assign(4, false); }
    uint32 GetLotConfigurationObjectCount() const override { return uint32(mObjects.size()); }
    // Hands out the stored vector itself; an object added through it is counted by
    // GetLotConfigurationObjectCount at once.
    std::vector<cVQMLotConfigurationObject>& GetLotConfigurationObjectArray() override { return mObjects; }
    // Stays null even when mObjects holds entries, as do the two getters below; HasObjectsOfType
    // likewise answers false without looking at the list.
    cVQMLotConfigurationObject* GetPrimaryBuildingConfigurationObject() override { return nullptr; }
    cVQMLotConfigurationObject* GetPrimaryBaseConfigurationObject() override { return nullptr; }
    cVQMLotConfigurationObject* GetPrimaryFoundationConfigurationObject() override { return nullptr; }
    bool HasObjectsOfType(int) const override { return false; }
    std::vector<uint32>& GetRetainingWallIDArray() override { return mRetainingWallIDs; }
    std::vector<uint32>& GetFenceIDArray() override { return mNoIDs; }
    std::vector<FenceSegment>& GetFenceSegmentPositionArray() override { return mNoFences; }
    bool Load(const cHBPersistResourceKey&, uint8) override { return false; }
    bool Save(const cHBPersistResourceKey&, cIHBPersistDBSegment*) override { return false; }

    uint32 mID;
    uint8 mGrowthStage = 0;
    std::vector<cVQMLotConfigurationObject> mObjects;
    std::vector<uint32> mRetainingWallIDs;

private:
    // Backs both the family IDs and the fence IDs. It has to stay empty: an ID written through
    // GetFenceIDArray would also appear as a family.
    mutable std::vector<uint32> mNoIDs;
    std::vector<FenceSegment> mNoFences;
};
