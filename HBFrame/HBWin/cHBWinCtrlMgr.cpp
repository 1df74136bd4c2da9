/*
 * Keeps the controls' shared look in tables keyed by ID and builds buttons, labels, sliders and
 * scrollbars from it. Init fetches the graphic and sound services and loads the starting colours;
 * fonts, bitmaps, texts and font mappings are filled through the setters. Each maker gets an
 * object from MakeControl and then configures it from its arguments and the tables, so entries
 * should be in place before controls are made. The object tables hold counted references as raw
 * pointers, which ReplaceTableEntry and ReleaseTable must balance. Shutdown empties everything,
 * after which Init can run again.
 */
#include "HBFrame/HBWin/cHBWinCtrlMgr.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/cHBWinBtn.h"
#include "HBFrame/HBWin/cHBWinScrollbar.h"
#include "HBFrame/HBWin/cHBWinText.h"
#include "HBFrame/HBWin/cIHBWin.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/JXFramework.h"
#include "HBFrame/Jaxell/cIHBString.h"
#include "HBFrame/Sound/cIHBSndMgr.h"

#include <array>

namespace
{
// IDs above 0x7FFFFFFF become negative as int. The tables are keyed by int, so a setter and a
// lookup meet on the same entry only when both convert the ID the same way.
constexpr int kHorizontalSliderImageID = int(0x88963EC1);
constexpr int kVerticalSliderImageID = int(0xA8963EC4);
constexpr int kScrollbarImageID = int(0xE8963EC7);
constexpr int kButtonFontID = int(0x68963C54);
constexpr int kButtonImageID = int(0xE8963EF1);
// This ID is also in kInitialColors, so after Init buttons are filled with 192, 192, 192 until the
// application sets another colour.
constexpr int kButtonFillColorID = int(0x28963F93);
constexpr int kLabelFontID = int(0x68963C4C);
// The style numbers are handed unchanged to the button's SetStyle. Check boxes and radio buttons
// share the last one.
constexpr unsigned kPushButtonStyle = 2;
constexpr unsigned kToggleButtonStyle = 3;
constexpr unsigned kCheckButtonStyle = 4;
constexpr unsigned kLabelAlignment = 1;
constexpr int kLabelWrapFlag = 2;

struct tInitialColor
{
    // The key in the colour table; Init overwrites a colour stored earlier under the same ID.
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
        // The entry leaves the table before its reference is released, because Release may destroy
        // the object and nothing should be able to look up a dead pointer meanwhile.
        T* old = found->second;
        table.erase(found);
        old->Release();
    }
    // A null object ends here with the old entry already gone, which is how the setters remove an
    // entry. Null is therefore never stored, and the other helpers call through the stored
    // pointers without testing them.
    if (!object)
        return;
    object->AddRef();
    // emplace does not overwrite an existing key, so it depends on the erase above.
    table.emplace(id, object);
}

// Adds no reference: the pointer is good only while the table keeps the entry, so a caller that
// holds on to it longer needs a reference of its own. Using find instead of operator[] keeps a
// failed lookup from inserting a null entry.
template <class T> T* TableEntry(const std::unordered_map<int, T*>& table, int id)
{
    const auto found = table.find(id);
    return found == table.end() ? nullptr : found->second;
}

// The contents move to a local map first, so the member table is already empty while objects are
// being destroyed. Calling this again on an empty table does nothing.
template <class T> void ReleaseTable(std::unordered_map<int, T*>& table)
{
    std::unordered_map<int, T*> released;
    released.swap(table);
    for (auto& [id, object] : released)
        object->Release();
}

// Takes one reference on the framework's service, or null.
template <class I> void AcquireService(cJXAutoRefCount<I>& held)
{
    // The old reference goes first, so that without a framework the holder ends up null rather
    // than keeping an earlier service.
    held = nullptr;
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(I::kServiceID, I::kIID, held.AsPPVoidParam());
}
// A control of the class the registry answers for its class ID, so that a
// game can replace it; the built-in class otherwise. Either way the caller
// gets one reference.
template <class Builtin, class I, class... Args> I* MakeControl(uint32 classID, Args... builtinArgs)
{
    // The constructor arguments reach only the built-in class; a control from the registry gets
    // none of them, so settings that matter must be applied through the interface afterwards, as
    // the makers do.
    I* control = nullptr;
    if (cIHBCOM* registry = ZADID())
    {
        // Both a true answer and a non-null pointer are required; anything else falls through to
        // the built-in class. The reference obtained here is passed on to the caller without
        // another AddRef.
        if (registry->GetClassObject(classID, I::kIID, reinterpret_cast<void**>(&control)) && control)
            return control;
    }
    // A new object has not been counted for the caller yet, so one reference is added to match the
    // registry path.
    Builtin* builtin = new Builtin(builtinArgs...);
    builtin->AddRef();
    return builtin;
}
} // namespace

