/*
 * Makes the library's controls with a common look and keeps the fonts, bitmaps, texts, font names
 * and colours behind that look. Init takes the graphic and sound services and stores the starting
 * colours; the application adds its own entries by ID. The Create methods take a control from the
 * class registry or build the built-in class, then dress it from the tables as they stand at that
 * moment. CreateCtrl goes by kind instead: it asks the registered creators first and falls back on
 * CreateDefaultCtrl. Shutdown gives back the table entries, creators and services, after which
 * Init can run again.
 */
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Controls/cHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinListBox.h"
#include "HBFrame/HBWin/Controls/cHBWinOptGrp.h"
#include "HBFrame/HBWin/Controls/cHBWinScrollbar.h"
#include "HBFrame/HBWin/Controls/cHBWinSpinner.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/TextEdit/cHBWinLineInput.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBCtrlCreator.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/cIHBSndMgr.h"

#include <algorithm>
#include <array>

namespace
{
// IDs with the top bit set do not fit a signed int, so the casts are spelled out. 0x88963EC1
// becomes a negative key, and lookups match because the caller's ID goes through the same
// conversion.
constexpr int kHorizontalSliderImageID = int(0x88963EC1);
constexpr int kVerticalSliderImageID = int(0xA8963EC4);
constexpr int kScrollbarImageID = int(0xE8963EC7);
constexpr int kButtonFontID = int(0x68963C54);
constexpr int kStandardButtonImageID = int(0xE8963EF1);
constexpr int kButtonFillColorID = int(0x28963F93);
constexpr int kLabelFontID = int(0x68963C4C);
constexpr unsigned kPushButtonStyle = 2;
constexpr unsigned kToggleButtonStyle = 3;
constexpr unsigned kCheckButtonStyle = 4;
constexpr unsigned kLabelAlignment = 1;
constexpr int kLabelWrapFlag = 2;
// Starts at 64, 64, 64 in kInitialColors, darker than the 192, 192, 192 of the shade colour, so do
// not judge the pair by their names.
constexpr int kOutlineLightColorID = int(0xA8963FAD);
constexpr int kOutlineShadeColorID = int(0x08963FAF);
constexpr int kOptGrpFrameFlag = 1;
constexpr int kOptGrpFlag4 = 4;
constexpr int kOptGrpFlag8 = 8;
constexpr int kOptGrpDefaultFillHeight = 128;
constexpr int kSpinnerImageID = int(0x68963ED6);
constexpr int kFieldFillColorID = int(0xA8963FB2);
constexpr int kHighlightColorID = int(0x88963FB4);
// Has no entry in kInitialColors: DefaultColor answers 0 for it until the application sets one.
constexpr int kFieldTextColorID = int(0x08963FB7);
constexpr int kDisabledTextColorID = int(0x08963FB9);
constexpr int kSelectedTextColorID = int(0x28963FBC);
constexpr int kCheckButtonFontID = int(0xC8963C5C);
constexpr int kCheckButtonImageID = int(0xA8963EF3);
constexpr int kRadioButtonImageID = int(0xC8963EF6);
constexpr int kCheckButtonCaptionStyle = 2;
constexpr uint8 kCheckButtonGutter = 2;
constexpr int kCheckButtonImageWidth = 128;
constexpr int kCheckButtonImageHeight = 32;
constexpr int kSingleLineEditDefaultHeight = 16;
constexpr int kSingleLineEditWidth = 16;

// The control kinds the manager makes itself.
enum tCtrlKind : unsigned
{
    // The unsigned underlying type holds values above 0x7FFFFFFF and lets CreateDefaultCtrl switch
    // directly on the caller's number.
    kKindPushButton = 0x88963E15,
    kKindStyledPushButton = 0xC8963E1D,
    kKindToggleButton = 0x68963E21,
    kKindStyledToggleButton = 0xE8963E24,
    kKindLineInput = 0x48963E28,
    kKindHorizontalScrollbar = 0x28963E2C,
    kKindVerticalScrollbar = 0x48963E30,
    kKindStaticText = 0x48963E33,
    kKindListBox = 0x28963E36,
    kKindGeneralWindow = 0x88963E39,
    kKindOptGrp = 0xC8963E3C,
    kKindTextEdit = 0xE8963E41,
    kKindSingleLineEdit = 0x68963E45,
    kKindCheckButton = 0x68963E48,
    kKindRadioButton = 0xA8963E4B,
    kKindBitmapWindow = 0xE8963E4D,
};
// A scrollbar made by kind runs from 0 to 200 and starts at the midpoint, 100.
constexpr int kDefaultScrollbarMaximum = 200;
constexpr int kDefaultScrollbarValue = 100;

// Holds separate bytes rather than a native pixel value, so the table can be built at compile
// time, before there is a graphic system to convert anything.
struct tInitialColor
{
    int id;
    uint8 red;
    uint8 green;
    uint8 blue;
};

// The colours every control can count on before the application adds its
// own, stored in this order.
constexpr std::array<tInitialColor, 22> kInitialColors{{
    {static_cast<int>(0x68963F7D), 0, 0, 0},       {static_cast<int>(0x28963FC5), 128, 0, 0},
    {static_cast<int>(0xA8963F82), 0, 128, 0},     {static_cast<int>(0x48963F84), 128, 128, 64},
    {static_cast<int>(0x68963F8A), 0, 0, 128},     {static_cast<int>(0xA8963F8C), 128, 0, 128},
    {static_cast<int>(0x68963F8F), 0, 128, 128},   {static_cast<int>(0x08963F91), 128, 128, 128},
    {static_cast<int>(0x28963F93), 192, 192, 192}, {static_cast<int>(0xE8963F95), 255, 0, 0},
    {static_cast<int>(0x28963F98), 0, 255, 0},     {static_cast<int>(0xE8963F9A), 255, 255, 0},
    {static_cast<int>(0xC8963FA2), 0, 0, 255},     {static_cast<int>(0x08963FA5), 0, 255, 255},
    {static_cast<int>(0x28963FA8), 255, 255, 255}, {static_cast<int>(0x88963FAB), 64, 64, 64},
    {static_cast<int>(0xA8963FAD), 64, 64, 64},    {static_cast<int>(0x08963FAF), 192, 192, 192},
    {static_cast<int>(0xA8963FB2), 255, 255, 255}, {static_cast<int>(0x88963FB4), 192, 192, 192},
    {static_cast<int>(0x08963FB9), 160, 160, 160}, {static_cast<int>(0x28963FBC), 255, 255, 255},
}};

// Replaces the entry for the ID: the old object is released and removed, and
// a non-null new one is stored with a reference of the table's own. The call
// keeps the new object alive throughout, so storing the object already held
// under the ID is safe.
template <class T> void ReplaceTableEntry(std::unordered_map<int, T*>& table, int id, T* object)
{
    cJXAutoRefCount<T> keep(object);
    const auto found = table.find(id);
    if (found != table.end())
    {
        T* old = found->second;
        // Erased before the release: if dropping the last reference calls back into the manager, a
        // lookup finds no entry instead of an object being destroyed.
        table.erase(found);
        old->Release();
    }
    // Storing null is therefore the way to remove an entry.
    if (!object)
        return;
    object->AddRef();
    // emplace does not overwrite, so the old entry has to be gone by now; otherwise the new object
    // would stay out of the table while its extra reference was never given back.
    table.emplace(id, object);
}

// Answers a borrowed pointer, or null for an unknown ID. No reference is added, so a caller that
// keeps the object beyond the entry's life must add its own.
template <class T> T* TableEntry(const std::unordered_map<int, T*>& table, int id)
{
    const auto found = table.find(id);
    return found == table.end() ? nullptr : found->second;
}

template <class T> void ReleaseTable(std::unordered_map<int, T*>& table)
{
    // The table is emptied before anything is released, so a destructor that calls back sees an
    // empty table, and a change it makes cannot disturb the loop below.
    std::unordered_map<int, T*> released;
    released.swap(table);
    for (auto& [id, object] : released)
        object->Release();
}

// Takes one reference on the framework's service, or null.
template <class I> void AcquireService(cJXAutoRefCount<I>& held)
{
    // Cleared first, so that without a framework or the service the holder ends up null and does
    // not keep an earlier service.
    held = nullptr;
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(I::kServiceID, I::kIID, held.AsPPVoidParam());
}
// The control the class registry makes for the class ID, with one reference
// for the caller, or null.
template <class I> I* MakeRegistered(uint32 classID)
{
    I* control = nullptr;
    cIHBCOM* registry = ZADID();
    // A registry that reports success but leaves the pointer null also ends in a null answer,
    // which sends MakeControl to the built-in class.
    if (!registry || !registry->GetClassObject(classID, I::kIID, reinterpret_cast<void**>(&control)))
        return nullptr;
    return control;
}

// A control of the class the registry answers for its class ID, so that a
// game can replace it; the built-in class otherwise. Either way the caller
// gets one reference.
template <class Builtin, class I, class... Args> I* MakeControl(uint32 classID, Args... builtinArgs)
{
    if (I* control = MakeRegistered<I>(classID))
        return control;
    // The arguments reach only the built-in constructor. A class from the registry never sees
    // them, so a setting that both must have has to be made through the interface afterwards.
    Builtin* builtin = new Builtin(builtinArgs...);
    builtin->AddRef();
    return builtin;
}

// Hands the made control's `iid` interface to `out` and then configures it;
// the creation reference is dropped either way. A control that does not
// answer `iid` leaves `out` untouched.
template <class I, class Configure> bool HandOver(I* made, unsigned iid, void** out, Configure configure)
{
    if (!made)
        return false;
    void* answer = nullptr;
    // The reference that QueryInterface adds is the one the caller keeps, which is why the
    // creation reference can be dropped below.
    const bool answered = made->QueryInterface(iid, &answer);
    if (answered)
    {
        *out = answer;
        // Configuring goes through the interface the control was made with, whatever interface the
        // caller asked for, and runs while the creation reference is still held.
        configure(made);
    }
    // When the interface was refused, this drops the only reference held here, so the unwanted
    // control does not leak.
    made->Release();
    return answered;
}

template <class I> bool HandOver(I* made, unsigned iid, void** out)
{
    // For controls that their maker has already dressed, or that need no defaults.
    return HandOver(made, iid, out, [](I*) {});
}
} // namespace

