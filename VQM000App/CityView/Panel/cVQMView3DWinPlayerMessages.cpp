#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/Window/VQMChildWindow.h"
#include "VQM000App/CityView/Window/VQMFindRow.h"
#include "VQM000App/CityView/Window/cVQMView3DWin.h"
#include "VQMLib/Utility/VQMLoadString.h"

// Short messages that tell the player what just happened, or why nothing
// did: a cursor text above the tools' own, for a few seconds.

namespace
{
constexpr uint32 kPlayerMessageGroup = 0x6A231EAA;
// Above the tools' own cursor texts: the player asked for something and is
// told why it did not happen.
constexpr uint32 kPlayerMessagePriority = 0xFFFF;
constexpr float kPlayerMessageSeconds = 5.0f;

struct tPlayerMessage
{
    uint32 textInstance;
    const char* fallback;
};
constexpr tPlayerMessage kPlayerMessages[] = {
    {cVQMView3DWin::kCityNotEstablishedText,
     "Establish the city first: press the Mayor tab and give the city a name."},
    {cVQMView3DWin::kCitySavedText, "The city was saved."},
};

const char* FallbackText(uint32 textInstance)
{
    const tPlayerMessage* message = VQMFindRow(kPlayerMessages, textInstance, &tPlayerMessage::textInstance);
    return message ? message->fallback : "";
}
} // namespace

void cVQMView3DWin::ShowPlayerMessage(uint32 textInstance)
{
    cJXString text;
    if (!VQMLoadString(text, kPlayerMessageGroup, textInstance, nullptr) || text.Strlen() == 0)
        text.FromChar(FallbackText(textInstance));
    mPlayerMessage = text;
    mPlayerMessageSeconds = kPlayerMessageSeconds;
    SetCursorText(kPlayerMessageKey, kPlayerMessagePriority, nullptr, &text, kCursorTextNoIcon);
    if (cIHBWin* line = VQMChildWindow(mpControlPanel, kPlayerMessageLineID))
        line->SetCaption(text);
}

void cVQMView3DWin::ClearPlayerMessage()
{
    mPlayerMessage = cJXString();
    mPlayerMessageSeconds = 0.0f;
    ClearCursorText(kPlayerMessageKey);
    if (cIHBWin* line = VQMChildWindow(mpControlPanel, kPlayerMessageLineID))
        line->SetCaption(cJXString());
}

void cVQMView3DWin::AgePlayerMessage(float seconds)
{
    if (mPlayerMessageSeconds <= 0.0f)
        return;
    mPlayerMessageSeconds -= seconds;
    if (mPlayerMessageSeconds <= 0.0f)
        ClearPlayerMessage();
}

// Tools of an established city tell the player why they do not start
// before it is.
bool cVQMView3DWin::RequireEstablishedCity()
{
    if (IsCityEstablished())
        return true;
    ShowPlayerMessage(kCityNotEstablishedText);
    return false;
}
