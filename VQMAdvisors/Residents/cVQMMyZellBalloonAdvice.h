#pragma once
#include "VQMAdvisors/Advice/cVQMAdvice.h"
#include "VQMAdvisors/Residents/cIVQMMyZellBalloonAdvice.h"

#include <memory>
#include <vector>

class cTablePropertyReader;
class cWLBuffer;

// An advice of a resident's advisor that is said in a speech balloon: up to
// nine pictures of the balloon group, a text and a sound for each sex with
// the chance that it is spoken. Its status bits follow the balloon through
// the resident's queues and onto the screen.
class cVQMMyZellBalloonAdvice : public cVQMAdvice, public cIVQMMyZellBalloonAdvice
{
public:
    static constexpr uint32 kCLSID = 0x6B70EFAD;
    // Answers the object's plain advice part.
    static constexpr uint32 kAdvicePartIID = 0x2B722C71;
    static constexpr uint32 kIconGroup = 0xAB7E5421;
    static constexpr int32 kMaxIcons = 9;
    static constexpr const char* kMessageKey = "balloon_message";

    cVQMMyZellBalloonAdvice();
    ~cVQMMyZellBalloonAdvice() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // True when the entry exists and gives a picture or a balloon text.
    bool Init(int32 tableIndex) override;
    // Only for a balloon that is on show, and never once it is finished.
    bool GetTrigger() const override;
    uint32 GetHBCLSID() const override;

    cIVQMAdvice* AsIVQMAdvice() override;
    const cIVQMAdvice* AsIVQMAdvice() const override;
    const cIHBString& GetTextBalloon() const override;
    uint32 GetTextBalloonID() const override;
    int32 GetIconBalloonCount() const override;
    cIHBBuffer* GetIconBalloon(int32 index) const override;
    uint32 GetIconBalloonID(int32 index) const override;
    uint32 GetSoundID(bool male) const override;
    int32 GetSoundChance() const override;
    bool GetRawTrigger() const override;
    void SetStatusFlags(int32 bits, bool on) override;
    bool CheckStatusFlags(int32 bits) const override;

private:
    void read_icons(cTablePropertyReader& entry);
    void read_sounds(cTablePropertyReader& entry);
    const cWLBuffer* icon_at(int32 index) const;

    std::vector<std::unique_ptr<cWLBuffer>> mIconBalloons;
    cADVString mTextBalloon;
    uint32 mTextBalloonID = 0;
    uint32 mStatusFlags = 0;
    uint32 mMaleSoundID = 0;
    uint32 mFemaleSoundID = 0;
    int32 mSoundChance = 0;
};

cIHBUnknown* ZADID_CreatecVQMMyZellBalloonAdvice();
uint32 ZADID_cVQMMyZellBalloonAdviceCLSID();
