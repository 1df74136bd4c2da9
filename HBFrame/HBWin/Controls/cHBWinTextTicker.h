#pragma once
#include "HBFrame/HBWin/Controls/cIHBWinTextTicker.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <list>
#include <memory>

class cIHBBuffer;

// The news ticker (see cIHBWinTextTicker). Each step draws at most one
// glyph into a private strip and moves the rest with one blit; painting
// copies the strip into the window.
class cHBWinTextTicker : public cJXAddedFaces<cHBWinTextTicker, cHBWin, cIHBWinTextTicker>
{
public:
    static constexpr int32 kGap = 20;

    // One queued or shown message; owns its references.
    struct TickerMessage
    {
        TickerMessage(uint32 id, uint32 flags, cIHBString* text, cIHBFont* font, uint32 textColor,
                      uint32 backgroundColor);
        virtual ~TickerMessage() = default;

        uint32 mnID;
        uint32 mnFlags;
        cJXAutoRefCount<cIHBString> mpText;
        cJXAutoRefCount<cIHBFont> mpFont;
        int32 mnLeft = 0xFFFE;
        int32 mnRight = 0xFFFF;
        uint32 mnTextColor;
        uint32 mnBackgroundColor;
        cHBMessage mClickMessage;
        tClickCallback mpClickCallback = nullptr;
        void* mpClickData = nullptr;
    };

    cHBWinTextTicker();

    unsigned int AddMessage(cIHBString* text, unsigned int textColor, unsigned int backgroundColor,
                            unsigned int flags, tClickCallback callback, void* data) override;
    unsigned int AddMessage(cIHBString* text, unsigned int textColor, unsigned int backgroundColor,
                            unsigned int flags, const cHBMessage* clickMessage) override;
    bool RemoveMessage(unsigned int id) override;
    bool ClearQueue() override;
    bool SetFont(cIHBFont* font) override;
    bool SetSpeed(unsigned int pixels) override;
    bool SetFrequency(unsigned int milliseconds) override;
    unsigned int GetSpeed() const override { return mnSpeed; }
    unsigned int GetFrequency() const override { return mnFrequency; }
    cIHBWin* AsIHBWin() override { return this; }

    bool HBPaint() override;
    bool Init() override;
    bool Shutdown() override;
    bool SetCaption(const cIHBString&) override { return true; }
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnKeyDown(uint32 key, uint32 modifiers) override;
    bool HBOnKeyUp(uint32 key, uint32 modifiers) override;

    // One scroll step, as painting runs it when the frequency has passed.
    void Step();
    cIHBBuffer* GetStripBuffer() { return mpStripBuffer; }
    // The IDs of the messages that entered the ticker, oldest first.
    std::list<uint32> GetActiveIDs() const;
    // The message being drawn, 0 when none.
    uint32 GetCurrentID() const;

protected:
    ~cHBWinTextTicker() override;

    void GetNextMessage();
    void AddMessageInternal(TickerMessage* message);

private:
    using tMessages = std::list<std::unique_ptr<TickerMessage>>;

    unsigned int Queue(std::unique_ptr<TickerMessage> message);
    void StartNextMessage();
    void SetSpan(TickerMessage& message, cIHBFont* font);
    void MoveSpans();
    void DrawPendingGlyph();
    bool FillStrip(uint32 native, const cJXRect& rect);
    bool HasTransparentColor(uint32 native) const;
    const char* TextEnd() const;

    cJXTimer mStepTimer;
    int32 mnPendingPixels = 0;
    cJXAutoRefCount<cIHBBuffer> mpStripBuffer;
    uint32 mnCurrentFlags = 0;
    uint32 mnCodePage = 0;
    TickerMessage* mpCurrentMessage = nullptr;
    const char* mpCurrentChar = nullptr;
    uint32 mnLastMessageID = 0;
    cJXAutoRefCount<cIHBFont> mpFont;
    cIHBFont* mpCurrentFont = nullptr;
    uint32 mnCurrentTextColor = 0;
    uint32 mnCurrentBackgroundColor = 0;
    tMessages mActiveMessages;
    tMessages mQueuedMessages;
    uint32 mnSpeed = 2;
    uint32 mnFrequency = 50;
    uint32 mnTransparentColor = 0;
    bool mbHasTransparentColor = false;
};
