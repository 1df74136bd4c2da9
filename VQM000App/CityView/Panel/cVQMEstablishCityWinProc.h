#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIHBWinGen;

// The establish-city dialog's procedure: OK (or Return) accepts once both
// names hold a visible character, a cancel button cancels, the difficulty
// buttons choose a level and Tab moves between the two names. The modal
// run ends with 0 when accepted and 1 when cancelled.
class cVQMEstablishCityWinProc : public cIHBWinProc
{
public:
    static constexpr uint32 kCityNameEditor = 0xAA4149BF;
    static constexpr uint32 kMayorNameEditor = 0xAA4149D2;
    static constexpr uint32 kOKButton = 0x2A4144BE;
    static constexpr uint32 kSecondAcceptButton = 0x42B7C356;
    static constexpr uint32 kCancelButton = 0x42B7C353;
    static constexpr uint32 kSecondCancelButton = 0x8A414491;
    static constexpr uint32 kFirstDifficultyButton = 0x2AB6C373;
    static constexpr uint32 kDifficultyLevels = 3;
    static constexpr uint64 kAccepted = 0;
    static constexpr uint64 kCancelled = 1;

    explicit cVQMEstablishCityWinProc(cIHBWinGen* dialog);
    cVQMEstablishCityWinProc(const cVQMEstablishCityWinProc&) = delete;
    cVQMEstablishCityWinProc& operator=(const cVQMEstablishCityWinProc&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return ++mRefCount; }
    // Destroys the procedure when the count is below 2.
    uint32 Release() override;
    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;

    int32 GetDifficultyLevel() const { return mDifficultyLevel; }
    // Whether both names hold a visible character; OK, when the layout has
    // it, is enabled to match. A name field the layout lacks holds no name.
    bool ValidateCityAndMayorNames();
    // Ends the modal run, or deletes a dialog not run modally; the second
    // call does nothing.
    void EndDialog(bool accepted);
    // Leaves the dialog, which its opener destroys.
    bool Shutdown();

private:
    ~cVQMEstablishCityWinProc() = default;

    bool DoCommand(cHBMessage& message);
    bool HBOnCharacter(char character);
    void MoveFocusBetweenNames();
    cIHBWin* DialogWindow() const;

    uint32 mRefCount = 0;
    int32 mDifficultyLevel = 0;
    cJXAutoRefCount<cIHBWinGen> mpDialog;
};
