// The choose-transport dialog: the panel is its window procedure, so its
// steps are the panel's own.
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"
#include "VQMAutomata/Catalog/AutomataExemplarTypes.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"
#include "VQMLib/Windows/cVQMAutoGamePause.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMUI/Residents/cVQMMyZellWinProc.h"

#include <algorithm>
#include <vector>

namespace nVQMChooseTransport
{
using tCT = tChooseTransportState;
// ShowModel stores a model on its button under this key and CarriedModel reads it back, so both
// must use the same value.
constexpr uint32 kModelParam = 0x8C0855D4;
// Properties of a model's exemplar.
constexpr uint32 kListedClass = 0xEBFC5E26;
constexpr uint32 kForWomen = 0x2C0C922E;
// A model without this property sorts as 0, the value SortKey starts from.
constexpr uint32 kSortKey = 0xEBFC5FBA;
constexpr uint32 kPicture = 0xEBFC5E5E;
constexpr uint32 kNameText = 0x899AFBAD;
constexpr uint32 kNameKey = 0x8A416A99;
constexpr uint32 kExemplarName = 0x20;
constexpr const char* kNoName = "(Automata needs a name!)";
constexpr uint32 kPictureType = 0x856DDBAC;
constexpr uint32 kPictureGroup = 0x4C06F888;
constexpr uint32 kCurrentPageColour = 0xFFFFFFFF;
constexpr uint32 kOtherPageColour = 0xFF0000FF;

using tModels = std::vector<cIKZResExemplar*>;

cIKZPropertyHolder* Holder(cIKZResExemplar* exemplar)
{
    return exemplar->AsIKZPropertyHolder();
}

// Returns whether the property could be read. Callers set value beforehand, so that a missing
// property leaves them a sensible default.
template <class T> bool Property(cIKZResExemplar* exemplar, uint32 id, T& value)
{
    return cKZPropertyHelp::GetPropertyValue(Holder(exemplar), id, value);
}

// Listed walkers suit the resident's sex, unless they say nothing of it;
// listed cars belong to the class chosen.
bool IsListed(cIKZResExemplar* exemplar, const tChooseTransportState& state, bool male)
{
    uint32 listedClass = 0;
    // The class property is required of walkers too, though its value is compared for cars alone:
    // an exemplar without it appears in neither dialog.
    if (!exemplar || !Property(exemplar, kListedClass, listedClass))
        return false;
    // Both sides are widened to int64, so a negative carClass cannot match a large unsigned class
    // by wrapping round.
    if (!state.pedestrian)
        return int64(listedClass) == state.carClass;
    uint32 forWomen = 0;
    // With forWomen = 0 the bracket is true and matches a male resident; with forWomen = 1 it is
    // false and matches a female one.
    return !Property(exemplar, kForWomen, forWomen) || (forWomen == 0) == male;
}

int32 SortKey(cIKZResExemplar* exemplar)
{
    int32 key = 0;
    Property(exemplar, kSortKey, key);
    return key;
}

// The result holds plain pointers without references, so it should not be kept beyond the call
// that asked for it.
tModels ListedModels(const cIVQMAutomataManager::tExemplarDataVector& entries,
                     const tChooseTransportState& state, bool male)
{
    tModels models;
    for (const auto& entry : entries)
        if (IsListed(entry.exemplar, state, male))
            models.push_back(entry.exemplar);
    // Models with equal keys keep the manager's order. The list is built anew on each display, and
    // the stable order keeps a model in the same place from one page turn to the next.
    std::stable_sort(models.begin(), models.end(),
                     [](cIKZResExemplar* a, cIKZResExemplar* b) { return SortKey(a) < SortKey(b); });
    return models;
}

cJXString ModelName(cIKZResExemplar* exemplar)
{
    cJXString name;
    // The sources are tried from left to right and the first that succeeds wins: the literal text,
    // then the string found through the key, then the exemplar's own name. The placeholder is left
    // for a model with none of them.
    if (Property(exemplar, kNameText, name) ||
        VQMLoadExemplarString(name, Holder(exemplar), kNameKey, nullptr) ||
        Property(exemplar, kExemplarName, name))
        return name;
    return cJXString(kNoName);
}

cJXAutoRefCount<cIHBBuffer> ModelPicture(uint32 instance)
{
    cWLBuffer picture(kPictureType, kPictureGroup, instance, cHBBufferColorType::kColorTypeScreen, false);
    return cJXAutoRefCount<cIHBBuffer>(picture.GetBuffer());
}

// Gives a null holder when no child with that id offers the interface. The root itself is not
// checked here, so it must not be null.
template <class T> cJXAutoRefCount<T> FindAs(cIHBWin* root, uint32 id)
{
    cJXAutoRefCount<T> found;
    root->GetChildAsRecursive(id, T::kIID, found.AsPPVoidParam());
    return found;
}

// Position counts from 0 within the page and is added to two id ranges, so button and picture ids
// must run in parallel. Either control may be missing from the layout without stopping the other.
void ShowModel(cIHBWin* dialog, uint32 position, cIKZResExemplar* exemplar)
{
    if (auto button = FindAs<cIHBWinBtn>(dialog, tCT::kFirstModelButton + position))
    {
        button->AsIHBWin()->SetFlag(cIHBWin::Visible, true);
        button->SetTipText(ModelName(exemplar));
        // The exemplar travels on the button itself, wrapped in a variant. Filling a position
        // again replaces what it carried, and TakeChosenModel needs no list of models to find the
        // choice.
        cJXAutoRefCount<cJXVariant> carried(new cJXVariant);
        carried->SetValUnknown(exemplar);
        button->AsIHBWin()->SetParam(kModelParam, carried);
    }
    auto picture = FindAs<cIHBWinBMP>(dialog, tCT::kModelPictures + position);
    if (!picture)
        return;
    picture->AsIHBWin()->SetFlag(cIHBWin::Visible, true);
    uint32 instance = 0;
    // A model without a picture passes null instead of skipping the call, since the control may
    // still hold the bitmap of the model shown there before.
    picture->SetBMP(Property(exemplar, kPicture, instance) ? ModelPicture(instance) : nullptr);
}

void HideModel(cIHBWin* dialog, uint32 position)
{
    nsHBWinUtils::SetWindowVisible(dialog, tCT::kFirstModelButton + position, false, true);
    nsHBWinUtils::SetWindowVisible(dialog, tCT::kModelPictures + position, false, true);
}

// Page counts from 0 while the caption counts from 1. Numbers beyond the last page stay in view
// but are disabled.
void ShowPageButton(cIHBWin* dialog, int32 k, int32 page, int32 pageCount, int32 current)
{
    auto button = FindAs<cIHBWinBtn>(dialog, tCT::kPageButtons + uint32(k));
    if (!button)
        return;
    cJXString number;
    number.Sprintf("%d", page + 1);
    button->AsIHBWin()->SetCaption(number);
    button->AsIHBWin()->SetFlag(cIHBWin::Enabled, page < pageCount);
    button->SetFontColor(0, page == current ? kCurrentPageColour : kOtherPageColour);
}

// The model a button carries, with a reference; null when it carries none.
cJXAutoRefCount<cIKZResExemplar> CarriedModel(cIHBWin* dialog, uint32 buttonID)
{
    cJXAutoRefCount<cIKZResExemplar> model;
    cJXAutoRefCount<cIHBWinBtn> button;
    cIHBVariant* carried = nullptr;
    if (!dialog->GetChildAsRecursive(buttonID, cIHBWinBtn::kIID, button.AsPPVoidParam()) || !button ||
        !button->AsIHBWin()->GetParam(kModelParam, &carried) || !carried)
        return model;
    // GetParam hands over a reference. The holder takes its own before that one is released; the
    // other way round, the variant could be gone before it is read.
    const cJXAutoRefCount<cIHBVariant> held(carried);
    carried->Release();
    carried->GetValUnknown(cIKZResExemplar::kIID, model.AsPPVoidParam());
    return model;
}

// The resident's wealth (1 to 3) bounds the classes offered; a class left
// above it by a wealthier resident falls to the richest one allowed, and a
// resident without wealth keeps the first.
void OfferClasses(cIHBWin* dialog, int32 wealth, int32& carClass)
{
    // Class c is open when c is below the wealth: wealth 2 opens classes 0 and 1. Class 0 stays
    // open even for wealth 0.
    for (uint32 c = 0; c < tCT::kClassCount; ++c)
        nsHBWinUtils::SetWindowEnabled(dialog, tCT::kClassButtons + c, c == 0 || int32(c) < wealth);
    // With wealth 2, a carClass of 2 falls to 1; with wealth 0, max(-1, 0) gives 0. The caller's
    // state is changed through the reference, so the list drawn next uses the corrected class.
    if (carClass >= wealth)
        carClass = std::max(wealth - 1, 0);
    nsHBWinUtils::ExcludeButtonByRange(dialog, tCT::kClassButtons, tCT::kClassCount,
                                       tCT::kClassButtons + uint32(carClass));
}
} // namespace nVQMChooseTransport

