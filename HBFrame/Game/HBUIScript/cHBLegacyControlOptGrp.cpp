// The option group family: a group of option buttons, of which at most one
// is selected, with a main caption, a background image and an outline.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinOptGrp.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <cstdio>

namespace
{
constexpr uint32 kKeyMainCaption = 0xF00;
constexpr uint32 kKeyItemCaption = 0xF01;
constexpr uint32 kKeyDrawFill = 0xF02;
constexpr uint32 kKeyLabelFont = 0xF03;
constexpr uint32 kKeyButtonFont = 0xF04;
constexpr uint32 kKeyCaptionTextResID = 0xF0A;
constexpr uint32 kKeyBackImage = 0xF0B;
constexpr uint32 kKeyAutoFillType = 0xF0C;
constexpr uint32 kKeyOption = 0xF0D;
constexpr uint32 kAutomaticFill = 0xF0E;
constexpr uint32 kKeyAutoFillSize = 0xF10;
constexpr uint32 kKeyOptionMoveTo = 0xF11;
constexpr uint32 kKeyOptionSetSize = 0xF12;
// Words of other families that option groups read as well.
constexpr uint32 kKeyOutlineColor = 0x40B;
constexpr uint32 kKeyInitSelection = 0x501;

constexpr cHBLegacyControl::tWord kOptGrpWords[] = {
    {"HBWinOptGrp", cIHBWinOptGrp::kCLSID},
    {"IHBWinOptGrp", cIHBWinOptGrp::kIID},
    {"maincaption", kKeyMainCaption},
    {"itemcaption", kKeyItemCaption},
    {"drawfill", kKeyDrawFill},
    {"labelfont", kKeyLabelFont},
    {"buttonfont", kKeyButtonFont},
    {"labelfontcolornormal", 0xF05},
    {"labelfontcolordisabled", 0xF06},
    {"buttonfontcolornormal", 0xF07},
    {"buttonfontcolorhilited", 0xF08},
    {"buttonfontcolordisabled", 0xF09},
    {"captiontextresid", kKeyCaptionTextResID},
    {"backimage", kKeyBackImage},
    {"autofilltype", kKeyAutoFillType},
    {"option", kKeyOption},
    {"automatic", kAutomaticFill},
    {"manual", 0xF0F},
    {"autofillsize", kKeyAutoFillSize},
    {"optionmoveto", kKeyOptionMoveTo},
    {"optionsetsize", kKeyOptionSetSize},
};

// Only the value 1 turns a flag on; any other number turns it off.
constexpr std::pair<uint32, int> kOptGrpFlags[] = {
    {kKeyMainCaption, cIHBWinOptGrp::OptGrpLabel},
    {kKeyItemCaption, cIHBWinOptGrp::OptGrpShowCaptions},
    {kKeyDrawFill, cIHBWinOptGrp::OptGrpFill},
    {LayoutWord::kOutline, cIHBWinOptGrp::OptGrpOutline},
};

constexpr std::pair<uint32, cIHBWinOptGrp::tOptGrpFontColorIdx> kOptGrpFontColors[] = {
    {0xF05, cIHBWinOptGrp::kLabelNormal},    {0xF06, cIHBWinOptGrp::kLabelDisabled},
    {0xF07, cIHBWinOptGrp::kOptionNormal},   {0xF08, cIHBWinOptGrp::kOptionHighlighted},
    {0xF09, cIHBWinOptGrp::kOptionDisabled},
};

// The image area of an option record without one.
constexpr cJXRect kNoImageArea{0, 0, 1, 1};

// The caption from its text resource; the key is kept for the writer also
// when the text does not load.
void ApplyCaptionTextResource(cIHBWin* window, const cHBScriptParameterList& parameters)
{
    uint32 group = 0;
    uint32 instance = 0;
    if (!GetPropertyGroupInstance(parameters, kKeyCaptionTextResID, group, instance))
        return;
    cJXString caption;
    if (LoadStringA(group, instance, caption))
        window->SetCaption(caption);
    SetGroupInstanceParam(window, kParamCaptionTextKey, group, instance);
}

void ApplyBackImage(cIHBWin* window, cIHBWinOptGrp* group, const cHBScriptParameterList& parameters)
{
    uint32 imageGroup = 0;
    uint32 instance = 0;
    if (!GetPropertyGroupInstance(parameters, kKeyBackImage, imageGroup, instance))
        return;
    if (cJXAutoRefCount<cIHBBuffer> image = LoadHeldBuffer(imageGroup, instance))
        group->SetBackBMP(image);
    SetHBWinImage(window, imageGroup, instance, 0);
}

// Four colours in a row, "(r,g,b)" each; all twelve numbers are needed.
void ApplyOutlineColors(cIHBWinOptGrp* group, const cHBScriptParameterList& parameters)
{
    cJXString text;
    cIHBGraphicSystem* graphics = JX::GS();
    if (!graphics || !GetPropertyString(parameters, kKeyOutlineColor, text))
        return;
    int c[12] = {};
    if (std::sscanf(text.ToChar(), "(%d,%d,%d)(%d,%d,%d)(%d,%d,%d)(%d,%d,%d)", &c[0], &c[1], &c[2], &c[3],
                    &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11]) != 12)
        return;
    unsigned native[4];
    for (int i = 0; i < 4; ++i)
        native[i] =
            graphics->ConvertRGBValueToNative(uint8(c[3 * i]), uint8(c[3 * i + 1]), uint8(c[3 * i + 2]));
    group->SetOutlineColors(native[0], native[1], native[2], native[3]);
}