cHBWinCtrlMgr::cHBWinCtrlMgr() : cJXAddedFaces(kServiceID, kServicePriority) {}

cHBWinCtrlMgr::~cHBWinCtrlMgr()
{
    // Gives back what is still held if nobody called Shutdown. After an earlier Shutdown it finds
    // empty tables and null services and does nothing more.
    Shutdown();
}

bool cHBWinCtrlMgr::Init()
{
    // A second call changes nothing, so colours the application has replaced since the first are
    // not reset.
    if (mbInitialised)
        return true;
    mbInitialised = true;
    AcquireService(mpGraphicSystem);
    AcquireService(mpSoundManager);
    // Overwrites colours stored under the same IDs before Init; those under other IDs stay.
    for (const tInitialColor& color : kInitialColors)
        SetDefaultColor(color.id, color.red, color.green, color.blue);
    return true;
}

bool cHBWinCtrlMgr::Shutdown()
{
    // Colours are plain numbers and need no release, unlike the entries of the four tables below.
    mColors.clear();
    ReleaseTable(mFonts);
    ReleaseTable(mBitmaps);
    ReleaseTable(mTexts);
    ReleaseTable(mFontMappings);
    // Ends because each call takes the front creator off the list before shutting it down. The
    // pointer is passed by value, so erasing the entry does not invalidate it.
    while (!mCreators.empty())
        RemoveCtrlCreator(mCreators.front());
    mpGraphicSystem = nullptr;
    mpSoundManager = nullptr;
    mbInitialised = false;
    return true;
}

