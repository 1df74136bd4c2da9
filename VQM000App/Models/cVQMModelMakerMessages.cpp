/*
 * Subscribes the model maker to the messages of a running city and routes each one to the method
 * that does the work. DoMessage handles the types that stand alone and hands the rest to the
 * occupant and view handlers, which ignore types they have no case for. The meaning of a message's
 * data fields depends on its type, so they may be used only once the type is known. Scroll
 * messages also pause and resume background loading, and the zoom and rotation messages keep the
 * members that other methods build models with.
 */
#include "VQM000App/Models/cVQMModelMaker.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"

namespace
{
// The object of a message asked for an interface; null when it has none.
template <class tInterface> cJXAutoRefCount<tInterface> MessageObjectAs(const cIHBMessage2Standard& message)
{
    // The query hands its reference to the smart pointer, so the object stays alive while the
    // caller works with it.
    cJXAutoRefCount<tInterface> object;
    if (cIHBUnknown* unknown = message.GetIHBUnknown())
        unknown->QueryInterface(tInterface::kIID, object.AsPPVoidParam());
    return object;
}
} // namespace

// A type added to this table also needs a case in DoMessage or in one of its two handlers; without
// one it is received and ignored.
void cVQMModelMaker::SubscribeForCity()
{
    // Every type the model maker hears once the city is up.
    static constexpr uint32 kCityMessages[] = {cIVQMOccupant::kMsgCreated,
                                               cIVQMOccupant::kMsgDestroyed,
                                               cIVQMOccupant::kMsgChanged,
                                               cIVQMOccupant::kMsgMoved,
                                               kLotConditionMessage,
                                               cIVQMOccupant::kMsgHighlight,
                                               kZoomOrRotationChangingMessage,
                                               kZoomAndRotationSetMessage,
                                               kViewScrolledMessage,
                                               kZoomAndRotationRestoredMessage,
                                               cIVQMOccupant::kMsgInserted,
                                               cIVQMOccupant::kMsgRemoved,
                                               cIVQMOccupant::kMsgShown,
                                               kViewFilterChangedMessage,
                                               kBuildingCompletionMessage,
                                               kLitStateMessage,
                                               kPropStateMessage,
                                               kDeferOccupantOperationsMessage,
                                               kLightingChangedMessage,
                                               kIdleMessage,
                                               kScrollBeginMessage,
                                               kScrollEndMessage,
                                               kRenderPropertiesChangedMessage};
    mCityMessages.AddMessageTypes(kCityMessages, uint32(std::size(kCityMessages)));
    mCityMessages.AddAllNotifications(this, WL::spMS2);
    // The tick manager is optional; without one the subscription still counts as done.
    if (mpAnimationTickManager)
        mpAnimationTickManager->AddTickableObject(this, kTickPriority);
    mbSubscribed = true;
}

bool cVQMModelMaker::DoMessage(cIHBMessage2* message)
{
    // The cast is unchecked, so each message delivered here must be a standard message.
    const auto& standard = *static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kPostCityInitMessage:
        DoPostCityInit();
        break;
    // The flag stays set from the message before a save to the one after it.
    case kPreSaveMessage:
        mbSaving = true;
        break;
    case kPostSaveMessage:
        mbSaving = false;
        break;
    case kLotConditionMessage:
        HandleLotConditionMessage(standard);
        break;
    case kLitStateMessage:
        HandleLitStateMessage(standard);
        break;
    case kBuildingCompletionMessage:
        // The pointer is cast straight from the message, with no interface query, so the sender
        // must have stored it as a cIVQMOccupant pointer. The same holds for the prop message and
        // the occupant handler.
        DoBuildingCompletionChanged(static_cast<cIVQMOccupant*>(standard.GetVoid1()));
        break;
    case kPropStateMessage:
        DoPropStateChanged(static_cast<cIVQMOccupant*>(standard.GetVoid1()));
        break;
    case kDeferOccupantOperationsMessage:
        EnableDeferredOccupantOperations(standard.GetData1() != 0);
        break;
    case kIdleMessage:
        UnloadUnnecessaryModels();
        break;
    case kLightingChangedMessage:
        DoLightingChanged();
        break;
    case kRenderPropertiesChangedMessage:
        ReadModelLODOffset();
        break;
    case kAnimationTickMessage:
        ProcessBackgroundLoaderCommunications();
        break;
    default:
        // Both handlers see the message, and each picks out its own types.
        HandleOccupantMessage(standard);
        HandleViewMessage(standard);
        break;
    }
    return true;
}

