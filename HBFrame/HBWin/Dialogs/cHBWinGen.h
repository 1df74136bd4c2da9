#pragma once
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinProc.h"

#include <map>

class cHBWinGenTitleBar;
class cHBWinSurface;

// The general window. Its procedure, when it has one, sees every message
// first and negotiates the layout; the window itself draws its background
// and frame and lets the user drag the frame to move or resize it.
class cHBWinGen : public cHBWin, public cIHBWinGen
{
public:
    // The size mode of a frame drag, and of the cursor the pointer shows.
    enum tSizeMode : int
    {
        kSizeNone = 0,
        kSizeMove = 1,
        kSizeLeft = 2,
        kSizeRight = 3,
        kSizeTop = 4,
        kSizeBottom = 5,
        kSizeTopLeft = 6,
        kSizeTopRight = 7,
        kSizeBottomLeft = 8,
        kSizeBottomRight = 9,
    };

    cHBWinGen();
    cHBWinGen(cIHBWinMgr* manager, cIHBKeyboard* keyboard);

    // Counts by hand: its identity and count build on its base cHBWin.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }
    bool DoMessage(cHBMessage& message) override;

    bool Init() override;
    bool Shutdown() override;
    using cHBWin::SetArea;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    bool IsPointInWindowScreenCoordinates(int32 x, int32 y) override;
    bool IsPointInWindowWindowCoordinates(int32 x, int32 y) override;
    bool SetCaption(const cIHBString& caption) override;
    bool SetCursor(cIHBCursor* cursor, bool show) override;
    bool HBPaint() override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnKeyUp(uint32 key, uint32 flags) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnCommand(uint32 id, uint64 value) override;

    cIHBWin* AsIHBWin() override { return this; }
    uint32 GetCLSID() override { return kCLSID; }
    bool GetWinGenFlag(int flag) override { return (mGenFlags & uint32(flag)) != 0; }
    void SetWinGenFlag(int flag, bool on) override;
    void SetWinProc(cIHBWinProc* procedure) override;
    void SetUserTarget(cIHBWinProc* procedure) { SetWinProc(procedure); }
    cIHBWinProc* GetWinProc() override { return mpWinProc; }
    bool GetWinProcAs(unsigned iid, void** out) override;
    void GetUserArea(cJXRect& area) override { area = mUserArea; }
    void SetUserArea(const cJXRect& area) override { mUserArea = area; }
    void SetBackgroundBitmap(BGBltType type, cIHBBuffer* bitmap) override;
    void GetBackgroundBitmap(BGBltType& type, cIHBBuffer*& bitmap) override;
    void SetBackgroundBitmap(cIHBBuffer* bitmap) override;
    void GetBackgroundBitmap(cIHBBuffer** out) override;
    void SetBackgroundBlitType(BGBltType type) override { mBGBltType = type; }
    void GetBackgroundBlitType(BGBltType& type) override { type = mBGBltType; }
    bool SetUserData(unsigned key, unsigned value) override;
    bool GetUserData(unsigned key, unsigned& value) override;
    void SetUserData(unsigned value) override { mUserValue = value; }
    unsigned GetUserData() override { return mUserValue; }
    bool SetUserData(unsigned key, cIHBUnknown* object) override;
    bool GetUserData(unsigned key, unsigned iid, void** out) override;
    bool RemoveUserData(unsigned key) override;
    void SetGutters(uint8 horizontal, uint8 vertical) override;
    void GetGutters(int& horizontal, int& vertical) override;
    void SetGutters(int8 left, int8 top, int8 right, int8 bottom) override;
    void GetGutters(int& left, int& top, int& right, int& bottom) override;
    bool AddColorBar(int id, int sizeMode, int outlineFlags, const cJXRect& area) override;
    bool AddDividerH(int id, int y) override;
    bool RemoveColorBar(int id) override;

    // The size mode of a point in window coordinates.
    int GetSizeMode(int32 x, int32 y);
    int GetDragMode() const { return mDragMode; }
    int GetHoverMode() const { return mHoverMode; }
    void GetMinSize(int32& width, int32& height) const;

protected:
    ~cHBWinGen() override;

private:
    // The notice protocol: the message form first, then the parameter form
    // while the window still has a procedure.
    bool NotifyWinProc(cHBMessage& message);
    bool NotifyWinProc(uint32 type, uint64 param1 = 0, uint64 param2 = 0, uint64 param3 = 0);

    void RunLayoutNegotiation();
    void NotifyLayoutDone();
    // Asks the procedure for the user area; true with the clamped answer.
    bool QueryLayout(cJXRect& userArea);
    cJXRect UserAreaForSize(int32 width, int32 height);
    cJXRect WindowAreaForUserArea(const cJXRect& userArea);
    void ComputeUserArea() { mUserArea = UserAreaForSize(GetW(), GetH()); }
    void AutoSizeFlatRects();
    int32 TitleBarHeight();
    int32 TitleBarBottom();

    bool CreateTitleBar();
    void RemoveTitleBar();
    void CreateSideBar();
    void PlaceSideBar(int32 top);
    void MoveChildToBack(cIHBWin* child);
    void MoveChildToFront(cIHBWin* child);

    void PaintBackground(cHBWinSurface& surface);
    void PaintBackgroundBitmap(cHBWinSurface& surface);
    void PaintRaisedFill(cHBWinSurface& surface);
    void PaintFrameOutline(cHBWinSurface& surface);
    bool CloseWithCode(uint32 code);
    void DragTo(int32 x, int32 y);
    void ShowCursorForMode(int mode);
    void ReleaseUserData();

    uint32 mGenFlags = cIHBWinGen::kDefaultGenFlags;
    int mDragMode = kSizeNone;
    int mHoverMode = kSizeNone;
    int32 mMinWidth = 0;
    int32 mMinHeight = 0;
    cHBWinGenTitleBar* mpTitleBar = nullptr;
    BGBltType mBGBltType = kBGEdge;
    cJXAutoRefCount<cIHBBuffer> mpBackgroundBitmap;
    cJXRect mUserArea;
    cIHBWinProc* mpWinProc = nullptr;
    uint32 mUserValue = 0;
    uint8 mHGutter = 4;
    uint8 mVGutter = 4;
    cJXAutoRefCount<cIHBCursor> mpOwnCursor;
    std::map<uint32, cIHBUnknown*> mUserData;
    cJXPoint mPressPoint;
    bool mbGenInitialised = false;
    bool mbSubscribed = false;
};