namespace nCT = nVQMChooseTransport;
using tCT = tChooseTransportState;

void cVQMMyZellWinProc::ShowChooseTransportDialog(bool pedestrian)
{
    // Cleared before any early return, so a dialog that is cancelled or never opens leaves no
    // model from an earlier run.
    mTransport.chosenModel = nullptr;
    mTransport.pedestrian = pedestrian;
    cIVQMMyZell* resident = SelectedZell();
    cIHBWin* parent = mpWindow ? mpWindow->AsIHBWin()->GetParentWin() : nullptr;
    if (!resident || !parent)
        return;
    // The pause lasts as long as this object, which covers the whole modal loop up to the end of
    // the method.
    const cVQMAutoGamePause pause(false, true, true, true);
    cJXAutoRefCount<cIHBWinGen> made;
    if (!VQMCreateWindowFromScript(pedestrian ? tCT::kPedestrianLayout : tCT::kCarLayout, parent,
                                   tCT::kDialogID, cIHBWinGen::kIID, made.AsPPVoidParam()) ||
        !made)
        return;
    // From here on the panel receives the dialog's messages, and its commands are handled by
    // DoTransportCommand.
    made->SetWinProc(this);
    cIHBWin* dialog = made->AsIHBWin();
    if (cIVQMAdvisor* advisor = resident->AsAdvisor())
        nsHBWinUtils::SetWindowCaption(parent, tCT::kResidentName, advisor->GetPersonalName());
    // The test is for the class buttons themselves, so a layout without them skips the step. It
    // must come before DisplayVehicleIcons, because it may lower the carClass by which cars are
    // filtered.
    if (dialog->GetChildWindowFromIDRecursive(tCT::kClassButtons))
        nCT::OfferClasses(dialog, resident->GetWealth(), mTransport.carClass);
    nsHBWinUtils::SetWindowNotificationTargetRecursive(dialog, dialog);
    // Page and page size are set before DisplayVehicleIcons, which computes the page count and the
    // visible slice from them.
    mTransport.modelPage = 0;
    mTransport.modelsPerPage = pedestrian ? tCT::kPedestriansPerPage : tCT::kCarsPerPage;
    DisplayVehicleIcons(dialog);
    // The first button counts as selected from the start, so accepting without a click takes the
    // first model shown.
    mTransport.selectedModel = tCT::kFirstModelButton;
    nsHBWinUtils::ExcludeButtonByRange(dialog, tCT::kFirstModelButton, uint32(mTransport.modelsPerPage),
                                       tCT::kFirstModelButton);
    cIHBWinMgr* manager = dialog->GetWindowManager();
    cIWLWinLocationSaver* locations = WL::spWinLocationSaver;
    if (locations)
        locations->RestoreWindowLocation(dialog, true);
    // A nonzero result means accepted: DoTransportCommand posts 1 for the accept button and 0 for
    // the cancel buttons. Without a window manager the dialog counts as cancelled.
    const uint64 result = manager ? manager->DoModalWin(dialog) : 0;
    if (locations)
        locations->SaveWindowLocation(dialog);
    // Must run before the dialog is destroyed, since the choice is read from one of its buttons.
    if (result != 0)
        TakeChosenModel(dialog, resident);
    // The dialog lets go of the panel before it is destroyed, so its last messages no longer reach
    // this procedure.
    made->SetWinProc(nullptr);
    if (manager)
        manager->DestroyWindow(dialog);
}

