/*
 * Turns command-line switches into preferences and application state. ReadCommandLine handles many
 * of them in one pass, while the debug level, cursor and log switches have methods of their own
 * that it does not call. In that pass an absent switch leaves the stored preference alone, but the
 * driver class and mbScreenSizeChosen are set afresh. mpPreferences must exist before the pass,
 * and the data and application directories must be set before the user folder and shutdown log
 * switches use them.
 */
#include "VQM000App/App/cVQMApp.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cIHBCmdLine.h"
#include "HBFrame/Jaxell/System/JXAppEnvironment.h"
#include "HBFrame/Jaxell/Text/JXDelimitedText.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "VQM000App/App/VQMAppSwitches.h"
#include "VQM000App/App/VQMKnownSwitches.h"
#include "VQM000App/App/VQMShowableSize.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Utility/VQMCreateHBLog.h"
#include "VQMLib/Utility/VQMUtility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{
// The first word names the log file, so at most 15 groups fit.
constexpr uint32 kMaxHBLogWords = 16;

// Changes the field only when the switch is there and its value reads as on or off. The cast lets
// one template serve flags of different types.
template <class Field> void ApplyOnOffSwitch(std::initializer_list<const char*> names, Field& field)
{
    cJXString value;
    bool on = false;
    if (VQMLoweredSwitchValue(names, value) && VQMReadOnOff(value, on))
        field = Field(on);
}

// Why a size given on the command line cannot be shown, or empty when it can.
std::string ImpossibleResolution(const cJXString& text, uint32 width, uint32 height)
{
    if (VQMIsShowableSize(width, height))
        return {};
    return std::string("resolution ") + text.ToChar() + " is outside 640x480 to the display's size";
}

// Reads "%ux%ux%u" from the start of text: each number read replaces its
// entry, and reading stops at the first that is not there.
void ReadSizeNumbers(const cJXString& text, uint32 (&numbers)[3])
{
    // With entries that start at 0, "1024x768" gives 1024, 768 and 0, while "800xabc" gives 800, 0
    // and 0.
    const char* next = text.Data();
    const char* end = next + text.Strlen();
    for (uint32& number : numbers)
    {
        // Only the second and third numbers need an 'x' before them. The end is checked before the
        // character is read.
        if (&number != &numbers[0] && (next == end || *next++ != 'x'))
            return;
        uint32 read = 0;
        const auto [stop, error] = std::from_chars(next, end, read);
        if (error != std::errc())
            return;
        number = read;
        next = stop;
    }
}

uint32 DriverClassID(const cJXString& lowered)
{
    static constexpr struct
    {
        const char* name;
        uint32 classID;
    } kDrivers[] = {{"opengl", cVQMApp::kOpenGLDriverClassID},
                    {"soft", cVQMApp::kSoftwareDriverClassID},
                    {"dx", cVQMApp::kDirectXDriverClassID},
                    {"directx", cVQMApp::kDirectXDriverClassID}};
    // The names are searched for inside the value, so "software" matches "soft". "directx" needs
    // its own entry because it does not contain "dx". A value with none of the names is read as a
    // hexadecimal class ID.
    for (const auto& driver : kDrivers)
    {
        if (lowered.Find(driver.name, 0, true) != cIHBString::kNotFound)
            return driver.classID;
    }
    return JXAtoUint32HexA(lowered.ToChar());
}

// A number beyond a float's range counts as the largest float of its sign.
float TimeShare(double share)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    // Converting a double outside the range of float is undefined, hence the clamp: 1e300 becomes
    // the largest float. NaN has no order against the bounds and is passed through.
    return float(std::isnan(share) ? share : std::clamp(share, -kLargest, kLargest));
}

// Drop the character at the start or at the end when it is there.
void StripLeading(cJXString& text, char c)
{
    if (text.Strlen() != 0 && text.Data()[0] == c)
        text.Erase(0, 1);
}
void StripTrailing(cJXString& text, char c)
{
    if (text.Strlen() != 0 && text.Data()[text.Strlen() - 1] == c)
        text.Resize(text.Strlen() - 1);
}
} // namespace

