#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptParamFetch.h"
#include "HBFrame/Game/HBUIScript/HBScriptUnscript.h"
#include "HBFrame/Game/HBUIScript/HBScriptValueWriters.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cIHBWinFlatRect.h"
#include "HBFrame/HBWin/Controls/cIHBWinListBox.h"
#include "HBFrame/HBWin/Controls/cIHBWinOptGrp.h"
#include "HBFrame/HBWin/Controls/cIHBWinOutline.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Controls/cIHBWinTextTicker.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Files/cIHBWinFileBrowser.h"
#include "HBFrame/HBWin/Files/cIHBWinFolders.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinLineInput.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/TreeView/cIHBWinTreeView.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

namespace
{
struct tClassRow
{
    const char* mName;
    uint32 mCLSID;
    uint32 mIID;
};

// The probing order and the names of classes and interfaces alike.
constexpr tClassRow kClassRows[] = {
    {"HBWinFlatRect", 0xC2AFA76E, 0xC2AFA76F},  {"HBWinText", 0x00000592, 0x212CDC1F},
    {"HBWinTextEdit", 0x231A1C58, 0x231A1C57},  {"HBWinListBox", 0x00000598, 0x4132242B},
    {"HBWinLineInput", 0x21335C5A, 0x21335C59}, {"HBWinCombo", 0x0000059B, 0x412CE496},
    {"HBWinBtn", 0x22ECFC47, 0x00008810},       {"HBWinBMP", 0x82FE68C4, 0xC12CEA13},
    {"HBWinScrollbar", 0x61325A2E, 0x61325A2D}, {"HBWinSlider", 0x21325208, 0x21325207},
    {"HBWinOptGrp", 0xA1336CC1, 0xA1336CC0},    {"HBWinSpinner", 0x612CE0C4, 0x612CE0C3},
    {"HBWinOutline", 0x4303E5B6, 0xE303E5AE},   {"HBWinTextTicker", 0xE32F0B31, 0x032F0B3C},
    {"HBWinGen", 0x4386D516, 0x5386D516},       {"HBWinFileBrowser", 0x1AA52EA4, 0x3AA52E64},
    {"HBWinTreeView", 0x3AE8BAE1, 0x3AE8BAD2},  {"HBWinFolders", 0x078E8055, 0xA13351B8},
    {"HBWinGrid", 0xDAA6B9BF, 0xDAA6B9BE},      {"HBWinCustom", 0x478D1E6F, 0x678D1E84},
    {"HBWin", 0xE2BA00EE, 0x22BA0121},
};
constexpr uint32 kPlainWindowCLSID = 0xE2BA00EE;

struct tWinFlagRow
{
    const char* mKeyword;
    cIHBWin::tWinFlag mFlag;
};
constexpr tWinFlagRow kWinFlagRows[] = {
    {"winflag_visible", cIHBWin::Visible},         {"winflag_enabled", cIHBWin::Enabled},
    {"winflag_moveable", cIHBWin::Moveable},       {"winflag_sizeable", cIHBWin::Sizeable},
    {"winflag_sortable", cIHBWin::Raisable},       {"winflag_pbuff", cIHBWin::PBuff},
    {"winflag_pbufftrans", cIHBWin::PBuffTrans},   {"winflag_pbufferase", cIHBWin::PBuffErase},
    {"winflag_pbuffvid", cIHBWin::PBuffVid},       {"winflag_alphablend", cIHBWin::AlphaBlend},
    {"winflag_acceptfocus", cIHBWin::AcceptFocus}, {"winflag_mousetrans", cIHBWin::MouseTrans},
    {"winflag_ignoremouse", cIHBWin::IgnoreMouse},
};

const char* const kCommentWords[cHBLegacyControl::kCommentCount] = {
    "comments",    "commentslmd", "commentsrmd", "commentslmu",
    "commentsrmu", "commentsmm",  "commentsku",  "commentskd"};

uint32 Uint32Param(cIHBWin* window, uint32 parameter)
{
    cJXAutoRefCount<cIHBVariant> value;
    uint32 number = 0;
    if (window->GetParam(parameter, reinterpret_cast<cIHBVariant**>(value.AsPPVoidParam())) && value)
        value->GetValUint32(number);
    return number;
}

bool Answers(cIHBWin* window, uint32 iid)
{
    cIHBUnknown* answer = nullptr;
    if (!window->QueryInterface(iid, reinterpret_cast<void**>(&answer)) || !answer)
        return false;
    answer->Release();
    return true;
}

// Parameters first; then the first row the window answers fills what is
// still missing; then the plain window.
void ResolveClass(cIHBWin* window, uint32& clsid, uint32& iid)
{
    clsid = Uint32Param(window, cHBLegacyControl::kParamClassID);
    iid = Uint32Param(window, cHBLegacyControl::kParamInterfaceID);
    if (clsid == 0 || iid == 0)
    {
        for (const tClassRow& row : kClassRows)
        {
            if (!Answers(window, row.mIID))
                continue;
            if (iid == 0)
                iid = row.mIID;
            if (clsid == 0)
                clsid = row.mCLSID;
        }
    }
    if (iid == 0)
        iid = cIHBWin::kIID;
    if (clsid == 0)
        clsid = kPlainWindowCLSID;
}

void WriteClass(cJXString& text, uint32 clsid, uint32 iid)
{
    cJXString classText;
    cJXString interfaceText;
    classText.Sprintf("0x%08lx", static_cast<unsigned long>(clsid));
    interfaceText.Sprintf("0x%08lx", static_cast<unsigned long>(iid));
    for (const tClassRow& row : kClassRows)
    {
        if (row.mCLSID == clsid)
            classText.Sprintf("%s", row.mName);
        if (row.mIID == iid)
            interfaceText.Sprintf("I%s", row.mName);
    }
    cJXString attributes;
    attributes.Sprintf("clsid=%s iid=%s ", classText.ToChar(), interfaceText.ToChar());
    text.Append(attributes);
}

void WriteCaption(cIHBWin* window, cJXString& text)
{
    const cIHBString& caption = window->GetCaption();
    if (caption.Strlen() != 0)
        script_tag_quoted(text, "caption", caption);
    cHBPersistResourceKey key;
    if (GetResourceKeyParam(window, cHBLegacyControl::kParamCaptionKey, key) &&
        (key.group != 0 || key.instance != 0))
        script_tag_textkey(text, "captionres", key.group, key.instance);
}

// Only the reader's record of eight texts counts as comments.
void WriteComments(cIHBWin* window, cJXString& text)
{
    const auto* record =
        OwnedParam<cHBLegacyControl::tCommentRecord>(window, cHBLegacyControl::kParamComments);
    if (!record || record->size() != cHBLegacyControl::kCommentCount)
        return;
    for (size_t i = 0; i < record->size(); ++i)
        if ((*record)[i].Strlen() != 0)
            script_tag_quoted(text, kCommentWords[i], (*record)[i]);
}

template <class tFamily> void WriteFamily(cIHBWin* window, cJXString& text)
{
    tFamily* family = nullptr;
    if (!window->QueryInterface(tFamily::kIID, reinterpret_cast<void**>(&family)) || !family)
        return;
    unscript(family, text);
    family->Release();
}

struct tFamilyRow
{
    uint32 mIID;
    void (*mWrite)(cIHBWin*, cJXString&);
};
constexpr tFamilyRow kFamilyRows[] = {
    {cIHBWinFlatRect::kIID, WriteFamily<cIHBWinFlatRect>},
    {cIHBWinText::kIID, WriteFamily<cIHBWinText>},
    {cIHBWinOutline::kIID, WriteFamily<cIHBWinOutline>},
    {cIHBWinTextTicker::kIID, WriteFamily<cIHBWinTextTicker>},
    {cIHBWinBMP::kIID, WriteFamily<cIHBWinBMP>},
    {cIHBWinGen::kIID, WriteFamily<cIHBWinGen>},
    {cIHBWinFolders::kIID, WriteFamily<cIHBWinFolders>},
    {cIHBWinSlider::kIID, WriteFamily<cIHBWinSlider>},
    {cIHBWinScrollbar::kIID, WriteFamily<cIHBWinScrollbar>},
    {cIHBWinSpinner::kIID, WriteFamily<cIHBWinSpinner>},
    {cIHBWinOptGrp::kIID, WriteFamily<cIHBWinOptGrp>},
    {cIHBWinListBox::kIID, WriteFamily<cIHBWinListBox>},
    {cIHBWinCombo::kIID, WriteFamily<cIHBWinCombo>},
    {cIHBWinLineInput::kIID, WriteFamily<cIHBWinLineInput>},
    {cIHBWinTextEdit::kIID, WriteFamily<cIHBWinTextEdit>},
    {cIHBWinTreeView::kIID, WriteFamily<cIHBWinTreeView>},
    {cIHBWinBtn::kIID, WriteFamily<cIHBWinBtn>},
    {cIHBWinFileBrowser::kIID, WriteFamily<cIHBWinFileBrowser>},
    {cIHBWinGrid::kIID, WriteFamily<cIHBWinGrid>},
};
} // namespace

void unscript_IHBWin(cIHBWin* window, cJXString& text)
{
    if (!window)
        return;
    text.Append("<LEGACY ", 8);
    uint32 clsid = 0;
    uint32 iid = 0;
    ResolveClass(window, clsid, iid);
    WriteClass(text, clsid, iid);
    if (window->GetID() != 0)
        script_tag_hex(text, "id", window->GetID());
    script_tag_quad(text, "area", window->GetL(), window->GetT(), window->GetR(), window->GetB());
    uint8 red = 0;
    uint8 green = 0;
    uint8 blue = 0;
    window->GetFillColor(red, green, blue);
    script_tag_color(text, "fillcolor", red, green, blue);
    WriteCaption(window, text);
    WriteComments(window, text);
    for (const tWinFlagRow& row : kWinFlagRows)
        script_tag_binary(text, row.mKeyword, window->GetFlag(row.mFlag));
    for (const tFamilyRow& row : kFamilyRows)
        if (row.mIID == iid)
            row.mWrite(window, text);
    text.Append(">\n", 2);
}
