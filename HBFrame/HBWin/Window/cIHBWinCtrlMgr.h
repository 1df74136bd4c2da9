#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBCtrlCreator;
class cIHBFont;
class cIHBString;
class cIHBWinBMP;
class cIHBWinBtn;
class cIHBWinLineInput;
class cIHBWinOptGrp;
class cIHBWinScrollbar;
class cIHBWinSlider;
class cIHBWinSpinner;
class cIHBWinText;
struct cJXRect;

// The window control manager service: the controls' shared look (system
// fonts and bitmaps, default colours and texts, font-style names), the
// system-sound settings and the double-click time, and the makers of
// default-configured controls. Getters lend their object; setters take a
// reference of their own, and setting null removes the entry.
class cIHBWinCtrlMgr : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x22C2EB1F;
    static constexpr uint32 kServiceID = 0xC2C2EB0F;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual cIHBFont* SystemFont(int id) = 0;
    virtual void SetSystemFont(int id, cIHBFont* font) = 0;
    virtual cIHBBuffer* SystemBMP(int id) = 0;
    virtual void SetSystemBMP(int id, cIHBBuffer* buffer) = 0;

    // The makers answer a new control with a reference for the caller.
    virtual cIHBWinBtn* CreateButton(unsigned style, unsigned id, const cIHBString& caption,
                                     cIHBBuffer* image, const cJXRect* imageArea, unsigned keyEquivalent) = 0;
    virtual cIHBWinBtn* CreateButton(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                     const cJXRect* imageArea, unsigned keyEquivalent) = 0;
    virtual cIHBWinBtn* CreateToggleButton(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                           const cJXRect* imageArea, unsigned keyEquivalent) = 0;
    virtual cIHBWinBtn* CreateRadioCheck(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                         const cJXRect* imageArea, unsigned keyEquivalent) = 0;
    virtual cIHBWinText* CreateLabel(unsigned id, const cIHBString& caption) = 0;
    virtual cIHBWinOptGrp* CreateOptGrp(unsigned id, const cIHBString& caption, const cJXRect* area) = 0;
    virtual cIHBWinBMP* CreateWinBMP(unsigned id, cIHBBuffer* image, bool sizeToImage) = 0;
    virtual cIHBWinSlider* CreateSlider(unsigned id, int direction, int minimum, int maximum, int value) = 0;
    virtual cIHBWinScrollbar* CreateScrollbar(unsigned id, int direction, int minimum, int maximum,
                                              int value) = 0;
    virtual cIHBWinSpinner* CreateSpinner(unsigned id, int type, int minimum, int maximum, int step,
                                          int value) = 0;
    virtual cIHBWinLineInput* CreateLineInput(unsigned id, bool editable) = 0;
    virtual cIHBWinBtn* CreateFixedButton(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                          const cJXRect* imageArea, unsigned keyEquivalent) = 0;
    virtual cIHBWinBtn* CreateFixedToggleButton(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                                const cJXRect* imageArea, unsigned keyEquivalent) = 0;
    virtual cIHBWinBtn* CreateCheckBox(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                       const cJXRect* imageArea, unsigned keyEquivalent) = 0;
    virtual cIHBWinBtn* CreateRadioButton(unsigned id, const cIHBString& caption, cIHBBuffer* image,
                                          const cJXRect* imageArea, unsigned keyEquivalent) = 0;
    virtual bool RegisterCtrlCreator(cIHBCtrlCreator* creator) = 0;
    virtual bool RemoveCtrlCreator(cIHBCtrlCreator* creator) = 0;
    virtual bool CreateCtrl(unsigned kind, unsigned iid, void** out) = 0;

    // Without a sound manager the setters do nothing and the getters answer 0.
    virtual void SetSystemSndVol(int volume) = 0;
    virtual int GetSystemSndVol() = 0;
    virtual unsigned SystemSndID(int index) = 0;
    virtual void SetSystemSndID(int index, unsigned soundID) = 0;

    // Colours are kept as RGB and answered in the screen's pixel format;
    // an absent colour reads as 0 (black).
    virtual unsigned DefaultColor(int id) = 0;
    virtual void SetDefaultColor(int id, unsigned native) = 0;
    virtual void SetDefaultColor(int id, uint8 red, uint8 green, uint8 blue) = 0;
    virtual void DefaultColor(int id, uint8& red, uint8& green, uint8& blue) = 0;

    virtual const cIHBString* DefaultText(int id) = 0;
    virtual void SetDefaultText(int id, const cIHBString* text) = 0;
    virtual cIHBString* GetFontMapping(int id) = 0;
    // The font ID registered under exactly this style name; 0 when none.
    virtual int GetFontMappingID(const cIHBString* name) = 0;
    virtual void SetFontMapping(int id, const cIHBString* name) = 0;

    virtual unsigned GetDoubleClickTimeMilliseconds() = 0;
    virtual void SetDoubleClickTimeMilliseconds(unsigned milliseconds) = 0;

    virtual bool CreateDefaultCtrl(unsigned kind, unsigned iid, void** out) = 0;
};
