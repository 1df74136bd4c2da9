#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <filesystem>
#include <string>

// The snapshot album's window layout with its two frames, list, texts and
// buttons, its three pictures, and the texts of the snapshot frame and the
// album.
namespace GameDataFolder
{
constexpr const char* kSnapshotPackage = "Snapshots.dat";

// Where the album window's small frame lies in the 640 x 480 album window,
// and its buttons inside that frame.
cJXRect SnapshotAlbumSmallFrameArea();
cJXRect SnapshotAlbumCloseButtonArea();

std::string SnapshotAlbumLayoutText();
bool WriteSnapshots(const std::filesystem::path& folder, std::string& error);
} // namespace GameDataFolder
