#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/tests/Fixtures/StateTestAutomaton.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <string>
#include <vector>

// An automaton whose saved fields the tests set and read.
class cRecordAutomaton : public cStateTestAutomaton
{
public:
    static constexpr uint32 kCLSID = 0x7E57A1C0;

    uint32 GetHBCLSID() const override { return kCLSID; }

    void SetFields()
    {
        mPosition = {100.0f, 4.0f, 200.0f};
        mDestination = {300.0f, 0.0f, 50.0f};
        mOrientation = {0.0f, 0.0f, 1.0f};
        mfRadius = 2.5f;
        mfDefaultSpeed = 0.01f;
        mAutomataFlags = cVQMAutomaton::kFlagIgnoreLights | cVQMAutomaton::kFlagEmergency;
        mDispatchInfoID = 77;
        mfAttractionDistance = 30.0f;
        mfAttractionStrength = 0.5f;
        mAttractionVector = {1.0f, 0.0f, 0.0f};
        mModelKeys = {{0x5AD0E817, 0x11, 0x21}, {0x5AD0E817, 0x11, 0x22}};
        mPrimaryModelKey = mModelKeys.front();
        mCurrentModelInstance = 0x26;
        mSpeedTween = {0.01f, 0.02f, 3.0f, 1.0f};
        mOpacityTween = {1.0f, 0.0f, 2.0f, 0.5f};
        mPriority = 200;
        mAutomataGroup = 0x1402;
    }
    template <class tKind> tKind* AddSaved(uint32 type)
    {
        auto* state = new tKind;
        state->type = type;
        state->index = uint32(mStateStack.size());
        mStateStack.push_back(state);
        return state;
    }
    void SetAttraction(cIVQMAutomataController* controller) { mpAttractionController = controller; }
    const std::vector<tAutomataState*>& States() const { return mStateStack; }
    uint32 Group() const { return mAutomataGroup; }
    size_t CallbackCount() const { return mCallbacks.size(); }

    // Types of the spoilt test below are made by no automaton of this kind.
    tAutomataState* CreateAutomataState(uint32 type) override
    {
        return type == kUnmadeStateType ? nullptr : cVQMAutomaton::CreateAutomataState(type);
    }
    static constexpr uint32 kUnmadeStateType = 0x66666666;

protected:
    ~cRecordAutomaton() override = default;
};

inline void RegisterRecordAutomatonClass()
{
    class cRecordAutomatonDirector : public cJXCOMDllDirector
    {
    public:
        cRecordAutomatonDirector()
        {
            AddCls(cRecordAutomaton::kCLSID,
                   []() -> cIHBUnknown* { return static_cast<cIVQMAutomaton*>(new cRecordAutomaton); });
        }
        uint32 GetDirectorID() const override { return 0x7E57AD1; }
    };
    // Kept in a static so that the director stays reachable to the end.
    static cRecordAutomatonDirector* director = []
    {
        auto* made = new cRecordAutomatonDirector;
        JXGetCOMDllDirector()->AddDirector(made);
        return made;
    }();
    (void)director;
}

inline constexpr Key kAutomatonKey{0x7E5A0A01, 0, 0};
// A state's type, version, controller reference, index, timeout, final,
// sound and animation come before its saved flags.
inline constexpr size_t kStateBaseBytesBeforeFlags = 4 + 2 + 4 + 4 + 4 + 1 + 4 + 4;

// A record's 16-bit field as the stream writes it, low byte first.
inline std::string Uint16Bytes(uint16 value)
{
    return std::string{char(value & 0xFF), char(value >> 8)};
}

// The offset of the first state record of the type (its type word), or
// npos.
inline size_t FindStateRecord(const std::string& bytes, uint32 type)
{
    const std::string pattern = Words({type}) + std::string("\x03\x00", 2);
    return bytes.find(pattern);
}

// Automaton records written into a save and read back.
class AutomatonRecordTest : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        mSegment = Open("automata.dat", true, true);
        ASSERT_TRUE(mOpened);
    }
    void TearDown() override
    {
        mSegment->Close();
        mSegment = nullptr;
        SaveTest::TearDown();
    }

    std::string Write(const cIHBSerializable& object, bool& written)
    {
        OStream out;
        EXPECT_TRUE(mSegment->OpenOStream(kAutomatonKey, Slot(out), true));
        written = object.Write(*out);
        mSegment->CloseOStream(out);
        return Get(*mSegment, kAutomatonKey);
    }

    bool Read(const std::string& bytes, cIHBSerializable& object)
    {
        Put(*mSegment, kAutomatonKey, bytes);
        IStream in;
        EXPECT_TRUE(mSegment->OpenIStream(kAutomatonKey, Slot(in)));
        const bool read = object.Read(*in);
        mSegment->CloseIStream(in);
        return read;
    }

    Segment mSegment;
};
