#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMUI/Snapshots/cVQMWinSnapshotAlbum.h"
#include "VQMUI/Snapshots/cWinBMPView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A city with a name, a mayor and a serial number.
class cNamedCity : public cFakeCity
{
public:
    uint32 GetCitySerialNumber() const override { return serial; }
    bool GetCityName(cIHBString& out) const override
    {
        out.FromChar(name.c_str());
        return true;
    }
    bool GetMayorName(cIHBString& out) const override
    {
        out.FromChar(mayor.c_str());
        return true;
    }
    // Read afresh at every call, so a test can rename an open city and the next query sees it.
    std::string name = "Eastvale";
    std::string mayor = "Ada";
    uint32 serial = 7;
};

// An album root in a temporary folder, the album store over it, the texts
// of the albums and, while `city` is open, a city.
class cSnapshotAlbumFolder
{
public:
    static constexpr uint32 kTextType = 0x2026960B;

    cSnapshotAlbumFolder()
    {
        // mkdtemp replaces the six X in place, so the pattern has to be a writable string, and it
        // then holds the name of the folder made.
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-albums-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            root = pattern + "/";
        album->SetAlbumRoot(root);
        WL::spRM = resources;
    }
    ~cSnapshotAlbumFolder()
    {
        WL::spRM = nullptr;
        // The city is a member and is destroyed after this body, so the global pointer to it has
        // to be emptied here.
        WL::spCity = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // A copy would remove the same folder a second time.
    cSnapshotAlbumFolder(const cSnapshotAlbumFolder&) = delete;
    cSnapshotAlbumFolder& operator=(const cSnapshotAlbumFolder&) = delete;

    void OpenCity() { WL::spCity = &city; }
    void SetText(uint32 instance, const std::string& text)
    {
        resources->mTexts[{kTextType, cVQMWinSnapshotAlbum::kTextGroup, instance}] = text;
    }
    // A small PNG outside the albums; its path.
    std::string WriteSource(const std::string& name, uint32 color = 0xFF204060)
    {
        cJXAutoRefCount<cIHBBuffer> picture(new cHBBuffer);
        picture->Init(8, 6, {cHBBufferColorType::kColorType8888, 32});
        picture->Fill(color, nullptr);
        cJXString path((root + name).c_str());
        cWinBMPView::WriteBMPToFile(picture, cWinBMPView::kFormatPNG, path);
        return path.ToChar();
    }
    std::vector<std::string> Files(const std::string& folder) const
    {
        std::vector<std::string> names;
        // With an error code a missing folder gives an empty list instead of an exception.
        std::error_code error;
        for (std::filesystem::directory_iterator it(root + folder, error), end; !error && it != end;
             it.increment(error))
            names.push_back(it->path().filename().string());
        // The order of a directory listing is unspecified; sorting lets tests compare by index.
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Read(const std::string& path)
    {
        // A missing file reads as an empty string, the same as an empty one.
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::string& path, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The stream is a temporary and closes at the end of the statement, so the bytes are on
        // file when this returns. Empty bytes still create the file.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    const cScopedImageCodecs codecs;
    std::string root;
    cNamedCity city;
    cJXAutoRefCount<cRecordingResourceManager> resources{new cRecordingResourceManager};
    cJXAutoRefCount<cVQMWinSnapshotAlbum> album = NewAlbum();

private:
    // The album starts with the creator's reference, which the holder takes over.
    static cJXAutoRefCount<cVQMWinSnapshotAlbum> NewAlbum()
    {
        auto* made = new cVQMWinSnapshotAlbum;
        cJXAutoRefCount<cVQMWinSnapshotAlbum> held(made);
        // The count goes from one to two with the holder and back to one here. Released before the
        // holder existed, the album would be gone.
        made->Release();
        return held;
    }
};
