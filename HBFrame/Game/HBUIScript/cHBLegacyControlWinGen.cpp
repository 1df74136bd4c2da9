// The general-window family: panels and dialogs, under two class words.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBDummyWinProc.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <cstdio>

namespace
{
// These four keys and the plain numbers 0x10004 to 0x1000F in the tables below share one
// numbering, one number to a property word, so a new word needs a number that is not yet taken.
constexpr uint32 kKeyUserData = 0x10000;
constexpr uint32 kKeyBltType = 0x10001;
constexpr uint32 kKeyDivider = 0x10002;
constexpr uint32 kKeyBlueBar = 0x10003;

// The first two words carry the same class ID, so either spelling leads to one family. The words
// tiled and edge are values, not keys: they hold the constants that BlitType compares with. The
// numbers from 0x10004 up are written again in kWinGenFlags, so a change in one table must be made
// in the other.
constexpr cHBLegacyControl::tWord kWinGenWords[] = {
    {"VQRWinGen", cIHBWinGen::kCLSID},
    {"HBWinGen", cIHBWinGen::kCLSID},
    {"IHBWinGen", cIHBWinGen::kIID},
    {"userdata", kKeyUserData},
    {"blttype", kKeyBltType},
    {"tiled", cIHBWinGen::kBGTiled},
    {"edge", cIHBWinGen::kBGEdge},
    {"divider", kKeyDivider},
    {"bluebar", kKeyBlueBar},
    {"moveable", 0x10004},
    {"sizeable", 0x10005},
    {"defaultkeys", 0x10006},
    {"closevisible", 0x10007},
    {"gobackvisible", 0x10008},
    {"minmaxvisible", 0x10009},
    {"closedisabled", 0x1000A},
    {"gobackdisabled", 0x1000B},
    {"minmaxdisabled", 0x1000C},
    {"titlebar", 0x1000D},
    {"paint", 0x1000E},
    {"sidebar", 0x1000F},
};

// The rows that end in true join the word for a part with the bit that takes this part away, such
// as titlebar with kNoTitleBar and paint with kPaintsNothing. Fill and outline come from
// LayoutWord and so have no entry in kWinGenWords.
constexpr tLayoutFlag kWinGenFlags[] = {
    {0x10004, cIHBWinGen::kMovable},
    {0x10005, cIHBWinGen::kSizable},
    {0x10006, cIHBWinGen::kCloseOnEscape},
    {0x10007, cIHBWinGen::kCloseButton},
    {0x10008, cIHBWinGen::kSysButton55},
    {0x10009, cIHBWinGen::kSysButton54},
    {0x1000A, cIHBWinGen::kCloseButtonDisabled},
    {0x1000B, cIHBWinGen::kSysButton55Disabled},
    {0x1000C, cIHBWinGen::kSysButton54Disabled},
    {0x1000D, cIHBWinGen::kNoTitleBar, true},
    {LayoutWord::kFill, cIHBWinGen::kNoBackground, true},
    {LayoutWord::kOutline, cIHBWinGen::kNoFrame, true},
    {0x1000E, cIHBWinGen::kPaintsNothing, true},
    {0x1000F, cIHBWinGen::kSideBar},
};

// Only tiled and edge have words; every other number stretches.
cIHBWinGen::BGBltType BlitType(const cHBScriptParameterList& parameters)
{
    // The start value is what a tag without blttype gets, so its image is tiled, not stretched.
    uint32 type = cIHBWinGen::kBGTiled;
    GetPropertyUint32(parameters, kKeyBltType, type);
    if (type == cIHBWinGen::kBGTiled || type == cIHBWinGen::kBGEdge)
        return cIHBWinGen::BGBltType(type);
    return cIHBWinGen::kBGStretched;
}

void ApplyBackground(cIHBWin* window, cIHBWinGen* generic, const cHBScriptParameterList& parameters)
{
    uint32 group = 0;
    uint32 instance = 0;
    if (!GetPropertyGroupInstance(parameters, LayoutWord::kImage, group, instance))
        return;
    // When no image can be loaded the background is left alone, but the key is still recorded on
    // the window below.
    if (cJXAutoRefCount<cIHBBuffer> image = LoadHeldBuffer(group, instance))
        generic->SetBackgroundBitmap(BlitType(parameters), image);
    RecordImageKey(window, cHBLegacyControl::kParamBackgroundImageKey, group, instance);
}

void InterpretWinGenFirstPass(cIHBWin* window, cIHBWinGen* generic, cHBScriptParameterList& parameters)
{
    ApplyLayoutFlags(parameters, kWinGenFlags,
                     [generic](int bit, bool on) { generic->SetWinGenFlag(bit, on); });
    uint32 userData = 0;
    if (GetPropertyUint32(parameters, kKeyUserData, userData))
        generic->SetUserData(userData);
    ApplyBackground(window, generic, parameters);
    int32 x = 0;
    int32 y = 0;
    // Both gutters are narrowed to eight bits, so only values from 0 to 255 arrive unchanged.
    if (GetPropertyCoords(parameters, LayoutWord::kGutters, x, y))
        generic->SetGutters(uint8(x), uint8(y));
    // A window from a layout has a procedure until game code installs one.
    generic->SetWinProc(cJXAutoRefCount<cIHBWinProc>(new cHBDummyWinProc));
}

// "(id,left,top,right,bottom)"; all five numbers or none.
void AddColorBar(cIHBWinGen* generic, const cJXString& text)
{
    unsigned id = 0;
    cJXRect area;
    // sscanf returns how many numbers it converted: "(7,0,0,200,20)" gives 5 and adds a bar,
    // "(7,0,0,200)" gives 4 and adds nothing. The %d fields are written straight into the
    // rectangle, so its members must stay int.
    if (std::sscanf(text.Data(), "(%u,%d,%d,%d,%d)", &id, &area.left, &area.top, &area.right, &area.bottom) ==
        5)
        generic->AddColorBar(int(id), 0, 0, area);
}

// "(id,y)"; both numbers or none.
void AddDivider(cIHBWinGen* generic, const cJXString& text)
{
    unsigned id = 0;
    int y = 0;
    if (std::sscanf(text.Data(), "(%u,%d)", &id, &y) == 2)
        generic->AddDividerH(int(id), y);
}

// Colour bars and dividers come in the order of the tag.
void InterpretWinGenSecondPass(cIHBWinGen* generic, cHBScriptParameterList& parameters)
{
    // The list is walked directly instead of being asked by key, so one tag can carry several bars
    // and dividers and each of them is added.
    for (const cHBScriptParameter& parameter : parameters)
    {
        cJXString text;
        if (!parameter.mpValue || parameter.mpValue->GetType() != kScriptTextType ||
            !parameter.mpValue->GetValString(text))
            continue;
        if (parameter.mID == kKeyBlueBar)
            AddColorBar(generic, text);
        else if (parameter.mID == kKeyDivider)
            AddDivider(generic, text);
    }
}
} // namespace

void cHBLegacyControl::ControlVocabularyVQRWinGen()
{
    RegisterFamily(cIHBWinGen::kCLSID, cIHBWinGen::kIID, &InterpretPropertiesVQRWinGen, kWinGenWords);
}

void cHBLegacyControl::InterpretPropertiesVQRWinGen(cIHBWin* window, cHBScriptParameterList& parameters,
                                                    bool firstPass)
{
    // A window without this interface gives null, and its properties are then skipped in either
    // pass. The first pass sets single values such as flags and background; the second adds the
    // pieces that may repeat.
    cJXAutoRefCount<cIHBWinGen> generic = FamilyInterface<cIHBWinGen>(window);
    if (!generic)
        return;
    if (firstPass)
        InterpretWinGenFirstPass(window, generic, parameters);
    else
        InterpretWinGenSecondPass(generic, parameters);
}
