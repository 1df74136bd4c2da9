#include "HBFrame/Halberd/HBCheatPassword.h"
#include "HBFrame/Halberd/cHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"

#include "HBFrame/Halberd/tests/TestCounted.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What a subscriber heard: cheat ID and text, by either server's form.
struct Heard
{
    uint32 id;
    std::string text;
    bool operator==(const Heard&) const = default;
};

class cTarget1 : public cTestCounted<cIHBMessageTarget>
{
public:
    bool DoMessage(cHBMessage& message) override
    {
        EXPECT_EQ(message.mType, cIHBCheatCodeManager::kCheatCodeEnteredMessage);
        const auto* text = reinterpret_cast<const cIHBString*>(message.mData2);
        mHeard.push_back({uint32(message.mData1), text->ToChar()});
        return true;
    }

    std::vector<Heard> mHeard;
};

class cTarget2 : public cTestCounted<cIHBMessageTarget2>
{
public:
    bool DoMessage(cIHBMessage2* message) override
    {
        auto* standard = static_cast<cIHBMessage2Standard*>(message);
        EXPECT_EQ(standard->GetType(), cIHBCheatCodeManager::kCheatCodeEnteredMessage);
        const auto* text = static_cast<const cIHBString*>(standard->GetVoid2());
        mHeard.push_back({uint32(standard->GetData1()), text->ToChar()});
        return true;
    }

    std::vector<Heard> mHeard;
};

constexpr uint32 kFund = 0x11;
constexpr uint32 kSpeed = 0x22;

struct CheatCodes : ::testing::Test
{
    CheatCodes()
    {
        cheats->RegisterCheatCode(kFund, cJXString("fund"));
        cheats->RegisterCheatCode(kSpeed, cJXString("Speed"));
    }
    bool Type(const char* text)
    {
        uint32 id = 0;
        return cheats->DoDefaultCheatCodeProcessing(cJXString(text), id);
    }
    std::vector<uint8> SaveData()
    {
        uint32 size = 0;
        cheats->GetCheatCodeSaveData(nullptr, size);
        std::vector<uint8> data(size);
        cheats->GetCheatCodeSaveData(reinterpret_cast<char*>(data.data()), size);
        return data;
    }

    // Declared before the manager, which holds them until it goes.
    cTarget1 all, fundOnly, speedOnly, enabledOnly;
    cTarget2 all2;
    cJXAutoRefCount<cHBCheatCodeManager> cheats{new cHBCheatCodeManager};
};

std::vector<uint8> Words(std::initializer_list<uint32> words)
{
    cJXMemOStream out(true);
    for (uint32 word : words)
        out.SetUint32(word);
    return out.GetBytes();
}
} // namespace

TEST_F(CheatCodes, TextsMatchWholeOrAsPrefixIgnoringCase)
{
    const struct
    {
        const char* typed;
        uint32 result;
        uint32 id;
    } cases[] = {
        {"FUND", 2, kFund}, {"fund 5000", 1, kFund}, {"speed", 2, kSpeed}, {"fun", 0, 0}, {" fund", 0, 0},
        {"", 0, 0},         {"Speedy", 1, kSpeed},
    };
    for (const auto& c : cases)
    {
        uint32 id = 99;
        EXPECT_EQ(cheats->DoesCheatCodeMatch(cJXString(c.typed), id), c.result) << c.typed;
        EXPECT_EQ(id, c.id) << c.typed;
    }
    EXPECT_FALSE(cheats->RegisterCheatCode(0x33, cJXString("fund")));
    EXPECT_TRUE(cheats->RegisterCheatCode(0x33, cJXString("FUND")));
}

TEST_F(CheatCodes, SubscribersHearTheTypedTextOnBothServers)
{
    EXPECT_TRUE(cheats->AddNotification(&all, 0));
    EXPECT_FALSE(cheats->AddNotification(&all, 0));
    cheats->AddNotification(&fundOnly, kFund);
    cheats->AddNotification(&speedOnly, kSpeed);
    cheats->AddNotification2(&all2, 0);

    EXPECT_TRUE(Type("FUND 5000"));
    EXPECT_FALSE(Type("nothing"));
    const std::vector<Heard> expected{{kFund, "FUND 5000"}};
    EXPECT_EQ(all.mHeard, expected);
    EXPECT_EQ(fundOnly.mHeard, expected);
    EXPECT_EQ(all2.mHeard, expected);
    EXPECT_TRUE(speedOnly.mHeard.empty());
    EXPECT_EQ(cheats->HasUserUsedCheat(kFund), 1u);

    EXPECT_TRUE(cheats->RemoveNotification(&all, 0));
    EXPECT_FALSE(cheats->RemoveNotification(&all, 0));
    EXPECT_EQ(all.mRefCount, 1u);
}