cIHBFont* cHBWinCtrlMgr::SystemFont(int id)
{
    return TableEntry(mFonts, id);
}

void cHBWinCtrlMgr::SetSystemFont(int id, cIHBFont* font)
{
    ReplaceTableEntry(mFonts, id, font);
}

cIHBBuffer* cHBWinCtrlMgr::SystemBMP(int id)
{
    return TableEntry(mBitmaps, id);
}

void cHBWinCtrlMgr::SetSystemBMP(int id, cIHBBuffer* buffer)
{
    ReplaceTableEntry(mBitmaps, id, buffer);
}

// The other button makers end up here and differ only in the style they pass. The caller gets one
// reference. A font that was never set is passed on as null.
cIHBWinBtn* cHBWinCtrlMgr::CreateButton(unsigned style, unsigned id, const cIHBString& caption,
                                        cIHBBuffer* image, const cJXRect* imageArea, unsigned keyEquivalent)
{
    cIHBFont* font = SystemFont(kButtonFontID);
    // Only the image falls back, not the area: an imageArea given without an image is applied to
    // the standard button image.
    if (!image)
        image = SystemBMP(kStandardButtonImageID);
    cIHBWinBtn* button = MakeControl<cHBWinBtn, cIHBWinBtn>(cHBWinBtn::kCLSID);
    cIHBWin* window = button->AsIHBWin();
    window->SetID(id);
    window->SetCaption(caption);
    window->SetFillColor(uint32(DefaultColor(kButtonFillColorID)));
    button->SetFont(font);
    button->SetStyle(int(style), image, imageArea);
    window->SetKeyEquivalent(keyEquivalent);
    return button;
}

cIHBWinBtn* cHBWinCtrlMgr::CreateButton(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                        const cJXRect* imageArea, unsigned keyEquivalent)
{
    return CreateButton(kPushButtonStyle, id, caption, image, imageArea, keyEquivalent);
}

cIHBWinBtn* cHBWinCtrlMgr::CreateToggleButton(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                              const cJXRect* imageArea, unsigned keyEquivalent)
{
    return CreateButton(kToggleButtonStyle, id, caption, image, imageArea, keyEquivalent);
}

