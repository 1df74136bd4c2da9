/*
 * Drives the radio from the framework's callbacks: tick and idle both lead to OnIdle(), which
 * polls the radio's sound, finishes a fade, starts a song that waited for it, or gives the current
 * station its turn. A station's song comes back through PlaySong, travels as a play event and
 * reaches the sound in PlaySong_Internal. The playing and fading flags are copies of the sound's
 * state, refreshed by the poll event, so they are as fresh as the last poll. Stations are built
 * from folders on disk by SetupDiskStations, and the radio owns one reference to each of those.
 * Init has to find the sound system before events can travel at all.
 */
#include "HBFrame/Sound/KorRadioD/cJXRadio.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cIHBFileSystem.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Sound/KorRadioD/cIHBRadioStation.h"
#include "HBFrame/Sound/KorRadioD/cJXDiskRadioStation.h"
#include "HBFrame/Sound/cIHBSnd.h"
#include "HBFrame/Sound/cIHBSndDataSourceHolder.h"
#include "HBFrame/Sound/cIHBSndEventStd.h"
#include "HBFrame/Sound/cIHBSndMgr.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "Platform/Tools/iTunesPlayer.h"

#include <algorithm>
#include <cstring>
#include <list>

namespace
{
constexpr uint32 kLanguageManagerServiceID = 0x441E5070;
// Streaming types of the radio sound: a file, and no data source.
constexpr auto kStreamFile = cIHBSnd::SndStreamingType(1);
constexpr auto kStreamNone = cIHBSnd::SndStreamingType(2);

// One set of callbacks for the whole program, shared by every radio object; it can be set before a
// radio exists.
tJXRadioHost sHost;

// Without a host callback the answer is no, so the radio plays its own stations.
bool UsingMusicApplication()
{
    return sHost.usingMusicApplication && sHost.usingMusicApplication();
}

// A missing callback counts as ready here, the opposite default to the one above.
bool ReadyToHearMusic()
{
    return !sHost.readyToHearMusic || sHost.readyToHearMusic();
}

// Gives an empty pointer when there is no framework or the service was not found, so callers test
// the result rather than a return code.
template <class tService> cJXAutoRefCount<tService> FindService(uint32 serviceID, uint32 iid)
{
    cJXAutoRefCount<tService> service;
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(serviceID, iid, service.AsPPVoidParam());
    return service;
}

// Works on a copy, so the folder passed in stays unchanged and calls can be nested to build longer
// paths.
cJXString Joined(const cJXString& a, const char* b)
{
    cJXString joined(a);
    joined.Append(cJXString(b));
    return joined;
}
} // namespace

cJXRadio::cJXRadio() : cJXSystemService(kServiceID, kPriority) {}

cJXRadio::~cJXRadio() = default;

void cJXRadio::SetHost(const tJXRadioHost& host)
{
    sHost = host;
}

