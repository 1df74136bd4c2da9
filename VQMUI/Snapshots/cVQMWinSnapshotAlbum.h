#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include <string>

#include <vector>

class cIHBBuffer;
class cIHBWin;
class cIHBWinBtn;
class cIHBWinGen;
class cIHBWinListBox;
class cIHBWinText;
class cIHBWinTextEdit;
class cWinBMPViewGVExtra;

// The snapshot albums: one folder per city under the album root, holding
// the pictures, a scrambled information file and an optional description
// for each, and an empty marker that makes the folder an album. The same
// object is the album window's procedure: a list of albums, the current
// picture in a view with a small and a large frame, its information and
// editable description, a counter and buttons to page through and delete.
// Main thread only.
class cVQMWinSnapshotAlbum : public cIHBWinProc
{
public:
    static constexpr uint32 kLayoutInstance = 0x4A8CC5EA;
    static constexpr uint32 kAlbumWindowID = 0x0A8CD3EE;
    static constexpr uint32 kLargeFrameID = 0x0A8CD3EF;
    static constexpr uint32 kSmallFrameID = 0x0A8CD3FF;
    static constexpr uint32 kSmallPlaceholderID = 0x0A8CD400;
    static constexpr uint32 kLargePlaceholderID = 0x0A8CD401;
    static constexpr uint32 kAlbumListID = 0x8A8CC775;
    static constexpr uint32 kInformationTextID = 0xAA8CC64E;
    static constexpr uint32 kDescriptionTextID = 0x8A8CC773;
    static constexpr uint32 kCounterTextID = 0x4A8CD34E;
    static constexpr uint32 kPreviousButtonID = 0x6A8CD21F;
    static constexpr uint32 kNextButtonID = 0xAA8CD25D;
    static constexpr uint32 kDeleteButtonID = 0xAA8CD139;
    static constexpr uint32 kCloseButtonID = 0xAA8CD14A;
    static constexpr uint32 kCloseCommandID = 0x42B7C353;
    static constexpr uint32 kSmallFrameButtonID = 0x4A8CD356;
    static constexpr uint32 kLargeFrameButtonIDs[2] = {0x4A8CD355, 0x6A8CD222};
    static constexpr uint32 kListSelectionCommand = 0x08710E0F;

    // Texts of the albums and the snapshot frame.
    static constexpr uint32 kTextGroup = 0x6A231EAA;
    static constexpr uint32 kCityFormatText = 0xEA946EFE;
    static constexpr uint32 kMayorFormatText = 0xEA946EFD;
    static constexpr uint32 kDateFormatText = 0xEA946EFC;
    static constexpr uint32 kPopulationFormatText = 0xEA946EFB;
    static constexpr uint32 kFundsFormatText = 0xEA946EFA;
    static constexpr uint32 kDefaultDescriptionText = 0xCA56DDF9;
    // The title of every notice the albums give.
    static constexpr uint32 kDeleteFailedTitleText = 0xAA56DD9D;
    static constexpr uint32 kDeleteFailedText = 0x4A56DDC0;
    static constexpr uint32 kDescriptionNotSavedText = 0x4A56DDD1;
    static constexpr uint32 kSnapshotNotSavedText = 0x4A56DDD2;

    static constexpr uint32 kImageType = 0x856DDBAC;
    static constexpr uint32 kFrameImageGroup = 0x1ABE787D;
    static constexpr uint32 kFrameImage = 0x2558A4CB;
    static constexpr uint32 kPictureImageGroup = 0x46A006B0;
    static constexpr uint32 kLargeFrameImage = 0x2558A4CC;
    static constexpr uint32 kNoPictureImage = 0x2558A4CD;

    static constexpr uint32 kSerialWithoutCity = 0x10000000;
    static constexpr uint32 kAlbumNameLimit = 48;
    static constexpr uint32 kPictureBaseLimit = 32;
    static constexpr const char* kAlbumInfoFileName = "album.ini";
    static constexpr const char* kSanityCheckString = "QMALBUM4";
    static constexpr uint8 kScrambleByte = 0x5C;
    static constexpr int32 kMinimumWindowSize = 100;
    static constexpr int32 kMaximumWindowSize = 1000;

    cVQMWinSnapshotAlbum();
    cVQMWinSnapshotAlbum(const cVQMWinSnapshotAlbum&) = delete;
    cVQMWinSnapshotAlbum& operator=(const cVQMWinSnapshotAlbum&) = delete;

    // Counts by hand: it starts with one reference, its creator's.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // Gone when the count is below 2.
    uint32 Release() override;
    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;
    bool DoWinMsg(cIHBWin* window, uint32 type, uint64 param1, uint64 param2, uint64 param3) override;

