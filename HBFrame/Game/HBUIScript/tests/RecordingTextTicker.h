#pragma once
#include "HBFrame/HBWin/Controls/cHBWinTextTicker.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"

#include <string>
#include <vector>

// The real ticker, keeping each message it is handed with its colours and
// the number it answered.
class cRecordingWinTextTicker : public cHBWinTextTicker
{
public:
    struct tNotedMessage
    {
        std::string text;
        uint32 textColor;
        uint32 backgroundColor;
        uint32 id;
    };

    using cHBWinTextTicker::AddMessage;
    unsigned int AddMessage(cIHBString* text, unsigned int textColor, unsigned int backgroundColor,
                            unsigned int flags, const cHBMessage* clickMessage) override
    {
        const unsigned int id =
            cHBWinTextTicker::AddMessage(text, textColor, backgroundColor, flags, clickMessage);
        mMessages.push_back({text ? std::string(text->Data(), text->Strlen()) : std::string(), textColor,
                             backgroundColor, id});
        return id;
    }

    std::vector<tNotedMessage> mMessages;
};
