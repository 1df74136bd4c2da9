/*
 * Holds a sign's text and modes, and turns a change of text, mode, view or filter into new glyphs,
 * a rebuilt model or a changed shown flag. Text flows through LoadGlyphs into mGlyphs, and
 * RebuildModel then measures those glyphs, so SetText and Init run the two in that order. Init
 * takes the frame textures, the view subscriptions and the glyphs, and Shutdown gives them back.
 * SetAllFlags inserts the model into the renderer or removes it as the shown flag changes. Editing
 * makes the sign dynamic, and leaving either state leaves both.
 */
#include "VQMLib/Occupants/cVQMSignpostOccupant.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Drawing/VQMGlyphAndFontInfo.h"
#include "VQMLib/Drawing/cIVQMGlyphTextureInfo.h"
#include "VQMLib/Drawing/cIVQMGlyphTextureManager.h"
#include "VQMLib/Occupants/VQMOccupantAllocation.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Props/cIVQMPropDeveloper.h"

#include <utility>

namespace
{
const VQMOccupantAllocation sSignpostAllocation{sizeof(cVQMSignpostOccupant)};

constexpr uint32 kSignTextureType = 0x7AB50E44;
constexpr uint32 kSignTextureGroup = 0x1ABE787D;
// Frame quads 1 to 10; entry 0 is not used.
constexpr uint32 kSignTextureId[cVQMSignpostOccupant::kFrameQuads + 1] = {
    0,          0x8B4A6560, 0x8B4A6561, 0x8B4A6562, 0x8B4A6563, 0x8B4A6564,
    0x8B4A6565, 0x8B4A6564, 0x8B4A6565, 0x8B4A6566, 0x8B4A6567};
// Handled in DoMessage but left out of kSignMessages, because the sign asks for ticks through the
// tick manager, and only while it is edited.
constexpr uint32 kSignAnimationTick = 0x86AD10EE;
constexpr uint32 kSignMessages[] = {cVQMSignpostOccupant::kMsgViewRotatedOrZoomed,
                                    cVQMSignpostOccupant::kMsgViewFilterChanged};

bool AreSignsShown()
{
    // Without a prop developer nothing hides them.
    return !WL::spPropDeveloper || WL::spPropDeveloper->AreSignsAndLabelsVisible();
}

// Gives subscriptions and ticks one and the same base pointer, so that a target is removed under
// the pointer it was added with.
cIHBMessageTarget2* SignTarget(cVQMSignpostOccupant* sign)
{
    return static_cast<cIHBMessageTarget2*>(sign);
}
} // namespace

cVQMSignpostOccupant::cVQMSignpostOccupant()
{
    mLocalBounds = mWorldBounds = mBoardPick = mPostPick = cQ3DBoundingBox::Empty();
}

// Repeats releases that Shutdown makes. After a Shutdown they find an empty glyph list and null
// texture slots, and do nothing.
cVQMSignpostOccupant::~cVQMSignpostOccupant()
{
    ReleaseGlyphs();
    ReleaseFrameTextures();
}

void* cVQMSignpostOccupant::operator new(std::size_t size)
{
    return sSignpostAllocation.Allocate(size);
}

void cVQMSignpostOccupant::operator delete(void* memory)
{
    VQMOccupantAllocation::Free(memory);
}

bool cVQMSignpostOccupant::QueryInterface(uint32 iid, void** out)
{
    // The sign's own interface is answered first, with a reference for the caller. Other ids go to
    // the prop base and, if that declines, to the model base.
    if (iid == cIVQMSignpostOccupant::kIID)
    {
        *out = static_cast<cIVQMSignpostOccupant*>(this);
        AddRef();
        return true;
    }
    return cVQMPropOccupant::QueryInterface(iid, out) || cQ3DModelInstanceBasic::QueryInterface(iid, out);
}

uint32 cVQMSignpostOccupant::AddRef()
{
    return cVQMPropOccupant::AddRef();
}

uint32 cVQMSignpostOccupant::Release()
{
    return cVQMPropOccupant::Release();
}

cIHBUnknown* cVQMSignpostOccupant::GetOwner() const
{
    return static_cast<cIVQMOccupant*>(const_cast<cVQMSignpostOccupant*>(this));
}

void cVQMSignpostOccupant::SetText(cIHBString& text)
{
    // Setting the same text again skips the glyph lookup and the rebuild. An empty text is not
    // compared and goes through both.
    if (text.Strlen() != 0 && mText.CompareTo(text, true) == 0)
        return;
    mText = text;
    LoadGlyphs();
    RebuildModel();
}

void cVQMSignpostOccupant::GetText(cIHBString& text)
{
    text = mText;
}