void cVQMMyZellWinProc::TakeChosenModel(cIHBWin* dialog, cIVQMMyZell* resident)
{
    mTransport.chosenModel = nCT::CarriedModel(dialog, mTransport.selectedModel);
    cIKZResExemplar* model = mTransport.chosenModel;
    // The choice stays in chosenModel even when the resident is no longer active; just the
    // assignment and the new button image are skipped.
    if (!model || !resident->IsActive())
        return;
    if (mTransport.pedestrian)
        resident->SetPedestrian(model);
    else
        resident->SetCar(model);
    uint32 picture = 0;
    if (nCT::Property(model, nCT::kPicture, picture))
        SetTransportButtonImage(picture, mTransport.pedestrian);
}

// Rebuilds the whole page from mTransport on opening, page turns and class changes. It also
// corrects modelPage and refreshes modelCount and firstPageNumber, so callers may set a page
// without checking it.
void cVQMMyZellWinProc::DisplayVehicleIcons(cIHBWin* dialog)
{
    cIVQMAutomataManager* manager = mTransport.pedestrian ? WL::spPedestrianManager : WL::spVehicleManager;
    cIVQMMyZell* resident = SelectedZell();
    const bool male = resident && resident->IsMale();
    const nCT::tModels models =
        manager ? nCT::ListedModels(manager->GetExemplarData(), mTransport, male) : nCT::tModels{};
    tChooseTransportState& state = mTransport;
    // The lower bound keeps the divisions below from dividing by zero, and the upper one keeps
    // positions within the model buttons.
    const int32 perPage = std::clamp(state.modelsPerPage, 1, int32(tCT::kModelButtonCount));
    state.modelCount = int32(models.size());
    // Rounds up: 13 models at 6 per page give (13 + 5) / 6 = 3 pages. An empty list still counts
    // as one page, which keeps the clamp's upper bound at 0.
    const int32 pageCount = std::max(1, (state.modelCount + perPage - 1) / perPage);
    // Catches page -1 from the previous button on the first page, and a page past the end after a
    // change to a class with fewer models.
    state.modelPage = std::clamp(state.modelPage, 0, pageCount - 1);
    const size_t skipped = size_t(state.modelPage) * size_t(perPage);
    for (int32 i = 0; i < perPage; ++i)
    {
        const size_t model = skipped + size_t(i);
        if (model < models.size())
            nCT::ShowModel(dialog, uint32(i), models[model]);
        else
            nCT::HideModel(dialog, uint32(i));
    }
    // Up to the last button the strip starts at page 0. Beyond that it starts five pages before
    // the current one: if page 20 is past the first strip, the strip starts at 15.
    // DoTransportCommand adds this start to a button's offset to get its page.
    state.firstPageNumber = state.modelPage < tCT::kPageButtonCount ? 0 : state.modelPage - 5;
    for (int32 k = 0; k < tCT::kPageButtonCount; ++k)
        nCT::ShowPageButton(dialog, k, state.firstPageNumber + k, pageCount, state.modelPage);
}

