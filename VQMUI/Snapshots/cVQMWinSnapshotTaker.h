#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <string>
#include <utility>
#include <vector>

class cIHBBuffer;
class cIHBFont;
class cVQMWinSnapshotAlbum;

// The snapshot frame: a white rectangle with a short instruction that the
// player moves over the city view or the region view. Space steps through
// fixed picture sizes; a click or Return captures what lies under it into
// the city's album and opens the album window on the new picture. Main
// thread only.
class cVQMWinSnapshotTaker : public cHBWin
{
public:
    static constexpr uint32 kWindowID = 0x85202C0E;
    static constexpr uint32 kAlbumWindowID = 0x0A8CD3EE;
    // Posted to itself: (open the album afterwards, passes so far).
    static constexpr uint32 kCaptureMessage = 0x1A5D056D;
    static constexpr uint64 kHiddenPasses = 3;
    static constexpr int kFontID = int(0xCAD46524);
    static constexpr uint32 kFontSize = 14;
    static constexpr uint32 kInstructionTexts[3] = {0x2A56DE25, 0xCA56DE46, 0x0A56DE50};
    static constexpr uint32 kTextGroup = 0x6A231EAA;
    static constexpr uint32 kFrameCursor = 17;
    static constexpr uint32 kShutterSound = 0xAA8B82A9;
    // A full-size frame this close to the corner captures the whole parent.
    static constexpr int32 kSnapDistance = 5;
    static constexpr uint32 kPNGFormat = 1;

    using tSize = std::pair<int32, int32>;

    cVQMWinSnapshotTaker();

    bool DoMessage(cHBMessage& message) override;
    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;
    bool HBOnCharacter(char character) override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseDownR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;

    bool GoToSizeIndex(uint32 index);
    void AdjustPosition();
    void RemoveSelf();
    bool TakeSnapshot(bool openAlbum);
    uint32 GetSizeIndex() const { return mSizeIndex; }
    const std::vector<tSize>& GetSizes() const { return mSizes; }

    // The fixed picture sizes that fit a parent of the size, and its own.
    static std::vector<tSize> SizesForParent(int32 width, int32 height);
    // The rectangle of the parent to capture for a frame at area.
    static cJXRect CaptureArea(const cJXRect& area, int32 parentWidth, int32 parentHeight);
    // Makes every pixel of the buffer opaque by its colour type.
    static void MakeOpaque(cIHBBuffer* buffer);

    // Opens the frame over the parent (size number 0: the largest size).
    static bool CreateWinSnapshotTaker(cIHBWin* parent, uint32 sizeNumber);
    // The album window under the parent with one reference for the caller,
    // or null when asked not to create one or when one is open already.
    static cVQMWinSnapshotAlbum* ShowSnapshotAlbum(bool create, bool visible, cIHBWin* parent,
                                                   const std::string* picture);
    static bool AddNewGraphicForCurrentCity(cVQMWinSnapshotAlbum* album, const std::string& picture,
                                            bool deleteSource);
    // The information text of a picture of the open city; empty and false
    // without a city.
    static bool GetGraphicInfoForCurrentCity(std::string& out);

protected:
    ~cVQMWinSnapshotTaker() override;

private:
    void StartCapture(uint32 modifiers);
    void CentreOn(int32 x, int32 y);
    void ReleaseFont();
    // Writes the picture into the city's album, telling the player when it
    // could not be kept.
    static void StoreCapture(cVQMWinSnapshotAlbum* album, cIHBBuffer* picture);
    static bool WriteCapture(cVQMWinSnapshotAlbum* album, cIHBBuffer* picture);

    bool mbInitialized = false;
    cIHBFont* mpFont = nullptr;
    bool mbFontFromSystem = false;
    uint32 mSizeIndex = 0;
    std::vector<tSize> mSizes;
    cJXString mInstructions;
};