// Same result as CreateCheckBox and CreateRadioButton: the check style with the standard button
// image unless the caller brings one.
cIHBWinBtn* cHBWinCtrlMgr::CreateRadioCheck(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                            const cJXRect* imageArea, unsigned keyEquivalent)
{
    return CreateButton(kCheckButtonStyle, id, caption, image, imageArea, keyEquivalent);
}

cIHBWinText* cHBWinCtrlMgr::CreateLabel(unsigned id, const cIHBString& caption)
{
    cIHBFont* font = SystemFont(kLabelFontID);
    // The label takes its colour from the font itself, not from the colour table; without a font
    // it is 0.
    const unsigned color = font ? font->GetFontColor() : 0;
    cIHBWinText* label = MakeControl<cHBWinText, cIHBWinText>(cHBWinText::kCLSID);
    cIHBWin* window = label->AsIHBWin();
    window->SetID(id);
    window->SetCaption(caption);
    label->SetFont(font);
    label->SetTextColor(color);
    label->SetAlignment(kLabelAlignment);
    label->SetBackgroundOpaque(false);
    label->SetWinTextFlag(kLabelWrapFlag, false);
    // Fitted last, when the caption, the font and the wrap flag are already in place.
    label->FitWindowToText(false, false);
    return label;
}

cIHBWinOptGrp* cHBWinCtrlMgr::CreateOptGrp(unsigned id, const cIHBString& caption, const cJXRect* area)
{
    cIHBWinOptGrp* group = MakeControl<cHBWinOptGrp, cIHBWinOptGrp>(cIHBWinOptGrp::kCLSID);
    cIHBWin* window = group->AsIHBWin();
    window->SetID(id);
    window->SetCaption(caption);
    // Without an area the group keeps the size it was made with.
    if (area)
        window->SetArea(*area);
    ApplyOptGrpLook(group);
    // The fill height follows the area: top 20 and bottom 100 give 80. Without an area it is 128.
    group->SetAutoFillType(0, area ? area->bottom - area->top : kOptGrpDefaultFillHeight);
    return group;
}

// Shared by CreateOptGrp and the group kind in CreateDefaultCtrl, so both look alike. The fill
// type is not part of it: a group made by kind keeps its own.
void cHBWinCtrlMgr::ApplyOptGrpLook(cIHBWinOptGrp* group)
{
    group->SetOptGrpFlag(kOptGrpFrameFlag, true);
    group->SetOptGrpFlag(kOptGrpFlag4, false);
    group->SetOptGrpFlag(kOptGrpFlag8, true);
    const unsigned light = DefaultColor(kOutlineLightColorID);
    const unsigned shade = DefaultColor(kOutlineShadeColorID);
    group->SetOutlineColors(light, light, shade, light);
}

cIHBWinBMP* cHBWinCtrlMgr::CreateWinBMP(unsigned id, cIHBBuffer* image, bool sizeToImage)
{
    cIHBWinBMP* bitmap = MakeControl<cHBWinBMP, cIHBWinBMP>(cHBWinBMP::kCLSID);
    cIHBWin* window = bitmap->AsIHBWin();
    window->SetID(id);
    bitmap->SetBMP(image);
    // A null image is still handed to the control, but there is nothing to take a size from, so
    // the window keeps its own.
    if (image && sizeToImage)
        window->SetSize(int32(image->Width()), int32(image->Height()));
    return bitmap;
}

cIHBWinSlider* cHBWinCtrlMgr::CreateSlider(unsigned id, int direction, int minimum, int maximum, int value)
{
    cIHBWinSlider* slider = MakeControl<cHBWinSlider, cIHBWinSlider>(cHBWinSlider::kCLSID);
    slider->AsIHBWin()->SetID(id);
    slider->SetDirection(cIHBWinSlider::tSliderWindowDirection(direction));
    // Any direction other than Horizontal gets the vertical image.
    slider->SetImage(
        SystemBMP(direction == cIHBWinSlider::Horizontal ? kHorizontalSliderImageID : kVerticalSliderImageID),
        nullptr);
    // The range goes in before the value, so a control that checks values against its range
    // already sees the final limits.
    slider->SetMinimumValue(minimum);
    slider->SetMaximumValue(maximum);
    slider->SetValue(value);
    return slider;
}

