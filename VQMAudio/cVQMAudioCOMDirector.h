#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAudio/VQMAudioClassTable.h"
#include "VQMAudio/VQMSequencingConfiguration.h"
#include "VQMLib/Utility/cVQMClassTableCOMDirector.h"

#include <span>

class cIHBSndEventHandler;
class cIHBUnknown;
class cIVQMAudioListener;
class cIVQMAudioScapeManager;
class cVQMAudioSoundManager;

// The game audio's director: registers the audio classes, brings in the
// directors of the sound modules, and once the application has started
// makes, starts and holds the game's audio components; it stops them again
// before the application shuts down. Without the sequencing engine's
// configuration the game has no audio components at all.
class cVQMAudioCOMDirector : public cVQMClassTableCOMDirector
{
public:
    static constexpr uint32 kDirectorID = 0xFDB5CA17;
    // Reads and applies the sequencing engine's configuration; false when
    // there is none.
    using ConfigurationStep = bool (*)();

    explicit cVQMAudioCOMDirector(std::span<const VQMClassTableEntry> table = VQMAudioClassTable(),
                                  ConfigurationStep configure = &VQMApplySequencingConfiguration);
    ~cVQMAudioCOMDirector() override;

    uint32 GetDirectorID() const override { return kDirectorID; }
    // Joins the framework's hooks and starts the sound modules' directors.
    bool OnStart(cIHBCOM* registry) override;
    // False when any component could not be made or started; those that
    // could stay in place.
    bool PostAppInit() override;
    bool PreAppShutdown() override;

    // The sound modules' directors, in the order they join and start.
    static std::span<cJXCOMDllDirector* const> ChildDirectors();

private:
    static void StartChildDirectors(cIHBCOM* registry);
    bool AddRadio(cIHBCOM& registry);
    bool CreateComponents(cIHBCOM& registry);
    bool InitComponents();
    void ShutdownHandler(cJXAutoRefCount<cIHBSndEventHandler>& handler);
    void ShutdownSoundManager();
    void ShutdownListener();

    ConfigurationStep mConfigure;
    cJXAutoRefCount<cIHBSndEventHandler> mEventHandler;
    cJXAutoRefCount<cIHBSndEventHandler> mFireHandler;
    cJXAutoRefCount<cIHBUnknown> mSemManager;
    cJXAutoRefCount<cIVQMAudioScapeManager> mScapeManager;
    cJXAutoRefCount<cIHBUnknown> mAmbienceManager;
    cJXAutoRefCount<cIHBSndEventHandler> mSoundManagerHandler;
    cVQMAudioSoundManager* mpSoundManager = nullptr;
    cJXAutoRefCount<cIVQMAudioListener> mListener;
};

// The one director, made on first use.
cVQMAudioCOMDirector* GetVQMAudioCOMDirector();
