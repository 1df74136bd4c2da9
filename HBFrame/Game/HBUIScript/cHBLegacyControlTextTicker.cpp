// The text ticker family: a band scrolling the tag's messages, each in the
// colours the colour words before it set.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/Controls/cIHBWinTextTicker.h"

namespace
{
namespace nTickerLayout
{
using tTicker = cIHBWinTextTicker;

constexpr uint32 kKeySpeed = 0x1200;
constexpr uint32 kKeyFrequency = 0x1201;
constexpr uint32 kKeyMessage = 0x1202;
constexpr uint32 kFirstTextColor = 0xFFFFFFFF;
constexpr uint32 kFirstBackgroundColor = 0;

constexpr cHBLegacyControl::tWord kTickerWords[] = {
    {"HBWinTextTicker", tTicker::kCLSID},
    {"IHBWinTextTicker", tTicker::kIID},
    {"speed", kKeySpeed},
    {"frequency", kKeyFrequency},
    {"message", kKeyMessage},
};

// The pair's colour, when it holds text that reads as one; else the colour
// stays.
void ReadMessageColor(const cHBScriptParameter& parameter, uint32& native)
{
    cJXString text;
    if (parameter.mpValue && parameter.mpValue->GetType() == kScriptTextType &&
        parameter.mpValue->GetValString(text))
        ParseNativeColor(text, native);
}

// The tag read in order: a colour word changes the colour of the messages
// after it, not of the window.
void AddTickerMessages(tTicker* ticker, const cHBScriptParameterList& parameters)
{
    uint32 textColor = kFirstTextColor;
    uint32 backgroundColor = kFirstBackgroundColor;
    for (const cHBScriptParameter& parameter : parameters)
    {
        cJXString text;
        if (parameter.mID == LayoutWord::kForeColor)
            ReadMessageColor(parameter, textColor);
        else if (parameter.mID == LayoutWord::kBkgColor)
            ReadMessageColor(parameter, backgroundColor);
        else if (parameter.mID == kKeyMessage && parameter.mpValue &&
                 parameter.mpValue->GetType() == kScriptTextType && parameter.mpValue->GetValString(text))
        {
            // The ticker keeps its own reference.
            cJXAutoRefCount<cJXString> message(new cJXString(text));
            ticker->AddMessage(message, textColor, backgroundColor, 0, nullptr);
        }
    }
}
} // namespace nTickerLayout
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinTextTicker()
{
    using namespace nTickerLayout;
    RegisterFamily(tTicker::kCLSID, tTicker::kIID, &InterpretPropertiesHBWinTextTicker, kTickerWords);
}

// A new ticker has no font and refuses messages without one, so a font
// named by text gets the default font as well: the name is still recorded
// for the writer, and the tag's messages are kept.
void cHBLegacyControl::InterpretPropertiesHBWinTextTicker(cIHBWin* window, cHBScriptParameterList& parameters,
                                                          bool firstPass)
{
    using namespace nTickerLayout;
    cJXAutoRefCount<tTicker> ticker = FamilyInterface<tTicker>(window);
    if (!ticker || !firstPass)
        return;
    uint32 value = 0;
    if (GetPropertyUint32(parameters, kKeySpeed, value))
        ticker->SetSpeed(value);
    if (GetPropertyUint32(parameters, kKeyFrequency, value))
        ticker->SetFrequency(value);
    cIHBFont* font = nullptr;
    if (ChooseLayoutFont(window, parameters, tLayoutFontDefault::UnlessNumbered, font))
        ticker->SetFont(font);
    AddTickerMessages(ticker, parameters);
}