// Only registers the service ID and priority; services and colours wait for Init.
cHBWinCtrlMgr::cHBWinCtrlMgr() : cJXSystemService(kServiceID, kServicePriority) {}

// The maps would free only their raw pointers, not the references behind them, so Shutdown has to
// release those. After an earlier Shutdown this finds empty tables and does no harm.
cHBWinCtrlMgr::~cHBWinCtrlMgr()
{
    Shutdown();
}

bool cHBWinCtrlMgr::QueryInterface(uint32 iid, void** out)
{
    // Other interface IDs go to the base class. The cast below comes before the pointer is stored
    // as void*, since with several bases the interface's address can differ from that of the
    // object.
    if (iid != cIHBWinCtrlMgr::kIID)
        return cJXSystemService::QueryInterface(iid, out);
    *out = static_cast<cIHBWinCtrlMgr*>(this);
    AddRef();
    return true;
}

bool cHBWinCtrlMgr::Init()
{
    // A repeated call must not reload the starting colours, as that would undo the changes the
    // application has made since.
    if (mbInitialised)
        return true;
    mbInitialised = true;
    AcquireService(mpGraphicSystem);
    AcquireService(mpSoundManager);
    // The RGB overload writes straight to the table, so the colours are stored even when no
    // graphic system was found.
    for (const tInitialColor& color : kInitialColors)
        SetDefaultColor(color.id, color.red, color.green, color.blue);
    return true;
}