void cVQMModelMaker::HandleOccupantMessage(const cIHBMessage2Standard& message)
{
    // These three values are read before the type is known. View messages pass through here too,
    // and their first pointer can be an array of numbers, so the occupant must not be touched
    // outside its cases.
    auto* occupant = static_cast<cIVQMOccupant*>(message.GetVoid1());
    const bool visible = message.GetData2() != 0;
    const auto type = uint32(message.GetData3());
    switch (message.GetType())
    {
    case cIVQMOccupant::kMsgCreated:
        // Occupants that are not yet initialised are passed over.
        if (occupant && occupant->IsInitialized())
            DoOccupantCreated(occupant, false, type);
        break;
    case cIVQMOccupant::kMsgDestroyed:
        DoOccupantDestroyed(occupant, false, type);
        break;
    case cIVQMOccupant::kMsgInserted:
        DoOccupantInserted(occupant, visible, type);
        break;
    case cIVQMOccupant::kMsgRemoved:
        DoOccupantRemoved(occupant, false, type);
        break;
    case cIVQMOccupant::kMsgShown:
        DoOccupantShown(occupant, visible, type);
        break;
    case cIVQMOccupant::kMsgChanged:
        DoOccupantChanged(occupant, visible, type);
        break;
    case cIVQMOccupant::kMsgMoved:
        DoOccupantMoved(occupant, false, type);
        break;
    case cIVQMOccupant::kMsgHighlight:
        // For a highlight the two data fields hold two byte values instead of a visible flag and
        // an occupant type.
        DoOccupantHilighted(occupant, uint8(message.GetData2()), uint8(message.GetData3()));
        break;
    default:
        break;
    }
}

void cVQMModelMaker::HandleViewMessage(const cIHBMessage2Standard& message)
{
    switch (message.GetType())
    {
    case kViewFilterChangedMessage:
        DoViewFilterChange(static_cast<cVQMViewFilterInformation*>(message.GetVoid2()));
        break;
    case kZoomOrRotationChangingMessage:
    {
        // Each pointer leads to at least two numbers, zoom first and then rotation. If either is
        // null the message is ignored.
        const auto* before = static_cast<const int32*>(message.GetVoid1());
        const auto* after = static_cast<const int32*>(message.GetVoid2());
        if (!before || !after)
            break;
        // The load rectangle is brought up to date before the change is worked through, as it is
        // for scrolling.
        UpdateModelLoadRect();
        DoZoomAndRotationChange(before[0], before[1], after[0], after[1]);
        break;
    }
    case kZoomAndRotationSetMessage:
    case kZoomAndRotationRestoredMessage:
        SetViewZoomAndRotation(message);
        break;
    case kViewScrolledMessage:
        UpdateModelLoadRect();
        DoViewTranslationChange();
        break;
    case kScrollBeginMessage:
        BeginScrolling();
        break;
    case kScrollEndMessage:
        EndScrolling();
        break;
    default:
        break;
    }
}

void cVQMModelMaker::SetViewZoomAndRotation(const cIHBMessage2Standard& message)
{
    const auto* view = static_cast<const int32*>(message.GetVoid2());
    if (!mpViewUtilities || !view)
        return;
    // Both pairs are set together. mCurrentZoom picks textures, thresholds and placeholder models,
    // while DoPropStateChanged builds models from mZoom and mRotation, so setting one pair alone
    // would mix two views.
    mZoom = mCurrentZoom = view[0];
    mRotation = mCurrentRotation = view[1];
}

void cVQMModelMaker::BeginScrolling()
{
    // Set even when there is no loader to suspend.
    mbScrolling = true;
    if (mbBackgroundLoading && HasBackgroundLoader())
        SuspendBackgroundLoading();
}

void cVQMModelMaker::EndScrolling()
{
    mbScrolling = false;
    // The rectangle is updated before the loader resumes, so that loading does not go on with the
    // one from before the scroll.
    UpdateModelLoadRect();
    if (mbBackgroundLoading && HasBackgroundLoader())
        ResumeBackgroundLoading();
    DoViewTranslationChange();
}

void cVQMModelMaker::HandleLotConditionMessage(const cIHBMessage2Standard& message)
{
    // A message whose object is not a lot is ignored. The second data value is the new condition.
    if (cJXAutoRefCount<cIVQMLot> lot = MessageObjectAs<cIVQMLot>(message))
        DoLotStateChanged(lot, uint32(message.GetData1()), uint32(message.GetData2()));
}

void cVQMModelMaker::HandleLitStateMessage(const cIHBMessage2Standard& message)
{
    cJXAutoRefCount<cIVQMOccupant> occupant = MessageObjectAs<cIVQMOccupant>(message);
    if (!occupant)
        return;
    cIVQMLot* lot = FindLotUnderOccupant(occupant);
    // An occupant outside any lot is treated as standing on a new one, so it gets the night look
    // when lit and the plain look otherwise.
    const uint32 condition = lot ? uint32(lot->GetCondition()) : uint32(cIVQMLot::kNew);
    // Made first because ApplyLotStateEffect gives up on an occupant without a placeable object.
    occupant->GetOrCreatePlaceableObject();
    ApplyLotStateEffect(occupant, condition);
}
