#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/KorRadioD/cIHBRadioStation.h"

#include <array>
#include <list>
#include <vector>

// A station made of folders of recordings: music played shuffled or newest
// first, and between songs, after four seconds of silence, now and then a
// disc-jockey clip, a commercial or a jingle. Playlists in its folders stand
// for the recordings they name.
class cJXDiskRadioStation : public cIHBRadioStation, public cJXUnknown
{
public:
    static constexpr uint32 kCLSID = 0x5CFBDBD5;
    static constexpr uint32 kGapMs = 4000;
    // What a station folder's listing takes, and which of it are playlists.
    static constexpr const char* kSoundPatterns = "*.mp3,*.wav,*.xa,*.m3u,*.pls";
    static constexpr const char* kPlayListPatterns = "*.m3u,*.pls";

    // RadioStationCycleType
    enum eKind : int32
    {
        kMusic = 0,
        kDiscJockey = 1,
        kCommercial = 2,
        kJingle = 3,
        kKindCount = 4,
    };

    cJXDiskRadioStation();
    ~cJXDiskRadioStation() override = default;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool OnIdle() override;
    bool SetRadio(cIHBRadio* radio) override;
    bool SetStation() override;
    bool UnsetStation() override { return true; }
    bool GetStationCallSign(char* out) override;
    bool GetStationDescription(cIHBString* out) override;
    bool IsOnTheAir() override { return mbOnTheAir; }
    bool SetPlaylistMode(ePlayListMode mode) override;
    bool SetShuffleStrategy(eShuffleStrategy strategy) override;
    bool SetModifierList(const std::list<cJXString>* list) override;

    virtual bool LoadAllPlaylists();
    virtual bool ShufflePlaylist(eShuffleStrategy strategy);
    virtual bool ShufflePlayList(const cJXString& folder, std::list<cJXString>& items,
                                 eShuffleStrategy strategy);
    virtual bool ShuffleCycle();
    virtual bool IsCycleTypePresent(int32 kind);
    virtual bool MoveToNextPlaylistItem(int32 kind);
    virtual bool ReadCallSignFromDisk();
    virtual bool StartPlayingNextSelectionOfGivenType(int32 kind);
    virtual bool PlayWelcome();
    virtual bool ExpandPlayLists(const cJXString& folder, std::list<cJXString>& items);
    virtual bool PlayNextSelectionNotOnExclusionList();
    bool DoesFileExist(const cIHBString& item) const;

    // Set by the radio when it makes the station.
    void SetStationFolder(const cJXString& folder) { mStationFolder = folder; }
    void SetFolder(int32 kind, const cJXString& folder) { mKinds[kind].folder = folder; }
    const cJXString& Folder(int32 kind) const { return mKinds[kind].folder; }
    const std::list<cJXString>& Items(int32 kind) const { return mKinds[kind].items; }
    // The radio clears it when it forces the next song.
    void SetWaiting(bool waiting) { mbWaiting = waiting; }
    bool IsWaiting() const { return mbWaiting; }
    const std::vector<int32>& Cycle() const { return mCycle; }
    int32 CyclePosition() const { return mCyclePosition; }

protected:
    std::vector<int32> mCycle;
    int32 mCyclePosition = 0;

private:
    struct tKind
    {
        cJXString folder;
        std::list<cJXString> items;
        // The item last played; end() before the first.
        std::list<cJXString>::iterator position;
    };

    bool PlayRotationTurn();
    // The item itself when a file is there, else the kind's folder before it.
    cJXString PathOf(int32 kind, const cJXString& item) const;
    bool IsWanted(const cJXString& item) const;
    static bool IsPlayList(const cJXString& item);

    bool mbOnTheAir = true;
    bool mbWelcomePlayed = false;
    bool mbWaiting = false;
    cJXTimer mGapTimer;
    cIHBRadio* mpRadio = nullptr;
    cJXString mCallSign{"????"};
    cJXString mDescription;
    cJXString mStationFolder;
    std::array<tKind, kKindCount> mKinds;
    std::list<cJXString> mModifierList;
    ePlayListMode mPlayListMode = kPlayListAll;
    eShuffleStrategy mShuffleStrategy = kShuffleRandom;
};
