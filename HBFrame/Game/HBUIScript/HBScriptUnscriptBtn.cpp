// The layout writer's attributes of a button.
#include "HBFrame/Game/HBUIScript/HBScriptParamFetch.h"
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/HBScriptUnscript.h"
#include "HBFrame/Game/HBUIScript/HBScriptUnscriptSteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptValueWriters.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

namespace
{
struct tBtnFlagWord
{
    const char* mKeyword;
    int mFlag;
    const char* mWhenSet;
    const char* mWhenClear;
};
// No fill and the two "no" tip bits mean the opposite of their keywords.
constexpr tBtnFlagWord kBtnFlagWords[] = {
    {"toggle", cIHBWinBtn::BtnOn, "on", "off"},
    {"triggerondown", cIHBWinBtn::BtnTriggerOnDown, "on", "off"},
    {"showcaption", cIHBWinBtn::BtnShowCaption, "yes", "no"},
    {"fill", cIHBWinBtn::BtnNoFill, "no", "yes"},
    {"autosize", cIHBWinBtn::BtnAutoSize, "yes", "no"},
    {"wrapcaption", cIHBWinBtn::BtnWrapCaption, "yes", "no"},
    {"shiftcaption", cIHBWinBtn::BtnShiftCaption, "yes", "no"},
    {"tips", cIHBWinBtn::BtnTips, "yes", "no"},
    {"tipsdelay", cIHBWinBtn::BtnTipNoDelay, "no", "yes"},
    {"tipstimeout", cIHBWinBtn::BtnTipNoTimeout, "no", "yes"},
};
constexpr std::pair<const char*, int> kBtnFontColorWords[] = {
    {"colorfontnormal", 0},    {"colorfontdisabled", 4},    {"colorfonthilited", 2},
    {"colorfontnormalbkg", 1}, {"colorfontdisabledbkg", 5}, {"colorfonthilitedbkg", 3},
};
constexpr const char* kBtnStyleWords[] = {nullptr, "label", "standard", "toggle", "radiocheck"};
constexpr const char* kBtnCaptionStyles[] = {"center", "left", "right"};

void WriteBtnFont(cIHBWinBtn* control, cJXString& text)
{
    WriteFontID(text, "font", [&](unsigned& id) { return control->GetFontStyle(id) && id != 0; });
    for (const auto& [keyword, index] : kBtnFontColorWords)
    {
        const auto which = index;
        WriteNativeColorIf(text, keyword, [&](unsigned& c) { return control->GetFontColor(which, c); });
    }
}

void WriteBtnTips(cIHBWinBtn* control, cJXString& text)
{
    int gutters[4] = {};
    control->GetGutters(gutters[0], gutters[1], gutters[2], gutters[3]);
    script_tag_quad(text, "gutters", gutters[0], gutters[1], gutters[2], gutters[3]);
    // An empty tip text read back switches tool tips off, so a button whose
    // tips are on without a text yet (its tip text resource did not load)
    // leaves the empty text out.
    cJXString tip;
    control->GetTipText(tip);
    if (tip.Strlen() != 0 || !control->GetBtnFlag(cIHBWinBtn::BtnTips))
        script_tag_quoted(text, "tiptext", tip);
    cHBPersistResourceKey key;
    if (GetResourceKeyParam(control->AsIHBWin(), kParamTipTextKey, key) &&
        (key.group != 0 || key.instance != 0))
        script_tag_textkey(text, "tipres", key.group, key.instance);
    int x = 0;
    int y = 0;
    control->GetTipPlacementOffsets(x, y);
    script_tag_pair(text, "tipoffsets", x, y);
    int type = 0;
    control->GetTipPlacementType(type);
    script_tag_hex(text, "tipflag", uint32(type));
}
} // namespace

void unscript(cIHBWinBtn* control, cJXString& text)
{
    cIHBWin* window = control->AsIHBWin();
    WriteResourceImage(window, text, "image", kParamBtnImageKey);
    WriteBtnFont(control, text);
    for (const tBtnFlagWord& row : kBtnFlagWords)
        WriteFlagWord(text, row.mKeyword, control->GetBtnFlag(row.mFlag), row.mWhenSet, row.mWhenClear);
    WriteCodeWord(text, "style", control->GetStyle(), kBtnStyleWords);
    WriteBtnTips(control, text);
    int captionStyle = -1;
    if (control->GetCaptionStyle(captionStyle))
        WriteCodeWord(text, "align", captionStyle, kBtnCaptionStyles);
    WriteGroupInstanceKey(window, text, "btnclicksnd", kParamClickSound);
    WriteGroupInstanceKey(window, text, "btnupsnd", kParamUpSound);
}