cIHBWinScrollbar* cHBWinCtrlMgr::CreateScrollbar(unsigned id, int direction, int minimum, int maximum,
                                                 int value)
{
    cIHBWinScrollbar* scrollbar = MakeControl<cHBWinScrollbar, cIHBWinScrollbar>(cHBWinScrollbar::kCLSID);
    scrollbar->AsIHBWin()->SetID(id);
    // Direction, image and range are set on the scrollbar's inner slider, but the value goes
    // through the scrollbar. One image serves both directions.
    cIHBWinSlider* slider = scrollbar->AsIHBWinSlider();
    slider->SetDirection(cIHBWinSlider::tSliderWindowDirection(direction));
    slider->SetImage(SystemBMP(kScrollbarImageID), nullptr);
    slider->SetMinimumValue(minimum);
    slider->SetMaximumValue(maximum);
    scrollbar->SetValue(value);
    return scrollbar;
}

cIHBWinSpinner* cHBWinCtrlMgr::CreateSpinner(unsigned id, int type, int minimum, int maximum, int step,
                                             int value)
{
    cIHBWinSpinner* spinner = MakeControl<cHBWinSpinner, cIHBWinSpinner>(cHBWinSpinner::kCLSID);
    spinner->SetImage(SystemBMP(kSpinnerImageID), nullptr);
    spinner->SetMinMax(minimum, maximum);
    spinner->SetValue(value);
    spinner->SetStepSize(step);
    spinner->SetSpinnerType(cIHBWinSpinner::tSpinnerType(type));
    const unsigned light = DefaultColor(kOutlineLightColorID);
    const unsigned shade = DefaultColor(kOutlineShadeColorID);
    spinner->SetOutlineColors(light, light, shade, shade);
    // Disabled text borrows the button fill colour, not the disabled text colour used by list
    // boxes and check buttons.
    spinner->SetFontColor(cIHBWinSpinner::FontColorDisabled, DefaultColor(kButtonFillColorID));
    spinner->AsIHBWin()->SetID(id);
    return spinner;
}

cIHBWinLineInput* cHBWinCtrlMgr::CreateLineInput(unsigned id, bool editable)
{
    // The constructor argument matters only for the built-in class; SetEditable below applies the
    // caller's choice to a replacement too.
    cIHBWinLineInput* input = MakeControl<cHBWinLineInput, cIHBWinLineInput>(cHBWinLineInput::kCLSID, true);
    input->SetEditable(editable);
    input->SetOutlineType(cIHBWinLineInput::Outline3D);
    input->SetOutlineColor(cIHBWinLineInput::OutlineTopLeft, DefaultColor(kOutlineLightColorID));
    input->SetOutlineColor(cIHBWinLineInput::OutlineBottomRight, DefaultColor(kOutlineShadeColorID));
    input->AsIHBWin()->SetID(id);
    return input;
}

// Builds the same control as CreateButton without a style.
cIHBWinBtn* cHBWinCtrlMgr::CreateFixedButton(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                             const cJXRect* imageArea, unsigned keyEquivalent)
{
    return CreateButton(kPushButtonStyle, id, caption, image, imageArea, keyEquivalent);
}

cIHBWinBtn* cHBWinCtrlMgr::CreateFixedToggleButton(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                                   const cJXRect* imageArea, unsigned keyEquivalent)
{
    return CreateButton(kToggleButtonStyle, id, caption, image, imageArea, keyEquivalent);
}

cIHBWinBtn* cHBWinCtrlMgr::CreateCheckBox(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                          const cJXRect* imageArea, unsigned keyEquivalent)
{
    return CreateButton(kCheckButtonStyle, id, caption, image, imageArea, keyEquivalent);
}

// Does not choose the radio image. Only the radio kind of CreateDefaultCtrl does that, so a caller
// here has to pass its own image.
cIHBWinBtn* cHBWinCtrlMgr::CreateRadioButton(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                             const cJXRect* imageArea, unsigned keyEquivalent)
{
    return CreateButton(kCheckButtonStyle, id, caption, image, imageArea, keyEquivalent);
}

bool cHBWinCtrlMgr::RegisterCtrlCreator(cIHBCtrlCreator* creator)
{
    if (!creator)
        return false;
    cIHBCtrlCreator* listed = nullptr;
    // The query's reference becomes the list's own. The pointer it answers is the one stored, and
    // the one RemoveCtrlCreator compares with.
    if (!creator->QueryInterface(cIHBCtrlCreator::kIID, reinterpret_cast<void**>(&listed)) || !listed)
        return false;
    // Registering a creator again shuts it down and starts it afresh, so it moves to the front
    // instead of being listed twice. The reference just taken keeps it alive meanwhile.
    RemoveCtrlCreator(listed);
    // The creator is not listed while it initialises, so controls requested during its Init do not
    // come to it. If Init fails, a creator that was registered before is off the list as well.
    if (!listed->Init())
    {
        // Nobody keeps a creator that failed, so its reference goes back.
        listed->Release();
        return false;
    }
    // Put in front so that the newest is asked first: after registering A and then B, B can
    // override a kind that A also makes.
    mCreators.insert(mCreators.begin(), listed);
    return true;
}

