/*
 * Connects the game's messages to the sound system, the radio and the audio scape. Init registers
 * for sound events and subscribes to two message servers. After that, window messages go to the
 * modal-window tracker, while other standard messages pass through HandleAudioMessage first and
 * reach the city sounds only when it declines them. A change of music mode travels as a posted
 * message that SetAudioMode turns into a station. The radio, the scape and the message servers can
 * be null, so code that uses them checks first.
 */
#include "VQMAudio/Handlers/cVQMAudioEventHandler.h"

#include "HBFrame/Graphic/cIHBMouseMessage.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Sound/CueMan/CueRegisters.h"
#include "HBFrame/Sound/CueMan/cIHBSndRegisterSet.h"
#include "HBFrame/Sound/KorRadioD/cIHBRadio.h"
#include "HBFrame/Sound/KorRadioD/cIHBRadioStation.h"
#include "HBFrame/Sound/cIHBSndEventStd.h"
#include "HBFrame/Sound/cIHBSndPropertyCache.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMAudio/Preferences/cVQMAudioPreferencesWinProc.h"
#include "VQMAudio/Scape/cIVQMAudioScapeManager.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <list>

namespace
{
constexpr uint32 kMsgEventCityInitialised = 0x26D31EC1;
constexpr uint32 kMsgEventCityClosing = 0x26D31EC2;
constexpr uint32 kMsgUnused = 0xC53D10AA;
constexpr uint32 kMsgCityEstablished = 0x26D31EC4;
constexpr uint32 kMsgCityNotEstablished = 0x26D31EC5;
constexpr uint32 kMsgEventSimulationSpeed = 0x4A7FB7E9;
constexpr uint32 kMsgStationSongs = cVQMAudioPreferencesWinProc::kMsgSongList;
constexpr uint32 kMsgStopPlayback = cVQMAudioPreferencesWinProc::kMsgStopPlayback;
constexpr uint32 kMsgPlaySong = cVQMAudioPreferencesWinProc::kMsgPlaySong;
constexpr uint32 kMsgMusicSettings = cVQMAudioPreferencesWinProc::kMsgMusicSettings;
constexpr uint32 kMsgOnDemand = cVQMAudioPreferencesWinProc::kMsgOnDemand;
constexpr uint32 kMsgEventAppActivation = 0x4348B111;
// HandleAudioMessage has a case for each of these types. A type added here needs a case there too,
// or it is passed on to the city sounds.
constexpr uint32 kEventSubscriptions[] = {kMsgEventCityInitialised,
                                          kMsgEventCityClosing,
                                          kMsgUnused,
                                          kMsgCityEstablished,
                                          kMsgCityNotEstablished,
                                          kMsgEventSimulationSpeed,
                                          cVQMAudioEventHandler::kMsgAudioMode,
                                          kMsgStationSongs,
                                          kMsgStopPlayback,
                                          kMsgPlaySong,
                                          kMsgMusicSettings,
                                          kMsgOnDemand,
                                          kMsgEventAppActivation};
constexpr uint32 kWindowSubscriptions[] = {cHBMessage::ModalBegin, cHBMessage::ModalEnd};

constexpr uint32 kSoundClickOutside = 0xAA62C9D5;
constexpr const char* kCityStation = "kmay";
constexpr const char* kRegionStation = "krgn";
constexpr const char* kRadioFolder = "Radio/";
// These are slider positions, not volumes; ApplyPreferences converts them before storing them.
constexpr int32 kFirstStartMusicSlider = 720;
constexpr int32 kFirstStartSoundSlider = 1024;
constexpr uint8 kDefaultsAppliedFlag = 0x1;

// Mode 0 gives "kmay", mode 1 gives "krgn" and any other value, such as 2, gives null, which the
// callers take as a request to ignore. The parameter is 64 bits wide so that a large value isn't
// cut down to a valid mode before the test.
const char* StationOfMode(uint64 mode)
{
    return mode == 0 ? kCityStation : mode == 1 ? kRegionStation : nullptr;
}

// Only presses of the three buttons count, so other mouse events make no click.
bool IsButtonDown(int32 event)
{
    return event == cHBMessage::MouseDownL || event == cHBMessage::MouseDownR ||
           event == cHBMessage::MouseDownM;
}

// Missing preferences count as music switched off.
bool MusicSwitchedOn()
{
    return WL::spPreferences && WL::spPreferences->mAudio.mMusicOn != 0;
}
} // namespace