// Acts on standard command notifications and returns false on each path, whether or not it
// recognised the control.
bool cVQMMyZellWinProc::DoTransportCommand(cIHBWin* dialog, const cHBMessage& message)
{
    if (!dialog || message.mType != cHBMessage::Command ||
        uint32(message.mData1) != cHBMessage::kStandardNotification)
        return false;
    const uint32 control = uint32(message.mData2);
    tChooseTransportState& state = mTransport;
    if (control >= tCT::kFirstModelButton && control < tCT::kFirstModelButton + tCT::kModelButtonCount)
    {
        state.selectedModel = control;
        nsHBWinUtils::ExcludeButtonByRange(dialog, tCT::kFirstModelButton, uint32(state.modelsPerPage),
                                           control);
    }
    else if (control >= tCT::kPageButtons && control < tCT::kPageButtons + uint32(tCT::kPageButtonCount))
        ShowModelPage(dialog, state.firstPageNumber + int32(control - tCT::kPageButtons));
    else if (control == tCT::kPreviousPage || control == tCT::kNextPage)
        ShowModelPage(dialog, state.modelPage + (control == tCT::kNextPage ? 1 : -1));
    else if (control >= tCT::kClassButtons && control < tCT::kClassButtons + tCT::kClassCount)
    {
        // The page is kept across a class change; DisplayVehicleIcons pulls it back if the new
        // class has fewer pages.
        state.carClass = int32(control - tCT::kClassButtons);
        nsHBWinUtils::ExcludeButtonByRange(dialog, tCT::kClassButtons, tCT::kClassCount, control);
        DisplayVehicleIcons(dialog);
    }
    else if (control == tCT::kAccept || std::ranges::find(tCT::kCancels, control) != std::end(tCT::kCancels))
    {
        // The end is posted, not carried out here, so this handler returns before the modal loop
        // closes and ShowChooseTransportDialog destroys the dialog.
        if (cIHBWinMgr* manager = dialog->GetWindowManager())
            manager->HBWinMsgPost(cHBMessage::DlgEnd, uint64(dialog), control == tCT::kAccept ? 1 : 0);
    }
    return false;
}

// Takes an unchecked page, -1 included, and leaves the correction to DisplayVehicleIcons.
void cVQMMyZellWinProc::ShowModelPage(cIHBWin* dialog, int32 page)
{
    mTransport.modelPage = page;
    DisplayVehicleIcons(dialog);
}