// "automatic" needs a size to change anything; any other type is manual
// filling, to which the group gives size 1.
void ApplyAutoFill(cIHBWinOptGrp* group, const cHBScriptParameterList& parameters)
{
    uint32 type = 0;
    if (!GetPropertyUint32(parameters, kKeyAutoFillType, type))
        return;
    if (type != kAutomaticFill)
    {
        group->SetAutoFillType(1, 0);
        return;
    }
    int32 size = 0;
    if (GetPropertySint32(parameters, kKeyAutoFillSize, size))
        group->SetAutoFillType(0, size);
}

void InterpretOptGrpFirstPass(cIHBWin* window, cIHBWinOptGrp* group, const cHBScriptParameterList& parameters)
{
    for (const auto& [keyword, flag] : kOptGrpFlags)
    {
        uint32 value = 0;
        if (GetPropertyUint32(parameters, keyword, value))
            group->SetOptGrpFlag(flag, value == 1);
    }
    int32 x = 0;
    int32 y = 0;
    if (GetPropertyCoords(parameters, LayoutWord::kGutters, x, y))
        group->SetGutters(uint8(x), uint8(y));
    ApplySlotFont(window, group, parameters, kKeyLabelFont, 0, &cIHBWinOptGrp::SetLabelFont);
    ApplySlotFont(window, group, parameters, kKeyButtonFont, 1, &cIHBWinOptGrp::SetBtnFont);
    for (const auto& [keyword, index] : kOptGrpFontColors)
    {
        uint32 native = 0;
        if (GetPropertyNativeColor(parameters, keyword, native))
            group->SetFontColor(index, native);
    }
    ApplyCaptionTextResource(window, parameters);
    ApplyBackImage(window, group, parameters);
    ApplyOutlineColors(group, parameters);
    ApplyAutoFill(group, parameters);
}

// One field of a record: the text before the next colon, taken out with the
// colon. Without a colon the field is empty and the text stays for the next.
cJXString NextOptionField(cJXString& record)
{
    return record.SplitToken(":");
}

bool ScanOptionInt(const cJXString& field, int& out)
{
    return std::sscanf(field.ToChar(), "%d", &out) == 1;
}

