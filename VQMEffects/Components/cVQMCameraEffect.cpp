/*
 * Moves the city's view target to the effect on Start, and on later ticks while mbFollowing holds.
 * The jump uses the position SetTransforms stored last. Following begins in Start or with a pick
 * ray given to SetFloatParams, and the view-moved message ends it through DoMessage. Both ways
 * depend on the subscription that Listen keeps, with mbListening as its record.
 */
#include "VQMEffects/Components/cVQMCameraEffect.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMEffects/Records/cVQMCameraDescription.h"
#include "VQMEffects/Text/VQMComponentPlacement.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
cIVQMCameraControl* CityCameraControl()
{
    cIVQM3DRender* renderer = WL::spRenderer;
    return renderer ? renderer->GetCameraControl() : nullptr;
}

bool AutoZoomAndRotation()
{
    cIVQMRenderProperties* properties = WL::spRenderProperties;
    return properties && properties->BoolValue(cIVQMRenderProperties::kDoAutoZoomAndRotationChanges);
}
} // namespace

cVQMCameraEffect::cVQMCameraEffect(cVQMCameraDescription* description) : mpDescription(description) {}

cVQMCameraEffect::~cVQMCameraEffect()
{
    Listen(false);
}

bool cVQMCameraEffect::QueryInterface(uint32 iid, void** out)
{
    // The cast picks the base whose address goes into the untyped pointer. An id not known here
    // leaves the output untouched.
    if (iid == cIHBMessageTarget2::kIID || iid == cIHBUnknown::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return false;
    AddRef();
    return true;
}

// Without a renderer or its camera control there is no view to move: the
// effect only counts as started.
void cVQMCameraEffect::Start(tTransitionType)
{
    if (mbStarted)
        return;
    mbStarted = true;
    cIVQMCameraControl* control = CityCameraControl();
    if (!control)
        return;
    const cVQMCameraDescription& description = *mpDescription;
    ZoomAndTurn(*control);
    if (description.mFlags & cVQMCameraDescription::kTarget)
        MoveViewHere(*control);
    const bool slave = (description.mFlags & cVQMCameraDescription::kSlave) != 0;
    // A slave listens so that another's move can end its following; an attach radius listens
    // because pick rays are ignored otherwise.
    Listen(slave || description.mAttachRadius > 0.0f);
    // Without a message server Listen leaves the flag false, and following stays off because no
    // message could end it.
    mbFollowing = mbListening && slave;
}

// The view only ever zooms in, and only when it stands at least two levels
// farther out than asked.
void cVQMCameraEffect::ZoomAndTurn(cIVQMCameraControl& control) const
{
    const cVQMCameraDescription& description = *mpDescription;
    if (!AutoZoomAndRotation())
        return;
    // Asked for zoom 5, a view at 3 is moved because 4 is greater than 3, while a view at 4 stays.
    if ((description.mFlags & cVQMCameraDescription::kSetZoom) &&
        float(description.mZoom) - 1.0f > float(control.GetZoom()))
        control.SetZoom(float(description.mZoom));
    if (description.mFlags & cVQMCameraDescription::kSetRotation)
        control.SetRotation(description.mRotation);
}

void cVQMCameraEffect::Stop(tTransitionType)
{
    if (!mbStarted)
        return;
    mbStarted = false;
    Listen(false);
}

void cVQMCameraEffect::Listen(bool listen)
{
    // Asking for the present state again does nothing, so an added notification is removed once.
    if (listen == mbListening)
        return;
    cIHBMessageServer2* server = WL::spMS2;
    if (listen && !server)
        return;
    if (server)
    {
        if (listen)
            server->AddNotification(this, kMsgViewTargetMoved);
        else
            server->RemoveNotification(this, kMsgViewTargetMoved);
    }
    mbListening = listen;
}

void cVQMCameraEffect::MoveViewHere(cIVQMCameraControl& control)
{
    // A message that arrives during the call finds the flag set and leaves the following on; one
    // delivered after it would count as another's move.
    mbMovingView = true;
    control.SetViewTargetPosition(mPosition);
    mbMovingView = false;
}

void cVQMCameraEffect::SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect)
{
    mPosition = VQMComponentPosition(source, effect);
}

void cVQMCameraEffect::ApplyEffect(float)
{
    if (!mbFollowing)
        return;
    if (cIVQMCameraControl* control = CityCameraControl())
        MoveViewHere(*control);
}

bool cVQMCameraEffect::SetFloatParams(tParamType type, const float* values, int count)
{
    if (type != kPickRayParam)
        return false;
    // The six values are the ray's origin, then its direction. The type counts as taken even when
    // the ray is too short or the effect is not listening.
    if (count >= 6 && mbListening)
        FollowIfRayPassesClose(values);
    return true;
}

// The distance from the effect to the ray's whole line, on either side of
// its origin.
void cVQMCameraEffect::FollowIfRayPassesClose(const float* ray)
{
    const float radius = mpDescription->mAttachRadius;
    if (radius <= 0.0f)
        return;
    // Removing the part of d along u leaves the offset square to the ray, provided u has length 1.
    // With d (3, 4, 0) and u (1, 0, 0) the offset is (0, 4, 0), so a radius of 5 attaches and a
    // radius of 4 does not.
    const cQ3DVector3 d = cQ3DVector3{ray[0], ray[1], ray[2]} - mPosition;
    const cQ3DVector3 u{ray[3], ray[4], ray[5]};
    const cQ3DVector3 off = d - u * d.dot(u);
    if (radius > off.GetLength())
        mbFollowing = true;
}

// Any move of the view but the effect's own ends the following.
bool cVQMCameraEffect::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != kMsgViewTargetMoved)
        return false;
    if (!mbMovingView)
        mbFollowing = false;
    return true;
}