// Only the sound system and the radio are looked up here. The other services stay null, and Init
// finds the scape and the message servers itself.
cVQMAudioEventHandler::cVQMAudioEventHandler()
    : cVQMAudioEventHandler(
          tServices{JX::SS(), JXFindSystemService<cIHBRadio, cIHBRadio::kIID, 0x1D07B39F>()})
{
}

cVQMAudioEventHandler::cVQMAudioEventHandler(const tServices& services)
    : mpSounds(services.mpSounds), mpRadio(services.mpRadio), mpWindowMessages(services.mpWindowMessages),
      mpMessages(services.mpMessages), mpGivenScape(services.mpScape), mCitySounds(services.mClock)
{
    mModalWindows.SetCanvasMessages(services.mpCanvasMessages);
}

cVQMAudioEventHandler::~cVQMAudioEventHandler()
{
    Shutdown();
    // A failed Init may have left the handler registered.
    if (mbRegistered)
        mpSounds->UnregisterEventHandler(this);
}

// Can be called again after a failure: mbRegistered keeps the handler from being registered twice,
// and after a success the call does nothing. Without a scape it fails with the registration left
// in place, for the next try or the destructor.
bool cVQMAudioEventHandler::Init()
{
    if (mbInitialized)
        return true;
    if (!mpSounds)
        return false;
    // Sound events may arrive on the update thread as soon as the handler is
    // registered, so what they read is in place before.
    mpScape = mpGivenScape ? mpGivenScape
                           : JXFindSystemService<cIVQMAudioScapeManager, cIVQMAudioScapeManager::kIID,
                                                 cIVQMAudioScapeManager::kServiceID>();
    if (!mbRegistered)
        mbRegistered = mpSounds->RegisterEventHandler(this);
    if (!mpScape)
        return false;
    mCitySounds.Attach(mpSounds, mpScape);
    SetUpRadio();
    // A server passed to the constructor wins over the framework's own.
    if (!mpWindowMessages)
        mpWindowMessages = JX::MS();
    if (!mpMessages)
        mpMessages = JX::MS2();
    Subscribe(true);
    // Must come before the radio is started, because a first start replaces mMusicVolume, which is
    // read below.
    ApplyPreferences();
    if (mpRadio)
    {
        mpRadio->SetOnDemandState(true);
        // SetUpRadio turns the radio off at volume 0, so both are set here from the preferences.
        if (MusicSwitchedOn())
            mpRadio->TurnOn(true);
        if (WL::spPreferences)
            mpRadio->SetVolume(WL::spPreferences->mAudio.mMusicVolume);
    }
    mbInitialized = true;
    return true;
}

// Keeps the radio silent until Init has applied the preferences. When JX::DDir gives no folder,
// the radio isn't touched at all.
void cVQMAudioEventHandler::SetUpRadio()
{
    cJXString folder;
    if (!mpRadio || !JX::DDir(folder))
        return;
    folder.Append(cJXString(kRadioFolder));
    mpRadio->SetRadioDirectory(folder);
    mpRadio->TurnOn(false);
    mpRadio->SetVolume(0);
}