bool cHBWinCtrlMgr::RemoveCtrlCreator(cIHBCtrlCreator* creator)
{
    const auto found = std::find(mCreators.begin(), mCreators.end(), creator);
    if (found == mCreators.end())
        return false;
    // Taken off the list before Shutdown: a CreateCtrl walk under way then skips it, and a nested
    // removal finds nothing and returns false instead of releasing it twice.
    mCreators.erase(found);
    creator->Shutdown();
    creator->Release();
    return true;
}

bool cHBWinCtrlMgr::CreateCtrl(unsigned kind, unsigned iid, void** out)
{
    // A creator may register or remove creators while it works: the walk
    // holds each one alive and passes over those removed meanwhile.
    const std::vector<cJXAutoRefCount<cIHBCtrlCreator>> creators(mCreators.begin(), mCreators.end());
    for (cIHBCtrlCreator* creator : creators)
    {
        // Checked against the live list at each step, since the copy still names creators removed
        // after the walk began. Creators added during the walk are not asked until the next call.
        if (std::find(mCreators.begin(), mCreators.end(), creator) == mCreators.end())
            continue;
        // The first creator that answers true ends the search; what it wrote to out is passed on
        // unchecked.
        if (creator->CreateCtrl(kind, iid, out))
            return true;
    }
    return CreateDefaultCtrl(kind, iid, out);
}

// Does not ask the creators, so a creator can call it to get the standard control and adjust it.
// The exception is the single-line edit, whose text edit comes through CreateCtrl. False means an
// unknown kind, a class that could not be made or an interface the control does not answer.
bool cHBWinCtrlMgr::CreateDefaultCtrl(unsigned kind, unsigned iid, void** out)
{
    const cJXString empty;
    switch (kind)
    {
    case kKindPushButton:
        // Kinds built through the public makers get ID 0 and, where there is one, an empty
        // caption; the caller sets the real ones afterwards.
        return HandOver(CreateButton(0, empty, nullptr, nullptr, 0), iid, out);
    case kKindStyledPushButton:
        return HandOver(CreateButton(kPushButtonStyle, 0, empty, nullptr, nullptr, 0), iid, out);
    case kKindToggleButton:
        return HandOver(CreateToggleButton(0, empty, nullptr, nullptr, 0), iid, out);
    case kKindStyledToggleButton:
        return HandOver(CreateButton(kToggleButtonStyle, 0, empty, nullptr, nullptr, 0), iid, out);
    case kKindLineInput:
        return HandOver(CreateLineInput(0, true), iid, out);
    case kKindHorizontalScrollbar:
    case kKindVerticalScrollbar:
    {
        const int direction =
            kind == kKindHorizontalScrollbar ? cIHBWinSlider::Horizontal : cIHBWinSlider::Vertical;
        return HandOver(CreateScrollbar(0, direction, 0, kDefaultScrollbarMaximum, kDefaultScrollbarValue),
                        iid, out);
    }
    case kKindStaticText:
        return HandOver(CreateLabel(0, empty), iid, out);
    case kKindListBox:
        // Capturing this is enough for these callbacks: HandOver runs them before it returns and
        // does not keep them.
        return HandOver(MakeControl<cHBWinListBox, cIHBWinListBox>(cHBWinListBox::kCLSID, false), iid, out,
                        [this](cIHBWinListBox* list) { ApplyListBoxDefaults(list); });
    case kKindGeneralWindow:
        return HandOver(MakeControl<cHBWinGen, cIHBWinGen>(cIHBWinGen::kCLSID), iid, out);
    case kKindOptGrp:
        return HandOver(MakeControl<cHBWinOptGrp, cIHBWinOptGrp>(cIHBWinOptGrp::kCLSID), iid, out,
                        [this](cIHBWinOptGrp* group) { ApplyOptGrpLook(group); });
    case kKindTextEdit:
        // The text edit has no built-in class here: only the registry makes it.
        return HandOver(MakeRegistered<cIHBWinTextEdit>(cIHBWinTextEdit::kCLSID), iid, out,
                        [this](cIHBWinTextEdit* edit) { ApplyTextEditDefaults(edit); });
    case kKindSingleLineEdit:
        return CreateSingleLineEdit(iid, out);
    case kKindCheckButton:
    case kKindRadioButton:
    {
        // The two kinds differ only in their image; style, colours and font are the same.
        const int imageID = kind == kKindCheckButton ? kCheckButtonImageID : kRadioButtonImageID;
        return HandOver(MakeControl<cHBWinBtn, cIHBWinBtn>(cHBWinBtn::kCLSID), iid, out,
                        [this, imageID](cIHBWinBtn* button) { ApplyCheckButtonDefaults(button, imageID); });
    }
    case kKindBitmapWindow:
        return HandOver(MakeControl<cHBWinBMP, cIHBWinBMP>(cHBWinBMP::kCLSID), iid, out);
    default:
        return false;
    }
}

