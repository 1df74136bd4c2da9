#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/Dispatch/cVQMDispatchVehicleView.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>
#include <numbers>

namespace
{
// The arrow spins this far at every drawn frame.
constexpr float kArrowTurnDegrees = 7.0f;
// It floats this far above its occupant, plus half its own height.
constexpr float kArrowLift = 10.0f;
constexpr float kArrowFramesPerMillisecond = 0.012f;
const cQ3DVector3 kArrowGreen{0.12890625f, 0.89453125f, 0.09765625f};
const cQ3DVector3 kArrowRed{0.921875f, 0.0546875f, 0.05859375f};

// The city view's zoom and rotation; false without a view.
bool ViewZoomAndRotation(int& zoom, int& rotation)
{
    cIVQMViewUtilities* utilities = WL::spViewUtilities;
    if (!utilities)
        return false;
    utilities->GetZoomAndRotation(zoom, rotation);
    return true;
}

void FollowViewZoom(cIQ3DModelInstanceAnimated& model)
{
    int zoom = 0, rotation = 0;
    if (ViewZoomAndRotation(zoom, rotation))
        model.SetZoomAndRotation(zoom, rotation);
}
} // namespace

void cVQMDispatchVehicleView::MakeArrowModel(TrackInfo& info)
{
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> model;
    if (!GetAnimatedModelFromResourceKey(
            {cIQ3DResModel::kType, kArrowModelGroup, kArrowModelInstance},
            reinterpret_cast<cIQ3DModelInstanceAnimated**>(model.AsPPVoidParam())) ||
        !model)
        return;
    model->SetOwner(info.occupant);
    model->SetProperties(cIQ3DModelInstance::kPropertyDynamic);
    FollowViewZoom(*model);
    info.modelProcessor = std::make_unique<cQ3DModelProcessor>();
    info.modelProcessor->SetModel(model->AsModelInstance());
    // Drawn over whatever stands in front of it.
    VQMDrawAttributes attributes = model->GetDrawAttributes();
    attributes.mFlags |= VQMDrawAttributes::kNoDepthTest;
    model->SetDrawAttributes(attributes);
    cQ3DBoundingBox bounds;
    model->GetWorldBounds(bounds);
    info.modelHeight = std::fabs(bounds.maximum.y - bounds.minimum.y);
    model->SetAutoFrameRate(kArrowFramesPerMillisecond);
    info.model = model;
}

float cVQMDispatchVehicleView::ArrowTintRatio(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMAutomaton> held;
    cIVQMAutomaton* automaton = AutomatonOf(occupant, held);
    // Between the two ends the ratio follows how far the driven automaton's
    // state has counted towards its group's limit, which the situations set;
    // until then a running automaton's arrow stays green.
    // Waits for: the automata groups' state limits (`tAutomataGroupStateLimit`)
    return automaton && automaton->CheckAutomataFlag(kAutomatonStopped) ? 1.0f : 0.0f;
}

void cVQMDispatchVehicleView::Update3DModelIndicator(VQMDrawContext* context, TrackInfo& info, float dt)
{
    cIQ3DModelInstanceAnimated* model = info.model;
    if (!info.occupant || !model)
        return;
    if (info.flags & kFlagRatioTint)
    {
        const float ratio = ArrowTintRatio(info.occupant);
        VQMDrawAttributes attributes = model->GetDrawAttributes();
        attributes.mColor = kArrowGreen * (1.0f - ratio) + kArrowRed * ratio;
        model->SetDrawAttributes(attributes);
    }
    if (cIVQMLightingManager* lighting = WL::spLightingManager; lighting && info.modelProcessor)
        info.modelProcessor->LightModel(VQMCityVertexLighting(lighting), false);
    FollowViewZoom(*model);
    float position[3];
    info.occupant->GetPosition(position);
    info.modelTurn = std::fmod(info.modelTurn + kArrowTurnDegrees, 360.0f);
    model->SetOrientation(cQ3DVector3{0.0f, info.modelTurn * std::numbers::pi_v<float> / 180.0f, 0.0f});
    model->SetPosition({position[0], position[1] + kArrowLift + info.modelHeight / 2.0f, position[2]});
    model->SetOpacity(info.alpha < 1.0f, info.alpha);
    model->DoAutoFrameUpdate(dt);
    model->SetSelfIlluminated(true);
    model->AsModelInstance()->Draw(context, false);
}