// Clearing the flag lets a later Init fetch the services and load the starting colours again.
// Fonts, bitmaps, texts and mappings are not restored by Init and must be set anew.
bool cHBWinCtrlMgr::Shutdown()
{
    mColors.clear();
    ReleaseTable(mFonts);
    ReleaseTable(mBitmaps);
    ReleaseTable(mTexts);
    ReleaseTable(mFontMappings);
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

// All the button makers end here and differ only in the style they pass. The caller owns the one
// reference that comes with the button.
cIHBWinBtn* cHBWinCtrlMgr::CreateButton(unsigned style, unsigned id, const cIHBString& caption,
                                        cIHBBuffer* image, const cJXRect* imageArea, unsigned keyEquivalent)
{
    cIHBFont* font = SystemFont(kButtonFontID);
    // A null image selects the shared button bitmap, which is itself null if none has been set.
    // The image area is passed on unchanged in either case.
    if (!image)
        image = SystemBMP(kButtonImageID);
    cIHBWinBtn* button = MakeControl<cHBWinBtn, cIHBWinBtn>(cHBWinBtn::kCLSID);
    cIHBWin* window = button->AsIHBWin();
    window->SetID(id);
    window->SetCaption(caption);
    // DefaultColor answers in the screen's pixel format, and 0 when there is no graphic system, so
    // the fill is then 0 as well.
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

// Check boxes and radio buttons are built alike. Nothing here makes radio buttons exclude each
// other; nsHBWinUtils::ExcludeButtonByRange can do that over a range of IDs.
cIHBWinBtn* cHBWinCtrlMgr::CreateRadioCheck(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                            const cJXRect* imageArea, unsigned keyEquivalent)
{
    return CreateButton(kCheckButtonStyle, id, caption, image, imageArea, keyEquivalent);
}

cIHBWinText* cHBWinCtrlMgr::CreateLabel(unsigned id, const cIHBString& caption)
{
    cIHBFont* font = SystemFont(kLabelFontID);
    // The text takes the colour of the label font, or 0 when no such font has been set.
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
    // Fitting comes last because the size depends on the caption and font set above.
    label->FitWindowToText(false, false);
    return label;
}

cIHBWinOptGrp* cHBWinCtrlMgr::CreateOptGrp(unsigned, const cIHBString&, const cJXRect*)
{
    return nullptr;
}

cIHBWinBMP* cHBWinCtrlMgr::CreateWinBMP(unsigned, cIHBBuffer*, bool)
{
    return nullptr;
}

cIHBWinSlider* cHBWinCtrlMgr::CreateSlider(unsigned id, int direction, int minimum, int maximum, int value)
{
    cIHBWinSlider* slider = MakeControl<cHBWinSlider, cIHBWinSlider>(cHBWinSlider::kCLSID);
    slider->AsIHBWin()->SetID(id);
    slider->SetDirection(cIHBWinSlider::tSliderWindowDirection(direction));
    // Any direction other than Horizontal gets the vertical image. The image is null if the
    // application has not stored that bitmap.
    slider->SetImage(
        SystemBMP(direction == cIHBWinSlider::Horizontal ? kHorizontalSliderImageID : kVerticalSliderImageID),
        nullptr);
    // The limits go in before the value, so that the value is set against the final range.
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
    // This is the slider side of the same control, not a second object, and it is not released
    // here. Direction, image and limits are set through it, the value through the scrollbar
    // itself.
    cIHBWinSlider* slider = scrollbar->AsIHBWinSlider();
    slider->SetDirection(cIHBWinSlider::tSliderWindowDirection(direction));
    // One bitmap serves both directions, unlike the plain slider.
    slider->SetImage(SystemBMP(kScrollbarImageID), nullptr);
    slider->SetMinimumValue(minimum);
    slider->SetMaximumValue(maximum);
    scrollbar->SetValue(value);
    return scrollbar;
}

cIHBWinSpinner* cHBWinCtrlMgr::CreateSpinner(unsigned, int, int, int, int, int)
{
    return nullptr;
}

cIHBWinLineInput* cHBWinCtrlMgr::CreateLineInput(unsigned, bool)
{
    return nullptr;
}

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

cIHBWinBtn* cHBWinCtrlMgr::CreateRadioButton(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                             const cJXRect* imageArea, unsigned keyEquivalent)
{
    return CreateButton(kCheckButtonStyle, id, caption, image, imageArea, keyEquivalent);
}

bool cHBWinCtrlMgr::RegisterCtrlCreator(cIHBCtrlCreator*)
{
    return false;
}

bool cHBWinCtrlMgr::RemoveCtrlCreator(cIHBCtrlCreator*)
{
    return false;
}

bool cHBWinCtrlMgr::CreateCtrl(unsigned, unsigned, void**)
{
    return false;
}

bool cHBWinCtrlMgr::CreateDefaultCtrl(unsigned, unsigned, void**)
{
    return false;
}

void cHBWinCtrlMgr::SetSystemSndVol(int volume)
{
    if (mpSoundManager)
        mpSoundManager->SetSystemSndVol(volume);
}

int cHBWinCtrlMgr::GetSystemSndVol()
{
    // An answer of 0 can mean silence or no sound manager.
    return mpSoundManager ? mpSoundManager->GetSystemSndVol() : 0;
}

unsigned cHBWinCtrlMgr::SystemSndID(int index)
{
    return mpSoundManager ? mpSoundManager->SystemSndID(index) : 0;
}

void cHBWinCtrlMgr::SetSystemSndID(int index, unsigned soundID)
{
    if (mpSoundManager)
        mpSoundManager->SetSystemSndID(index, soundID);
}

// Converting on each read instead of storing native values keeps the table independent of the
// pixel format.
unsigned cHBWinCtrlMgr::DefaultColor(int id)
{
    const auto found = mColors.find(id);
    if (found == mColors.end() || !mpGraphicSystem)
        return 0;
    // The channels are packed as 0xRRGGBB and the uint8 casts cut off the higher ones. For 128,
    // 128, 64 the entry is 0x808040: shifted by 16 it gives 0x80, by 8 it gives 0x8080, cut to
    // 0x80, and unshifted it is cut to 0x40.
    const uint32 rgb = found->second;
    return mpGraphicSystem->ConvertRGBValueToNative(static_cast<uint8>(rgb >> 16),
                                                    static_cast<uint8>(rgb >> 8), static_cast<uint8>(rgb));
}

// Without a graphic system the channels stay 0, so black replaces whatever was stored under the
// ID.
void cHBWinCtrlMgr::SetDefaultColor(int id, unsigned native)
{
    uint8 red = 0;
    uint8 green = 0;
    uint8 blue = 0;
    if (mpGraphicSystem)
        mpGraphicSystem->ConvertNativeValueToRGB(native, red, green, blue);
    SetDefaultColor(id, red, green, blue);
}

void cHBWinCtrlMgr::SetDefaultColor(int id, uint8 red, uint8 green, uint8 blue)
{
    mColors[id] = (uint32(red) << 16) | (uint32(green) << 8) | uint32(blue);
}

// Reads the table directly, so it gives the stored colour even when there is no graphic system and
// the native form answers 0.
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
    // The table shares the caller's object instead of copying it, so later changes to that text
    // show here too. Its lifetime must be governed by its reference count.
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
    // A linear search over an unordered map: if two IDs carry the same name, which of them is
    // answered is not defined. A mapping stored under ID 0 looks the same as no match.
    for (const auto& [id, mapped] : mFontMappings)
    {
        if (mapped->IsEqual(name, true))
            return id;
    }
    return 0;
}

void cHBWinCtrlMgr::SetFontMapping(int id, const cIHBString* name)
{
    // As with the default texts, the name object itself is shared, so changing it afterwards
    // changes what GetFontMappingID finds.
    ReplaceTableEntry(mFontMappings, id, const_cast<cIHBString*>(name));
}
