#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMSim/Lots/cIVQMLot.h"

class cIVQMBuildingOccupant;
class cIVQMBusinessUnit;
class cIVQMFoundationOccupant;
class cIVQMLot;
class cIVQMLotBaseTextureOccupant;
class cIVQMLotConfiguration;
class cIVQMOccupant;
struct cVQMLotConfigurationObject;

// The city's lot developer: it builds on lots, keeps their ground,
// foundations, textures and lights, tests its buildings daily and clears
// lots again.
class cIVQMLotDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4818E5D2;

    // The boundary codes of one cell, north (z - 1), east (x + 1), south
    // (z + 1) and west (x - 1): 0 the same lot, 1 the lot's edge, 2 its front.
    struct BoundaryType
    {
        int32 mCodes[4] = {};
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual uint32 GetSimulatorType() const = 0;

    // Starts the building on the lot, with a construction site when asked.
    virtual bool StartConstruction(cIVQMLot* lot, cIVQMLotConfiguration* configuration, uint32 buildingType,
                                   bool showConstruction) = 0;
    // Builds the configuration on the lot at once; a building type of 0
    // takes the configuration's own.
    virtual bool ConstructDefaultLot(cIVQMLot* lot, cIVQMLotConfiguration* configuration, uint32 buildingType,
                                     bool showConstruction) = 0;
    // Moves the lot's occupants out, or back in for a developer type.
    virtual void AbandonBuilding(cIVQMLot* lot, cIVQMLot::VacateReason reason) = 0;
    virtual void ReoccupyBuilding(cIVQMLot* lot, uint32 developerType) = 0;
    // Replaces the lot's building.
    virtual void ChangeBuilding(cIVQMLot* lot, uint32 buildingType) = 0;
    // Removes whatever status sign the lot shows.
    virtual void RemoveBuildingZotProp(cIVQMLot* lot) = 0;
    // Tearing a lot down: start, then end (also when a timed demolition
    // finishes); or turning it into a destroyed lot, with effects when asked.
    virtual void StartDemolishLot(cIVQMLot* lot) = 0;
    virtual void EndDemolishLot(cIVQMLot* lot) = 0;
    virtual void ExplodeLot(cIVQMLot* lot, bool effects) = 0;

    // Ground under lots. With water, a water surface above the ground counts
    // as the altitude.
    virtual float GetTerrainAltitudeByVertex(int x, int z, bool water) const = 0;
    // The lowest or highest vertex altitude over the cells, or over a metric
    // rectangle.
    virtual float GetLowestOrHighestAreaAltitude(const VQMRect<int>& cells, bool lowest, bool water) = 0;
    virtual float GetLowestOrHighestAreaAltitude(const VQMRect<float>& area, bool lowest,
                                                 bool water) const = 0;
    virtual float GetAverageAreaAltitude(const VQMRect<int>& cells, bool water) const = 0;
    // Levels the interior vertices, or every vertex, of the cells to the
    // altitude on behalf of the lot; the first answers how many it moved.
    virtual int LevelAreaInternalVertices(const VQMRect<int>& cells, float altitude, bool skipWaterVertices,
                                          bool force, cIVQMLot* lot) = 0;
    virtual void LevelBorderingVertices(const VQMRect<int>& cells, float altitude, bool flag,
                                        cIVQMLot* lot) = 0;
    // Levels the cells' ground when their slope is within the limit;
    // true when it was levelled. The altitude argument is not used.
    virtual bool AttemptAreaLevelling(const VQMRect<int>& cells, float altitude, bool water, bool modifyFlag,
                                      float slopeLimit, cIVQMLot* lot) = 0;
    virtual void GetOccupantCellCoverage(cIVQMOccupant* occupant, VQMRect<int>& cells) const = 0;
    virtual bool IsAreaDeveloped(const VQMRect<int>& cells) const = 0;
    virtual bool IsLotDeveloped(cIVQMLot* lot) const = 0;
    virtual bool IsAreaFlat(const VQMRect<int>& cells, bool water) const = 0;
    virtual bool IsLotFlat(cIVQMLot* lot, bool water) const = 0;
    virtual float GetAreaAltitudeRange(const VQMRect<int>& cells, bool water) const = 0;
    virtual float GetLotAltitudeRange(cIVQMLot* lot, bool water) const = 0;
    // The slope of the terrain under the cells, the lot or the occupant.
    virtual float GetAreaSlope(const VQMRect<int>& cells, bool water) = 0;
    virtual float GetLotSlope(cIVQMLot* lot, bool water) = 0;
    virtual float GetOccupantSlope(cIVQMOccupant* occupant, bool water) const = 0;
    virtual int64 GetLotDevelopmentCost(const VQMRect<int>& cells) const = 0;

    // Business units and the lots that travel for them.
    virtual void RemoveLotFromItsBusinessUnit(cIVQMLot* lot) = 0;
    virtual void UpdateTravelDesignates(cIVQMBusinessUnit*& unit) = 0;
    virtual void UpdateTravelPopulations(cIVQMBusinessUnit* unit) = 0;
    // Whether a building on the cells must be an anchor of its purpose.
    virtual bool NeedsAnchorBuilding(const VQMRect<int>& cells,
                                     cIVQMBuildingOccupant::PurposeType purpose) const = 0;

    // Brings the lot's props, flora and textures in line after a change of
    // the given kind; always true.
    virtual bool UpdateLotElements(cIVQMLot* lot, uint32 kind) = 0;
    // The first building on the lot's cells, or null; no reference added.
    virtual cIVQMBuildingOccupant* GetFirstBuilding(cIVQMLot* lot) = 0;
    // Where a configuration object, or the lot's building, stands on the
    // placed lot, in world metres, and its facing.
    virtual bool GetPositionForLotConfigurationObject(cIVQMLot* lot, cIVQMLotConfiguration* configuration,
                                                      cVQMLotConfigurationObject* object, float position[3],
                                                      int& orientation) = 0;
    virtual bool GetPositionForBuilding(cIVQMLot* lot, float position[3], int& orientation) = 0;

    // Lot base textures.
    // The base-texture occupant at the lot's location, with a reference;
    // with create, a new one (not yet inserted) when there is none.
    virtual bool GetLotBaseTextureOccupant(cIVQMLot* lot, cIVQMLotBaseTextureOccupant*& occupant,
                                           bool create) = 0;
    // The empty-lot marking for a cell's boundary.
    virtual void GetBoundaryLotTexture(BoundaryType* boundary, uint32& texture, uint8& rotation,
                                       bool& flip) const = 0;
    // Paints the empty-lot markings on the lot.
    virtual void SetEmptyLotBaseTexture(cIVQMLot* lot) = 0;
    virtual void SetNormalLotBaseTexture(cIVQMLot* lot, cIVQMLotConfiguration* configuration, bool flag) = 0;
    virtual void UpdateLotBaseTextureOccupant(cIVQMLot* lot, bool flag) = 0;
    // True: every zoned lot shows its empty-lot markings, built on or not.
    virtual bool GetForceEmptyLotBaseTextures() = 0;
    virtual void SetForceEmptyLotBaseTextures(bool force) = 0;

    // Foundations. Lookups answer the foundation or null, no reference
    // added; a usage is 1 or 2, positions are world metres.
    virtual cIVQMFoundationOccupant* GetFoundationByOccupant(cIVQMOccupant* occupant) = 0;
    virtual cIVQMFoundationOccupant* GetFoundationByStandardCityCell(int usage, int x, int z) = 0;
    virtual cIVQMFoundationOccupant* GetFoundationByPosition(int usage, float x, float z) = 0;
    virtual cIVQMFoundationOccupant* GetLotFoundation(cIVQMLot* lot) = 0;
    virtual bool RemoveFoundation(int usage, float x, float z) = 0;
    virtual bool RemoveLotFoundation(int x, int z) = 0;
    virtual bool AddLotFoundation(cIVQMLot* lot, uint32 foundationType, bool useLotAltitude, bool level,
                                  bool walls) = 0;
    virtual bool AddLotFoundation(cIVQMLot* lot, cIVQMLotConfiguration* configuration, bool useLotAltitude,
                                  bool level, bool walls) = 0;
    // Whether a lot object over the box, or the occupant, needs one.
    virtual bool IsLotObjectFoundationRequired(const float* min, const float* max) = 0;
    virtual bool IsLotObjectFoundationRequired(cIVQMOccupant* occupant) = 0;
    virtual bool AddBuildingFoundation(cIVQMBuildingOccupant* building, uint32 foundationType) = 0;
    virtual bool AddBuildingFoundation(cIVQMBuildingOccupant* building,
                                       cIVQMLotConfiguration* configuration) = 0;
    virtual bool RemoveBuildingFoundation(cIVQMOccupant* occupant) = 0;
    virtual void UpdateLotFoundation(cIVQMLot* lot) = 0;
    virtual void UpdateLotRetainingWalls(cIVQMLot* lot) = 0;

    // Lot objects: a prop in a configuration slot, and the occupant standing
    // in a slot (with a reference).
    virtual cIVQMOccupant* CreateLotProp(cIVQMLot* lot, uint32 objectIndex, uint32 propType) = 0;
    virtual bool GetLotConfigurationObjectOccupant(cIVQMLot* lot, uint32 objectIndex,
                                                   cIVQMOccupant*& occupant) = 0;
};
