/*
 * Checks a preferences record against a table of allowed values and puts the default in place of
 * each value that fails, with a line of text for each replacement. The table walk passes the live
 * field, the same field of a default record and the allowed values to a callback, which tests,
 * reports and replaces. The screen size is checked after the walk, since it depends on the display
 * and on two fields together. A field that is in neither check stays as it was stored.
 */
#include "VQM000App/App/VQMPreferencesRanges.h"

#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQM000App/App/VQMShowableSize.h"
#include "VQMLib/Utility/VQMPreferences.h"

#include <array>
#include <cmath>
#include <sstream>

namespace
{
// A range, both ends included, and up to three single values beside it.
struct tAllowed
{
    // Kept as double so that one check serves fields of different number types; a double holds
    // every 32-bit integer exactly, so the comparisons lose nothing.
    double low;
    double high;
    // -1 marks an unused place, so a single value must be 0 or more to count. With only two
    // numbers given, as in {0, 2}, all three places stay unused.
    std::array<double, 3> also{-1, -1, -1};

    bool Allows(double value) const
    {
        if (!std::isfinite(value))
            return false;
        if (value >= low && value <= high)
            return true;
        for (double single : also)
            if (single >= 0 && value == single)
                return true;
        return false;
    }
    // Writes the allowed values for a note: {0, 2} gives "0 to 2", and {0, 0, {16, 24, 32}} gives
    // "0, 16, 24, 32".
    std::string Text() const
    {
        std::ostringstream text;
        text << low;
        if (high != low)
            text << " to " << high;
        for (double single : also)
            if (single >= 0)
                text << ", " << single;
        return text.str();
    }
};

constexpr tAllowed kSwitch{0, 1};
constexpr tAllowed kLevel{1, 3};

// Every ranged field of the live record beside the same field of the
// defaults; check(name, field, default, allowed) is called for each.
template <class Check> void ForEachRangedField(VQMPreferences& p, const VQMPreferences& d, Check&& check)
{
    // The name goes into the note after "The stored", so it is written in lower case and without
    // an article.
    check("day and night mode", p.mDayNightMode, d.mDayNightMode, tAllowed{0, 2});
    check("terrain grid switch", p.mbTerrainGridShown, d.mbTerrainGridShown, kSwitch);
    check("sound switch", p.mAudio.mbSoundOn, d.mAudio.mbSoundOn, kSwitch);
    check("music switch", p.mAudio.mMusicOn, d.mAudio.mMusicOn, kSwitch);
    check("system music player switch", p.mAudio.mbSystemMusicPlayer, d.mAudio.mbSystemMusicPlayer, kSwitch);
    check("audio switch", p.mAudio.mbAudioOn, d.mAudio.mbAudioOn, kSwitch);
    check("audio defaults switch", p.mAudio.mbAudioDefaultsPending, d.mAudio.mbAudioDefaultsPending, kSwitch);
    check("difficulty level", p.mDifficultyLevel, d.mDifficultyLevel, tAllowed{0, 2});
    check("simulation time share", p.mSimulationTimeShare, d.mSimulationTimeShare, tAllowed{0, 100});
    check("expanded tool tips switch", p.mbExpandedToolTips, d.mbExpandedToolTips, kSwitch);
    check("debug display switch", p.mbDebugDisplayShown, d.mbDebugDisplayShown, kSwitch);
    check("tip of the day switch", p.mbTipOfTheDayShown, d.mbTipOfTheDayShown, kSwitch);
    check("background pause switch", p.mApp.mbFullGamePauseOnAppFocusLoss,
          d.mApp.mbFullGamePauseOnAppFocusLoss, kSwitch);
    check("edge mismatch notice switch", p.mApp.mbTerrainEdgeMismatchNotice,
          d.mApp.mbTerrainEdgeMismatchNotice, kSwitch);
    check("input method switch", p.mApp.mbIMEOn, d.mApp.mbIMEOn, kSwitch);
    check("region grid switch", p.mRegionViewOption1, d.mRegionViewOption1, kSwitch);
    check("region names switch", p.mRegionViewOption2, d.mRegionViewOption2, kSwitch);
    check("region map mode", p.mRegionViewOption3, d.mRegionViewOption3, tAllowed{0, 2});
    check("disaster jump switch", p.mDisastersOption, d.mDisastersOption, kSwitch);
    check("edge scrolling switch", p.mbEdgeScrolling, d.mbEdgeScrolling, kSwitch);
    check("tool tips switch", p.mbToolTipsShown, d.mbToolTipsShown, kSwitch);
    check("advisor pop-ups switch", p.mbAdvisorPopupsShown, d.mbAdvisorPopupsShown, kSwitch);
    VQMVideoPreferences& v = p.mVideo;
    const VQMVideoPreferences& dv = d.mVideo;
    check("automatic video settings switch", v.mbAutoConfigurationRequested, dv.mbAutoConfigurationRequested,
          kSwitch);
    check("visual effects level", v.mVisualEffects, dv.mVisualEffects, kLevel);
    check("cars and pedestrians level", v.mCarsAndPedestrians, dv.mCarsAndPedestrians, kLevel);
    check("shadows level", v.mShadows, dv.mShadows, kLevel);
    check("texture quality level", v.mTextureQuality, dv.mTextureQuality, kLevel);
    check("atmospheric effects switch", v.mAtmosphericEffects, dv.mAtmosphericEffects, kSwitch);
    check("water effects switch", v.mWaterEffects, dv.mWaterEffects, kSwitch);
    // The value for a driver chosen by ID is let in as a single value; the two -1 entries leave
    // the other places unused.
    check("driver", v.mDriver, dv.mDriver, tAllowed{0, 1, {VQMVideoPreferences::kDriverChosenByID, -1, -1}});
    check("cursor switch", v.mCursor, dv.mCursor, kSwitch);
    check("translucent interface switch", v.mTranslucentUI, dv.mTranslucentUI, kSwitch);
    check("graphic detail level", v.mGraphicDetail, dv.mGraphicDetail, kLevel);
    check("full screen switch", v.mbFullScreen, dv.mbFullScreen, kSwitch);
    check("variable speed automata switch", v.mVariableSpeedAutomata, dv.mVariableSpeedAutomata, kSwitch);
    // 0 takes the screen's own depth.
    check("colour depth", v.mDepth, dv.mDepth, tAllowed{0, 0, {16, 24, 32}});
    check("building load speed level", v.mBuildingLoadSpeed, dv.mBuildingLoadSpeed, kLevel);
}

// The unary plus turns a one-byte value into an int, so that a stored 3 is shown as the digit 3
// and not as the character with that code.
template <class T> std::string Shown(T value)
{
    std::ostringstream text;
    text << +value;
    return text.str();
}
} // namespace

