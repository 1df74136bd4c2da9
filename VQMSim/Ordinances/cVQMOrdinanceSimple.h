#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Properties/cKZExemplarPropertyHolder.h"
#include "VQMSim/Ordinances/cIVQMOrdinance.h"

// An ordinance whose numbers come from its exemplar; the exemplar's other
// properties are its effects, reached through GetMiscProperties.
class cVQMOrdinanceSimple
    : public cJXAddedFaces<cVQMOrdinanceSimple, cKZExemplarPropertyHolder, cIVQMOrdinance, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x8BD4FC74;
    using tFaces = tJXFaces<cIVQMOrdinance, cIHBSerializable, tJXFace<cVQMOrdinanceSimple, kCLSID>>;
    static constexpr uint16 kRecordVersion = 4;
    // Older records keep the chance as a percent value.
    static constexpr uint16 kFirstFractionVersion = 4;
    static constexpr uint16 kFirstIncomeFlagVersion = 2;
    // Records without the income flag mark this ordinance alone as one.
    static constexpr uint32 kLegacyIncomeOrdinanceID = 0xA0D07129;

    static constexpr uint32 kPropID = 0x28EBBC30;
    static constexpr uint32 kPropNameKey = 0x6A416B21;
    static constexpr uint32 kPropName = 0x28EBBC32;
    static constexpr uint32 kPropDescriptionKey = 0xCA416B2A;
    static constexpr uint32 kPropDescription = 0x28EBBC34;
    static constexpr uint32 kPropYearFirstAvailable = 0x28EBBC35;
    static constexpr uint32 kPropChanceAvailability = 0x28EBBC36;
    static constexpr uint32 kPropEnactmentIncome = 0x28EBBC37;
    static constexpr uint32 kPropRetracmentIncome = 0x28EBBC38;
    static constexpr uint32 kPropMonthlyConstantIncome = 0x28EBBC39;
    static constexpr uint32 kPropMonthlyIncomeFactor = 0x28EBBC3A;
    static constexpr uint32 kPropAdvisorID = 0x28EBBC3B;
    static constexpr uint32 kPropIsIncomeOrdinance = 0x28EBBC3C;

    cVQMOrdinanceSimple() = default;

    bool Init() override;
    bool Shutdown() override;
    int64 GetCurrentMonthlyIncome() override;
    uint32 GetID() override;
    cJXString GetName() override;
    cJXString GetDescription() override;
    uint32 GetYearFirstAvailable() override;
    const VQMPercentage& GetChanceAvailability() override;
    int64 GetEnactmentIncome() override;
    int64 GetRetracmentIncome() override;
    int64 GetMonthlyConstantIncome() override;
    float GetMonthlyIncomeFactor() override;
    uint32 GetAdvisorID() override;
    cIKZPropertyHolder* GetMiscProperties() override;
    bool IsAvailable() override;
    bool IsOn() override;
    bool IsEnabled() override;
    int64 GetMonthlyAdjustedIncome() override;
    bool CheckConditions() override;
    bool IsIncomeOrdinance() override;
    bool Simulate() override;
    bool SetAvailable(bool available) override;
    bool SetOn(bool on) override;
    void SetEnabled(bool enabled) override;
    void ForceAvailable(bool available) override;
    void ForceOn(bool on) override;
    void ForceMonthlyAdjustedIncome(int64 amount) override;

    virtual void SetKey(const cHBPersistResourceKey& key);
    // False, changing nothing, when the exemplar cannot be loaded.
    virtual bool FromData(const cHBPersistResourceKey& key);

    bool Write(cIHBOStream& stream) const override;
    // Refuses versions above the current one and leaves the ordinance as it
    // was when the record breaks off.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

protected:
    ~cVQMOrdinanceSimple() override = default;

    // Whether the ordinance is switched on, available or not.
    bool IsSwitchedOn() const { return mState.mbOn; }

private:
    // What the record keeps, read into a copy first.
    struct SavedState
    {
        bool mbInitialized = false;
        uint32 mnID = 0;
        cJXString mName;
        cJXString mDescription;
        uint32 mnYearFirstAvailable = 0;
        VQMPercentage mChanceAvailability;
        int64 mnEnactmentIncome = 0;
        int64 mnRetracmentIncome = 0;
        int64 mnMonthlyConstantIncome = 0;
        float mfMonthlyIncomeFactor = 0.0f;
        uint32 mnAdvisorID = 0;
        bool mbIsIncomeOrdinance = false;
        bool mbAvailable = false;
        bool mbOn = false;
        bool mbEnabled = false;
        int64 mnMonthlyAdjustedIncome = 0;
    };

    bool ReadState(cIHBIStream& stream, uint16 version, SavedState& state);
    void ReadNumbers(const cIKZPropertyHolder* exemplar);
    void ReadTexts(const cIKZPropertyHolder* exemplar);
    cJXString TextOf(const cIKZPropertyHolder* exemplar, uint32 keyProperty, uint32 textProperty) const;
    void TakeSavedTexts();

    cHBPersistResourceKey mKey;
    SavedState mState;
};
