#include "HBFrame/Game/HBUIScript/HBScriptOptionsWalk.h"

#include "HBFrame/Game/HBUIScript/HBScriptParamFetch.h"
#include "HBFrame/Game/HBUIScript/HBScriptValueWriters.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

namespace
{
// Frames in a button's image strip, by the button's style.
int32 StripFrames(cIHBWinBtn* option)
{
    switch (option->GetStyle())
    {
    case cIHBWinBtn::BtnStyleStandard:
    case cIHBWinBtn::BtnStyleToggle:
        return 4;
    case cIHBWinBtn::BtnStyleRadioCheck:
        return 8;
    default:
        return 1;
    }
}

// The button answers one frame of its image; the record names the whole
// strip, which is what the reader hands back to the button.
cJXRect ImageStrip(cIHBWinBtn* option)
{
    cJXRect frame;
    option->GetImageArea(frame);
    return {frame.left, frame.top, frame.left + (frame.right - frame.left) * StripFrames(option),
            frame.bottom};
}
} // namespace

bool optionswalk(cIHBWin*, uint32 childID, void* button, void* layoutText)
{
    auto* option = static_cast<cIHBWinBtn*>(button);
    // A group refuses options of ID 0, so such a button is no option.
    if (!option || !layoutText || childID == 0)
        return true;
    cJXString& text = *static_cast<cJXString*>(layoutText);
    // The record is written between double quotes. An image key with one
    // number 0 is still an image: only 0,0 means none.
    const cJXString caption = WithoutDoubleQuotes(option->GetCaption());
    cIHBWin* window = option->AsIHBWin();
    uint32 group = 0;
    uint32 instance = 0;
    GetHBWinImage(window, group, instance, 0);
    const cJXRect imageArea = ImageStrip(option);
    cJXRect area;
    window->GetArea(area);

    cJXString record;
    if (group != 0 || instance != 0)
        record.Sprintf("%s=\"%u:%s:%u:{%08x,%08x}:(%d,%d,%d,%d)\" ", "option", childID, caption.ToChar(), 0u,
                       group, instance, imageArea.left, imageArea.top, imageArea.right, imageArea.bottom);
    else
        record.Sprintf("%s=\"%u:%s:%u::\" ", "option", childID, caption.ToChar(), 0u);
    text.Append(record);
    script_tag_optgrpopt(text, "optionmoveto", childID, area.left, area.top);
    script_tag_optgrpopt(text, "optionsetsize", childID, area.right - area.left, area.bottom - area.top);
    return true;
}
