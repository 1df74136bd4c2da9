/*
 * Lets callers configure a container window through pure virtual methods, so what is fixed here is
 * flag values, child IDs and signatures. The interface does not derive from cIHBWin; AsIHBWin
 * leads to the window itself. Getters with several results write them through reference
 * parameters.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBWin;
class cIHBWinProc;
struct cJXRect;

// The general-purpose container window: panels, dialogs and pop-ups, with an
// optional title bar, a movable and sizable frame, a background, colour bars,
// a user area inside two gutters, user data and a window procedure.
class cIHBWinGen : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x5386D516;
    static constexpr uint32 kCLSID = 0x4386D516;

    // Single bits, to be combined with |. A disabled flag is its button's flag shifted left by
    // four, as 0x10 becomes 0x100. The values differ from those of
    // cIHBWinGenTitleBar::tTitleBarFlag, so the two sets cannot be exchanged.
    enum tWinGenFlag : uint32
    {
        kMovable = 0x1,
        kSizable = 0x2,
        kCloseOnEscape = 0x4,
        kCloseButton = 0x10,
        kSysButton55 = 0x20,
        kSysButton54 = 0x40,
        kCloseButtonDisabled = 0x100,
        kSysButton55Disabled = 0x200,
        kSysButton54Disabled = 0x400,
        kNoTitleBar = 0x1000,
        kNoBackground = 0x2000,
        kNoFrame = 0x4000,
        kPaintsNothing = 0x8000,
        kSideBar = 0x10000,
    };
    // 0x1 | 0x4 | 0x10 = 0x15, which leaves a window not sizable by default.
    static constexpr uint32 kDefaultGenFlags = kMovable | kCloseOnEscape | kCloseButton;

    // How the background bitmap covers the window.
    enum BGBltType : int
    {
        kBGTiled = 0,
        kBGStretched = 1,
        kBGEdge = 2,
    };

    // The window's own children.
    static constexpr uint32 kTitleBarID = 0x42B7C351;
    static constexpr uint32 kSideBarID = 0x42B7C352;
    static constexpr uint32 kCloseButtonID = 0x42B7C353;
    static constexpr uint32 kSysButton54ID = 0x42B7C354;
    static constexpr uint32 kSysButton55ID = 0x42B7C355;
    // A child button with this ID closes the window.
    static constexpr uint32 kAcceptButtonID = 0x42B7C356;

    virtual cIHBWin* AsIHBWin() = 0;
    virtual uint32 GetCLSID() = 0;
    virtual bool GetWinGenFlag(int flag) = 0;
    virtual void SetWinGenFlag(int flag, bool on) = 0;
    virtual void SetWinProc(cIHBWinProc* procedure) = 0;
    virtual cIHBWinProc* GetWinProc() = 0;
    virtual bool GetWinProcAs(unsigned iid, void** out) = 0;
    virtual void GetUserArea(cJXRect& area) = 0;
    virtual void SetUserArea(const cJXRect& area) = 0;
    virtual void SetBackgroundBitmap(BGBltType type, cIHBBuffer* bitmap) = 0;
    virtual void GetBackgroundBitmap(BGBltType& type, cIHBBuffer*& bitmap) = 0;
    virtual void SetBackgroundBitmap(cIHBBuffer* bitmap) = 0;
    virtual void GetBackgroundBitmap(cIHBBuffer** out) = 0;
    virtual void SetBackgroundBlitType(BGBltType type) = 0;
    virtual void GetBackgroundBlitType(BGBltType& type) = 0;
    virtual bool SetUserData(unsigned key, unsigned value) = 0;
    virtual bool GetUserData(unsigned key, unsigned& value) = 0;
    virtual void SetUserData(unsigned value) = 0;
    virtual unsigned GetUserData() = 0;
    // A literal 0 as the second argument is ambiguous between this and the number overload; write
    // nullptr for the object or 0u for the number.
    virtual bool SetUserData(unsigned key, cIHBUnknown* object) = 0;
    virtual bool GetUserData(unsigned key, unsigned iid, void** out) = 0;
    virtual bool RemoveUserData(unsigned key) = 0;
    virtual void SetGutters(uint8 horizontal, uint8 vertical) = 0;
    virtual void GetGutters(int& horizontal, int& vertical) = 0;
    // Signed per side, so -128 to 127, where the two-value overload takes 0 to 255.
    virtual void SetGutters(int8 left, int8 top, int8 right, int8 bottom) = 0;
    virtual void GetGutters(int& left, int& top, int& right, int& bottom) = 0;
    virtual bool AddColorBar(int id, int sizeMode, int outlineFlags, const cJXRect& area) = 0;
    virtual bool AddDividerH(int id, int y) = 0;
    virtual bool RemoveColorBar(int id) = 0;
};