// Sets default volumes and song lists when mbAudioDefaultsPending asks for them. The bit in mFlags
// tells whether the latest call did so: it is set along with the defaults and cleared by the next
// call that finds nothing pending.
void cVQMAudioEventHandler::ApplyPreferences()
{
    cVQMAudioPreferencesWinProc::StaticInit();
    if (VQMPreferences* preferences = WL::spPreferences)
    {
        VQMAudioPreferences& audio = preferences->mAudio;
        if (audio.mbAudioDefaultsPending)
        {
            // Cleared so that a later call doesn't overwrite the player's own settings.
            audio.mbAudioDefaultsPending = 0;
            audio.mMusicVolume = cVQMAudioPreferencesWinProc::GetStoredVolumeFromSliderValue(
                kFirstStartMusicSlider, cVQMAudioPreferencesWinProc::kAudioTypeMusic);
            audio.mSoundVolume = cVQMAudioPreferencesWinProc::GetStoredVolumeFromSliderValue(
                kFirstStartSoundSlider, cVQMAudioPreferencesWinProc::kAudioTypeSound);
            audio.mFlags |= kDefaultsAppliedFlag;
            cVQMAudioPreferencesWinProc::SetDefaultMusicListPreferences();
        }
        else
            audio.mFlags &= uint8(~kDefaultsAppliedFlag);
    }
    // Runs on every call, and after the block above, so that fresh default lists are in place
    // first.
    cVQMAudioPreferencesWinProc::UpdateExclusionList(cVQMAudioPreferencesWinProc::kAudioModeRegion);
    cVQMAudioPreferencesWinProc::UpdateExclusionList(cVQMAudioPreferencesWinProc::kAudioModeMayor);
}

bool cVQMAudioEventHandler::Shutdown()
{
    if (!mbInitialized)
        return true;
    // Unregistering comes first: sound events may arrive on another thread, and DoEvent reads
    // mpScape, which is cleared just below.
    mpSounds->UnregisterEventHandler(this);
    mbRegistered = false;
    mCitySounds.Attach(nullptr, nullptr);
    mpScape = nullptr;
    if (mpRadio)
        mpRadio->TurnOn(false);
    mpRadio = nullptr;
    // Both calls need mpMessages, which is why it isn't cleared before them. SubscribeCity does
    // nothing if the closing city has already ended its subscriptions.
    SubscribeCity(false);
    Subscribe(false);
    // Windows still open now bring no ModalEnd to this handler, since the window messages were
    // unsubscribed just above, so the tracker has to be closed explicitly.
    mModalWindows.CloseAll(this);
    mbInitialized = false;
    return true;
}

// Adding and removing walk the same two tables, so whatever was added is also taken back.
void cVQMAudioEventHandler::Subscribe(bool on)
{
    if (mpWindowMessages)
        for (uint32 type : kWindowSubscriptions)
            on ? mpWindowMessages->AddNotification(this, type)
               : mpWindowMessages->RemoveNotification(this, type);
    if (mpMessages)
        for (uint32 type : kEventSubscriptions)
            on ? mpMessages->AddNotification(this, type) : mpMessages->RemoveNotification(this, type);
}

// The city's messages are wanted only between its opening and its closing. The flag filters
// repeated calls: a second kMsgEventCityInitialised without a close in between adds no second set
// of notifications.
void cVQMAudioEventHandler::SubscribeCity(bool on)
{
    if (!mpMessages || mbCitySubscribed == on)
        return;
    mbCitySubscribed = on;
    for (uint32 type : cVQMAudioCitySounds::kMessages)
        on ? mpMessages->AddNotification(this, type) : mpMessages->RemoveNotification(this, type);
}

// Sets the station only when the wanted one isn't already current, so a repeated mode message
// leaves the running station alone. The on-demand state ends in either case.
void cVQMAudioEventHandler::_SetRadioStation(const char* name, uint32 fadeMs, bool fade)
{
    if (!mpRadio)
        return;
    uint32 index = 0;
    const bool hasCurrent = mpRadio->GetCurrentStation(index);
    mpRadio->SetOnDemandState(false);
    cIHBRadioStation* wanted = mpRadio->GetStation(name);
    if (hasCurrent && wanted && mpRadio->GetStation(index) == wanted)
        return;
    const cIHBRadio::FadeOptions options{0, fadeMs};
    mpRadio->SetStation(name, fade ? &options : nullptr);
}

