/*
 * Makes the texts the window spy shows for a window, and marks windows through a window parameter
 * so that they can be recognised later. TreeRow and StatusLine build on the same interface name
 * and quoted caption. StatusLine accepts a null window and says "none", while TreeRow needs a real
 * one.
 */
#include "HBFrame/Tools/HBTools/HBWinSpyText.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"

namespace
{
struct tInterfaceName
{
    uint32 iid;
    const char* name;
};

// Read column by column: the first interface a window answers names it.
constexpr tInterfaceName kInterfaceNames[] = {
    {0xC12CEA13, "BMP"},
    {0x00008810, "Btn"},
    {0x88A0BBFA, "ColorPicker"},
    {0x412CE496, "Combo"},
    {0x22C2EB1F, "CtrlMgr"},
    {0x678D1E84, "Custom"},
    {0x5B79B460, "DebugMenuService"},
    {0xC12E57E2, "Dlg"},
    {0x3AA52E64, "FileBrowser"},
    {0xC2AFA76F, "FlatRect"},
    {0xA13351B8, "Folders"},
    {0x5386D516, "Gen"},
    {0x37C86704, "GenTitleBar"},
    {0xDAA6B9BE, "Grid"},
    {0x21335C59, "LineInput"},
    {0x4132242B, "ListBox"},
    {0xA1336CC0, "OptGrp"},
    {0xE303E5AE, "Outline"},
    {0x1AAD4A4A, "PieMenu"},
    {0x66E06F17, "PieMenuOwnerDraw"},
    {0x61325A2D, "Scrollbar"},
    {0x21325207, "Slider"},
    {0x612CE0C3, "Spinner"},
    {0x212CDC1F, "Text"},
    {0x231A1C57, "TextEdit"},
    {0x032F0B3C, "TextTicker"},
    {0x22C010CD, "ToolTipMgr"},
    {0x22C010CF, "ToolTip"},
    {0x3AE8BAD2, "TreeView"},
    {0x563517B0, "ProcResView"},
};
// Longer captions are cut to this many chars; shorter ones appear whole.
constexpr uint32 kCaptionShown = 16;
} // namespace

namespace HBWinSpyText
{
const char* InterfaceNameOf(cIHBWin* window)
{
    if (!window)
        return "unknown";
    // Table order decides: a window that answers both "Btn" and "Gen" is shown as "Btn", which
    // comes first.
    for (const tInterfaceName& entry : kInterfaceNames)
    {
        cIHBUnknown* face = nullptr;
        if (window->QueryInterface(entry.iid, reinterpret_cast<void**>(&face)) && face)
        {
            // The query is a test of identity, so the reference it gave is returned at once.
            face->Release();
            return entry.name;
        }
    }
    return "unknown";
}

cJXString QuotedCaption(cIHBWin* window)
{
    cJXString quoted;
    // A precision given by an asterisk is read as an int, hence the cast.
    quoted.Sprintf("\"%-.*s\"", int(kCaptionShown), window->GetCaption().ToChar());
    return quoted;
}

cJXString TreeRow(cIHBWin* window)
{
    cJXString row;
    row.Sprintf("%08lx [%s] ", static_cast<unsigned long>(window->GetID()), InterfaceNameOf(window));
    row.Append(QuotedCaption(window));
    return row;
}

cJXString StatusLine(const char* label, cIHBWin* window)
{
    cJXString line;
    if (!window)
    {
        line.Sprintf("%s: none", label);
        return line;
    }
    line.Sprintf("%s: %p (ID:%08x) [%s] ", label, static_cast<void*>(window), window->GetID(),
                 InterfaceNameOf(window));
    line.Append(QuotedCaption(window));
    return line;
}

bool IsMarked(cIHBWin* window)
{
    cIHBVariant* value = nullptr;
    // A window without the parameter counts as unmarked.
    if (!window->GetParam(kSpyWindowParam, &value) || !value)
        return false;
    cJXAutoRefCount<cIHBVariant> held(value);
    // Gives back the reference that came from GetParam. The auto pointer took its own just before,
    // so the value can still be read and is released on return.
    value->Release();
    return held->GetValBool();
}

void Mark(cIHBWin* window)
{
    // Stores true under the parameter that IsMarked reads.
    cJXAutoRefCount<cIHBVariant> value(new cJXVariant(true));
    window->SetParam(kSpyWindowParam, value);
}
} // namespace HBWinSpyText
