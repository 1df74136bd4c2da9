/*
 * Keeps the snapshot albums on disk and the lists in memory in step with them.
 * update_list_of_album_directories reads the root into mAlbumDirectories and settles
 * mCurrentAlbum; RefreshGraphicList then reads that album's folder into mGraphics. AddNewGraphic
 * runs the whole path: it makes the album if needed, brings the picture in, writes its side files
 * and moves on to it. Paths are joined by plain concatenation, so mRoot must be set first and end
 * with a slash. Album indices hold only until the list is next rebuilt.
 */
#include "HBFrame/HBWin/Controls/cIHBWinListBox.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMUI/Snapshots/cVQMWinSnapshotAlbum.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

// The album store: folders, picture names and the information and
// description files.
namespace nSnapshotAlbumStore
{
namespace fs = std::filesystem;

constexpr const char* kPictureExtensions[] = {".png", ".jpg", ".jpeg", ".jp2", ".gif", ".bmp"};
constexpr const char* kInfoExtension = ".info";
constexpr const char* kDescriptionExtension = ".txt";
// The ending given to names made by GetNewTempFileName. Deleting an album and testing one for
// images look for this same ending, so the three must change together.
constexpr const char* kNewPictureExtension = ".png";
constexpr size_t kInformationLines = 11;
constexpr uint32 kDisplayYearWrap = 10000;

enum class eEntries
{
    // Everything that is not a folder, the album's marker and side files included.
    kFiles,
    kFolders,
};

// The names of a folder's files or sub-folders, sorted by bytes.
std::vector<std::string> ListFolder(const std::string& folder, eEntries kind)
{
    std::vector<std::string> names;
    std::error_code error;
    // The error_code forms keep a missing or unreadable folder from throwing; the result is then
    // an empty list, or the names gathered so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        std::error_code typeError;
        const bool isFolder = it->is_directory(typeError);
        // An entry whose kind cannot be read is left out of both listings.
        if (!typeError && isFolder == (kind == eEntries::kFolders))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool FolderIsEmpty(const std::string& folder)
{
    std::error_code error;
    // A folder that cannot be opened also compares equal to the end iterator, so the error must be
    // checked as well, or it would pass for empty.
    return fs::directory_iterator(folder, error) == fs::directory_iterator() && !error;
}

bool EndsWithNoCase(const std::string& name, const std::string& ending)
{
    // Without this test the iterator arithmetic below would start before the beginning of a short
    // name.
    if (ending.size() > name.size())
        return false;
    // The casts to uint8 matter: std::tolower is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    return std::equal(ending.begin(), ending.end(), name.end() - std::ptrdiff_t(ending.size()),
                      [](char a, char b) { return std::tolower(uint8(a)) == std::tolower(uint8(b)); });
}

void RemoveFilesEndingWith(const std::string& folder, const std::string& ending)
{
    // ListFolder returns a finished list, so removing files does not disturb a running directory
    // iteration. The folder must end with a slash, since the name is appended directly.
    for (const std::string& name : ListFolder(folder, eEntries::kFiles))
        if (EndsWithNoCase(name, ending))
            cJXFile::Remove(cJXString((folder + name).c_str()));
}

// The extension with its dot, or empty: after the last dot of the file name.
std::string PathExtension(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot in a folder name is no extension: "a.b/shot" gives an empty result, while
    // "a.b/shot.png" gives ".png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return path.substr(dot);
}

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithExtension(const std::string& picturePath, const char* extension)
{
    // Swaps the extension and keeps the folder: "Town--7/shot.png" loses its last 4 bytes and
    // becomes "Town--7/shot.info". A path without an extension has the new one appended.
    return picturePath.substr(0, picturePath.size() - PathExtension(picturePath).size()) + extension;
}

bool ReadWholeFile(const std::string& path, std::string& out)
{
    // Binary mode is needed because scrambled text can hold any byte value; a translation of line
    // ends would change it. An empty file counts as read, and out is left alone when the file
    // cannot be opened.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// True only once the bytes are out of the stream's buffer: a full disk
// shows when they are flushed, not when they are written.
bool WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(bytes.data(), std::streamsize(bytes.size()));
    file.close();
    return !file.fail();
}

std::vector<std::string> SplitLines(const std::string& text, size_t count)
{
    // The result has exactly count entries whatever the text holds, so callers may index without
    // checking. For count 3, "a\nb" gives "a", "b" and an empty string; lines beyond count are
    // dropped.
    std::vector<std::string> lines(count);
    size_t start = 0;
    for (size_t i = 0; i < count && start <= text.size(); ++i)
    {
        // At the end of the text find returns npos, which min turns into the text's size. The
        // start then moves to size + 1 and ends the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        lines[i] = text.substr(start, end - start);
        start = end + 1;
    }
    return lines;
}

// The resource text used as a format: its first "%s" takes the value and
// everything else stands as written, so a stray "%" reads nothing.
std::string FormatOneValue(uint32 instance, const std::string& value)
{
    cJXString format;
    // When the text cannot be loaded, the bare value is shown without a label.
    if (!VQMLoadString(format, cVQMWinSnapshotAlbum::kTextGroup, instance, nullptr))
        format.FromChar("%s");
    std::string text = format.ToChar();
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

cIHBLanguageUtility* LanguageUtility()
{
    cIHBLanguageManager* languages = JX::LM();
    return languages ? languages->GetLanguageUtility(0) : nullptr;
}

uint32 SimulationStartYear(uint32 fallback)
{
    if (!WL::spSimulator)
        return fallback;
    cJXAutoRefCount<cHBDate> start(new cHBDate);
    WL::spSimulator->GetSimStartDate(*start);
    return start->Year();
}

// Cut to at most limit bytes, never inside a character.
std::string CutToWholeCharacters(std::string text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    text.resize(limit);
    // The cut may fall inside a UTF-8 sequence, so bytes are dropped until the rest is valid. With
    // a limit of 32, 31 ASCII letters followed by a two-byte letter are first cut to 32 bytes,
    // then to 31.
    while (!text.empty() &&
           !UTF8IsStringValid(reinterpret_cast<const uint8*>(text.data()), uint32(text.size())))
        text.pop_back();
    return text;
}

std::vector<std::string> PicturesAmong(const std::vector<std::string>& files)
{
    std::vector<std::string> pictures;
    std::copy_if(files.begin(), files.end(), std::back_inserter(pictures),
                 cVQMWinSnapshotAlbum::IsPictureFileName);
    return pictures;
}

void GetCurrentNameOnly(std::string& name)
{
    uint32 serial = 0;
    cVQMWinSnapshotAlbum::GetCurrentAlbumNameAndSerial(name, serial);
}
} // namespace nSnapshotAlbumStore

std::string cVQMWinSnapshotAlbum::MakeAlbumDateString(uint32 dayNumber, uint32 form)
{
    cIHBLanguageUtility* language = nSnapshotAlbumStore::LanguageUtility();
    cJXDate date;
    date.Set(dayNumber);
    if (!language || !date.IsValid())
        return {};
    cJXString text;
    // Without a simulator the start year is taken as 0, so years up to 10000 are written as they
    // are.
    const uint32 year = DisplayYear(date.Year(), nSnapshotAlbumStore::SimulationStartYear(0));
    language->MakeDateString(int32(date.Month()), int32(date.DayOfMonth()), year, text,
                             cIHBLanguageUtility::DateFormat(form));
    return text.ToChar();
}

void cVQMWinSnapshotAlbum::GetCurrentAlbumNameAndSerial(std::string& name, uint32& serial)
{
    cJXString text;
    // An open city replaces this serial; a region keeps it, and so does the case where neither is
    // there, which also leaves the name empty. For a region the folder name thus ends in
    // "--268435456/".
    serial = kSerialWithoutCity;
    if (WL::spCity)
    {
        WL::spCity->GetCityName(text);
        serial = WL::spCity->GetCitySerialNumber();
    }
    else if (cIVQMNation* nation = WL::spVQM ? WL::spVQM->GetNation() : nullptr)
    {
        if (cIVQMRegion* region = nation->GetActiveRegion())
            text = region->GetName();
    }
    name = text.ToChar();
}

uint32 cVQMWinSnapshotAlbum::DisplayYear(uint32 year, uint32 startYear)
{
    // The subtraction is done in 64 bits, so a year before the start becomes negative and is
    // raised to 0 instead of wrapping to a huge unsigned value.
    const int64 years = int64(year) - int64(startYear);
    if (years <= int64(nSnapshotAlbumStore::kDisplayYearWrap))
        return uint32(std::max<int64>(years, 0));
    // Years past the wrap run from 1 to 10000 again and skip 0: 10001 gives 10000 % 10000 + 1 = 1,
    // and 20000 gives 19999 % 10000 + 1 = 10000.
    return uint32((years - 1) % nSnapshotAlbumStore::kDisplayYearWrap + 1);
}

bool cVQMWinSnapshotAlbum::IsPictureFileName(const std::string& name)
{
    const std::string extension = nSnapshotAlbumStore::PathExtension(name);
    for (const char* known : nSnapshotAlbumStore::kPictureExtensions)
    {
        const size_t length = std::min(extension.size(), std::char_traits<char>::length(known));
        if (nSnapshotAlbumStore::EndsWithNoCase(extension.substr(0, length), std::string(known, length)))
            return true;
    }
    return false;
}

// Every name becomes a file name of the root itself, so that no album folder
// lies outside it whatever a caller passes.
std::string cVQMWinSnapshotAlbum::AlbumFolderName(const std::string& name, uint32 serial)
{
    // Serial 7 and a name that sanitizing leaves as "Town" give "Town--7/". The serial keeps
    // cities of the same name apart. The trailing slash is part of the name everywhere in the
    // store, and lookups compare it too.
    return SanitizedAlbumName(name) + "--" + std::to_string(serial) + "/";
}

std::string cVQMWinSnapshotAlbum::SanitizedAlbumName(const std::string& name)
{
    cJXString clean;
    VQMSanitizeFileName(cJXString(name.c_str()), clean);
    VQMLimitStringLength(clean, kAlbumNameLimit);
    return clean.ToChar();
}

bool cVQMWinSnapshotAlbum::AlbumExists(const std::string& name, uint32 serial) const
{
    std::error_code error;
    // Asks the disk, not mAlbumDirectories, so the answer does not depend on when the list was
    // last updated.
    return nSnapshotAlbumStore::fs::is_directory(mRoot + AlbumFolderName(name, serial), error);
}

bool cVQMWinSnapshotAlbum::CreateAlbum(const std::string& name, uint32 serial)
{
    if (AlbumExists(name, serial))
        return true;
    const std::string folder = mRoot + AlbumFolderName(name, serial);
    std::error_code error;
    // The error is not looked at here; whether the folder exists afterwards decides.
    nSnapshotAlbumStore::fs::create_directories(folder, error);
    // Without its marker the folder is no album, and nothing may go there.
    if (!nSnapshotAlbumStore::fs::is_directory(folder, error) ||
        !nSnapshotAlbumStore::WriteWholeFile(folder + kAlbumInfoFileName, {}))
        return false;
    // A new album has no pictures yet, so the list is rebuilt without requiring images; otherwise
    // the album would be missing and GoToAlbum could not find its index.
    update_list_of_album_directories(false);
    return true;
}

bool cVQMWinSnapshotAlbum::GoToAlbum(const std::string& name, uint32 serial, bool create)
{
    // CreateAlbum runs only when the folder is missing and create is set.
    if (!AlbumExists(name, serial) && !(create && CreateAlbum(name, serial)))
        return false;
    int32 index = -1;
    // The index comes from mAlbumDirectories, so a folder that is on disk but was left out by the
    // last update makes this fail.
    if (!convert_album_directory_name_to_album_index(AlbumFolderName(name, serial), index))
        return false;
    return GoToAlbum(index);
}

bool cVQMWinSnapshotAlbum::GoToAlbumForCurrentCity(bool create)
{
    std::string name;
    uint32 serial = 0;
    GetCurrentAlbumNameAndSerial(name, serial);
    return GoToAlbum(name, serial, create);
}

bool cVQMWinSnapshotAlbum::DeleteAlbum(int32 index)
{
    if (index >= 0 && size_t(index) < mAlbumDirectories.size())
        DeleteAlbumByFolder(mAlbumDirectories[size_t(index)]);
    return false;
}

bool cVQMWinSnapshotAlbum::DeleteAlbumByFolder(const std::string& folderName)
{
    // The full path is copied before anything else: folderName may refer to an element of
    // mAlbumDirectories or to a member that the rebuild below changes.
    const std::string folder = mRoot + folderName;
    for (const char* ending : {nSnapshotAlbumStore::kNewPictureExtension, nSnapshotAlbumStore::kInfoExtension,
                               nSnapshotAlbumStore::kDescriptionExtension})
        nSnapshotAlbumStore::RemoveFilesEndingWith(folder, ending);
    cJXFile::Remove(cJXString((folder + kAlbumInfoFileName).c_str()));
    // Files with other endings keep the folder in place. With its marker gone it is no longer
    // listed as an album.
    if (nSnapshotAlbumStore::FolderIsEmpty(folder))
    {
        std::error_code error;
        nSnapshotAlbumStore::fs::remove(folder, error);
    }
    // This rebuild also replaces mCurrentAlbum when the deleted album was the current one, and
    // drops albums that hold no picture from the list.
    update_list_of_album_directories(true);
    return false;
}

bool cVQMWinSnapshotAlbum::convert_album_directory_name_to_album_name(const std::string& folderName,
                                                                      std::string& out)
{
    // The separator is looked for from the second byte on, so that a name
    // that itself begins with dashes ("--Town", "-") still names its album.
    const size_t at = folderName.find("--", 1);
    if (at == std::string::npos || at + 2 >= folderName.size())
        return false;
    out = folderName.substr(0, at);
    return true;
}

bool cVQMWinSnapshotAlbum::convert_album_directory_name_to_album_index(const std::string& folderName,
                                                                       int32& index) const
{
    // An exact, case-sensitive match that includes the trailing slash. The index is set to -1 when
    // nothing is found.
    const auto found = std::find(mAlbumDirectories.begin(), mAlbumDirectories.end(), folderName);
    index = found == mAlbumDirectories.end() ? -1 : int32(found - mAlbumDirectories.begin());
    return index >= 0;
}

bool cVQMWinSnapshotAlbum::album_directory_has_album_entries(const std::string& folderName,
                                                             bool requireImages) const
{
    const std::string folder = mRoot + folderName;
    std::error_code error;
    // The marker is required in both modes; a folder without it is passed over even when it is
    // full of pictures.
    if (!nSnapshotAlbumStore::fs::is_regular_file(folder + kAlbumInfoFileName, error))
        return false;
    if (!requireImages)
        return true;
    const std::vector<std::string> files =
        nSnapshotAlbumStore::ListFolder(folder, nSnapshotAlbumStore::eEntries::kFiles);
    return std::any_of(
        files.begin(), files.end(),
        [](const std::string& name)
        { return nSnapshotAlbumStore::EndsWithNoCase(name, nSnapshotAlbumStore::kNewPictureExtension); });
}

size_t cVQMWinSnapshotAlbum::update_list_of_album_directories(bool requireImages)
{
    mAlbumDirectories.clear();
    if (mpAlbumList)
        mpAlbumList->RemoveAllStrings();
    int32 current = -1;
    for (std::string folder : nSnapshotAlbumStore::ListFolder(mRoot, nSnapshotAlbumStore::eEntries::kFolders))
    {
        // ListFolder gives bare names, while mCurrentAlbum and the stored entries end with a
        // slash, so it is added before any comparison.
        folder += "/";
        std::string display;
        if (!convert_album_directory_name_to_album_name(folder, display) ||
            !album_directory_has_album_entries(folder, requireImages))
            continue;
        // Taken before the push, the size is the index this folder is about to get: with "A--1/"
        // stored already, a current "B--2/" gets 1.
        if (folder == mCurrentAlbum)
            current = int32(mAlbumDirectories.size());
        mAlbumDirectories.push_back(folder);
        // The list box selection is used as an index into mAlbumDirectories, so each stored folder
        // adds one string in the same pass.
        if (mpAlbumList)
            mpAlbumList->InsertString(cJXString(display.c_str()), -1, 0);
    }
    // The current album survived the rebuild, so the picture shown is left alone and only the
    // selection is renewed.
    if (current >= 0)
    {
        SelectAlbumInList(current);
        return mAlbumDirectories.size();
    }
    mCurrentAlbum.clear();
    if (mAlbumDirectories.empty())
    {
        set_to_no_image_file(true);
        return 0;
    }
    // No current album is left, so the first one in byte order takes over. It must be set before
    // the call below, because CurrentAlbumPath is built from it.
    mCurrentAlbum = mAlbumDirectories.front();
    SetCurrentFile({}, true);
    set_image_count_text(0, mGraphics.size());
    SelectAlbumInList(0);
    return mAlbumDirectories.size();
}

void cVQMWinSnapshotAlbum::SelectAlbumInList(int32 index)
{
    if (!mpAlbumList)
        return;
    // The selection is set only when it differs, but the row is brought into view either way.
    if (mpAlbumList->GetSelection() != index)
        mpAlbumList->SetSelection(index, false);
    mpAlbumList->PutIndexInView(index);
}

int32 cVQMWinSnapshotAlbum::SelectedAlbumIndex() const
{
    return mpAlbumList ? mpAlbumList->GetSelection() : -1;
}

bool cVQMWinSnapshotAlbum::RefreshGraphicList()
{
    // A hidden window that has been initialized leaves the lists as they are and still reports
    // success. Without a window the refresh goes on, so the store can be used alone.
    if (mRoot.empty() || (mpWindow && !mpWindow->IsVisible() && mbInitialized))
        return true;
    if (mCurrentAlbum.empty())
    {
        // With no current album, the list box selection decides. It is checked against the list,
        // since it is -1 without a list box.
        const int32 selected = SelectedAlbumIndex();
        if (selected < 0 || size_t(selected) >= mAlbumDirectories.size())
        {
            set_to_no_image_file(true);
            return false;
        }
        mCurrentAlbum = mAlbumDirectories[size_t(selected)];
    }
    mGraphics.clear();
    const std::vector<std::string> files =
        nSnapshotAlbumStore::ListFolder(CurrentAlbumPath(), nSnapshotAlbumStore::eEntries::kFiles);
    // The marker counts as a file, so an album that has merely run out of pictures passes this
    // test and ends with an empty mGraphics.
    if (files.empty())
    {
        // Deleted by its own name: the list box may have another album selected.
        DeleteAlbumByFolder(std::string(mCurrentAlbum));
        set_to_no_image_file(true);
        return false;
    }
    mGraphics = nSnapshotAlbumStore::PicturesAmong(files);
    set_image_count_text();
    return true;
}

std::vector<std::string> cVQMWinSnapshotAlbum::ListPictures() const
{
    // Reads the folder anew and leaves mGraphics untouched, so a caller can compare the two.
    return nSnapshotAlbumStore::PicturesAmong(
        nSnapshotAlbumStore::ListFolder(CurrentAlbumPath(), nSnapshotAlbumStore::eEntries::kFiles));
}

bool cVQMWinSnapshotAlbum::GetNewTempFileName(const std::string& folder, std::string& name)
{
    std::string base;
    nSnapshotAlbumStore::GetCurrentNameOnly(base);
    // The name is cut before the date is added, so a long city name cannot push the date out.
    base = SanitizedAlbumName(nSnapshotAlbumStore::CutToWholeCharacters(base, kPictureBaseLimit));
    if (WL::spSimulator && nSnapshotAlbumStore::LanguageUtility())
    {
        const std::string date = MakeAlbumDateString(cJXDate(*WL::spSimulator->GetSimDate()).DayNumber(),
                                                     cIHBLanguageUtility::kDateAbbreviated);
        cJXString valid;
        // A date may contain characters that a file name cannot, so the joined text is made valid
        // again.
        MakeFileNameValid(cJXString((base + "-" + date).c_str()), valid);
        base = valid.ToChar();
    }
    cJXString made(base.c_str());
    if (!cJXFile::MakeTempFileName(cJXString(folder.c_str()), made,
                                   nSnapshotAlbumStore::kNewPictureExtension))
        return false;
    const std::string full = made.ToChar();
    // The made name comes back with its path. The folder prefix is taken off when it matches
    // exactly; otherwise everything up to the last slash goes.
    name = full.compare(0, folder.size(), folder) == 0 ? full.substr(folder.size())
                                                       : nSnapshotAlbumStore::FileNameOf(full);
    return true;
}

bool cVQMWinSnapshotAlbum::GetNewTempFileNameForCurrentAlbum(std::string& path)
{
    std::string name;
    if (!GetNewTempFileName(CurrentAlbumPath(), name))
        return false;
    // A picture written here already lies in its album, so AddNewGraphic takes it in place when
    // given that same album.
    path = CurrentAlbumPath() + name;
    return true;
}

bool cVQMWinSnapshotAlbum::AddNewGraphic(const std::string& source, const std::string& information,
                                         const std::string& description, const std::string& albumName,
                                         uint32 serial, bool deleteSource)
{
    if (!AlbumExists(albumName, serial) && !CreateAlbum(albumName, serial))
    {
        if (deleteSource)
            cJXFile::Remove(cJXString(source.c_str()));
        return false;
    }
    const std::string folder = mRoot + AlbumFolderName(albumName, serial);
    std::string storedName = nSnapshotAlbumStore::FileNameOf(source);
    std::string storedPath = source;
    // A source directly inside the album folder keeps its name and is not copied, and deleteSource
    // has no effect on it. For the folder "r/Town--7/", "r/Town--7/a.png" stays, while
    // "r/Town--7/old/a.png" and "t/a.png" are copied in under a new name.
    if (source.compare(0, folder.size(), folder) != 0 || source.find('/', folder.size()) != std::string::npos)
    {
        if (!GetNewTempFileName(folder, storedName))
            return false;
        storedPath = folder + storedName;
        if (!cJXFile::Copy(cJXString(source.c_str()), cJXString(storedPath.c_str()), true))
        {
            // The empty file that claimed the name would show as a picture.
            cJXFile::Remove(cJXString(storedPath.c_str()));
            return false;
        }
        if (deleteSource)
            cJXFile::Remove(cJXString(source.c_str()));
    }
    // The picture stays even when its side files cannot be written: it is
    // what the player took.
    const bool sideFiles =
        SaveInformationOfStandardFile(storedPath, information.empty() ? storedName : information) &&
        (description.empty() || SaveDescriptionOfFile(storedPath, description));
    // The order matters: the album becomes current, its folder is read again so that the new file
    // can enter mGraphics, and then the picture is chosen by name. None of these results reach the
    // caller; the return value speaks of the side files.
    GoToAlbum(albumName, serial, true);
    RefreshGraphicList();
    GoToGraphic(storedName);
    return sideFiles;
}

void cVQMWinSnapshotAlbum::get_path_for_info_file(const std::string& picturePath, std::string& out)
{
    out = nSnapshotAlbumStore::WithExtension(picturePath, nSnapshotAlbumStore::kInfoExtension);
}

void cVQMWinSnapshotAlbum::get_path_for_description_file(const std::string& picturePath, std::string& out)
{
    out = nSnapshotAlbumStore::WithExtension(picturePath, nSnapshotAlbumStore::kDescriptionExtension);
}

bool cVQMWinSnapshotAlbum::ObfuscateData(const std::string& in, std::string& out)
{
    out = in;
    for (char& byte : out)
        byte = char(uint8(byte) ^ kScrambleByte);
    return true;
}

bool cVQMWinSnapshotAlbum::UnObfuscateData(const std::string& in, std::string& out)
{
    return ObfuscateData(in, out);
}

bool cVQMWinSnapshotAlbum::SaveInformationOfStandardFile(const std::string& picturePath,
                                                         const std::string& text)
{
    std::string scrambled;
    ObfuscateData(text, scrambled);
    std::string path;
    get_path_for_info_file(picturePath, path);
    return nSnapshotAlbumStore::WriteWholeFile(path, scrambled);
}

bool cVQMWinSnapshotAlbum::GetInformationOfStandardFile(const std::string& picturePath, std::string& out)
{
    out.clear();
    std::string path;
    get_path_for_info_file(picturePath, path);
    std::string scrambled;
    const bool read = nSnapshotAlbumStore::ReadWholeFile(path, scrambled);
    if (read)
    {
        std::string text;
        UnObfuscateData(scrambled, text);
        const std::vector<std::string> lines =
            nSnapshotAlbumStore::SplitLines(text, nSnapshotAlbumStore::kInformationLines);
        // Text without the check string in its first line adds no details. That is the case for a
        // picture stored without information, whose file holds just the picture's name.
        if (lines[0] == kSanityCheckString)
        {
            cJXString funds;
            // Missing or unreadable digits are read as 0 by strtoll, so a short file still gives a
            // funds line.
            VQMMakeMoneyString(std::strtoll(lines[7].c_str(), nullptr, 10), funds);
            const uint32 day = uint32(std::strtoul(lines[4].c_str(), nullptr, 10));
            // The order of this list is the order on screen. Lines count from 0: 2 is the city, 3
            // the mayor, 4 the day number, 6 the population and 7 the funds.
            for (const std::string& line :
                 {nSnapshotAlbumStore::FormatOneValue(kCityFormatText, lines[2]),
                  nSnapshotAlbumStore::FormatOneValue(kMayorFormatText, lines[3]),
                  nSnapshotAlbumStore::FormatOneValue(
                      kDateFormatText, MakeAlbumDateString(day, cIHBLanguageUtility::kDateNumeric)),
                  nSnapshotAlbumStore::FormatOneValue(kPopulationFormatText, lines[6]),
                  nSnapshotAlbumStore::FormatOneValue(kFundsFormatText, funds.ToChar())})
                out += line + "\n";
        }
    }
    // The file name is added even when nothing could be read, so out is never empty. The return
    // value tells whether the file was read, not whether its contents were recognized.
    out += "\n" + nSnapshotAlbumStore::FileNameOf(picturePath) + "\n";
    return read;
}

bool cVQMWinSnapshotAlbum::SaveDescriptionOfFile(const std::string& picturePath, const std::string& text)
{
    std::string path;
    get_path_for_description_file(picturePath, path);
    if (text.empty())
    {
        // An empty text is stored as no file at all, so the next GetDescriptionOfFile gives the
        // default text again.
        cJXFile::Remove(cJXString(path.c_str()));
        return true;
    }
    return nSnapshotAlbumStore::WriteWholeFile(path, text);
}

bool cVQMWinSnapshotAlbum::GetDescriptionOfFile(const std::string& picturePath, std::string& out)
{
    out.clear();
    std::string path;
    get_path_for_description_file(picturePath, path);
    // An existing but empty file counts as a description. False means that out holds the default
    // text and not something saved for this picture.
    if (nSnapshotAlbumStore::ReadWholeFile(path, out))
        return true;
    cJXString fallback;
    VQMLoadString(fallback, kTextGroup, kDefaultDescriptionText, nullptr);
    out = fallback.ToChar();
    return false;
}
