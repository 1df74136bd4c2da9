#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMSim/Lots/cIVQMLot.h"

class cIVQMBuildingOccupant;
class cIVQMFoundationOccupant;
class cIVQMLot;
class cIVQMLotBaseTextureOccupant;
class cIVQMLotConfiguration;
class cIVQMOccupant;
struct cVQMLotConfigurationObject;

// The city's lot developer.
class cIVQMLotDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4818E5D2;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The slope of the terrain under the lot.
    virtual float GetLotSlope(cIVQMLot* lot, bool water) = 0;
    // Where a configuration object stands on the placed lot, in world
    // metres, and its facing.
    virtual bool GetPositionForLotConfigurationObject(cIVQMLot* lot, cIVQMLotConfiguration* configuration,
                                                      cVQMLotConfigurationObject* object, float position[3],
                                                      int& orientation) = 0;
    // The base-texture occupant at the lot's location, with a reference;
    // with create, a new one (not yet inserted) when there is none.
    virtual bool GetLotBaseTextureOccupant(cIVQMLot* lot, cIVQMLotBaseTextureOccupant*& occupant,
                                           bool create) = 0;
    // The lot's foundation occupant or null; no reference added.
    virtual cIVQMFoundationOccupant* GetLotFoundation(cIVQMLot* lot) = 0;
    // True: lot base textures drape over the terrain even on levelled lots.
    virtual bool GetForceEmptyLotBaseTextures() = 0;

    // Builds the configuration on the lot at once; a building type of 0
    // takes the configuration's own.
    virtual bool ConstructDefaultLot(cIVQMLot* lot, cIVQMLotConfiguration* configuration, uint32 buildingType,
                                     bool showConstruction) = 0;
    // Removes whatever status sign the lot shows.
    virtual void RemoveBuildingZotProp(cIVQMLot* lot) = 0;
    virtual void RemoveLotFromItsBusinessUnit(cIVQMLot* lot) = 0;
    // Paints the empty-lot markings on the lot.
    virtual void SetEmptyLotBaseTexture(cIVQMLot* lot) = 0;
    // The slope of the terrain under the cells.
    virtual float GetAreaSlope(const VQMRect<int>& cells, bool water) = 0;
    // The lowest or highest vertex altitude over the cells, water surfaces
    // counted when water is set.
    virtual float GetLowestOrHighestAreaAltitude(const VQMRect<int>& cells, bool lowest, bool water) = 0;
    // Brings the lot's props, flora and textures in line after a change of
    // the given kind; always true.
    virtual bool UpdateLotElements(cIVQMLot* lot, uint32 kind) = 0;
    // Levels the cells' ground when their slope is within the limit;
    // true when it was levelled. The altitude argument is not used.
    virtual bool AttemptAreaLevelling(const VQMRect<int>& cells, float altitude, bool water, bool modifyFlag,
                                      float slopeLimit, cIVQMLot* lot) = 0;

    // Foundations under buildings: the foundation of a kind (1 or 2) at a
    // world position (metres), or null, no reference added; whether a lot
    // object needs one; and a new foundation under a building.
    virtual cIVQMFoundationOccupant* GetFoundationByPosition(int kind, float x, float z) = 0;
    virtual bool IsLotObjectFoundationRequired(cIVQMOccupant* occupant) = 0;
    virtual bool AddBuildingFoundation(cIVQMBuildingOccupant* building, uint32 flags) = 0;
    // Tearing a lot down: start, then end (also when a timed demolition
    // finishes); or turning it into a destroyed lot, with effects when asked.
    virtual void StartDemolishLot(cIVQMLot* lot) = 0;
    virtual void EndDemolishLot(cIVQMLot* lot) = 0;
    virtual void ExplodeLot(cIVQMLot* lot, bool effects) = 0;

    // Starts the building on the lot, with a construction site when asked.
    virtual bool StartConstruction(cIVQMLot* lot, cIVQMLotConfiguration* configuration, uint32 buildingType,
                                   bool showConstruction) = 0;
    // Moves the lot's occupants out, or back in for a developer type.
    virtual void AbandonBuilding(cIVQMLot* lot, cIVQMLot::VacateReason reason) = 0;
    virtual void ReoccupyBuilding(cIVQMLot* lot, uint32 developerType) = 0;
    // Whether a building on the cells must be an anchor of its purpose.
    virtual bool NeedsAnchorBuilding(const VQMRect<int>& cells,
                                     cIVQMBuildingOccupant::PurposeType purpose) const = 0;
};