bool cVQMApp::ReadCommandLine()
{
    if (const cIHBCmdLine* line = VQMAppCommandLine())
    {
        for (const std::string& unknown : VQMUnknownSwitches(*line))
            VQMAppLogNote("ignored", cJXString(("unknown switch " + unknown).c_str()));
    }
    VQMPreferences& preferences = *mpPreferences;
    ApplyOnOffSwitch({"IME"}, preferences.mApp.mbIMEOn);
    ReadResolutionSwitch();
    if (VQMIsSwitchPresent("f"))
        preferences.mVideo.mbFullScreen = 1;
    // Tested after f, so a command line with both switches ends up windowed.
    if (VQMIsSwitchPresent("w"))
        preferences.mVideo.mbFullScreen = 0;
    cJXString value;
    if (VQMSwitchValue({"g"}, value) && (value.Data()[0] == 'p' || value.Data()[0] == 'P'))
        preferences.mApp.mbFullGamePauseOnAppFocusLoss = 1;
    mGDriverClassID = VQMLoweredSwitchValue({"d"}, value) ? DriverClassID(value) : 0;
    ReadLanguageSwitch();
    ApplyOnOffSwitch({"audio", "sound"}, preferences.mAudio.mbAudioOn);
    ApplyOnOffSwitch({"radio", "music"}, preferences.mAudio.mMusicOn);
    if (VQMSwitchValue({"sim"}, value))
        preferences.mSimulationTimeShare = TimeShare(JXAtofEnglishA(value.ToChar()));
    ApplyOnOffSwitch({"XDD"}, preferences.mbDebugDisplayShown);
    // The developers' cheats and commands, for a run that asks for them.
    ApplyOnOffSwitch({"DebugFunctionality"}, mbDebugFunctionalityEnabled);
    ReadUserDirSwitch();
    if (VQMSwitchValue({"CPUCount"}, value))
        VQMSetCPUUsageCount(int(JXAtoi64A(value.ToChar())));
    bool autoZoom = false;
    if (VQMLoweredSwitchValue({"AutoZoomChange"}, value) && VQMReadOnOff(value, autoZoom) &&
        mpRenderProperties)
        mpRenderProperties->SetBoolValue(cIVQMRenderProperties::kDoAutoZoomAndRotationChanges, autoZoom);
    return true;
}

void cVQMApp::ReadResolutionSwitch()
{
    // Cleared first, so it is true only after a size has been accepted below.
    mbScreenSizeChosen = false;
    cJXString value;
    const cIHBCmdLine* line = VQMAppCommandLine();
    if (!line || !line->IsSwitchPresent('r', value, true))
        return;
    VQMVideoPreferences& video = mpPreferences->mVideo;
    uint32 size[3] = {0, 0, 0};
    ReadSizeNumbers(value, size);
    const std::string impossible = ImpossibleResolution(value, size[0], size[1]);
    if (!impossible.empty())
    {
        // The stored size stays.
        VQMAppLogNote("ignored", cJXString(impossible.c_str()));
        return;
    }
    FixStartupResolutionValuesIfNeeded(size[0], size[1]);
    mbScreenSizeChosen = true;
    video.mWidth = size[0];
    video.mHeight = size[1];
    // A depth of 0 means none was given: "1024x768" keeps the stored depth and "1024x768x16" sets
    // 16. The size check above does not look at it.
    if (size[2] != 0)
        video.mDepth = size[2];
}

void cVQMApp::ReadLanguageSwitch()
{
    cJXString name;
    if (!VQMSwitchValue({"l"}, name))
        return;
    // The colon must go first, since the opening quote is at the start only afterwards: :"French"
    // becomes French.
    StripLeading(name, ':');
    StripLeading(name, '"');
    StripTrailing(name, '"');
    char(&stored)[VQMAppPreferences::kLanguageNameSize] = mpPreferences->mApp.mLanguageName;
    const uint32 length = std::min<uint32>(name.Strlen(), sizeof stored - 1);
    // Clearing the whole array removes the rest of a longer former name and supplies the ending
    // zero, as at most one character less than its size is copied.
    std::memset(stored, 0, sizeof stored);
    std::memcpy(stored, name.Data(), length);
}

void cVQMApp::ReadUserDirSwitch()
{
    cJXString folder;
    if (!VQMSwitchValue({"UserDir"}, folder))
        return;
    cJXString lowered(folder);
    lowered.MakeLower();
    bool on = true;
    // An off value puts user data in the data directory. A value that is neither off nor a full
    // path, such as a relative one, leaves the directory unchanged. The lowered copy serves only
    // this test, because a path must keep its case.
    if (VQMReadOnOff(lowered, on) && !on)
        mUserDataDirectory = mDataDirectory;
    else if (IsFullPath(folder))
    {
        // Every folder the application hands out ends with '/'.
        if (!folder.EndsWith("/", 1))
            folder.Append("/", 1);
        mUserDataDirectory = folder;
    }
}

