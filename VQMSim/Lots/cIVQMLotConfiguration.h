#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <array>
#include <vector>

class cIHBString;
class cIHBPersistDBSegment;
struct cHBPersistResourceKey;

// A lot template: the lot's size in cells, the building families it may
// carry, the objects placed on it, its slope limits and what zones, wealths,
// purposes and water it suits.
class cIVQMLotConfiguration : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x68EDBEBC;

    // The sizes of the compatibility sets.
    static constexpr int kZoneTypeCount = 16;
    static constexpr int kWealthTypeCount = 4;
    static constexpr int kPurposeTypeCount = 9;

    // One fence segment in cells: x0, z0, x1, z1.
    using FenceSegment = std::array<int8, 4>;

    virtual uint32 GetID() const = 0;
    virtual void GetName(cIHBString& name) const = 0;
    virtual bool BelongsToFamily(uint32 family) const = 0;
    virtual const std::vector<uint32>& GetFamilyIDArray() const = 0;
    virtual void GetSize(uint32& x, uint32& z) const = 0;
    virtual float GetMaximumSlope() const = 0;
    virtual float GetMinimumSlope() const = 0;
    virtual float GetMaximumSlopeBeforeFoundation() const = 0;
    virtual uint8 GetGrowthStage() const = 0;
    virtual uint16 GetMinBuildingCapacity() const = 0;
    virtual uint16 GetMaxBuildingCapacity() const = 0;
    virtual bool IsCompatibleWithWater() const = 0;
    // Indices outside the set answer false.
    virtual bool IsCompatibleWithZoneType(int zoneType) const = 0;
    virtual bool IsCompatibleWithWealthType(int wealthType) const = 0;
    virtual bool IsCompatibleWithPurposeType(int purposeType) const = 0;
    virtual bool IsCompatibleWithStyle(uint32 style) const = 0;
    virtual bool IsCompatibleWithMonopolyPieceUse(uint32 use) const = 0;
    virtual bool IsDoConstruction() const = 0;
    // Four entries, entry i telling whether edge i needs a road.
    virtual void GetRequiredRoads(std::vector<bool>& roads) const = 0;
    virtual uint32 GetLotConfigurationObjectCount() const = 0;
    virtual std::vector<cVQMLotConfigurationObject>& GetLotConfigurationObjectArray() = 0;
    // The first object of kind building, lot texture or foundation, or null.
    virtual cVQMLotConfigurationObject* GetPrimaryBuildingConfigurationObject() = 0;
    virtual cVQMLotConfigurationObject* GetPrimaryBaseConfigurationObject() = 0;
    virtual cVQMLotConfigurationObject* GetPrimaryFoundationConfigurationObject() = 0;
    virtual bool HasObjectsOfType(int kind) const = 0;
    virtual std::vector<uint32>& GetRetainingWallIDArray() = 0;
    virtual std::vector<uint32>& GetFenceIDArray() = 0;
    virtual std::vector<FenceSegment>& GetFenceSegmentPositionArray() = 0;
    // Fills the template from the exemplar with the key, keeping only the
    // objects of the given detail level (buildings always).
    virtual bool Load(const cHBPersistResourceKey& key, uint8 detailLevel) = 0;
    // Writes the template as the exemplar with the key into the segment.
    virtual bool Save(const cHBPersistResourceKey& key, cIHBPersistDBSegment* segment) = 0;
};
