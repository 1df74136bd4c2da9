#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/CursorTexts/cVQMViewCursorTexts.h"
#include "VQM000App/CityView/Panel/cVQMViewPanel.h"
#include "VQM000App/CityView/Window/VQMChildWindow.h"
#include "VQM000App/CityView/Window/VQMFindRow.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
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
    {cVQMViewCursorTexts::kCityNotEstablishedText,
     "Establish the city first: press the Mayor tab and give the city a name."},
    {cVQMViewCursorTexts::kCitySavedText, "The city was saved."},
};

const char* FallbackText(uint32 textInstance)
{
    const tPlayerMessage* message = VQMFindRow(kPlayerMessages, textInstance, &tPlayerMessage::textInstance);
    return message ? message->fallback : "";
}
} // namespace

void cVQMViewCursorTexts::ShowPlayerMessage(uint32 textInstance)
{
    cJXString text;
    if (!VQMLoadString(text, kPlayerMessageGroup, textInstance, nullptr) || text.Strlen() == 0)
        text.FromChar(FallbackText(textInstance));
    mPlayerMessage = text;
    mPlayerMessageSeconds = kPlayerMessageSeconds;
    SetCursorText(kPlayerMessageKey, kPlayerMessagePriority, nullptr, &text,
                  cIVQMView3DWin::kCursorTextNoIcon);
    if (cIHBWin* line = VQMChildWindow(mHost.Panel().GetControlPanel(), kPlayerMessageLineID))
        line->SetCaption(text);
}

void cVQMViewCursorTexts::ClearPlayerMessage()
{
    mPlayerMessage = cJXString();
    mPlayerMessageSeconds = 0.0f;
    ClearCursorText(kPlayerMessageKey);
    if (cIHBWin* line = VQMChildWindow(mHost.Panel().GetControlPanel(), kPlayerMessageLineID))
        line->SetCaption(cJXString());
}

void cVQMViewCursorTexts::AgePlayerMessage(float seconds)
{
    if (mPlayerMessageSeconds <= 0.0f)
        return;
    mPlayerMessageSeconds -= seconds;
    if (mPlayerMessageSeconds <= 0.0f)
        ClearPlayerMessage();
}
