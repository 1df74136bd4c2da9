#include "VQMAutomata/Emergency/cVQMZellFireCrew.h"

#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cQ3DAnimInfo.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMAutomata/Emergency/VQMResponderPlacement.h"
#include "VQMAutomata/Emergency/cVQMFireTruck.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
// Shorter than this, a way to the dispatch point gives no direction.
constexpr float kNoDirection = 1e-5f;
// The director stands this far turned from the fighter's direction.
constexpr float kHalfSqrt2 = 0.70710677f;

// Turns the model to the horizontal direction and tells the renderer.
void TurnModel(cIQ3DModelInstanceAnimated& model, const cQ3DVector3& direction)
{
    cQ3DTransform transform;
    model.GetTransform(transform);
    nQ3D::AlignZToDirWithYUp(direction, transform.rotation);
    transform.partMask |= cQ3DTransform::kRotation;
    ++transform.changeCounter;
    model.SetTransform(transform);
    if (cIVQM3DRender* renderer = WL::spRenderer)
        renderer->MoveModel(&model);
}

cQ3DVector3 PositionOf(cVQMAutomaton& automaton)
{
    cQ3DVector3 position;
    automaton.GetPosition(&position.x);
    return position;
}

cQ3DVector3 HeadingOf(cVQMAutomaton& automaton)
{
    cQ3DVector3 heading;
    automaton.GetOrientation(&heading.x);
    return heading;
}
} // namespace

void cVQMZellFireCrew::SetupFireCrew()
{
    if (!mpFireTruck)
        return;
    if (TruckDispatchState() == 5)
        SetupAtScene();
    else
        SetupBesideBlockedTruck();
    SetOpacity(0.0f, 0.0f);
    SetOpacity(1.0f, cVQMAutomataManager::sTuningParams.GetFadeDuration());
}

void cVQMZellFireCrew::SetupAtScene()
{
    cVQMFireTruck& truck = *mpFireTruck;
    const cQ3DVector3 truckPosition = PositionOf(truck);
    cQ3DVector3 direction;
    cQ3DVector3 aim;
    if (TruckDriven())
    {
        // The player aims later; until then the crew sprays to one side.
        const cQ3DVector3 heading = HeadingOf(truck);
        const bool left = sRandom.RandomUint32Uniform() < 0x7FFFFFFF;
        direction = left ? cQ3DVector3{heading.z, heading.y, -heading.x}
                         : cQ3DVector3{-heading.z, heading.y, heading.x};
        aim = truckPosition + direction * kPlayerAimDistance;
    }
    else
    {
        aim = truck.GetDispatchDestination();
        direction = aim - truckPosition;
        if (direction.GetLength() > kNoDirection)
            direction.Normalize();
        else
            direction = HeadingOf(truck);
    }
    const float* distances = cVQMAutomataManager::sTuningParams.mfFireCrew;
    const cQ3DVector3 position = VQMOnRoadInCity(truckPosition + direction * distances[0]);
    MoveTo(&position.x, &direction.x);
    const cQ3DVector3 turned{(direction.x + direction.z) * kHalfSqrt2, direction.y,
                             (direction.z - direction.x) * kHalfSqrt2};
    PlaceDirector(VQMOnRoadInCity(truckPosition + turned * distances[1]), turned);
    mHoseTarget = aim;
    mWanderPoint = aim;
    SendTruckMessage(kMsgPlacedAtScene);
}

void cVQMZellFireCrew::SetupBesideBlockedTruck()
{
    const float aside = cVQMAutomataManager::sTuningParams.mfFireCrew[1];
    const cQ3DVector3 position =
        VQMOnRoadInCity(VQMBesideVehicle(*mpFireTruck, mpFireTruck->GetNetworkOccupant(), aside));
    const cQ3DVector3 facing = VQMTowardsCamera();
    MoveTo(&position.x, &facing.x);
}

void cVQMZellFireCrew::PlaceDirector(const cQ3DVector3& position, const cQ3DVector3& facing)
{
    if (mModels.size() < 2)
        return;
    cIQ3DModelInstanceAnimated& director = *mModels[1];
    director.SetPosition(position);
    TurnModel(director, facing);
}

void cVQMZellFireCrew::FacePoint(const cQ3DVector3& point)
{
    cQ3DVector3 direction = HorizontalDirectionTo(point);
    if (direction.GetLength() <= kNoDirection)
        return;
    direction.Normalize();
    mOrientation = direction;
    if (!mModels.empty())
        TurnModel(*mModels.front(), direction);
}

void cVQMZellFireCrew::InitRegTranslationArray()
{
    const cQ3DAnimInfo* info = mModels.empty() ? nullptr : mModels.front()->GetAnimInfo();
    const auto* points = info ? info->mRegPoints.Find(kHoseRegistrationPoint) : nullptr;
    if (!points)
        return;
    mHoseRegPoints.clear();
    for (const cQ3DRegPoints::cTransform& point : *points)
        mHoseRegPoints.push_back(point.mOffset);
}

void cVQMZellFireCrew::GetWaterHoseTransform(cQ3DTransform& out)
{
    if (out.partMask != 0)
        out.SetIdentity();
    if (mModels.empty() || mHoseRegPoints.empty())
        return;
    cIQ3DModelInstanceAnimated& crew = *mModels.front();
    const size_t frame = size_t(std::max(crew.GetFrame(), 0));
    const cQ3DVector3& nozzle = mHoseRegPoints[std::min(frame, mHoseRegPoints.size() - 1)];
    cQ3DTransform model;
    crew.GetTransform(model);
    out.translation = out.translation + model.translation + model.rotation * nozzle * model.scale;
    out.partMask |= cQ3DTransform::kTranslation;
    ++out.changeCounter;
}
