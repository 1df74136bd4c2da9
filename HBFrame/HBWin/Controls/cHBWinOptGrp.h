/*
 * Joins a cHBWin window to the option-group interface in one object, so callers can hold either
 * face. Settings such as flags, gutters, fonts, colours and the current value are kept in the
 * group itself, while the options are reached through ForEachOption as child buttons. The layout
 * helpers share WalkColumns, which hands each option's position to a callback. Sizing is split
 * into an automatic and a manual measure, both writing into the same limits rectangle.
 */
#pragma once
#include "HBFrame/HBWin/Controls/cIHBWinOptGrp.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <functional>

class cIHBWinText;

// The option group. Its options are its button children, made by the
// control manager; the caption label is a static-text child. Fonts and text
// colours are set on the group and passed down.
class cHBWinOptGrp : public cHBWin, public cIHBWinOptGrp
{
public:
    static constexpr uint32 kLabelID = 0x02E3A3E5;
    // These bits are the starting value of mGroupFlags, so a new group has its label, captions and
    // outline switched on.
    static constexpr uint32 kDefaultGroupFlags = OptGrpLabel | OptGrpShowCaptions | OptGrpOutline;

    cHBWinOptGrp();
    cHBWinOptGrp(cIHBWinMgr* manager, cIHBKeyboard* keyboard);

    // Counts by hand: its identity and count build on its base cHBWin.
    bool QueryInterface(uint32 iid, void** out) override;
    // Forwards to the window's count, so a reference taken here and one taken through cHBWin are
    // released from the same total.
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }

    bool Init() override;
    bool Shutdown() override;
    using cHBWin::SetArea;
    // Overriding one SetArea would hide any other overload of the base; the using line above keeps
    // them callable on this class.
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    uint32 SetFlag(tWinFlag flag, bool on) override;
    bool SetCaption(const cIHBString& caption) override;
    bool HBPaint() override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnKeyUp(uint32 key, uint32 flags) override;
    bool HBOnCommand(uint32 id, uint64 value) override;

    // Hands out the object itself without counting a reference, so a caller that keeps the pointer
    // has to take its own.
    cIHBWin* AsIHBWin() override { return this; }
    // True when at least one bit of the mask is set: OptGrpLabel | OptGrpOutline gives true if
    // just the outline is on.
    bool GetOptGrpFlag(int mask) override { return (mGroupFlags & uint32(mask)) != 0; }
    bool SetOptGrpFlag(int mask, bool on) override;
    bool SetGutters(uint8 x, uint8 y) override;
    bool GetGutters(int& x, int& y) override;
    bool SetLabelFont(cIHBFont* font) override;
    bool SetBtnFont(cIHBFont* font) override;
    bool SetFontColor(tOptGrpFontColorIdx index, unsigned native) override;
    bool GetFontColor(tOptGrpFontColorIdx index, unsigned& native) override;
    bool ClearFontColor(tOptGrpFontColorIdx index) override;
    unsigned GetValue() override { return mValue; }
    bool SetValue(unsigned id) override;
    bool OptBtnAdd(unsigned id, const cIHBString& caption, unsigned unused, cIHBBuffer* image,
                   cJXRect* area) override;
    bool OptBtnDelete(unsigned id) override;
    bool OptBtnMoveTo(unsigned id, int x, int y) override;
    bool OptBtnSize(unsigned id, int width, int height) override;
    bool GetOptBtn(unsigned id, cIHBWinBtn** out) override;
    bool SetBackBMP(cIHBBuffer* bitmap) override;
    bool SetOutlineColors(unsigned left, unsigned top, unsigned right, unsigned bottom) override;
    bool GetOutlineColors(unsigned& left, unsigned& top, unsigned& right, unsigned& bottom) override;
    bool SetBtnCLSID(unsigned clsid) override;
    bool AutoSize() override;
    // Both layout calls ignore their argument and report false.
    bool LayoutW(int) override { return false; }
    bool LayoutH(int) override { return false; }
    bool GetMinMaxInfo(cJXRect& limits) override;
    bool SetAutoFillType(int type, int height) override;
    bool GetAutoFillType(int& type, int& height) override;

protected:
    // Protected, so code outside the class can neither delete a group nor place one on the stack;
    // its life ends through Release.
    ~cHBWinOptGrp() override;

private:
    // These five flags are separate single bits, so they can be combined in one word.
    static constexpr uint32 kLabelColorFlag = 0x100000;
    static constexpr uint32 kLabelDisabledColorFlag = 0x400000;
    static constexpr uint32 kOptionColorFlag = 0x1000000;
    static constexpr uint32 kOptionHighlightColorFlag = 0x2000000;
    static constexpr uint32 kOptionDisabledColorFlag = 0x4000000;
    static constexpr int kColorCount = 5;
    // All bits set marks a colour nobody has chosen, which leaves 0 usable as a real colour.
    static constexpr uint32 kUnsetColor = 0xFFFFFFFF;

    using tOptionVisitor = std::function<void(cIHBWinBtn* option)>;
    using tPlacement = std::function<void(cIHBWin* option, int32 x, int32 y)>;

    void ForEachOption(const tOptionVisitor& visit);
    // Lays the options out in columns from the top, each column wrapping
    // before the limit; a new column starts right of the widest option so far.
    void WalkColumns(int32 top, int32 limit, const tPlacement& place);
    cIHBWinText* GetLabel();
    int32 FitLabel();
    void Layout(int32 height);
    void MeasureAutomatic(cJXRect& limits);
    void MeasureManual(cJXRect& limits);
    bool MakeLabel();
    bool CheckButtonFont();
    bool CheckLabelFont();
    // The control manager's option font, its colour filling the unset ones.
    cIHBFont* DefaultFont(std::initializer_list<int> unsetColors);
    void SetFlagBits(uint32 bits, bool on);
    void UpdateLabelColorFlags();
    void ApplyLabelColor();
    void UpdateOptionColorFlags();
    void PassOptionColorsDown();
    void PostValue();

    uint32 mGroupFlags = kDefaultGroupFlags;
    uint32 mBtnCLSID = 0;
    int32 mFillType = 0;
    int32 mFillHeight = 128;
    // The gutters are bytes, so they range from 0 to 255, although GetGutters returns them as
    // ints.
    uint8 mGutterX = 4;
    uint8 mGutterY = 4;
    uint32 mOutlineColors[4] = {0, 0, 0, 0};
    uint32 mValue = 0;
    cJXAutoRefCount<cIHBBuffer> mpBackBitmap;
    cJXAutoRefCount<cIHBFont> mpLabelFont;
    cJXAutoRefCount<cIHBFont> mpBtnFont;
    // The list must have kColorCount entries. If the count grew alone, the added colours would
    // start at 0 and not read as unset.
    uint32 mFontColors[kColorCount] = {kUnsetColor, kUnsetColor, kUnsetColor, kUnsetColor, kUnsetColor};
    bool mbGroupInitialised = false;
};