TEST_F(CheatCodes, LockAnnouncesItselfAndBlocksCheats)
{
    cheats->AddNotification(&all, 0);
    cheats->AddNotification(&enabledOnly, cIHBCheatCodeManager::kCheatCodesEnabledID);

    EXPECT_TRUE(Type("  Disable  "));
    EXPECT_FALSE(cheats->GetCheatCodesEnabled());
    EXPECT_FALSE(Type("fund"));
    EXPECT_TRUE(Type("enable whatever"));
    EXPECT_TRUE(cheats->GetCheatCodesEnabled());
    EXPECT_EQ(all.mHeard, (std::vector<Heard>{{cIHBCheatCodeManager::kCheatCodesDisabledID, ""},
                                              {cIHBCheatCodeManager::kCheatCodesEnabledID, ""}}));
    EXPECT_EQ(enabledOnly.mHeard, (std::vector<Heard>{{cIHBCheatCodeManager::kCheatCodesEnabledID, ""}}));
}

TEST_F(CheatCodes, PasswordMustMatchToUnlock)
{
    EXPECT_TRUE(Type("disable Secret Word"));
    EXPECT_TRUE(Type("enable other"));
    EXPECT_FALSE(cheats->GetCheatCodesEnabled());
    EXPECT_FALSE(Type("fund"));
    EXPECT_TRUE(Type("ENABLE   SECRET WORD"));
    EXPECT_TRUE(cheats->GetCheatCodesEnabled());

    const std::string tooLong(65, 'p');
    EXPECT_FALSE(cheats->EnableCheatCodes(false, cJXString(tooLong.c_str())));
    EXPECT_FALSE(cheats->EnableCheatCodes(true, cJXString()));
}

TEST_F(CheatCodes, StatesAndHistory)
{
    cheats->SetCheatState(kSpeed, true);
    cheats->SetCheatState(kSpeed, true);
    cheats->SetCheatState(kFund, true);
    cheats->SetCheatState(kFund, false);
    EXPECT_TRUE(cheats->GetCheatState(kSpeed));
    EXPECT_FALSE(cheats->GetCheatState(kFund));
    uint32 count = 0;
    EXPECT_EQ(cheats->GetCheatsWithEnabledStates(nullptr, count), 1u);
    // Four history records of 16 bytes and one enabled state.
    EXPECT_EQ(SaveData().size(), 20u + 64u + 4u);

    cheats->EnableCheatCodeHistory(false);
    cheats->SetCheatState(kFund, true);
    EXPECT_EQ(SaveData().size(), 20u + 64u + 8u);
}

TEST_F(CheatCodes, SaveDataRoundTripsPasswordHistoryAndStates)
{
    EXPECT_EQ(SaveData(), Words({20, 0, 0, 0, 0}));

    cheats->SetCheatState(kSpeed, true);
    Type("fund");
    Type("disable pw");
    const std::vector<uint8> saved = SaveData();

    cJXAutoRefCount<cHBCheatCodeManager> restored(new cHBCheatCodeManager);
    ASSERT_TRUE(
        restored->SetCheatCodeSaveData(reinterpret_cast<const char*>(saved.data()), uint32(saved.size())));
    EXPECT_TRUE(restored->GetCheatState(kSpeed));
    EXPECT_EQ(restored->HasUserUsedCheat(kFund), 1u);
    // The lock's state is not saved; the password is.
    EXPECT_TRUE(restored->GetCheatCodesEnabled());
    EXPECT_TRUE(restored->EnableCheatCodes(false, cJXString()));
    EXPECT_FALSE(restored->EnableCheatCodes(true, cJXString("wrong")));
    EXPECT_TRUE(restored->EnableCheatCodes(true, cJXString("pw")));
}