// Torch events need the scape and message data, so they are dropped before Init and after
// Shutdown, when mpScape is null.
bool cVQMAudioEventHandler::DoEvent(cIHBSndEventStd* event)
{
    if (!mpSounds)
        return true;
    if (!event)
        return false;
    const uint32 eventId = event->GetEventId();
    cIHBMessage2Standard* data = event->AsMessage2Standard();
    if (eventId == kEventSimulationSpeed)
    {
        // The sound scripts read the speed as a global property. An event without message data
        // sets it to 0.
        if (cIHBSndPropertyCache* cache = mpSounds->GetSndPropertyCache())
            cache->SetGlobalProperty(kSimulationSpeedProperty, uint32(data ? data->GetData1() : 0));
    }
    else if (eventId == kEventUpdateMinMaxDistances)
        mpSounds->EnumerateTargets(&RenewMinMaxDistance, 0, nullptr);
    else if (cVQMAudioTorchSounds::IsTorchEvent(eventId) && mpScape && data)
        mTorch.HandleTorchControlMessages(*mpSounds, eventId, int32(data->GetData1()),
                                          int32(data->GetData2()), int32(data->GetData3()));
    return false;
}

// Setting the position register again makes the sound recompute its
// minimum and maximum distances.
bool cVQMAudioEventHandler::RenewMinMaxDistance(cIHBSndUpdateTarget* target, uint32, void*)
{
    // Targets that offer no register set are passed over.
    cJXAutoRefCount<cIHBSndRegisterSet> registers;
    if (target && target->QueryInterface(cIHBSndRegisterSet::kIID, registers.AsPPVoidParam()) && registers)
        registers->SetRegisterVal(nsCueReg::kRegPositionX, registers->GetRegisterVal(nsCueReg::kRegPositionX),
                                  false);
    return true;
}

// ModalBegin carries the window's address as a number in mData2, which is turned back into a
// pointer here. ModalEnd names no window to the tracker.
bool cVQMAudioEventHandler::DoMessage(cHBMessage& message)
{
    if (message.mType == cHBMessage::ModalBegin)
        mModalWindows.Opened(reinterpret_cast<cIHBWin*>(uintptr_t(message.mData2)), this);
    else if (message.mType == cHBMessage::ModalEnd)
        mModalWindows.Closed(this);
    else
        return false;
    return true;
}

bool cVQMAudioEventHandler::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return false;
    const uint32 type = message->GetType();
    // Mouse messages matter only for the click outside a modal window. A button must go down at a
    // point that IsOutsideNewest accepts, so presses inside the newest window stay silent.
    if (type == cVQMAudioModalWindows::kMouseMessage)
    {
        cJXAutoRefCount<cIHBMouseMessage> mouse;
        if (!message->QueryInterface(cIHBMouseMessage::kIID, mouse.AsPPVoidParam()) || !mouse ||
            !IsButtonDown(mouse->EventType()))
            return true;
        const cJXPoint where = mouse->Position();
        if (!mModalWindows.IsOutsideNewest(where.x, where.y))
            return true;
        if (!mpSounds)
            return false;
        mpSounds->PostEvent(nVQMSoundEvent::kStartSoundShort, kSoundClickOutside, 0, 0, 0);
        return true;
    }
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) || !standard)
        return true;
    // Audio messages are tried first, and what HandleAudioMessage returns false for goes to the
    // city sounds. The result is true even if neither knows the type.
    if (HandleAudioMessage(type, *standard))
        return true;
    mCitySounds.DoMessage(type, *standard);
    return true;
}

bool cVQMAudioEventHandler::HandleAudioMessage(uint32 type, cIHBMessage2Standard& message)
{
    switch (type)
    {
    case kMsgEventCityInitialised:
        CityInitialised();
        return true;
    case kMsgEventCityClosing:
        if (mpScape)
            mpScape->ClearAllLayers(0, false);
        SubscribeCity(false);
        return true;
    case kMsgCityEstablished:
    case kMsgCityNotEstablished:
        // An established city gives mode 0 and with it "kmay"; one not established gives mode 1
        // and "krgn".
        PostAudioMode(type == kMsgCityEstablished ? 0 : 1);
        return true;
    case kMsgAudioMode:
        SetAudioMode(message);
        return true;
    case kMsgStationSongs:
        SetStationSongs(message);
        return true;
    case kMsgStopPlayback:
        if (mpRadio)
            mpRadio->StopPlayback();
        return true;
    case kMsgPlaySong:
        PlaySong(message);
        return true;
    case kMsgMusicSettings:
        SetMusic(message);
        return true;
    case kMsgOnDemand:
        if (mpRadio)
            mpRadio->SetOnDemandState(message.GetData1() != 0);
        return true;
    case kMsgEventAppActivation:
        AppActivated(message);
        return true;
    case kMsgEventSimulationSpeed:
        // The speed goes out as a sound event with the ID for which DoEvent writes the global
        // property, instead of being written from here.
        if (mpSounds)
            mpSounds->DoEvent(kEventSimulationSpeed, uint32(message.GetData1()), 0, 0, 0);
        return true;
    // Consumed here so that it isn't offered to the city sounds.
    case kMsgUnused:
        return true;
    default:
        return false;
    }
}

