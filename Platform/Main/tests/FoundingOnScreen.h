#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/QuitDialog.h"
#include "Platform/Main/tests/RegionLandOnScreen.h"
#include "Platform/Main/tests/RegionOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Region/GameDataRegion.h"
#include "VQM000App/Region/VQMRegionalCityRecord.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Saving/cVQMAutoLoadStream.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Founding a city from a tile of the region screen: a double click on an
// empty tile plays it, and the city saved from there carries its summary in
// the region's folder, with the tile it stands on.
namespace FoundingOnScreen
{
// The first point below (x, y) that the selected tile's signpost leaves
// free, a little clear of its edge; (x, y) itself when no signpost lies there.
inline std::pair<int, int> BelowTheSignpost(const cX11Window::Picture& screen, int x, int y)
{
    constexpr int kClearance = 4;
    int below = y;
    while (below < screen.height && RegionOnScreen::IsSignpost(screen.At(x, below)))
        ++below;
    return {x, below == y ? y : std::min(screen.height - 1, below + kClearance)};
}

inline void ClickTwice(cX11Window& window, int x, int y)
{
    window.Move(x, y, 0);
    for (int click = 0; click < 2; ++click)
    {
        window.Button(1, true, x, y);
        window.Button(1, false, x, y);
    }
}

// Plays a tile of the region as a player does: a click selects it and
// shows its signpost over the tile's upper half, and a double click on the
// tile where the signpost leaves it free plays it. The point double
// clicked; (-1, -1) when no tile shows.
inline std::pair<int, int> DoubleClickATile(cX11Window& window, const cX11Window::Picture& region)
{
    const auto [x, y] = RegionLandOnScreen::APointInsideALandTile(region);
    if (x < 0)
        return {x, y};
    window.Move(x, y, 0);
    window.Button(1, true, x, y);
    window.Button(1, false, x, y);
    const cX11Window::Picture selected =
        GrabUntil(window, RegionOnScreen::ShowsASignpost, std::chrono::seconds(10));
    const auto [playX, playY] = BelowTheSignpost(selected, x, y);
    ClickTwice(window, playX, playY);
    return {playX, playY};
}

// A new city on a tile asks first whether its edges should meet its
// neighbours': the prompt's plain window, centred as the game's dialogs are.
inline bool ShowsTheEdgesPrompt(const cX11Window::Picture& screen)
{
    const cJXRect prompt = DialogOnScreen(screen, 420, 200);
    long plain = 0, all = 0;
    for (int y = std::max(int(prompt.top), 0); y < std::min(int(prompt.bottom), screen.height); y += 2)
        for (int x = std::max(int(prompt.left), 0); x < std::min(int(prompt.right), screen.width);
             x += 2, ++all)
        {
            const uint32_t rgb = screen.At(x, y) & 0xFFFFFF;
            plain += rgb == GameDataFolder::kWindowBackgroundRGB;
        }
    return all > 0 && plain * 2 > all;
}

// The player leaves the edges as they are with Escape; whether the prompt
// showed (saved to the path given) and went.
inline bool LeaveTheEdgesAsTheyAre(cX11Window& window, const std::filesystem::path& saved)
{
    const cX11Window::Picture prompt = GrabUntil(window, ShowsTheEdgesPrompt, std::chrono::seconds(10));
    cX11Window::Save(prompt, saved.string());
    if (!ShowsTheEdgesPrompt(prompt))
        return false;
    window.PressKey(XK_Escape);
    const auto gone = [](const cX11Window::Picture& screen) { return !ShowsTheEdgesPrompt(screen); };
    return gone(GrabUntil(window, gone, std::chrono::seconds(10)));
}

// The city files of the region's folder under the run's home.
inline std::vector<std::filesystem::path> CityFilesOfTheRegion(const std::filesystem::path& home,
                                                               const std::string& region)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home, error))
        if (entry.path().extension() == ".vqm" && entry.path().parent_path().filename() == region &&
            entry.path().parent_path().parent_path().filename() == "Regions")
            found.push_back(entry.path());
    return found;
}

// The bytes of the saved city's region summary; empty without one.
inline std::string SavedSummary(const std::filesystem::path& path)
{
    cIHBPersistDBSegment* segment = VQMOpenSaveGame(cJXString(path.c_str()), false, true);
    if (!segment)
        return {};
    std::string bytes;
    if (segment->TestForRecord(kVQMRegionalCityKey))
    {
        uint32 size = segment->GetRecordSize(kVQMRegionalCityKey);
        bytes.resize(size);
        if (size == 0 || segment->ReadRecord(kVQMRegionalCityKey, bytes.data(), size) != size)
            bytes.clear();
    }
    VQMCloseSaveGame(segment);
    return bytes;
}

// Where the saved city's summary puts it in the region: its top-left tile
// unit and its side in units; none without a summary.
struct sSavedTile
{
    int x = 0;
    int y = 0;
    int side = 0;
};

inline std::optional<sSavedTile> SavedTile(const std::filesystem::path& path)
{
    cIHBPersistDBSegment* segment = VQMOpenSaveGame(cJXString(path.c_str()), false, true);
    if (!segment)
        return std::nullopt;
    std::optional<sSavedTile> tile;
    {
        // Read as the game reads it, through the file's record stream.
        cVQMAutoLoadStream stream(segment, kVQMRegionalCityKey.type, kVQMRegionalCityKey.group,
                                  kVQMRegionalCityKey.instance);
        VQMRegionalCityRecord record;
        if (stream.IsOpen() && VQMReadRegionalCityRecord(*stream.mpStream, record))
            tile = sSavedTile{record.mX, record.mY, record.mWidth};
    }
    VQMCloseSaveGame(segment);
    return tile;
}

// Whether a tile of the starter region's layout, of the city's side,
// starts where the city stands.
inline bool IsATileOfTheStarterRegion(const sSavedTile& city)
{
    const auto& rows = GameDataFolder::StarterRegionLayout();
    if (city.y < 0 || city.y >= int(rows.size()) || city.x < 0 || city.x >= int(rows[size_t(city.y)].size()))
        return false;
    const uint32 start = rows[size_t(city.y)][size_t(city.x)];
    return (start == GameDataFolder::kSmallTile && city.side == 1) ||
           (start == GameDataFolder::kMediumTile && city.side == 2);
}
} // namespace FoundingOnScreen
