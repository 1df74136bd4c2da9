/*
 * Checks the preference file and the typed getters and setters built on it. The store tests save
 * to a scratch folder and read back through a second store object, as a restarted program would,
 * and feed the loader damaged files. The last test goes through MacPreferences, with the config
 * folder redirected, and finally reads its file with a separate store to prove that the values
 * reached the disk.
 */
#include "Platform/Tools/MacPreferences.h"
#include "Platform/Tools/cPreferenceStore.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "Platform/Tools/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unnamed stream closes at the end of the statement, so a store can load the complete text
// right after the call.
void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}
} // namespace

TEST(PreferenceStore, ValuesSurviveARestart)
{
    ScratchFolder folder;
    // The "app" folder does not exist yet, so Save has to create it.
    std::string path = folder.Path() + "/app/preferences";
    cPreferenceStore store(path);
    EXPECT_FALSE(store.Load()); // no file yet
    store.Put("plain", "value");
    // In the file a tab parts key from value and a newline ends an entry. These characters, and
    // the backslash that escapes them, must therefore be escaped to come back unchanged.
    store.Put("odd\tkey", "line\none\\two\r");
    store.Put("empty", "");
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());

    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A file others could read is made private again.
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    // No value changed since the last Save, so this one must restore mode 0600 even though the
    // store is not dirty.
    ASSERT_TRUE(store.Save());
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    cPreferenceStore restarted(path);
    ASSERT_TRUE(restarted.Load());
    for (const char* key : {"plain", "odd\tkey", "empty"})
    {
        ASSERT_NE(restarted.Find(key), nullptr) << key;
        EXPECT_EQ(*restarted.Find(key), *store.Find(key)) << key;
    }
    EXPECT_EQ(restarted.Find("missing"), nullptr);
}

TEST(PreferenceStore, ADamagedFileGivesDefaultsAndStaysUntilTheNextSave)
{
    const std::string whole = "Quellmark preferences 1\nshow-fps\t1\nend\n";
    // Beside the empty and the foreign text, each entry breaks one rule of the format: the final
    // newline, the end line, the tab, a known escape, a complete escape, "end" on a line of its
    // own, or the size limit.
    const std::string damaged[] = {
        "",
        "not preferences at all",
        whole.substr(0, whole.size() - 1), // cut short
        "Quellmark preferences 1\nshow-fps\t1\n",
        "Quellmark preferences 1\nno tab here\nend\n",
        "Quellmark preferences 1\nkey\tbad \\q escape\nend\n",
        "Quellmark preferences 1\nkey\tcut escape\\\nend\n",
        "Quellmark preferences 1\nkey\tvalueend\n",
        "Quellmark preferences 1\n" + std::string(cPreferenceStore::kMaxFileSize, 'x') + "\nend\n",
    };
    ScratchFolder folder;
    std::string path = folder.Path() + "/preferences";
    for (const std::string& text : damaged)
    {
        WriteFile(path, text);
        cPreferenceStore store(path);
        // Loading is all or nothing. Some of these texts hold a sound show-fps line, yet no value
        // from it may be visible, and the file itself must stay byte for byte as it was.
        EXPECT_FALSE(store.Load()) << text.substr(0, 60);
        EXPECT_EQ(store.Find("show-fps"), nullptr);
        EXPECT_EQ(ReadFile(path), text);
        store.Put("show-fps", "0");
        ASSERT_TRUE(store.Save());
        EXPECT_TRUE(cPreferenceStore(path).Load());
    }
    WriteFile(path, whole);
    cPreferenceStore store(path);
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(*store.Find("show-fps"), "1");
}

TEST(MacPreferences, TypedValuesAndDefaults)
{
    ScratchFolder folder;
    ScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", folder.Path().c_str());

    // The scratch folder is fresh, so the caller's default comes back either way. These checks
    // must precede the first PutString of this key.
    EXPECT_FALSE(MacPreferences::GetBoolean("show-fps", false));
    EXPECT_TRUE(MacPreferences::GetBoolean("show-fps", true));
    for (auto [text, expected] : {std::pair{"0", false}, std::pair{"2", true}, std::pair{"", false}})
    {
        MacPreferences::PutString("show-fps", text);
        EXPECT_EQ(MacPreferences::GetBoolean("show-fps", false), expected) << text;
    }
    EXPECT_EQ(MacPreferences::GetInteger("custom-width", 1024), 1024);
    MacPreferences::PutInteger("custom-width", -1600);
    EXPECT_EQ(MacPreferences::GetInteger("custom-width", 1024), -1600);
    MacPreferences::PutBoolean("intro-movie", true);
    EXPECT_TRUE(MacPreferences::GetBoolean("intro-movie", false));
    EXPECT_DOUBLE_EQ(MacPreferences::GetFloat("scale", 2.5), 2.5);

    // A rectangle is stored as four separate entries, each a number with six decimals.
    MacPreferences::PutRect("r", {1, 2, 3, 4});
    char text[16];
    const char* keys[] = {"r.origin.x", "r.origin.y", "r.size.width", "r.size.height"};
    const char* stored[] = {"1.000000", "2.000000", "3.000000", "4.000000"};
    for (int i = 0; i < 4; ++i)
    {
        MacPreferences::GetString(keys[i], text, sizeof text, nullptr);
        EXPECT_STREQ(text, stored[i]);
    }
    MacPreferences::Rect read;
    MacPreferences::GetRect("r", read);
    // Each field fills its own decimal digit: 1 + 20 + 300 + 4000 = 4321, so swapped fields would
    // change the sum.
    EXPECT_EQ(read.x + read.y * 10 + read.width * 100 + read.height * 1000, 4321.0);
    // An absent rectangle overwrites the earlier 1, 2, 3, 4 with zeros.
    MacPreferences::GetRect("absent", read);
    EXPECT_EQ(read.x + read.y + read.width + read.height, 0.0);

    // Copies are bounded by the buffer, defaults included.
    char small[4];
    // Four bytes hold three characters and the terminator, so "3.000000" is cut to "3.0" below. A
    // null default then replaces that with an empty string.
    MacPreferences::GetString("missing", small, sizeof small, "a long default");
    EXPECT_STREQ(small, "a l");
    MacPreferences::GetString("r.size.width", small, sizeof small, nullptr);
    EXPECT_STREQ(small, "3.0");
    MacPreferences::GetString("missing", small, sizeof small, nullptr);
    EXPECT_STREQ(small, "");

    EXPECT_TRUE(MacPreferences::Synchronize());
    cPreferenceStore restarted(cPreferenceStore::DefaultPath());
    ASSERT_TRUE(restarted.Load());
    EXPECT_EQ(*restarted.Find("custom-width"), "-1600");
    EXPECT_EQ(restarted.GetPath(), folder.Path() + "/Quellmark 4/preferences");
}