void cHBWinCtrlMgr::ApplyListBoxDefaults(cIHBWinListBox* list)
{
    // The fill colour is read as bytes, which works without a graphic system; the native colours
    // below would all be 0 then.
    uint8 red = 0;
    uint8 green = 0;
    uint8 blue = 0;
    DefaultColor(kFieldFillColorID, red, green, blue);
    list->AsIHBWin()->SetFillColor(red, green, blue);
    list->SetFont(SystemFont(kLabelFontID));
    list->SetFontColor(cIHBWinListBox::FontColorNormal, DefaultColor(kFieldTextColorID));
    list->SetFontColor(cIHBWinListBox::FontColorSelected, DefaultColor(kSelectedTextColorID));
    list->SetFontColor(cIHBWinListBox::FontColorDisabled, DefaultColor(kDisabledTextColorID));
    list->SetHighlightColor(DefaultColor(kHighlightColorID));
    list->SetHighlightFillAlpha(1.0f);
    list->SetOutlineDrawing(true);
    list->SetDrawSunkenRect(true);
    list->SetOutlineColors(DefaultColor(kOutlineLightColorID), DefaultColor(kOutlineShadeColorID));
}

void cHBWinCtrlMgr::ApplyTextEditDefaults(cIHBWinTextEdit* edit)
{
    edit->SetFont(SystemFont(kLabelFontID));
    // A text edit starts as multi-line; CreateSingleLineEdit sets this flag again afterwards.
    edit->ClearFlag(cIHBWinTextEdit::kFlagSingleLine);
    edit->SetFillColor(DefaultColor(kFieldFillColorID));
    edit->SetHighlightFillColor(DefaultColor(kHighlightColorID));
    edit->SetFontColor(cIHBWinTextEdit::kColorSelectedText, DefaultColor(kSelectedTextColorID));
    // Text, caret and outline share one colour, so changing the field text colour changes all
    // three for edits made later.
    const unsigned text = DefaultColor(kFieldTextColorID);
    edit->SetFontColor(cIHBWinTextEdit::kColorText, text);
    edit->SetFontColor(text);
    edit->SetCaretColor(text);
    edit->SetOutlineUse(true, text);
}

// A multi-line text edit, so that creators may supply it, made one line high.
bool cHBWinCtrlMgr::CreateSingleLineEdit(unsigned iid, void** out)
{
    cIHBWinTextEdit* edit = nullptr;
    // Asks for the text edit interface, whatever the caller wants, because the setup below needs
    // it. HandOver then queries the caller's interface and drops the reference taken here.
    if (!CreateCtrl(kKindTextEdit, cIHBWinTextEdit::kIID, reinterpret_cast<void**>(&edit)) || !edit)
        return false;
    return HandOver(edit, iid, out,
                    [this](cIHBWinTextEdit* made)
                    {
                        cIHBFont* font = SystemFont(kLabelFontID);
                        // One and a half times the character height, cut to a whole number: a
                        // height of 13 gives 19. Without a font it is 16.
                        const int lineHeight =
                            font ? int(font->CharHeight(nullptr, 0) * 1.5) : kSingleLineEditDefaultHeight;
                        made->SetFont(font);
                        made->SetFlag(cIHBWinTextEdit::kFlagSingleLine);
                        // The width is a fixed 16, whatever the font; the height is only a first
                        // estimate, and the edit adjusts its window to its line heights in the
                        // next call.
                        made->AsIHBWin()->SetArea(0, 0, kSingleLineEditWidth, lineHeight);
                        made->ResizeWindowForExactLineHeights();
                    });
}

void cHBWinCtrlMgr::ApplyCheckButtonDefaults(cIHBWinBtn* button, int imageID)
{
    // Check buttons have a font of their own; an application that sets only the label font gets
    // that one instead.
    cIHBFont* font = SystemFont(kCheckButtonFontID);
    if (!font)
        font = SystemFont(kLabelFontID);
    cIHBBuffer* image = SystemBMP(imageID);
    // Stands in when there is no image: 128 wide and as high as a character, or 32 high without a
    // font. With an image, the buffer's own area takes its place.
    cJXRect imageArea{0, 0, kCheckButtonImageWidth,
                      font ? font->CharHeight(nullptr, 0) : kCheckButtonImageHeight};
    if (image)
        image->GetBufferArea(imageArea);
    button->SetFont(font);
    button->SetFontColor(4, DefaultColor(kDisabledTextColorID));
    button->SetFontColor(2, DefaultColor(kSelectedTextColorID));
    button->SetFontColor(0, DefaultColor(kFieldTextColorID));
    button->SetCaptionStyle(kCheckButtonCaptionStyle);
    button->SetGutters(kCheckButtonGutter, kCheckButtonGutter);
    // Unlike CreateButton, this passes a missing image on as null and does not fall back on the
    // standard button image.
    button->SetStyle(int(kCheckButtonStyle), image, &imageArea);
}