// Asks for the city station only if the city is already established. For one that isn't, no mode
// is posted here; kMsgCityEstablished does that when it comes.
void cVQMAudioEventHandler::CityInitialised()
{
    if (!mpSounds)
        return;
    SubscribeCity(true);
    if (mpScape && WL::City() && WL::City()->GetEstablished())
        PostAudioMode(0);
}

// Posts the mode instead of calling SetAudioMode, so that other subscribers to kMsgAudioMode can
// follow it too. Without a server the mode is dropped.
void cVQMAudioEventHandler::PostAudioMode(uint32 mode)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgAudioMode);
    message->SetData1(mode);
    server->MessagePost(message, false);
}

void cVQMAudioEventHandler::SetAudioMode(cIHBMessage2Standard& message)
{
    const char* station = StationOfMode(message.GetData1());
    if (!station)
        return;
    // Posters that fill every data word give 0 for "no fade time of my own".
    const uint32 given = message.GetHasData2() ? uint32(message.GetData2()) : 0;
    // A second data word of 500 gives a fade of 500 ms, while 0 or a missing word gives
    // kFadeOutTimeMs.
    const uint32 fadeMs = given ? given : uint32(cVQMAudioPreferencesWinProc::kFadeOutTimeMs);
    _SetRadioStation(station, fadeMs, true);
}

// The first data word picks the station, the second holds the song list and the third says how to
// use it: 1 skips the listed songs, 0 or a missing word plays only those. The cast relies on the
// sender passing a std::list of cJXString.
void cVQMAudioEventHandler::SetStationSongs(cIHBMessage2Standard& message)
{
    const char* name = StationOfMode(message.GetData1());
    cIHBRadioStation* station = mpRadio && name ? mpRadio->GetStation(name) : nullptr;
    if (!station)
        return;
    station->SetModifierList(static_cast<const std::list<cJXString>*>(message.GetVoid2()));
    const bool skipListed = message.GetHasData3() && message.GetData3() != 0;
    station->SetPlaylistMode(skipListed ? cIHBRadioStation::kPlayListSkipListed
                                        : cIHBRadioStation::kPlayListOnlyListed);
}

void cVQMAudioEventHandler::PlaySong(cIHBMessage2Standard& message)
{
    cJXAutoRefCount<cIHBString> path;
    if (mpRadio && message.GetString(cIHBString::kIID, path.AsPPVoidParam()) && path)
        mpRadio->PlaySong(cJXString(*path));
}

// Volume and on/off are independent, and either may be missing. A message with a volume alone
// doesn't switch the radio.
void cVQMAudioEventHandler::SetMusic(cIHBMessage2Standard& message)
{
    if (!mpRadio)
        return;
    if (message.GetHasData2())
        mpRadio->SetVolume(int32(message.GetData2()));
    if (!message.GetHasData1())
        return;
    // Only 1 means on; 0 and 2 alike mean off.
    const bool on = message.GetData1() == 1;
    // Without this check a repeated "on" would jump to the next song.
    if (mpRadio->IsOn() == on)
        return;
    mpRadio->TurnOn(on);
    if (on)
        mpRadio->PlayNextSong(false);
}

// Stops the radio while the game is inactive and starts it again afterwards. With music switched
// off in the preferences nothing happens, so returning to the game can't start music the player
// doesn't want.
void cVQMAudioEventHandler::AppActivated(cIHBMessage2Standard& message)
{
    if (mpRadio && MusicSwitchedOn())
        mpRadio->TurnOn(message.GetData1() != 0);
}
