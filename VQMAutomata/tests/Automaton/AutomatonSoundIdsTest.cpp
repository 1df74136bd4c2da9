#include "VQMAudio/Manager/cVQMAudioSoundManager.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"

#include <gtest/gtest.h>

// Automata draw their sound instances from the game's one count, so that
// no automaton's sound can end another's.
TEST(AutomatonSoundIds, ComeFromTheGamesOneCount)
{
    const uint32 first = cVQMAudioSoundManager::GenerateNewInstanceId();
    EXPECT_EQ(cVQMAudioSoundManager::GenerateNewInstanceId(), first + 1);
    EXPECT_EQ(cVQMAudioSoundManager::GenerateNewInstanceId(), first + 2);
    EXPECT_EQ(cVQMAutomaton::NewSoundInstanceID(), first + 3);
    EXPECT_EQ(cVQMAudioSoundManager::GenerateNewInstanceId(), first + 4);
}