// Any value other than none and logging, a misspelt one included, gives level 2. Without the
// switch or the framework the level is not touched.
void cVQMApp::ApplyDebugLevelSwitch()
{
    cJXString value;
    cIHBFrameWork* framework = JXGetFramework();
    if (!framework || !VQMLoweredSwitchValue({"DebugLevel"}, value))
        return;
    if (value.IsEqual("none", 4, true))
        framework->SetDebugLevel(0);
    else if (value.IsEqual("logging", 7, true))
        framework->SetDebugLevel(1);
    else
        framework->SetDebugLevel(2);
}

cVQMApp::tCursorMode cVQMApp::GetCursorModeSwitch() const
{
    // Compared as typed, not lower-cased: "ON" leaves the emulation off.
    cJXString value;
    if (!VQMSwitchValue({"cursormode"}, value))
        return kCursorEmulationOff;
    const char first = value.Data()[0];
    // "on" has to be compared in full, because "off" starts with the same letter; for words such
    // as "enabled" or "yes" the first letter decides.
    if (value.IsEqual("on", 2, true) || first == 'e' || first == 'y')
        return kCursorEmulationOn;
    if (value.IsEqual("blit", 4, true) || first == 'b')
        return kCursorBlit;
    return kCursorEmulationOff;
}

// Writes type only on a match, so the caller's own default survives both a missing switch and an
// unknown value; false covers both.
bool cVQMApp::GetCursorTypeSwitch(int& type) const
{
    static constexpr struct
    {
        const char* value;
        int type;
    } kCursorTypes[] = {{"off", 0},   {"disabled", 0}, {"bw", 1},       {"color16", 2},
                        {"color", 3}, {"color256", 3}, {"fullcolor", 4}};
    cJXString value;
    if (!VQMLoweredSwitchValue({"cursors"}, value))
        return false;
    for (const auto& entry : kCursorTypes)
    {
        if (value.IsEqual(entry.value, uint32(std::strlen(entry.value)), true))
        {
            type = entry.type;
            return true;
        }
    }
    return false;
}

bool cVQMApp::ApplyHBLogSwitch()
{
    cJXString value;
    if (!VQMSwitchValue({"HBLog"}, value))
        return false;
    cJXString words[kMaxHBLogWords];
    uint32 count = kMaxHBLogWords;
    JXParseDelimitedText(value.Data(), value.Strlen(), ',', words, count);
    // Empty last words ask for the file to be added to instead of replaced.
    bool append = false;
    // Drops two at most. The words "a.txt", "X", "Y" and an empty one leave a count of 3, append
    // set and the groups "X, Y".
    for (int dropped = 0; dropped < 2 && count > 0 && words[count - 1].Strlen() == 0; ++dropped)
    {
        --count;
        append = true;
    }
    if (count == 0)
        return false;
    cJXString groups;
    for (uint32 i = 1; i < count; ++i)
    {
        if (i > 1)
            groups.Append(", ", 2);
        groups.Append(words[i]);
    }
    return VQMCreateHBLog(words[0], groups, true, append);
}

void cVQMApp::ApplyHBShutdownLogSwitch()
{
    cJXString value;
    if (!VQMSwitchValue({"HBShutdownLog"}, value))
        return;
    cJXString path = value;
    cJXString prefix;
    // Only the first comma splits, so the prefix may contain commas itself. Without one the whole
    // value is the path.
    const uint64 comma = value.Find(",", 0, true);
    if (comma != cIHBString::kNotFound)
    {
        path = value.Left(comma);
        prefix = value.Mid(comma + 1, cIHBString::kNotFound);
    }
    path.Trim();
    prefix.Trim();
    if (path.Strlen() == 0)
        return;
    // The default is put in after the trimming and so keeps its closing space, which a prefix from
    // the command line loses.
    if (prefix.Strlen() == 0)
        prefix = "StdOut: ";
    if (!IsFullPath(path))
        path.Insert(0, mAppDirectory);
    // Nothing on this platform writes the shutdown output to that file, so
    // none is deleted; the requests are made for whatever may read them.
    JXSetEnvironmentVariable("JXSTD_OUTPUT_FILE_PATH", path.ToChar());
    JXSetEnvironmentVariable("JXSTD_OUTPUT_PREFIX", prefix.ToChar());
}