void cHBWinCtrlMgr::SetSystemSndVol(int volume)
{
    // Without a sound service the volume is dropped, not remembered, so a value set before Init or
    // after Shutdown has no effect.
    if (mpSoundManager)
        mpSoundManager->SetSystemSndVol(volume);
}

int cHBWinCtrlMgr::GetSystemSndVol()
{
    return mpSoundManager ? mpSoundManager->GetSystemSndVol() : 0;
}

unsigned cHBWinCtrlMgr::SystemSndID(int index)
{
    // An answer of 0 can also mean that there is no sound service.
    return mpSoundManager ? mpSoundManager->SystemSndID(index) : 0;
}

void cHBWinCtrlMgr::SetSystemSndID(int index, unsigned soundID)
{
    if (mpSoundManager)
        mpSoundManager->SetSystemSndID(index, soundID);
}

// Converts on each call, so the answer fits the current pixel format; a control dressed earlier
// keeps the native value it was given. An unknown ID and a missing graphic system both give 0,
// which a caller cannot tell from a real colour of value 0.
unsigned cHBWinCtrlMgr::DefaultColor(int id)
{
    const auto found = mColors.find(id);
    if (found == mColors.end() || !mpGraphicSystem)
        return 0;
    const uint32 rgb = found->second;
    // The casts cut each shifted value to its low byte: 0x00808040 gives 0x80, 0x80 and 0x40, that
    // is 128, 128, 64.
    return mpGraphicSystem->ConvertRGBValueToNative(static_cast<uint8>(rgb >> 16),
                                                    static_cast<uint8>(rgb >> 8), static_cast<uint8>(rgb));
}

void cHBWinCtrlMgr::SetDefaultColor(int id, unsigned native)
{
    uint8 red = 0;
    uint8 green = 0;
    uint8 blue = 0;
    // Without a graphic system the native value cannot be read, and 0, 0, 0 is stored under the
    // ID.
    if (mpGraphicSystem)
        mpGraphicSystem->ConvertNativeValueToRGB(native, red, green, blue);
    SetDefaultColor(id, red, green, blue);
}

void cHBWinCtrlMgr::SetDefaultColor(int id, uint8 red, uint8 green, uint8 blue)
{
    mColors[id] = (uint32(red) << 16) | (uint32(green) << 8) | uint32(blue);
}

// Reads the stored bytes directly and so needs no graphic system. An unknown ID gives 0, 0, 0.
void cHBWinCtrlMgr::DefaultColor(int id, uint8& red, uint8& green, uint8& blue)
{
    const auto found = mColors.find(id);
    const uint32 rgb = found == mColors.end() ? 0 : found->second;
    red = static_cast<uint8>(rgb >> 16);
    green = static_cast<uint8>(rgb >> 8);
    blue = static_cast<uint8>(rgb);
}

const cIHBString* cHBWinCtrlMgr::DefaultText(int id)
{
    return TableEntry(mTexts, id);
}

// The table counts its texts, so it keeps them as mutable objects even though
// callers hand them over read-only.
void cHBWinCtrlMgr::SetDefaultText(int id, const cIHBString* text)
{
    ReplaceTableEntry(mTexts, id, const_cast<cIHBString*>(text));
}

cIHBString* cHBWinCtrlMgr::GetFontMapping(int id)
{
    return TableEntry(mFontMappings, id);
}

int cHBWinCtrlMgr::GetFontMappingID(const cIHBString* name)
{
    if (!name)
        return 0;
    // A linear search, since the table is keyed by ID. If two IDs map to equal names, either may
    // be found, because the table has no fixed order.
    for (const auto& [id, mapped] : mFontMappings)
    {
        if (mapped->IsEqual(name, true))
            return id;
    }
    // 0 stands for no match, so a name mapped under ID 0 cannot be told from a missing one.
    return 0;
}

void cHBWinCtrlMgr::SetFontMapping(int id, const cIHBString* name)
{
    ReplaceTableEntry(mFontMappings, id, const_cast<cIHBString*>(name));
}