std::vector<std::string> VQMMendPreferences(VQMPreferences& preferences)
{
    const VQMPreferences defaults;
    std::vector<std::string> notes;
    // A stored colour depth of 8 is neither 0 nor one of 16, 24 and 32, so it is noted and
    // replaced; an allowed value is left alone without a note.
    ForEachRangedField(preferences, defaults,
                       [&](const char* name, auto& field, const auto& fallback, const tAllowed& allowed)
                       {
                           if (allowed.Allows(double(field)))
                               return;
                           // The note is made first because it shows the old value, which the
                           // assignment below overwrites.
                           notes.push_back(std::string("The stored ") + name + " " + Shown(field) +
                                           " is not allowed (" + allowed.Text() + "); the default " +
                                           Shown(fallback) + " is used");
                           field = fallback;
                       });
    VQMVideoPreferences& video = preferences.mVideo;
    // Width and height stand or fall together: 1920x400 fails because 400 is under the smallest
    // height of 480, and both go back to their defaults so that they still form one size.
    if (!VQMIsShowableSize(video.mWidth, video.mHeight))
    {
        notes.push_back("The stored screen size " + Shown(video.mWidth) + "x" + Shown(video.mHeight) +
                        " does not open on this display; the default " + Shown(defaults.mVideo.mWidth) + "x" +
                        Shown(defaults.mVideo.mHeight) + " is used");
        video.mWidth = defaults.mVideo.mWidth;
        video.mHeight = defaults.mVideo.mHeight;
    }
    return notes;
}