void cVQMSignpostOccupant::SetDynamic(bool dynamic)
{
    if (((GetProperties() & kPropertyDynamic) != 0) == dynamic)
        return;
    SetProperties(dynamic ? GetProperties() | kPropertyDynamic : GetProperties() & ~kPropertyDynamic);
    Recolour();
    if (IsInRenderer())
        WL::spRenderer->ChangeModel(this, 5);
    // SetEditMode calls back into SetDynamic(false), which returns at once because the property is
    // already cleared.
    if (!dynamic)
        SetEditMode(false);
}

void cVQMSignpostOccupant::SetEditMode(bool edit)
{
    if (edit == mbEditMode)
        return;
    // Stored before SetDynamic is called, so that its call back into SetEditMode(false) finds
    // nothing to change and the two do not recurse.
    mbEditMode = edit;
    cIVQMAnimationTickManager* ticks = WL::ATM();
    if (edit)
    {
        SetDynamic(true);
        if (ticks)
            ticks->AddTickableObject(SignTarget(this), kCaretTickPeriod);
        mCaretTimer = 0;
        mbCaretShown = true;
    }
    else
    {
        if (ticks)
            ticks->RemoveTickableObject(SignTarget(this), kCaretTickPeriod);
        SetDynamic(false);
    }
    // The layout keeps extra room for the caret in edit mode, so the board changes its width on
    // the way in and on the way out.
    RebuildModel();
}

bool cVQMSignpostOccupant::Init()
{
    if (IsInitialized())
        return true;
    if (!IsLoaded())
    {
        SetPropType(kCLSID);
        SetFlag(kFlagAuxiliary);
    }
    cVQMPropOccupant::Init();
    mRenderState.PackRenderState(true, true, true, false, true, 1, false, 3, 4, 5, -1, -1.0f, 1, -1);
    LoadFrameTextures();
    Subscribe(true);
    LoadGlyphs();
    RebuildModel();
    return true;
}

bool cVQMSignpostOccupant::Shutdown()
{
    if (!IsInitialized())
        return true;
    Subscribe(false);
    ReleaseFrameTextures();
    ReleaseGlyphs();
    // Edit mode is ended by hand because SetEditMode would finish with a RebuildModel, and the
    // glyphs it measures are already released.
    if (mbEditMode)
    {
        if (cIVQMAnimationTickManager* ticks = WL::ATM())
            ticks->RemoveTickableObject(SignTarget(this), kCaretTickPeriod);
        mbEditMode = false;
    }
    return cVQMPropOccupant::Shutdown();
}

void cVQMSignpostOccupant::Subscribe(bool subscribe)
{
    if (WL::spMS2)
        HBSetNotifications(*WL::spMS2, SignTarget(this), kSignMessages, subscribe);
}

void cVQMSignpostOccupant::LoadFrameTextures()
{
    // Lets the method run twice without losing references. If there is no factory the slots stay
    // null, and DrawTextured then uses texture 0.
    ReleaseFrameTextures();
    if (!WL::spTextureBindingFactory)
        return;
    // Quad number n goes to slot n - 1, the index under which DrawWhole pairs it with its quad.
    // Quads 7 and 8, the side edges, share the ids of 5 and 6, the top and bottom edges, and
    // differ only in their turned texture coordinates.
    for (int number = 1; number <= kFrameQuads; ++number)
        WL::spTextureBindingFactory->GetBinding({kSignTextureType, kSignTextureGroup, kSignTextureId[number]},
                                                &mFrameTextures[size_t(number - 1)]);
}

void cVQMSignpostOccupant::ReleaseFrameTextures()
{
    for (cQ3DTextureBinding*& binding : mFrameTextures)
        if (binding)
            std::exchange(binding, nullptr)->Release();
}

// The list owns one reference to each glyph, so it is cleared as soon as they are released.
void cVQMSignpostOccupant::ReleaseGlyphs()
{
    for (cIVQMGlyphTextureInfo* glyph : mGlyphs)
        if (glyph)
            glyph->Release();
    mGlyphs.clear();
}

void cVQMSignpostOccupant::LoadGlyphs()
{
    ReleaseGlyphs();
    // Leaves mGlyphs empty, for which MeasureLayout has a fallback size.
    if (mText.Strlen() == 0 || !WL::spGlyphTextureManager)
        return;
    VQMGlyphAndFontInfo request;
    request.mFontID = kSignFontID;
    WL::spGlyphTextureManager->StringToGlyphTextureArray(request, mText, mGlyphs);
}

bool cVQMSignpostOccupant::IsInRenderer()
{
    // Goes by the sign's own flag and does not ask the renderer.
    return WL::spRenderer && IsFlagSet(kFlagShown);
}

// Reports new bounds to the occupant manager and the renderer, so the boxes must be up to date
// before the call.
void cVQMSignpostOccupant::Replace()
{
    if (IsFlagSet(kFlagFiled) && WL::spOccupantManager)
        WL::spOccupantManager->MoveOccupant(this, false);
    if (IsInRenderer())
    {
        WL::spRenderer->MoveModel(this);
        WL::spRenderer->ChangeModel(this, 3);
    }
}