    // The store. Names are file names inside the current album folder
    // unless said otherwise; folders end with "/".
    void SetAlbumRoot(const std::string& root) { mRoot = root; }
    // The application's album folder, when no root is set yet.
    void UseApplicationAlbumRoot();
    const std::string& GetAlbumRoot() const { return mRoot; }
    bool AlbumExists(const std::string& name, uint32 serial) const;
    bool CreateAlbum(const std::string& name, uint32 serial);
    bool GoToAlbum(const std::string& name, uint32 serial, bool create);
    bool GoToAlbumForCurrentCity(bool create);
    bool DeleteAlbum(int32 index);
    bool AddNewGraphic(const std::string& source, const std::string& information,
                       const std::string& description, const std::string& albumName, uint32 serial,
                       bool deleteSource);
    bool GetNewTempFileName(const std::string& folder, std::string& name);
    bool GetNewTempFileNameForCurrentAlbum(std::string& path);
    static bool SaveInformationOfStandardFile(const std::string& picturePath, const std::string& text);
    static bool GetInformationOfStandardFile(const std::string& picturePath, std::string& out);
    static bool SaveDescriptionOfFile(const std::string& picturePath, const std::string& text);
    static bool GetDescriptionOfFile(const std::string& picturePath, std::string& out);
    static bool ObfuscateData(const std::string& in, std::string& out);
    static bool UnObfuscateData(const std::string& in, std::string& out);
    static void get_path_for_info_file(const std::string& picturePath, std::string& out);
    static void get_path_for_description_file(const std::string& picturePath, std::string& out);
    static bool convert_album_directory_name_to_album_name(const std::string& folderName, std::string& out);
    bool convert_album_directory_name_to_album_index(const std::string& folderName, int32& index) const;
    bool album_directory_has_album_entries(const std::string& folderName, bool requireImages) const;
    size_t update_list_of_album_directories(bool requireImages);
    bool RefreshGraphicList();
    // The year written for a date: counted from the simulation's start.
    static uint32 DisplayYear(uint32 year, uint32 startYear);
    // A date given by its Julian day number as the current language writes
    // it in the form (a cIHBLanguageUtility::DateFormat), the year counted
    // from the simulation's start; empty without a language.
    static std::string MakeAlbumDateString(uint32 dayNumber, uint32 form);
    // Whether a file name's extension is one of the picture kinds.
    static bool IsPictureFileName(const std::string& name);
    // The album name and serial of the open city, or of the active region.
    static void GetCurrentAlbumNameAndSerial(std::string& name, uint32& serial);
    // Tells the player what went wrong: one of the texts above under the
    // albums' title, in the game's words when its data has them.
    static void TellPlayer(uint32 textInstance);

    const std::vector<std::string>& GetAlbumDirectories() const { return mAlbumDirectories; }
    const std::vector<std::string>& GetGraphicList() const { return mGraphics; }
    const std::string& GetCurrentAlbum() const { return mCurrentAlbum; }
    const std::string& GetCurrentGraphic() const { return mCurrentGraphic; }
    const std::string& GetCurrentGraphicPath() const { return mCurrentGraphicPath; }

    // The window.
    bool CreateSnapshotAlbumWindow(cIHBWin** out);
    bool on_init(cIHBWin* window);
    void DoModalWin();
    bool end_dialog(cIHBWin* window, uint32 code);
    bool GoToAlbum(int32 index);
    bool SetInitialFile();
    bool SetCurrentFile(const std::string& name, bool refresh);
    bool GoToGraphic(const std::string& name);
    bool GoToNextGraphic();
    bool GoToPreviousGraphic();
    bool DeleteCurrentGraphic();
    bool SaveDescriptionOfFile();
    void set_to_no_image_file(bool showPicture);
    void set_image_count_text(size_t index, size_t count);
    void set_image_count_text();
    cIHBWin* GetWindow() const { return mpWindow; }
    cWinBMPViewGVExtra* GetView() const { return mpView; }

private:
    ~cVQMWinSnapshotAlbum() override;

    std::string CurrentAlbumPath() const { return mRoot + mCurrentAlbum; }
    // The pictures of the current album as its folder holds them now.
    std::vector<std::string> ListPictures() const;
    // The picture after the named one in the list, or the first.
    size_t PictureAfter(const std::string& name) const;
    static std::string AlbumFolderName(const std::string& name, uint32 serial);
    static std::string SanitizedAlbumName(const std::string& name);
    int32 SelectedAlbumIndex() const;
    void SelectAlbumInList(int32 index);
    bool DeleteAlbumByFolder(const std::string& folderName);
    bool DoCommand(uint32 control);
    bool OnKeyDown(cIHBWin* window, uint32 key, uint32 flags);
    void SwitchViewState(bool small);
    void OnViewStateChanged(bool small);
    void UpdateButtons();
    void EnableControl(uint32 id, bool enable);
    void on_shutdown();
    void ReleaseControls();

    int32 mRefCount = 1;
    // The store.
    std::string mRoot;
    std::vector<std::string> mAlbumDirectories;
    std::string mCurrentAlbum;
    std::vector<std::string> mGraphics;
    std::string mCurrentGraphic;
    std::string mCurrentGraphicPath;
    std::string mLoadedDescription;
    bool mbDeleteAlbumWithLastGraphic = true;
    // The window.
    bool mbInitialized = false;
    cJXAutoRefCount<cIHBWin> mpWindow;
    cIHBWinGen* mpWindowGen = nullptr;
    cJXAutoRefCount<cIHBBuffer> mpNoPictureImage;
    cJXAutoRefCount<cIHBBuffer> mpFrameImage;
    cJXAutoRefCount<cIHBBuffer> mpLargeFrameImage;
    cJXAutoRefCount<cWinBMPViewGVExtra> mpView;
    cJXAutoRefCount<cIHBWinListBox> mpAlbumList;
    cJXAutoRefCount<cIHBWinTextEdit> mpInformationText;
    cJXAutoRefCount<cIHBWinText> mpCounterText;
    cJXAutoRefCount<cIHBWinTextEdit> mpDescriptionText;
    cIHBWinBtn* mpSmallFrameButton = nullptr;
    bool mbPreviousNextEnabled = false;
};
