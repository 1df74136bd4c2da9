#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/X11Window.h"

#include <X11/X.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

// The snapshot frame over the city view and the album the picture goes to,
// as the player sees them: Ctrl+P frames the whole view in white, a click
// takes the picture and the album window opens on it, Escape closes it.
namespace SnapshotOnScreen
{
namespace fs = std::filesystem;

inline constexpr int kWhiteLevel = 0xF0;
// The frame's border is one pixel along each edge of the view.
inline constexpr double kBorderShare = 0.9;

inline bool IsWhite(uint32_t rgb)
{
    return int(rgb >> 16 & 0xFF) >= kWhiteLevel && int(rgb >> 8 & 0xFF) >= kWhiteLevel &&
           int(rgb & 0xFF) >= kWhiteLevel;
}

// The full-size frame's top and left edges, white along the screen.
inline bool ShowsTheFrame(const cX11Window::Picture& screen)
{
    if (screen.width == 0)
        return false;
    int top = 0, left = 0;
    for (int x = 0; x < screen.width; ++x)
        top += IsWhite(screen.At(x, 0)) ? 1 : 0;
    for (int y = 0; y < screen.height; ++y)
        left += IsWhite(screen.At(0, y)) ? 1 : 0;
    return top >= screen.width * kBorderShare && left >= screen.height * kBorderShare;
}

struct sStoredPicture
{
    fs::path album;
    fs::path picture;
};

// The first album folder under the albums' root that holds a picture.
inline sStoredPicture FindStoredPicture(const fs::path& albums)
{
    std::error_code error;
    for (fs::directory_iterator folder(albums, error), end; !error && folder != end; folder.increment(error))
        for (fs::directory_iterator file(folder->path(), error), last; !error && file != last;
             file.increment(error))
            if (file->path().extension() == ".png")
                return {folder->path(), file->path()};
    return {};
}

inline cJXAutoRefCount<cIHBBuffer> LoadPicture(const fs::path& path)
{
    cJXAutoRefCount<cHBPictavoFactory> factory(new cHBPictavoFactory);
    cJXAutoRefCount<cIHBBuffer> picture;
    cIHBBuffer* loaded = nullptr;
    if (factory->LoadFromFile(cJXString(path.c_str()), &loaded, cHBBufferColorType::kColorType8888))
        *reinterpret_cast<cIHBBuffer**>(picture.AsPPVoidParam()) = loaded;
    return picture;
}

// The share of a block around the middle whose pixels agree, picture and
// screen, within the screen comparisons' tolerance.
inline double MiddleAgreement(cIHBBuffer* picture, const cX11Window::Picture& screen)
{
    constexpr int kHalf = 20;
    const int x0 = int(picture->Width()) / 2, y0 = int(picture->Height()) / 2;
    long same = 0, all = 0;
    for (int y = y0 - kHalf; y < y0 + kHalf; ++y)
        for (int x = x0 - kHalf; x < x0 + kHalf; ++x)
        {
            ++all;
            same +=
                ColourDiffers(picture->GetPixel(uint32(x), uint32(y)) & 0xFFFFFF, screen.At(x, y)) ? 0 : 1;
        }
    return double(same) / double(all);
}

using tSave = std::function<void(const cX11Window::Picture&, const std::string&)>;

// A picture of the city through the frame, found in the city's album with
// its marker and information, and the album closed again.
inline void TakeASnapshot(cX11Window& window, const fs::path& home, const tSave& save)
{
    const fs::path albums = home / "Documents" / "Quellmark 4" / "Albums";
    window.PressKey(XK_p, ControlMask);
    const cX11Window::Picture framed = GrabUntil(window, ShowsTheFrame, std::chrono::seconds(10));
    save(framed, "snapshot-frame");
    ASSERT_TRUE(ShowsTheFrame(framed)) << "Ctrl+P shows no white frame around the view";

    const int x = framed.width / 2, y = framed.height / 2;
    window.Move(x, y, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    window.Button(Button1, true, x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    window.Button(Button1, false, x, y);

    sStoredPicture stored;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (stored.picture.empty() && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        stored = FindStoredPicture(albums);
    }
    ASSERT_FALSE(stored.picture.empty()) << "the click stored no picture under " << albums;
    // The album window opens over the view once the picture is in.
    const cJXRect screenArea{0, 0, framed.width, framed.height};
    const cX11Window::Picture album = GrabUntil(
        window,
        [&](const cX11Window::Picture& screen) { return ChangedShare(framed, screen, screenArea) > 0.08; },
        std::chrono::seconds(10));
    save(album, "snapshot-album");
    EXPECT_GT(ChangedShare(framed, album, screenArea), 0.08) << "no album window over the view";
    EXPECT_TRUE(fs::exists(stored.album / "album.ini")) << "the album has no marker";
    fs::path information = stored.picture;
    EXPECT_TRUE(fs::exists(information.replace_extension(".info"))) << "the picture has no information";
    const cJXAutoRefCount<cIHBBuffer> picture = LoadPicture(stored.picture);
    ASSERT_TRUE(picture) << "the stored picture does not load";
    EXPECT_EQ(int(picture->Width()), framed.width);
    EXPECT_EQ(int(picture->Height()), framed.height);
    EXPECT_GE(MiddleAgreement(picture, framed), 0.8) << "the picture is not what the frame showed";

    window.PressKey(XK_Escape);
    const cX11Window::Picture closed = GrabUntil(
        window,
        [&](const cX11Window::Picture& screen) { return ChangedShare(album, screen, screenArea) > 0.08; },
        std::chrono::seconds(10));
    save(closed, "snapshot-album-closed");
    EXPECT_GT(ChangedShare(album, closed, screenArea), 0.08) << "Escape leaves the album open";
    EXPECT_FALSE(ShowsTheFrame(closed)) << "the frame stays after the picture";
}
// The recorder's panel at its place over the view, in its fill colour, and
// its capture outline's border in the same colour.
inline constexpr uint32_t kRecorderRGB = 0x8C9AAE;
inline constexpr cJXRect kRecorderArea{4, 4, 288, 103};
inline constexpr cJXRect kRecorderCloseButton{159, 70, 215, 92};
inline constexpr int kOutlineLeft = 100;
inline constexpr int kOutlineTop = 100;
inline constexpr int kOutlineBottom = 222;

inline double RecorderShare(const cX11Window::Picture& screen)
{
    long matching = 0, all = 0;
    for (int y = kRecorderArea.top + 2; y < kRecorderArea.bottom - 2 && y < screen.height; ++y)
        for (int x = kRecorderArea.left + 2; x < kRecorderArea.right - 2 && x < screen.width; ++x)
            ++all, matching += ColourDiffers(screen.At(x, y), kRecorderRGB) ? 0 : 1;
    return all > 0 ? double(matching) / double(all) : 0.0;
}

inline double OutlineShare(const cX11Window::Picture& screen)
{
    long matching = 0, all = 0;
    for (int y = kOutlineTop + 1; y < kOutlineBottom - 1 && y < screen.height; ++y)
        ++all, matching += ColourDiffers(screen.At(kOutlineLeft, y), kRecorderRGB) ? 0 : 1;
    return all > 0 ? double(matching) / double(all) : 0.0;
}

// Ctrl+Shift+A shows the recorder and its outline; its Close button takes
// both away.
inline void OpenAndCloseTheRecorder(cX11Window& window, const tSave& save)
{
    window.PressKey(XK_a, ControlMask | ShiftMask);
    const cX11Window::Picture shown = GrabUntil(
        window, [](const cX11Window::Picture& screen) { return RecorderShare(screen) > 0.3; },
        std::chrono::seconds(10));
    save(shown, "animation-recorder");
    EXPECT_GT(RecorderShare(shown), 0.3) << "Ctrl+Shift+A shows no recorder";
    EXPECT_GT(OutlineShare(shown), 0.8) << "the recorder has no capture outline";

    const int x = kRecorderArea.left + (kRecorderCloseButton.left + kRecorderCloseButton.right) / 2;
    const int y = kRecorderArea.top + (kRecorderCloseButton.top + kRecorderCloseButton.bottom) / 2;
    window.Move(x, y, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    window.Button(Button1, true, x, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    window.Button(Button1, false, x, y);
    const cX11Window::Picture closed = GrabUntil(
        window, [](const cX11Window::Picture& screen) { return RecorderShare(screen) < 0.1; },
        std::chrono::seconds(10));
    save(closed, "animation-recorder-closed");
    EXPECT_LT(RecorderShare(closed), 0.1) << "Close leaves the recorder";
    EXPECT_LT(OutlineShare(closed), 0.5) << "Close leaves the outline";
}
} // namespace SnapshotOnScreen
