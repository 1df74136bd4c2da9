// The coloured areas of a lot being placed: where it needs land, red, and
// where it needs water, blue.
#include "VQM000App/CityView/PlaceLot/cVQMViewInputControlPlaceLot.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMSim/Lots/VQMLotConfigurationCells.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

namespace
{
constexpr const char* kLandAreaEffect = "selection_red";
constexpr const char* kWaterAreaEffect = "selection_blue";

// Stops the running effects from firstUnused on but leaves them in the vector, so a later call can
// start them again without creating new ones.
void StopAreaEffects(std::vector<cJXAutoRefCount<cIVQMVisualEffect>>& effects, size_t firstUnused)
{
    for (size_t i = firstUnused; i < effects.size(); ++i)
        if (effects[i] && effects[i]->IsStarted())
            effects[i]->Stop(cIVQMVisualEffect::kTransitionSoft);
}
} // namespace

// Walks the lot's constraint objects and gives each the next effect of its colour, reusing those
// of earlier calls. The two counters end up as the number of areas in use, and whatever lies
// beyond them is stopped. With no configuration or no cell coverage both stay 0, so all areas go
// out.
void cVQMViewInputControlPlaceLot::SetConstraintFeedback(const cQ3DVector3& position)
{
    size_t land = 0;
    size_t water = 0;
    cIVQMLotConfiguration* configuration = GetLotConfiguration();
    float centreX = 0;
    float centreZ = 0;
    VQMRect<int> cells;
    if (configuration &&
        GetLotCenterAndCellCoverage(mFacingInUse, position.x, position.z, centreX, centreZ, cells))
    {
        uint32 width = 0;
        uint32 depth = 0;
        configuration->GetSize(width, depth);
        for (const cVQMLotConfigurationObject& object : configuration->GetLotConfigurationObjectArray())
        {
            const bool needsLand = object.mKind == cVQMLotConfigurationObject::kLandConstraint;
            if (!needsLand && object.mKind != cVQMLotConfigurationObject::kWaterConstraint)
                continue;
            auto& effects = needsLand ? mLandAreaEffects : mWaterAreaEffects;
            size_t& used = needsLand ? land : water;
            // The vector grows by one only when its effects are used up. A failed creation still
            // takes its slot as null, which keeps the counter and the vector in step.
            if (used == effects.size())
                effects.push_back(CreateEffect(needsLand ? kLandAreaEffect : kWaterAreaEffect));
            cIVQMVisualEffect* effect = effects[used++];
            if (!effect)
                continue;
            const VQMRect<int> area =
                VQMLotConfigurationCells::ObjectArea(object, int(width), int(depth), mFacingInUse, cells);
            // The corners are in cells, and the last cell is inclusive: an area from 3 to 5 has
            // its edges at 3 and 6.
            const float corners[4] = {float(area.x1), float(area.z1), float(area.x2 + 1), float(area.z2 + 1)};
            effect->SetFloatParams(kConstraintAreaParam, corners, 4);
            if (!effect->IsStarted())
                effect->Start(cIVQMVisualEffect::kTransitionSoft);
        }
    }
    StopAreaEffects(mLandAreaEffects, land);
    StopAreaEffects(mWaterAreaEffects, water);
}

// Unlike the stop at the end of SetConstraintFeedback, this also drops the effects, so the next
// feedback on the map creates them again.
void cVQMViewInputControlPlaceLot::StopConstraintFeedback()
{
    StopAreaEffects(mLandAreaEffects, 0);
    StopAreaEffects(mWaterAreaEffects, 0);
    mLandAreaEffects.clear();
    mWaterAreaEffects.clear();
}