// The class has several interface bases, and each cast picks the base whose pointer the caller
// will use. The general id 1 shares the cIHBRadio pointer. A successful call adds a reference that
// the caller must release; an unknown id leaves out untouched.
bool cJXRadio::QueryInterface(uint32 iid, void** out)
{
    if (iid == 1 || iid == cIHBRadio::kIID)
        *out = static_cast<cIHBRadio*>(this);
    else if (iid == cIHBSystemService::kIID)
        *out = static_cast<cIHBSystemService*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cJXRadio::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cJXRadio::Release()
{
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
        FinalRelease();
    // The count was kept in a local because FinalRelease deletes the object, after which no member
    // may be read.
    return remaining;
}

// Shutdown runs while the object is still whole, so the framework and the sound system drop their
// pointers to it before the memory goes.
void cJXRadio::FinalRelease()
{
    Shutdown();
    delete this;
}

bool cJXRadio::Init()
{
    cJXAutoRefCount<cIHBSndSys> sounds = FindService<cIHBSndSys>(cIHBSndSys::kServiceID, cIHBSndSys::kIID);
    if (!sounds)
        return false;
    // A plain pointer is stored while the local reference ends with this method, so the radio
    // relies on the sound system outliving its use of it. Shutdown clears the pointer.
    SetSoundSystem(sounds);
    SetLanguageManager(
        FindService<cIHBLanguageManager>(kLanguageManagerServiceID, cIHBLanguageManager::kIID));
    if (!mbInitialized)
    {
        // A sound kept from an earlier call is used again; without a player class, Init stops here
        // and the radio joins neither tick nor idle.
        if (!mpRadioSound && !CreateRadioSound())
            return false;
        // The handler comes first, so that a radio already on starts playing.
        mpSoundSystem->RegisterEventHandler(this);
        if (cJXAutoRefCount<cIHBFileSystem> files =
                FindService<cIHBFileSystem>(cIHBFileSystem::kServiceID, cIHBFileSystem::kIID))
        {
            mRadioDirectory = Joined(cJXString(files->DataDirectory()), "Res/Music/Radio/");
            SetupDiskStations();
            mbInitialized = true;
            if (mbOn)
            {
                // TurnOn returns at once when the state does not change. Clearing the flag first
                // makes it do the real start for a radio that was switched on before its stations
                // could be made.
                mbOn = false;
                TurnOn(true);
            }
        }
    }
    if (cIHBFrameWork* framework = JXGetFramework())
    {
        framework->AddToTick(this);
        framework->AddToOnIdle(this);
    }
    return true;
}

// False only when the sound manager or its player class is missing; a
// player that cannot be made leaves the radio silent.
bool cJXRadio::CreateRadioSound()
{
    cJXAutoRefCount<cIHBSndMgr> manager = FindService<cIHBSndMgr>(cIHBSndMgr::kServiceID, cIHBSndMgr::kIID);
    uint32 classID = 0;
    if (!manager || !manager->GetDefaultSndDataSourcePlayer2DClassId(classID) || classID == 0)
        return false;
    cIHBFrameWork* framework = JXGetFramework();
    cIHBCOM* registry = framework ? framework->GetCOMObject() : nullptr;
    cIHBSnd* sound = nullptr;
    // The class object call hands over a reference, which mpRadioSound keeps until Shutdown
    // releases it. When this step fails the pointer stays null, which is why the playing methods
    // test it.
    if (registry && registry->GetClassObject(classID, cIHBSnd::kIID, reinterpret_cast<void**>(&sound)) &&
        sound)
    {
        sound->Init();
        mpRadioSound = sound;
    }
    return true;
}

bool cJXRadio::Shutdown()
{
    // Gives back the list's references to the stations; SetupDiskStations makes new ones after a
    // later Init.
    RemoveAllStations(true);
    if (mpRadioSound)
    {
        if (mpRadioSound->IsPlaying())
            mpRadioSound->Stop();
        mpRadioSound->Release();
        mpRadioSound = nullptr;
    }
    if (cIHBFrameWork* framework = JXGetFramework())
    {
        framework->RemoveFromTick(this);
        framework->RemoveFromOnIdle(this);
    }
    // The services are not held: once shut down, the radio forgets them.
    if (mpSoundSystem)
        mpSoundSystem->UnregisterEventHandler(this);
    mpSoundSystem = nullptr;
    mpLanguageManager = nullptr;
    mbInitialized = false;
    return true;
}

bool cJXRadio::OnTick(uint32)
{
    OnIdle();
    return true;
}

bool cJXRadio::OnIdle(uint32)
{
    OnIdle();
    return true;
}

// Callers such as OnIdle read mbFading straight after sending a poll, so they count on the event
// being handled by DoEvent before this returns. Without a sound system the command is dropped and
// the result is false.
bool cJXRadio::SendEvent(uint32 eventId, uint32 data1, uint32 data2)
{
    return mpSoundSystem && mpSoundSystem->DoEvent(eventId, data1, data2, 0, 0);
}

// True means the event was one of the radio's own; others return false. The next-song event is the
// exception, as it returns whether the move was made. An event without a standard message is read
// as if both data values were zero.
bool cJXRadio::DoEvent(cIHBSndEventStd* event)
{
    if (!event || !event->GetHasEventId())
        return false;
    cIHBMessage2Standard* message = event->AsMessage2Standard();
    const uint32 data1 = message ? uint32(message->GetData1()) : 0;
    const uint32 data2 = message ? uint32(message->GetData2()) : 0;
    switch (event->GetEventId())
    {
    case kEventStop:
        if (mpRadioSound)
            mpRadioSound->Stop();
        return true;
    case kEventSetVolume:
        mVolume = data1;
        // During a fade the sound is left alone, as a new level would break into the fade. The
        // value is still stored in mVolume, and the next song starts with it.
        if (mpRadioSound && !mbFading)
            mpRadioSound->SetVolume(int32(data1));
        return true;
    case kEventFadeOut:
        if (mpRadioSound && mpRadioSound->IsPlaying())
        {
            // The fade runs from the present level to data1 over data2 milliseconds and leaves
            // mVolume unchanged, so the next song is back at the normal level. The pending flag
            // has OnIdle stop the sound once a poll reports the fade over.
            mpRadioSound->FadeVolume(mpRadioSound->GetVolume(), int32(data1), data2, true);
            mbFadeStopPending = true;
        }
        return true;
    case kEventNextSong:
        return HandleNextSong(data1 != 0);
    case kEventPlay:
    {
        if (mpRadioSound)
            mpRadioSound->Stop();
        // The sound has already been stopped at this point, so a message with no path leaves
        // silence.
        cJXAutoRefCount<cIHBString> path;
        if (message && message->GetString(cIHBString::kIID, path.AsPPVoidParam()) && path)
            PlaySong_Internal(cJXString(*path));
        return true;
    }
    case kEventPoll:
        if (mpRadioSound)
        {
            mbPlaying = mpRadioSound->IsPlaying();
            mbFading = mpRadioSound->IsFading();
        }
        return true;
    default:
        return false;
    }
}

// Unforced, a playing song is left alone and the result is false. Forced, the song is cut and the
// station's wait between songs is cancelled before it picks new music. A current station that is
// not a disk station gets the stop but no new selection.
bool cJXRadio::HandleNextSong(bool force)
{
    if (!mpRadioSound)
        return false;
    if (!force && mpRadioSound->IsPlaying())
        return false;
    mpRadioSound->Stop();
    if (auto* station = dynamic_cast<cJXDiskRadioStation*>(CurrentStation()))
    {
        station->SetWaiting(false);
        station->StartPlayingNextSelectionOfGivenType(cJXDiskRadioStation::kMusic);
    }
    return true;
}

void cJXRadio::PlaySong_Internal(const cJXString& path)
{
    if (!mpRadioSound)
        return;
    // Any data source the sound was given is cleared before the file is set; a sound without this
    // interface skips the step.
    cJXAutoRefCount<cIHBSndDataSourceHolder> holder;
    if (mpRadioSound->QueryInterface(cIHBSndDataSourceHolder::kIID, holder.AsPPVoidParam()) && holder)
        holder->SetDataSource(nullptr, kStreamNone);
    mpRadioSound->SetSoundFile(path, kStreamFile);
    mpRadioSound->Play(int32(mVolume), false, cIHBSnd::kSndDupRestart);
    mCurrentSong = path;
}

bool cJXRadio::PlaySong(const cJXString& path)
{
    // The player chose the system's music application: the radio keeps silent.
    if (UsingMusicApplication() || !cJXFile::FileExists(path))
        return false;
    // Starting it now would cut the fade short: it waits for the fade's end.
    if (mbFading || mbFadeStopPending)
    {
        // There is one slot, so a second request during the same fade replaces the first. True
        // here means accepted, not yet playing.
        mSongAfterFade = path;
        return true;
    }
    SendPlayMessage(path);
    return true;
}

void cJXRadio::SendPlayMessage(const cJXString& path)
{
    if (!mpSoundSystem)
        return;
    // The reference held here keeps the string alive while the event is handled.
    cJXAutoRefCount<cJXString> text(new cJXString(path));
    mpSoundSystem->DoEvent(kEventPlay, static_cast<cIHBString*>(text), 0, 0, 0, 0);
}

bool cJXRadio::StopPlayback()
{
    return SendEvent(kEventStop);
}

bool cJXRadio::PlayNextSong(bool force)
{
    return SendEvent(kEventNextSong, force ? 1 : 0);
}

cIHBRadioStation* cJXRadio::CurrentStation()
{
    if (mStations.empty())
        return nullptr;
    // Pulls the index back after the list has shrunk: with index 5 and three stations it becomes
    // 2. An empty list returns earlier and leaves the index as it was.
    mCurrentStation = std::min(mCurrentStation, uint32(mStations.size() - 1));
    return mStations[mCurrentStation];
}

bool cJXRadio::GetCurrentStation(uint32& index)
{
    // Called for its side effect too: it brings the index into range before the index is read.
    if (!CurrentStation())
        return false;
    index = mCurrentStation;
    return true;
}

bool cJXRadio::GetCurrentStation(char* callSign)
{
    cIHBRadioStation* station = CurrentStation();
    return station && station->GetStationCallSign(callSign);
}

cIHBRadioStation* cJXRadio::GetStation(uint32 index)
{
    return index < mStations.size() ? mStations[index] : nullptr;
}

// The argument is read up to its terminator or four characters, whichever
// comes first; a shorter one matches a call sign padded with zero bytes.
int32 cJXRadio::FindStation(const char* callSign)
{
    if (!callSign)
        return -1;
    char wanted[4] = {};
    // The zeroed buffer supplies the padding: "AB" is compared as A, B, 0, 0, while "ABCDE" is cut
    // to "ABCD". Bytes are compared exactly, so case matters, and the first match wins.
    std::memcpy(wanted, callSign, strnlen(callSign, 4));
    for (size_t i = 0; i < mStations.size(); ++i)
    {
        // Four bytes with no room for a terminator, so a station must write no more than four
        // characters.
        char sign[4] = {};
        if (mStations[i] && mStations[i]->GetStationCallSign(sign) && std::memcmp(sign, wanted, 4) == 0)
            return int32(i);
    }
    return -1;
}

cIHBRadioStation* cJXRadio::GetStation(const char* callSign)
{
    const int32 index = FindStation(callSign);
    return index < 0 ? nullptr : mStations[size_t(index)];
}

bool cJXRadio::SetStation(uint32 index)
{
    // Choosing the current station again does nothing, so its song is not interrupted.
    if (index == mCurrentStation)
        return true;
    if (cIHBRadioStation* station = CurrentStation())
        station->UnsetStation();
    // While a fade runs the old song must stay audible; OnIdle stops it when the fade ends.
    if (!mbFading)
        StopPlayback();
    if (!mStations.empty())
    {
        // An index past the end selects the last station. With the radio off just the index
        // changes, and TurnOn later activates the station.
        mCurrentStation = std::min(index, uint32(mStations.size() - 1));
        if (mbOn)
            CurrentStation()->SetStation();
    }
    return true;
}

bool cJXRadio::SetStation(const char* callSign, const FadeOptions* fade)
{
    if (fade)
    {
        // Set by hand, ahead of any poll, so that SetStation below does not stop the sound and
        // PlaySong queues the new station's song. The next poll replaces it with the sound's real
        // state, so a radio that was silent does not stay marked as fading.
        mbFading = true;
        SendEvent(kEventFadeOut, fade->mTargetVolume, fade->mFadeTimeMs);
    }
    if (mStations.empty())
        SetupDiskStations();
    const int32 index = FindStation(callSign);
    return index >= 0 && SetStation(uint32(index));
}

bool cJXRadio::SetVolume(int32 volume)
{
    // Limits the level to 1024, so a request for 2000 gives 1024.
    const uint32 level = std::min(uint32(volume), kFullVolume);
    mVolume = mSavedVolume = level;
    // While muted the sound is not touched; the level waits in mSavedVolume until the last unmute
    // sends it.
    if (mpRadioSound && mMuteDepth == 0)
        SendEvent(kEventSetVolume, level);
    return true;
}

// Mutes are counted, so separate callers can overlap: after two mutes the first unmute lowers the
// depth from 2 to 1 and changes nothing, and the second brings it to 0 and restores the sound. The
// zero level is sent as an event rather than through SetVolume, which would overwrite
// mSavedVolume. An unmute with no mute open is ignored, so the depth cannot wrap below zero.
bool cJXRadio::Mute(bool mute)
{
    if (mute)
    {
        if (mMuteDepth++ == 0 && mVolume != 0 && mpRadioSound)
            SendEvent(kEventSetVolume, 0);
        return true;
    }
    if (mMuteDepth == 0)
        return true;
    if (--mMuteDepth == 0 && mSavedVolume != 0 && mpRadioSound)
        SendEvent(kEventSetVolume, mSavedVolume);
    return true;
}

// Adds no reference of its own. The caller's reference is what a later removal with release set
// gives back; with release false, the caller keeps that duty. Null and stations already listed are
// refused.
bool cJXRadio::AddStation(cIHBRadioStation* station)
{
    if (!station || std::find(mStations.begin(), mStations.end(), station) != mStations.end())
        return false;
    station->SetRadio(this);
    station->Init();
    mStations.push_back(station);
    // The first station to reach a radio that is already on gets a turn at once instead of waiting
    // for the next tick.
    if (mStations.size() == 1 && mbOn)
        OnIdle();
    return true;
}

bool cJXRadio::RemoveStation(cIHBRadioStation* station, bool release)
{
    auto found = std::find(mStations.begin(), mStations.end(), station);
    if (found == mStations.end())
        return false;
    if (release && station)
        station->Release();
    mStations.erase(found);
    // The result is unused; the call brings the index back into range if the last station was
    // removed.
    CurrentStation();
    return true;
}

bool cJXRadio::RemoveStation(const char* callSign, bool release)
{
    cIHBRadioStation* station = GetStation(callSign);
    return station && RemoveStation(station, release);
}

bool cJXRadio::RemoveAllStations(bool release)
{
    std::vector<cIHBRadioStation*> stations;
    // The list is emptied before any station is released, so a call that comes back into the radio
    // meanwhile finds no station that is going away.
    stations.swap(mStations);
    if (release)
        for (cIHBRadioStation* station : stations)
            if (station)
                station->Release();
    return true;
}

bool cJXRadio::TurnOn(bool on)
{
    if (on == mbOn)
        return true;
    mbOn = on;
    if (!on)
    {
        if (mpRadioSound)
            StopPlayback();
        return true;
    }
    // Stations may not have been made yet, for instance when the radio is switched on before Init;
    // this tries the disk again.
    if (mStations.empty())
        SetupDiskStations();
    cIHBRadioStation* station = CurrentStation();
    if (station && mpRadioSound)
    {
        station->SetStation();
        // Polled first, the welcome just started counts as playing: the
        // gap after it starts when it ends.
        SendEvent(kEventPoll);
        station->OnIdle();
        mpRadioSound->SetVolume(int32(mVolume));
    }
    return true;
}

bool cJXRadio::GetOption(RadioOption option)
{
    switch (option)
    {
    case kOptionDiscJockey:
        return mbDiscJockey;
    case kOptionCommercials:
        return mbCommercials;
    case kOptionLanguageFallback:
        return mbLanguageFallback;
    default:
        // Jingles have no switch: they never play.
        return false;
    }
}

bool cJXRadio::SetOption(bool on, RadioOption option)
{
    switch (option)
    {
    case kOptionDiscJockey:
        mbDiscJockey = on;
        break;
    case kOptionCommercials:
        mbCommercials = on;
        break;
    case kOptionLanguageFallback:
        mbLanguageFallback = on;
        break;
    default:
        break;
    }
    return true;
}

bool cJXRadio::GetRadioDirectory(cIHBString& out)
{
    out.Copy(mRadioDirectory);
    return true;
}

bool cJXRadio::SetRadioDirectory(const cIHBString& folder)
{
    mRadioDirectory.Copy(folder);
    return true;
}

bool cJXRadio::SetOnDemandState(bool onDemand)
{
    mbOnDemand = onDemand;
    return true;
}

bool cJXRadio::GetCurrentSong(cJXString& path)
{
    // When the last poll found nothing playing, path keeps what the caller put in it, and the
    // result is still true.
    if (mbPlaying)
        path = mCurrentSong;
    return true;
}

bool cJXRadio::SetCurrentSong(const cJXString& path)
{
    mCurrentSong = path;
    return true;
}

bool cJXRadio::ReadSettings(RadioSettings* settings)
{
    if (!settings)
        return false;
    mbDiscJockey = settings->mDiscJockey != 0;
    mbCommercials = settings->mCommercials != 0;
    mbLanguageFallback = settings->mLanguageFallback != 0;
    // The options and order flags are set before TurnOn because TurnOn may build the stations, and
    // MakeStation reads the flags and the language fallback at that moment. Stations that already
    // exist keep the order they were made with.
    mOrderFlags = settings->mOrderFlags;
    SetVolume(int32(settings->mVolume));
    SetStation(settings->mStation);
    TurnOn(settings->mOn != 0);
    return true;
}

bool cJXRadio::WriteSettings(RadioSettings* settings)
{
    if (!settings)
        return false;
    settings->mVolume = mVolume;
    settings->mOn = mbOn ? 1 : 0;
    settings->mStation = mCurrentStation;
    settings->mDiscJockey = mbDiscJockey ? 1 : 0;
    settings->mCommercials = mbCommercials ? 1 : 0;
    settings->mLanguageFallback = mbLanguageFallback ? 1 : 0;
    settings->mOrderFlags = mOrderFlags;
    return true;
}

// Language 0 stands for the current one. The name comes back with a trailing slash, ready to be
// joined to a file pattern; on failure out is empty, so joining it leaves a folder unchanged.
bool cJXRadio::GetLanguageDirectoryName(uint32 languageID, cJXString& out)
{
    out.FromChar("");
    if (!mpLanguageManager)
        return false;
    const uint32 language = languageID == 0 ? mpLanguageManager->GetCurrentLanguage() : languageID;
    cJXString name;
    if (!mpLanguageManager->GetLanguageDirectoryName(name, language) || name.Strlen() == 0)
        return false;
    out = Joined(name, "/");
    return true;
}

bool cJXRadio::DoesAtLeastOneSoundEntryExistForTheGivenDirectory(const cJXString& folder)
{
    return cJXDirectory::DoesAnyEntryExistThatMatchesPattern(
        Joined(folder, cJXDiskRadioStation::kSoundPatterns));
}

// Chooses the subfolder to add below the given folder. Language 1 is taken without looking at the
// disk. With language 3, its subfolder is used if it holds a recording or playlist; if not, the
// answer is language 1's subfolder when fallback is on, or an empty part, which means the folder
// itself. Without a language manager the part is empty in every case.
cJXString cJXRadio::LanguagePart(const cJXString& folder)
{
    cJXString part;
    GetLanguageDirectoryName(0, part);
    const uint32 current = mpLanguageManager ? mpLanguageManager->GetCurrentLanguage() : 0;
    if (current == 1)
        return part;
    cJXString localized(folder);
    localized.Append(part);
    if (DoesAtLeastOneSoundEntryExistForTheGivenDirectory(localized))
        return part;
    if (mbLanguageFallback)
        GetLanguageDirectoryName(1, part);
    else
        part.FromChar("");
    return part;
}

bool cJXRadio::SetupDiskStations()
{
    const cJXString stationsFolder = Joined(mRadioDirectory, "Stations/");
    std::list<cJXString> names;
    if (mRadioDirectory.Strlen() != 0)
    {
        cJXDirectory lister(stationsFolder, true);
        lister.ReadDirectoryDirectoryEntriesIntoStringList(names, 0);
    }
    // Checked before the old stations are removed, so a missing or empty folder leaves the present
    // list in place.
    if (names.empty())
        return false;
    RemoveAllStations(true);
    bool made = false;
    for (const cJXString& name : names)
        made = MakeStation(stationsFolder, name) || made;
    CurrentStation();
    return made;
}

// A folder counts as a station when it holds an .id file. Given "X/Stations/" and "Rock", music is
// looked for in "X/Stations/Rock/Music/". Commercials come from one folder shared by all stations,
// while the other kinds have folders of their own.
bool cJXRadio::MakeStation(const cJXString& stationsFolder, const cJXString& name)
{
    const cJXString folder = Joined(Joined(stationsFolder, name.ToChar()), "/");
    if (!cJXDirectory::DoesAnyEntryExistThatMatchesPattern(Joined(folder, "*.id")))
        return false;
    auto* station = new cJXDiskRadioStation;
    // This is the reference that the station list owns and RemoveAllStations releases.
    station->AddRef();
    // Tests bit 0 alone: flags of 1 or 3 give newest first, 0 or 2 give random order.
    station->SetShuffleStrategy((mOrderFlags & kOrderByFileTime) ? cIHBRadioStation::kShuffleNewestFirst
                                                                 : cIHBRadioStation::kShuffleRandom);
    station->SetStationFolder(folder);
    station->SetFolder(cJXDiskRadioStation::kMusic, Joined(folder, "Music/"));
    const cJXString jockeys = Joined(folder, "DJ/");
    station->SetFolder(cJXDiskRadioStation::kDiscJockey, Joined(jockeys, LanguagePart(jockeys).ToChar()));
    const cJXString commercials = Joined(mRadioDirectory, "Commercials/");
    station->SetFolder(cJXDiskRadioStation::kCommercial,
                       Joined(commercials, LanguagePart(commercials).ToChar()));
    const cJXString jingles = Joined(folder, "Jingle/");
    station->SetFolder(cJXDiskRadioStation::kJingle, Joined(jingles, LanguagePart(jingles).ToChar()));
    station->ReadCallSignFromDisk();
    // Comes last because adding the first station to a radio that is on runs OnIdle at once, and
    // the folders and call sign must be in place by then.
    AddStation(station);
    return true;
}

// The order matters: poll first, then wait out a fade, then stop the faded song, then start the
// queued one. Stopping after the queued song had started would silence it. The result is true when
// a queued song was sent, otherwise the station's own answer, and false on the early exits.
bool cJXRadio::OnIdle()
{
    if (UsingMusicApplication())
    {
        if (ReadyToHearMusic() && !iTunesPlayer::IsPlaying())
            iTunesPlayer::PlayPlaylist(nullptr, true, true);
        return false;
    }
    // Stands before the on/off test, so the music application is stopped even when the radio is
    // off.
    if (iTunesPlayer::IsPlaying())
        iTunesPlayer::Stop();
    if (!mbOn || mStations.empty())
        return false;
    SendEvent(kEventPoll);
    // On demand, the flags are still refreshed but the station gets no turn, so nothing new starts
    // by itself.
    if (mbOnDemand || mbFading)
        return false;
    if (mbFadeStopPending)
    {
        mbFadeStopPending = false;
        StopPlayback();
    }
    // The song the new station asked for while the old one faded.
    if (mSongAfterFade.Strlen() != 0)
    {
        SendPlayMessage(mSongAfterFade);
        // Emptied after sending, or the same song would start again on every idle call.
        mSongAfterFade.FromChar("");
        return true;
    }
    return CurrentStation()->OnIdle();
}

cIHBUnknown* ZADID_CreatecJXRadio()
{
    // Goes through the cIHBRadio base, giving the same pointer that QueryInterface returns for id
    // 1.
    return static_cast<cIHBRadio*>(new cJXRadio);
}
