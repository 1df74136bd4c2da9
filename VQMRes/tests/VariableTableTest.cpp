/*
 * Runs cVariableTable beside a std::map through random changes, then checks that the pointer from
 * Find stays good while other names come and go.
 */
#include "VQMRes/Parser/cVariableTable.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

using nKZRes::cVariableTable;

namespace
{
// Random sets, overwrites and prefix erasures against an ordered map, over
// few enough names that they collide and grow the table several times.
TEST(VariableTable, AgreesWithAMapThroughSetsAndErasures)
{
    cVariableTable table;
    std::map<std::string, std::string> model;
    // The fixed seed makes a failing step come up again on the next run.
    std::mt19937 random(5);
    const char* const prefixes[] = {"", "a:", "a:b:", "b:"};
    for (int step = 0; step < 20000; ++step)
    {
        // Four prefixes with 700 numbers make 2800 names for 20000 steps, so many steps overwrite
        // a name.
        const std::string name = std::string(prefixes[random() % 4]) + "v" + std::to_string(random() % 700);
        if (random() % 500 == 0)
        {
            // Index 0, the empty prefix, is left out because it would match all names. Erasing
            // "a:" also takes those under "a:b:".
            const std::string prefix = prefixes[1 + random() % 3];
            table.EraseWithPrefix(prefix);
            std::erase_if(model, [&](const auto& entry) { return entry.first.starts_with(prefix); });
        }
        else
        {
            const std::string value = std::to_string(step);
            table.Set(name, value);
            model[name] = value;
        }
        // Drawn apart from the name just set, so absent names are looked up too.
        const std::string probe = std::string(prefixes[random() % 4]) + "v" + std::to_string(random() % 700);
        const std::string* found = table.Find(probe);
        const auto expected = model.find(probe);
        ASSERT_EQ(found != nullptr, expected != model.end()) << probe;
        if (found)
        {
            ASSERT_EQ(*found, expected->second);
        }
    }
    EXPECT_EQ(table.Size(), model.size());
}

// Callers keep a value's text while they set other variables.
TEST(VariableTable, AValueStaysPutWhileOthersAreSetOrErased)
{
    cVariableTable table;
    table.Set("kept", "a value");
    const std::string* kept = table.Find("kept");
    for (int i = 0; i < 5000; ++i)
        table.Set("n:" + std::to_string(i), "x");
    table.EraseWithPrefix("n:");
    // Compares addresses, not text: growing the table must not move a stored value.
    EXPECT_EQ(table.Find("kept"), kept);
    EXPECT_EQ(*kept, "a value");
    EXPECT_EQ(table.Find("n:1"), nullptr);
    EXPECT_EQ(table.Find(""), nullptr);
}
} // namespace
