/*
 * Runs audio preference tests against fakes held by the fixture. The constructor makes a temporary
 * data folder, saves four WL globals and points them at the fakes; the destructor puts them back.
 * In between, a test describes playlists through GiveSongs or GivePlaylist, lets the code under
 * test look them up through the globals, and compares the lists it posts (PostedSongs) with the
 * paths it expects (SongPath).
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAudio/cVQMAudioPreferencesWinProc.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <string>
#include <unistd.h>
#include <vector>

// An application that only knows its data folder and counts the saves of
// its preferences.
class cDataFolderApp : public cNullVQMApp
{
public:
    bool GetDataDirectory(cIHBString& out, int) override
    {
        out.FromChar(mFolder.c_str());
        return true;
    }
    bool SavePreferences() override
    {
        ++mSaves;
        return true;
    }
    // Must end in a slash, because SongPath appends "Radio/..." to it directly.
    std::string mFolder;
    int mSaves = 0;
};

// The playlists, limits and song flags over a resource manager of the
// test's exemplars and texts, a data folder of its own and a message server
// that keeps what is posted.
class AudioPreferencesFixture : public ::testing::Test
{
protected:
    using Slot = std::vector<uint32>;
    static constexpr uint32 kExemplarType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0xCA25875D;

    AudioPreferencesFixture()
    {
        // The manager is a member, not a heap object, so the fixture holds a reference of its own
        // and balanced AddRef and Release calls elsewhere never take the count to zero.
        mResources.AddRef();
        // Process ID and test name together keep test processes running side by side out of each
        // other's folders.
        mFolder = std::filesystem::temp_directory_path() /
                  ("audio-preferences-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder);
        mApp.mFolder = mFolder.string() + "/";
        // Has to run before the four assignments below, or the fakes themselves would be saved.
        // The values follow the field order of mSaved.
        mSaved = {WL::spRM, WL::spPreferences, WL::spMS2, WL::spVQM};
        WL::spRM = &mResources;
        WL::spPreferences = &mPreferences;
        WL::spMS2 = &mMessages;
        WL::spVQM = &mApp;
        cVQMAudioPreferencesWinProc::ForgetPlaylists();
    }
    ~AudioPreferencesFixture() override
    {
        // Comes first, while the globals still point at living fakes; the members are destroyed
        // only after this body ends.
        cVQMAudioPreferencesWinProc::ForgetPlaylists();
        WL::spRM = mSaved.resources;
        WL::spPreferences = mSaved.preferences;
        WL::spMS2 = mSaved.messages;
        WL::spVQM = mSaved.app;
        std::filesystem::remove_all(mFolder);
    }

    // A playlist exemplar whose slots come in order, an empty one for no
    // property; each song's file-name text is name<ID>.
    void GivePlaylist(uint32 instance, const std::vector<Slot>& slots)
    {
        // The resource manager keeps the exemplar's address, so the container must not move its
        // elements: a std::list never does, a growing vector would.
        cFakeExemplar& exemplar = mExemplars.emplace_back();
        // The slot's index picks the property: {{1, 2}, {}, {3, 4}} sets the first and third
        // property and leaves the second one absent.
        for (size_t slot = 0; slot < slots.size(); ++slot)
            if (!slots[slot].empty())
                cKZPropertyHelp::SetPropertyValue(exemplar.AsIKZPropertyHolder(),
                                                  cVQMAudioModePlaylist::kFirstSlotProperty + uint32(slot),
                                                  slots[slot]);
        mResources.mObjects[{kExemplarType, kTuningGroup, instance}] = &exemplar;
    }
    void GiveText(uint32 id, const std::string& text)
    {
        mResources.mTexts[{kVQMTextResourceType, cVQMAudioModePlaylist::kTextGroup, id}] = text;
    }
    void GiveSongs(uint32 instance, const std::vector<Slot>& slots)
    {
        // A slot's second value is the ID of its text: {5, 77} gives text 77 the content
        // "name77.wav". A slot of fewer values gets no text.
        for (const Slot& slot : slots)
            if (slot.size() > 1)
                GiveText(slot[1], "name" + std::to_string(slot[1]) + ".wav");
        GivePlaylist(instance, slots);
    }
    std::string SongPath(const char* mode, uint32 id) const
    {
        return mApp.mFolder + "Radio/Stations/" + mode + "/Music/name" + std::to_string(id) + ".wav";
    }
    std::vector<std::string> PostedSongs(size_t index) const
    {
        std::vector<std::string> names;
        // The index counts song-list messages only. The names are read through the message's raw
        // pointer, so the posted list must still exist at this point.
        const auto posted = mMessages.Posted(cVQMAudioPreferencesWinProc::kMsgSongList);
        for (const cJXString& name : *static_cast<const std::list<cJXString>*>(posted.at(index)->GetVoid2()))
            names.push_back(name.ToChar());
        return names;
    }

    cRecordingResourceManager mResources;
    std::list<cFakeExemplar> mExemplars;
    VQMPreferences mPreferences;
    cFakeMessageServer2 mMessages;
    cDataFolderApp mApp;
    std::filesystem::path mFolder;
    struct
    {
        cIHBPersistResourceManager* resources;
        VQMPreferences* preferences;
        cIHBMessageServer2* messages;
        cIVQMApp* app;
    } mSaved{};
};