// An option record "ID:caption:number:{group,instance}:(l,t,r,b)". A field
// that does not read counts as absent: no image key, the area (0,0,1,1).
void AddOption(cIHBWinOptGrp* group, const cIHBString& value)
{
    cJXString record(value);
    int id = 0;
    if (!ScanOptionInt(NextOptionField(record), id))
        return;
    const cJXString caption = NextOptionField(record);
    int number = 0;
    ScanOptionInt(NextOptionField(record), number);
    unsigned imageGroup = 0;
    unsigned instance = 0;
    const bool hasImage =
        std::sscanf(NextOptionField(record).ToChar(), "{%x,%x}", &imageGroup, &instance) == 2;
    if (!hasImage)
        imageGroup = instance = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    cJXRect area = kNoImageArea;
    if (std::sscanf(record.ToChar(), "(%d,%d,%d,%d)", &left, &top, &right, &bottom) == 4)
        area = cJXRect{left, top, right, bottom};

    cJXAutoRefCount<cIHBBuffer> image;
    if (hasImage)
        image = LoadHeldBuffer(imageGroup, instance);
    group->OptBtnAdd(unsigned(id), caption, unsigned(number), image, &area);
    // A second record of the same ID adds nothing but still names the image.
    cJXAutoRefCount<cIHBWinBtn> button;
    if (group->GetOptBtn(unsigned(id), reinterpret_cast<cIHBWinBtn**>(button.AsPPVoidParam())) && button)
        SetHBWinImage(button->AsIHBWin(), imageGroup, instance, 0);
}

// "ID:(a,b)": the ID before the first colon, the pair after it; both needed.
bool ReadOptionPair(const cIHBVariant* value, unsigned& id, int& a, int& b)
{
    cJXString record;
    if (!value || value->GetType() != kScriptTextType || !value->GetValString(record))
        return false;
    int readID = 0;
    if (!ScanOptionInt(NextOptionField(record), readID) ||
        std::sscanf(record.ToChar(), "(%d,%d)", &a, &b) != 2)
        return false;
    id = unsigned(readID);
    return true;
}

// Options exist only once every record is added, so moves and sizes come
// after all of them, wherever they stand in the tag.
void InterpretOptGrpSecondPass(cIHBWin* window, cIHBWinOptGrp* group,
                               const cHBScriptParameterList& parameters)
{
    ForEachTextValue(parameters, kKeyOption, [group](const cJXString& record) { AddOption(group, record); });
    for (const cHBScriptParameter& parameter : parameters)
    {
        unsigned id = 0;
        int a = 0;
        int b = 0;
        if (parameter.mID == kKeyOptionMoveTo && ReadOptionPair(parameter.mpValue, id, a, b))
            group->OptBtnMoveTo(id, a, b);
        else if (parameter.mID == kKeyOptionSetSize && ReadOptionPair(parameter.mpValue, id, a, b))
            group->OptBtnSize(id, a, b);
    }
    uint32 selection = 0;
    if (GetPropertyUint32(parameters, kKeyInitSelection, selection))
        group->SetValue(selection);
    if (RecordAutoFit(window, parameters))
        group->AutoSize();
}
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinOptGrp()
{
    RegisterFamily(cIHBWinOptGrp::kCLSID, cIHBWinOptGrp::kIID, &InterpretPropertiesHBWinOptGrp, kOptGrpWords);
}

void cHBLegacyControl::InterpretPropertiesHBWinOptGrp(cIHBWin* window, cHBScriptParameterList& parameters,
                                                      bool firstPass)
{
    cJXAutoRefCount<cIHBWinOptGrp> group = FamilyInterface<cIHBWinOptGrp>(window);
    if (!group)
        return;
    if (firstPass)
        InterpretOptGrpFirstPass(window, group, parameters);
    else
        InterpretOptGrpSecondPass(window, group, parameters);
}