void cVQMSignpostOccupant::SetPosition(const float pos[3])
{
    // Taken before the translation is overwritten. Moving from x 10 to x 16 shifts the three world
    // boxes by 6; the local bounds are relative to the sign and stay.
    const cQ3DVector3 shift{pos[0] - mTransform.translation.x, pos[1] - mTransform.translation.y,
                            pos[2] - mTransform.translation.z};
    for (cQ3DBoundingBox* box : {&mWorldBounds, &mBoardPick, &mPostPick})
    {
        box->minimum = box->minimum + shift;
        box->maximum = box->maximum + shift;
    }
    mTransform.translation = {pos[0], pos[1], pos[2]};
    mTransform.partMask |= cQ3DTransform::kTranslation;
    ++mTransform.changeCounter;
    cVQMPropOccupant::SetPosition(pos);
    if (IsInRenderer())
        WL::spRenderer->ChangeModel(this, 4);
}

void cVQMSignpostOccupant::SetAllFlags(uint32 flags)
{
    // Hidden signs block only a sign that is about to appear. One that is already shown keeps its
    // flag here.
    if ((flags & kFlagShown) && !IsFlagSet(kFlagShown) && !AreSignsShown())
        flags &= ~kFlagShown;
    const bool show = (flags & kFlagShown) != 0;
    if (show != IsFlagSet(kFlagShown) && WL::spRenderer)
    {
        const bool inserted = WL::spRenderer->IsModelInserted(this);
        if (show && !inserted)
            WL::spRenderer->InsertModel(this);
        else if (!show && inserted)
            WL::spRenderer->RemoveModel(this);
    }
    // Stored last, because the tests above compare the new flags with the old ones.
    cVQMPropOccupant::SetAllFlags(flags);
}

bool cVQMSignpostOccupant::DoMessage(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    // A null message counts as type 0, which matches no case, so the standard pointer is not
    // followed. It still reaches the base.
    switch (message ? message->GetType() : 0)
    {
    case kMsgViewFilterChanged:
        ShowForViewFilter(standard->GetVoid2());
        break;
    case kMsgViewRotatedOrZoomed:
        // Both the size in world units and the turn towards the camera depend on the view.
        RebuildModel();
        break;
    case kSignAnimationTick:
        if (mbEditMode)
            TickCaret(standard->GetData2());
        break;
    default:
        break;
    }
    return cVQMPropOccupant::DoMessage(message);
}

void cVQMSignpostOccupant::ShowForViewFilter(void* information)
{
    // A view without a filter shows everything.
    cIVQMOccupantFilter* filter =
        information ? static_cast<cVQMViewFilterInformation*>(information)->mpFilter : nullptr;
    if ((!filter || filter->IsOccupantIncluded(this)) && AreSignsShown())
        SetFlag(kFlagShown);
    else
        ClearFlag(kFlagShown);
}

void cVQMSignpostOccupant::TickCaret(uint64 microseconds)
{
    // Whole milliseconds are added. With ticks of 128000 microseconds the timer reads 128, 256 and
    // 384, and at 512 it passes 499, so the caret flips and the count restarts from 0. No rebuild
    // is needed, since DrawWhole looks at the flag.
    mCaretTimer += int32(microseconds / 1000);
    if (mCaretTimer <= kCaretHoldMs)
        return;
    mbCaretShown = !mbCaretShown;
    mCaretTimer = 0;
}

bool cVQMSignpostOccupant::Write(cIHBOStream& stream) const
{
    // The order of the fields must match Read. Sizes, turn and glyphs are not stored, because Init
    // builds them again from the text and the view.
    return WriteRecordOver(
        stream, kRecordVersion, [&] { return cVQMPropOccupant::Write(stream); },
        [&]
        {
            stream.SetHBStr(mText);
            stream.SetFloat32(mTransform.translation.x);
            stream.SetFloat32(mTransform.translation.y);
            stream.SetFloat32(mTransform.translation.z);
        });
}

bool cVQMSignpostOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > kRecordVersion || !cVQMPropOccupant::Read(stream))
        return false;
    stream.GetHBStr(mText);
    uint32 dropped = 0;
    // Version 1 has one more number between text and position. It must be consumed, or the
    // position would be read from the wrong place.
    if (version == 1)
        stream.GetUint32(dropped);
    stream.GetFloat32(mTransform.translation.x);
    stream.GetFloat32(mTransform.translation.y);
    stream.GetFloat32(mTransform.translation.z);
    mTransform.partMask |= cQ3DTransform::kTranslation;
    ++mTransform.changeCounter;
    // Errors of the single reads are gathered here, so after a failure the members may be partly
    // overwritten.
    return !stream.GetError();
}

cIHBUnknown* ZADID_CreatecVQMSignpostOccupant()
{
    return static_cast<cIVQMSignpostOccupant*>(new cVQMSignpostOccupant);
}
