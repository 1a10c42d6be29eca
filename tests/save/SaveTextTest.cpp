// A save as one line of text: what goes out comes back byte for byte, and every kind of bad
// text (or a good text of a bad save) is refused with its reason before anything is replaced.

#include "save/SaveText.h"

#include "data/DataInit.h"
#include "data/LoadReport.h"

#include "SaveTestGame.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Fixture(const char* name)
{
	return SaveTestGame::Contents(fs::path(AGENCY_FIXTURES_DIR) / "save" / name);
}

class SaveTextTest : public ::testing::Test {
protected:
	static void SetUpTestSuite()
	{
		LoadReport report(LoadReport::Mode::Collect);
		DataInit::Load(fs::path(AGENCY_SOURCE_DIR) / "content" / "tables", report);
		ASSERT_FALSE(report.hasErrors());
	}
};

} // namespace

TEST_F(SaveTextTest, ASaveGoesOutAsOneLineAndComesBackByteForByte)
{
	std::vector<uint8_t> bytes = Fixture("mid-game.bin");
	ASSERT_FALSE(bytes.empty());
	std::string text = SaveText::Export(bytes);
	EXPECT_EQ(text.rfind("AGENCYSAVE:1:", 0), 0u);
	EXPECT_EQ(text.find('\n'), std::string::npos);
	std::string error;
	// As a paste brings it, with spaces and a line break around it.
	auto back = SaveText::Import("  " + text + "\r\n", error);
	ASSERT_TRUE(back) << error;
	EXPECT_EQ(*back, bytes);
	EXPECT_TRUE(SaveText::Check(*back, error)) << error;

	// The encoding itself at every length of the last group.
	for (std::size_t n : {0u, 1u, 2u, 3u, 4u, 5u}) {
		std::vector<uint8_t> small(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
		std::size_t badAt = 0;
		EXPECT_EQ(SaveText::FromBase64(SaveText::Base64(small), badAt), small) << n;
	}
	EXPECT_EQ(SaveText::Base64(std::vector<uint8_t>{'M', 'a', 'n'}), "TWFu");
	EXPECT_EQ(SaveText::Crc32(std::vector<uint8_t>{'1', '2', '3', '4', '5', '6', '7', '8', '9'}), 0xCBF43926u);
}

TEST_F(SaveTextTest, ABadTextIsRefusedWithItsReason)
{
	std::vector<uint8_t> bytes = Fixture("mid-game.bin");
	const std::string good = SaveText::Export(bytes);
	const std::size_t dataAt = std::string("AGENCYSAVE:1:").size();
	std::string flipped = good;
	// Another letter of the alphabet: still base64, no longer the same bytes.
	flipped[dataAt + 100] = flipped[dataAt + 100] == 'A' ? 'B' : 'A';
	std::string stray = good;
	stray[dataAt + 10] = '*';
	struct Case {
		const char* name;
		std::string text;
		const char* reason;
	};
	const Case cases[] = {
		{"empty", "", "not a save text: it does not begin with AGENCYSAVE:"},
		{"another header", "OTHERSAVE" + good.substr(10), "not a save text"},
		{"a newer version", "AGENCYSAVE:2:" + good.substr(dataAt), "a save text of version \"2\"; this game reads version 1"},
		{"the header alone", "AGENCYSAVE:1", "cut short after its header"},
		{"no checksum", good.substr(0, good.size() - 9), "it has no checksum at its end"},
		{"cut in the middle", good.substr(0, dataAt + 1000) + good.substr(good.size() - 9), "checksum does not match"},
		{"cut by one character", good.substr(0, dataAt + 1001) + good.substr(good.size() - 9), "cut short or has characters missing"},
		{"one letter changed", flipped, "checksum does not match: it was damaged or cut short"},
		{"a stray character", stray, "damaged at character 11 of its data"},
		{"a checksum that is no number", good.substr(0, good.size() - 8) + "zzzzzzzz", "checksum is not a number"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		std::string error;
		EXPECT_FALSE(SaveText::Import(c.text, error));
		EXPECT_NE(error.find(c.reason), std::string::npos) << error;
	}

	// A whole, sound text of a save the game would refuse: the text passes, the save does not.
	std::string error;
	auto bad = SaveText::Import(SaveText::Export(Fixture("hero-level-0.bin")), error);
	ASSERT_TRUE(bad) << error;
	EXPECT_FALSE(SaveText::Check(*bad, error));
	EXPECT_EQ(error, "BagSave: attributeData[1004].level is 0, not 1..100");
}
