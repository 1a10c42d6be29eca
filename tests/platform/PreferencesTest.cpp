// The preference store: typed strict reads, atomic saves, flush keys, and a
// damaged file that gives defaults without being lost.

#include "platform/Preferences.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// Process id and test name together keep tests that run at the same time out of each
		// other's folder.
		folder = fs::temp_directory_path() / ("agency-prefs-" + std::to_string(::getpid()) + "-"
			+ ::testing::UnitTest::GetInstance()->current_test_info()->name());
		// A run that died before TearDown may have left files under the same name, and open would
		// load them.
		fs::remove_all(folder);
		fs::create_directories(folder);
		file = folder / "preferences.txt";
	}
	void TearDown() override { fs::remove_all(folder); }

	void write(const std::string& text)
	{
		// Binary mode keeps the bytes as given. The temporary stream closes at the end of the
		// statement, so the text is in the file before a test opens it.
		std::ofstream(file, std::ios::binary) << text;
	}
	// Gives the whole file byte for byte; a file that can't be opened gives an empty string.
	static std::string read(const fs::path& path)
	{
		std::ifstream in(path, std::ios::binary);
		std::stringstream buffer;
		buffer << in.rdbuf();
		return buffer.str();
	}

	fs::path folder;
	fs::path file;
};

} // namespace

TEST_F(PreferencesTest, ValuesRoundTripThroughTheFileWithTypesKept)
{
	platform::Preferences prefs;
	// No file exists yet: that counts as a fresh start, not as damage, so open still gives true.
	EXPECT_TRUE(prefs.open(file));
	EXPECT_EQ(prefs.getInt("time", 7), 7);
	prefs.setInt("time", 1700000000);
	prefs.setInt("gotOrder", -3);
	prefs.setString("language", "en");
	// The file holds one entry per line, so the newline and the backslash must be escaped on
	// saving and restored on loading.
	prefs.setString("odd", "two\nlines \\ and = signs");
	EXPECT_TRUE(prefs.save());
	EXPECT_FALSE(fs::exists(folder / "preferences.txt.tmp"));

	// A second store has to take its values from disk, so nothing can pass just because it is
	// still in the first one's memory.
	platform::Preferences again;
	EXPECT_TRUE(again.open(file));
	EXPECT_EQ(again.getInt("time"), 1700000000);
	EXPECT_EQ(again.getInt("gotOrder"), -3);
	EXPECT_EQ(again.getString("language"), "en");
	EXPECT_EQ(again.getString("odd"), "two\nlines \\ and = signs");
	// A value read as the other type is the default.
	EXPECT_EQ(again.getInt("language", 5), 5);
	EXPECT_EQ(again.getString("time", "none"), "none");
}

TEST_F(PreferencesTest, FlushKeysAreSavedAsSoonAsWritten)
{
	platform::Preferences prefs;
	prefs.open(file);
	prefs.setFlushKeys({"gotOrder", "itemgotOrder", "time"});
	// Not a flush key, so this stays in memory and no file appears.
	prefs.setString("language", "en");
	EXPECT_FALSE(fs::exists(file));
	// A flush key saves the whole store, so the waiting language goes to disk with it and nothing
	// is left dirty.
	prefs.setInt("itemgotOrder", 12);
	platform::Preferences reader;
	reader.open(file);
	EXPECT_EQ(reader.getInt("itemgotOrder"), 12);
	EXPECT_EQ(reader.getString("language"), "en");
	EXPECT_FALSE(prefs.dirty());
}

TEST_F(PreferencesTest, DamagedFileGivesDefaultsAndIsKeptAside)
{
	// All but the last text start with a good header, so each fails on its own entry.
	const std::string damagedTexts[] = {
		"agency-preferences 1\ni time 12abc\n",           // not a whole number
		"agency-preferences 1\ni time 99999999999\n",     // out of range
		"agency-preferences 1\ns language en\ns language ch\n", // repeated key
		"agency-preferences 1\nx what ever\n",            // unknown kind
		"agency-preferences 1\ns bad \\q\n",              // bad escape
		"garbage",                                        // no header
	};
	for (const std::string& text : damagedTexts) {
		write(text);
		std::vector<std::string> lines;
		platform::Log::setSink([&](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
		platform::Preferences prefs;
		bool clean = prefs.open(file);
		// The sink writes into lines, which ends with this round, so it is removed before any
		// check can leave the test.
		platform::Log::setSink({});
		EXPECT_FALSE(clean) << text;
		EXPECT_EQ(prefs.getInt("time", -1), -1) << text;
		ASSERT_TRUE(prefs.damagedCopy()) << text;
		EXPECT_EQ(read(*prefs.damagedCopy()), text);
		EXPECT_EQ(lines.size(), 1u) << "logged even with the debug switch off";
		// Saving now writes a fresh file and leaves the damaged copy alone.
		prefs.setInt("time", 5);
		EXPECT_TRUE(prefs.save());
		EXPECT_EQ(read(*prefs.damagedCopy()), text);
		// Clears the copy so the next round can't find this one's.
		fs::remove(*prefs.damagedCopy());
	}
}

TEST_F(PreferencesTest, BadKeysAreRefused)
{
	platform::Preferences prefs;
	prefs.open(file);
	// An entry is written as kind, key and value parted by spaces, as in "i time 5", so an empty
	// key or one with a space or newline could not be read back.
	EXPECT_FALSE(prefs.setInt("", 1));
	EXPECT_FALSE(prefs.setInt("has space", 1));
	EXPECT_FALSE(prefs.setString("new\nline", "x"));
	EXPECT_TRUE(prefs.setInt("ok_key-1.x", 1));
}

TEST_F(PreferencesTest, DeleteAllEmptiesTheStoreOnTheNextSave)
{
	platform::Preferences prefs;
	prefs.open(file);
	prefs.setInt("time", 1);
	prefs.save();
	// The file still holds time after this; the save that follows is what empties it.
	prefs.deleteAll();
	prefs.save();
	platform::Preferences reader;
	reader.open(file);
	EXPECT_FALSE(reader.hasKey("time"));
}
