#pragma once
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

// Occupants of a plug-in pack whose 3-D models the installation lacks.
class cVQMMissingPluginPackOccupantFilter : public cVQMOccupantFilter
{
public:
    static constexpr uint32 kPluginPackProperty = 0x6A871B82;
    static constexpr uint32 kWorldModelProperty = cVQMModelMakerUtility::kWorldModelProperty;
    static constexpr int kZoomCount = 5;

    // What one lookup of an occupant's models found.
    enum ModelAvailability : int
    {
        kModelsPresent = 0,
        kModelsMissing = 1,
        kNoModelID = 2,
    };

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

    // Another zoom is tried only when this one names no model at all.
    ModelAvailability AreModelsAvailable(cIVQMOccupant* occupant) const;

    void SetZoomAndRotation(uint32 zoom, uint32 rotation)
    {
        mZoom = zoom;
        mRotation = rotation;
    }

protected:
    ~cVQMMissingPluginPackOccupantFilter() override = default;

private:
    static ModelAvailability AreModelsAvailableForZoomAndRotation(cIVQMOccupant* occupant, int zoom,
                                                                  int rotation, int orientation, uint32 state,
                                                                  bool worldModel);

    uint32 mZoom = 0;
    uint32 mRotation = 0;
};
