/*
 * Owns the grid effect and places it on the terrain's cells. Init creates the effect, and until
 * that succeeds ShowEffect and SetPosition do nothing; Shutdown stops and drops it, after which
 * Init can create it again.
 */
#include "VQMLib/Utility/cVQMLocalGridHelper.h"

#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

namespace
{
// The grid stands a sixteenth of a cell in from the cell's corner.
constexpr double kGridOffsetInCells = 0.0625;
constexpr double kGridScaleInCells = 16.0;
constexpr uint8 kPlacedChangeCount = 2;

double SnapToCell(double coordinate, double cellWidth)
{
    // With cells 16 wide, 37 becomes 32 + 1 = 33 and -5 becomes -16 + 1 = -15; floor, unlike
    // truncation, keeps negative coordinates in their own cell.
    return std::floor(coordinate / cellWidth) * cellWidth + cellWidth * kGridOffsetInCells;
}
} // namespace

cVQMLocalGridHelper::cVQMLocalGridHelper() = default;

cVQMLocalGridHelper::~cVQMLocalGridHelper() = default;

void cVQMLocalGridHelper::Init()
{
    // A repeated call keeps the existing effect, and one made before the effects manager exists
    // may simply be repeated later.
    if (!mpEffect && WL::spEffectsManager)
        WL::spEffectsManager->CreateVisualEffect(
            kEffectName, reinterpret_cast<cIVQMVisualEffect**>(mpEffect.AsPPVoidParam()));
}

void cVQMLocalGridHelper::Shutdown()
{
    if (mpEffect && mpEffect->IsStarted())
        mpEffect->Stop(cIVQMVisualEffect::kTransitionSoft);
    mpEffect = nullptr;
}

void cVQMLocalGridHelper::ShowEffect(bool show)
{
    // The effect's own state decides, so repeated calls with the same value do not start or stop
    // it again.
    if (!mpEffect || mpEffect->IsStarted() == show)
        return;
    if (show)
        mpEffect->Start(cIVQMVisualEffect::kTransitionSoft);
    else
        mpEffect->Stop(cIVQMVisualEffect::kTransitionSoft);
}

void cVQMLocalGridHelper::SetPosition(const cQ3DVector3& position)
{
    if (!mpEffect || !WL::spTerrainMap)
        return;
    const double cellWidth = WL::spTerrainMap->CellWidth();
    cQ3DTransform transform;
    // Only x and z snap to the cell; the height is passed on as given.
    transform.translation.SetValues(float(SnapToCell(position.x, cellWidth)), position.y,
                                    float(SnapToCell(position.z, cellWidth)));
    transform.scale = float(kGridScaleInCells * cellWidth);
    transform.partMask = cQ3DTransform::kTranslation;
    if (transform.scale != 1.0f)
        transform.partMask |= cQ3DTransform::kScale;
    transform.changeCounter = kPlacedChangeCount;
    mpEffect->SetSourceTransform(transform);
}