TEST_F(CheatCodes, BrokenSaveDataIsRefusedWhole)
{
    const std::vector<uint8> block = nHBCheatPassword::Encode("pw");
    const uint32 length = uint32(block.size());
    const uint32 padded = (length + 3) & ~3u;
    auto withBlock = [&](uint32 total, uint32 statedPadded, uint32 statedLength, std::vector<uint8> tail)
    {
        std::vector<uint8> data = Words({total, statedPadded, statedLength});
        data.insert(data.end(), block.begin(), block.end());
        data.resize(12 + padded);
        data.insert(data.end(), tail.begin(), tail.end());
        return data;
    };
    std::vector<uint8> corruptPassword = withBlock(20 + padded, padded, length, Words({0, 0}));
    corruptPassword[12] ^= 1;

    const std::vector<std::vector<uint8>> cases = {
        Words({24, 0, 0, 0, 0}),                   // total beyond the data
        Words({20, 0, 0, 16, 0}),                  // history beyond the total
        Words({36, 0, 0, 12, 1, 2, 3, 0}),         // history not whole records
        Words({24, 0, 0, 0, 3, 7}),                // states not whole words
        Words({20, 4, 0, 0, 0}),                   // padding without a password
        Words({20, 0xFFFFFFFC, 0xFFFFFFF9, 0, 0}), // password larger than anything
        Words({20, 0, 0xFFFFFFFD, 0, 0}),          // length whose padding wraps to 0
        withBlock(20 + padded, padded, length - 1, Words({0, 0})),
        withBlock(20 + padded, padded + 4, length, Words({0, 0})),
        corruptPassword,
    };
    cheats->SetCheatState(kSpeed, true);
    const std::vector<uint8> before = SaveData();
    for (size_t i = 0; i < cases.size(); ++i)
    {
        EXPECT_FALSE(cheats->SetCheatCodeSaveData(reinterpret_cast<const char*>(cases[i].data()),
                                                  uint32(cases[i].size())))
            << i;
        EXPECT_EQ(SaveData(), before) << i;
    }
    const std::vector<uint8> good = withBlock(20 + padded, padded, length, Words({0, 0}));
    EXPECT_TRUE(
        cheats->SetCheatCodeSaveData(reinterpret_cast<const char*>(good.data()), uint32(good.size())));
}

TEST_F(CheatCodes, NothingToRestoreSucceedsAndChangesNothing)
{
    cheats->SetCheatState(kSpeed, true);
    const std::vector<uint8> before = SaveData();
    const char tooShort[3] = {20, 0, 0};
    EXPECT_TRUE(cheats->SetCheatCodeSaveData(nullptr, 20));
    EXPECT_TRUE(cheats->SetCheatCodeSaveData(tooShort, sizeof tooShort));
    EXPECT_EQ(SaveData(), before);
}

TEST_F(CheatCodes, PasswordBlocksAreCheckedBeforeUse)
{
    std::vector<uint8> block = nHBCheatPassword::Encode("key");
    uint32 length = 0;
    EXPECT_TRUE(cheats->GetCheatCodePassword(nullptr, length));
    EXPECT_EQ(length, 0u);

    EXPECT_FALSE(cheats->SetCheatCodePassword(block.data(), uint32(block.size()) + 1));
    ASSERT_TRUE(cheats->SetCheatCodePassword(block.data(), uint32(block.size())));
    uint8 small[2];
    length = sizeof small;
    EXPECT_FALSE(cheats->GetCheatCodePassword(small, length));
    EXPECT_EQ(length, block.size());

    cheats->EnableCheatCodes(false, cJXString());
    EXPECT_TRUE(Type("enable KEY"));
    EXPECT_TRUE(cheats->GetCheatCodesEnabled());
}

TEST_F(CheatCodes, CheatListAndCustomKeywords)
{
    cIHBString* texts[4] = {};
    uint32 count = 0;
    EXPECT_EQ(cheats->GetListOfAllCheatStrings(texts, count), 2u);
    count = 4;
    EXPECT_EQ(cheats->GetListOfAllCheatStrings(texts, count), 2u);
    EXPECT_STREQ(texts[1]->ToChar(), "Speed");

    cheats->SetEnableDisableStrings(cJXString("OPEN"), cJXString("Close"));
    EXPECT_FALSE(Type("disable"));
    EXPECT_TRUE(Type("close"));
    EXPECT_FALSE(cheats->GetCheatCodesEnabled());
    EXPECT_TRUE(Type("open"));
    EXPECT_TRUE(cheats->GetCheatCodesEnabled());
}
