// The keywords every window made from a layout understands.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptProperties.h"
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Platform/Tools/MacDisplay.h"

#include <array>
#include <span>
#include <vector>

namespace
{
// In registration order; the first registration of a word wins, so the
// families cannot renumber these.
constexpr cHBLegacyControl::tWord kCommonWords[] = {
    {"clsid", 0xFFFFFFFF},
    {"iid", 0xFFFFFFFE},
    {"yes", 1},
    {"true", 1},
    {"no", 0},
    {"false", 0},
    {"on", 1},
    {"off", 0},
    {"HBWin", 0xE2BA00EE},
    {"IHBWin", 0x22BA0121},
    {"id", 0x100},
    {"area", 0x101},
    {"pos", 0x102},
    {"size", 0x103},
    {"fillcolor", 0x104},
    {"caption", 0x105},
    {"captionres", 0x106},
    {"transparent", 0x107},
    {"font", 0xF000},
    {"bkgcolor", 0xF001},
    {"forecolor", 0xF002},
    {"notify", 0xF003},
    {"gutters", 0xF004},
    {"style", 0xF005},
    {"left", 0xF006},
    {"right", 0xF007},
    {"center", 0xF008},
    {"flat", 0xF009},
    {"normal", 0xF00A},
    {"sunken", 0xF00B},
    {"raised", 0xF00C},
    {"fill", 0xF00D},
    {"nofill", 0xF00E},
    {"colorfontnormal", 0xF00F},
    {"colorfontdisabled", 0xF010},
    {"colorfonthilited", 0xF011},
    {"colorfontnormalbkg", 0xF012},
    {"colorfontdisabledbkg", 0xF013},
    {"colorfonthilitedbkg", 0xF014},
    {"align", 0xF015},
    {"image", 0xF016},
    {"imagetype", 0xF017},
    {"imagerect", 0xF018},
    {"outline", 0xF019},
    {"comments", 0x108},
    {"commentslmd", 0x109},
    {"commentsrmd", 0x10A},
    {"commentslmu", 0x10B},
    {"commentsrmu", 0x10C},
    {"commentsmm", 0x10D},
    {"commentsku", 0x10E},
    {"commentskd", 0x10F},
    {"winflag_visible", 0xF01A},
    {"winflag_enabled", 0xF01B},
    {"winflag_moveable", 0xF01C},
    {"winflag_sizeable", 0xF01D},
    {"winflag_sortable", 0xF01E},
    {"winflag_pbuff", 0xF01F},
    {"winflag_pbufftrans", 0xF020},
    {"winflag_pbufferase", 0xF021},
    {"winflag_pbuffvid", 0xF022},
    {"winflag_alphablend", 0xF026},
    {"winflag_mousetrans", 0xF023},
    {"winflag_ignoremouse", 0xF024},
    {"winflag_acceptfocus", 0xF025},
};

// These numbers repeat the ones given to "id" through "transparent" in kCommonWords. A layout's
// tag reaches the readers as numbers, so the two must change together or the keyword is silently
// ignored.
constexpr uint32 kKeyID = 0x100;
constexpr uint32 kKeyArea = 0x101;
constexpr uint32 kKeyPos = 0x102;
constexpr uint32 kKeySize = 0x103;
constexpr uint32 kKeyFillColor = 0x104;
constexpr uint32 kKeyCaption = 0x105;
constexpr uint32 kKeyCaptionRes = 0x106;
constexpr uint32 kKeyTransparent = 0x107;

// Each entry pairs a winflag_ keyword number with the window flag it switches. The names do not
// always match: 0xF01E is registered as "winflag_sortable" but drives Raisable.
constexpr tLayoutFlag kFirstPassFlags[] = {
    {0xF01A, cIHBWin::Visible},    {0xF01C, cIHBWin::Moveable},    {0xF01D, cIHBWin::Sizeable},
    {0xF01E, cIHBWin::Raisable},   {0xF025, cIHBWin::AcceptFocus}, {0xF026, cIHBWin::AlphaBlend},
    {0xF023, cIHBWin::MouseTrans}, {0xF024, cIHBWin::IgnoreMouse},
};

// These are read only in the second pass. PBuff, PBuffTrans and PBuffErase also have first-pass
// defaults, so until the second pass such a window has them on whatever its tag says.
constexpr tLayoutFlag kSecondPassFlags[] = {
    {0xF01B, cIHBWin::Enabled},    {0xF01F, cIHBWin::PBuff},    {0xF020, cIHBWin::PBuffTrans},
    {0xF021, cIHBWin::PBuffErase}, {0xF022, cIHBWin::PBuffVid},
};

// A window made from a layout is visible, takes the focus and stays where
// it is put unless its tag says otherwise.
constexpr std::pair<uint32, bool> kFirstPassDefaults[] = {
    {cIHBWin::Visible, true},     {cIHBWin::PBuff, true},      {cIHBWin::Raisable, false},
    {cIHBWin::PBuffTrans, true},  {cIHBWin::PBuffErase, true}, {cIHBWin::AlphaBlend, false},
    {cIHBWin::AcceptFocus, true},
};

// The order fixes the index of each comment in the stored record: "comments" is 0, "commentslmd"
// is 1, and "commentskd" is 7.
constexpr uint32 kCommentKeywords[] = {0x108, 0x109, 0x10A, 0x10B, 0x10C, 0x10D, 0x10E, 0x10F};

// Captions made at run time rather than loaded.
constexpr uint32 kRunTimeCaptionGroup = 0x0A554AE8;
// Both ends are included, so the three instances 0x0AB6C441 to 0x0AB6C443 have an empty caption.
constexpr uint32 kFirstEmptyCaption = 0x0AB6C441;
constexpr uint32 kLastEmptyCaption = 0x0AB6C443;
// The position in this array is the index of the display resolution to show, so the order matters.
constexpr std::array<uint32, 4> kResolutionCaptions = {0xCA7E17D8, 0xCA7E17D9, 0xCA7E17DA, 0xCA7E17DB};

// The flag tables hold plain numbers, and this is the one place where they are turned into the
// window's own flag type.
void SetFlag(cIHBWin* window, uint32 flag, bool on)
{
    window->SetFlag(cIHBWin::tWinFlag(flag), on);
}

void ApplyWindowFlags(cIHBWin* window, cHBScriptParameterList& parameters, std::span<const tLayoutFlag> flags)
{
    // The shared step hands each bit over as an int. The cast back to uint32 restores the value
    // from the table before it reaches the window.
    ApplyLayoutFlags(parameters, flags, [window](int bit, bool on) { SetFlag(window, uint32(bit), on); });
}
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinCommon()
{
    // The words go in as one batch, in table order, and several may share a number: "yes", "true"
    // and "on" all read as 1.
    AddWords(kCommonWords);
}

// Runs for a window of whatever family, once for each pass. The first pass sets defaults,
// identity, geometry, captions and comments; the second only applies the flags of
// kSecondPassFlags.
void cHBLegacyControl::InterpretPropertiesHBWinCommon(cIHBWin* window, cHBScriptParameterList& parameters,
                                                      bool firstPass)
{
    if (firstPass)
        InterpretCommonFirstPass(window, parameters);
    else
        InterpretCommonSecondPass(window, parameters);
}

void cHBLegacyControl::InterpretCommonFirstPass(cIHBWin* window, cHBScriptParameterList& parameters)
{
    // The defaults must come before the tag's own flags. With "winflag_visible" given as "no",
    // Visible is set here and cleared by the next step; in the other order the default would win.
    for (const auto& [flag, on] : kFirstPassDefaults)
        SetFlag(window, flag, on);
    ApplyWindowFlags(window, parameters, kFirstPassFlags);
    uint32 id = 0;
    // Without an "id" the window keeps the ID it already has, and 0 is not forced on it.
    if (GetPropertyUint32(parameters, kKeyID, id))
        window->SetID(id);
    ApplyGeometry(window, parameters);
    uint8 red = 0;
    uint8 green = 0;
    uint8 blue = 0;
    if (GetPropertyColor(parameters, kKeyFillColor, red, green, blue))
        window->SetFillColor(red, green, blue);
    ApplyCaptions(window, parameters);
    // Only the presence of the keyword counts, not its value. A "winflag_pbufftrans" in the same
    // tag is read in the second pass, so it is applied on top of this.
    if (HasProperty(parameters, kKeyTransparent))
        SetFlag(window, cIHBWin::PBuffTrans, true);
    RecordComments(window, parameters);
}

void cHBLegacyControl::InterpretCommonSecondPass(cIHBWin* window, cHBScriptParameterList& parameters)
{
    ApplyWindowFlags(window, parameters, kSecondPassFlags);
}

// An area that does not read as four numbers counts as absent, so that
// "pos" and "size" apply instead.
void cHBLegacyControl::ApplyGeometry(cIHBWin* window, cHBScriptParameterList& parameters)
{
    cJXRect area;
    // A readable "area" settles both position and size, and "pos" and "size" are then not looked
    // at.
    if (GetPropertyArea(parameters, kKeyArea, area))
    {
        window->SetArea(area);
        return;
    }
    int32 x = 0;
    int32 y = 0;
    // Position and size are independent, so a tag may give one without the other. Both reads share
    // x and y, which works because each setter runs only after its own read succeeds.
    if (GetPropertyCoords(parameters, kKeyPos, x, y))
        window->HBWinMoveTo(x, y);
    if (GetPropertyCoords(parameters, kKeySize, x, y))
        window->SetSize(x, y);
}

// Applies up to three sources in rising priority: the literal "caption", the string named by
// "captionres", then a caption made at run time. Each one replaces the one before, so the order of
// the steps decides the result.
void cHBLegacyControl::ApplyCaptions(cIHBWin* window, cHBScriptParameterList& parameters)
{
    cJXString caption;
    if (GetPropertyString(parameters, kKeyCaption, caption))
        window->SetCaption(caption);
    uint32 group = 0;
    uint32 instance = 0;
    if (GetPropertyGroupInstance(parameters, kKeyCaptionRes, group, instance))
    {
        // If the string cannot be loaded, the literal caption stays on the window. The key is
        // recorded below in either case, so the reference is not lost with the text.
        if (LoadStringA(group, instance, caption))
            window->SetCaption(caption);
        SetResourceKeyParam(window, kParamCaptionKey, {kScriptTextResourceType, group, instance});
    }
    ApplyResolutionCaption(window, group, instance);
    // Stored for every window, with or without "captionres"; the resource key above is stored only
    // when the keyword was read.
    SetGroupInstanceParam(window, kParamCaptionGroupInstance, group, instance);
}

// A resolution beyond the display's list keeps the caption it has.
void cHBLegacyControl::ApplyResolutionCaption(cIHBWin* window, uint32 group, uint32 instance)
{
    // Captions outside this group are ordinary ones and are left as ApplyCaptions set them.
    if (group != kRunTimeCaptionGroup)
        return;
    if (instance >= kFirstEmptyCaption && instance <= kLastEmptyCaption)
    {
        window->SetCaption(cJXString());
        return;
    }
    for (size_t n = 0; n < kResolutionCaptions.size(); ++n)
    {
        int width = 0;
        int height = 0;
        // Instance 0xCA7E17DA matches at n = 2, so it asks for the display's resolution number 2.
        // If that one is 1024 by 768, the caption becomes "1024x768".
        if (instance != kResolutionCaptions[n] || !MacDisplay::GetNthNativeResolution(int(n), width, height))
            continue;
        cJXString caption;
        caption.Sprintf("%dx%d", width, height);
        window->SetCaption(caption);
    }
}

void cHBLegacyControl::RecordComments(cIHBWin* window, cHBScriptParameterList& parameters)
{
    // The loop below runs to kCommentCount but indexes kCommentKeywords, so a difference between
    // the two would read past the array. This stops the build instead.
    static_assert(std::size(kCommentKeywords) == kCommentCount);
    tCommentRecord comments(kCommentCount);
    for (size_t i = 0; i < comments.size(); ++i)
        GetPropertyString(parameters, kCommentKeywords[i], comments[i]);
    // The record is stored with all its slots even if the tag has no comments; those not given
    // stay empty. The window's parameter takes over the strings, so the local vector must not be
    // used afterwards.
    StoreOwnedParam(window, kParamComments, std::move(comments));
}
