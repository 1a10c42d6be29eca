// Every panel and window of a new game, drawn off-screen with the real fonts, read in both
// languages: no text overflows its box, and in English no text is left in Chinese.

#include "app/AppMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class TextAudit : public ::testing::TestWithParam<const char*> {
protected:
	void SetUp() override
	{
		folder = fs::temp_directory_path() / ("agency-textaudit-" + std::string(GetParam()) + std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
		// The preference a player's choice in the settings writes.
		std::ofstream(folder / "preferences.txt") << "agency-preferences 1\ns language " << GetParam() << "\n";
	}
	void TearDown() override { fs::remove_all(folder); }

	fs::path folder;
};

} // namespace

TEST_P(TextAudit, EveryWindowFitsItsTextsInTheChosenLanguage)
{
	std::ostringstream out;
	std::ostringstream err;
	const int status = AppMain::Run({"--audit-texts", "--data-dir", folder.string(), "--content",
										std::string(AGENCY_BINARY_DIR) + "/content", "--seed", "1"},
		out, err);
	EXPECT_EQ(status, AppMain::kExitOk) << out.str() << err.str();
	EXPECT_NE(out.str().find(std::string("texts: 0 problems in ") + GetParam()), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Languages, TextAudit, ::testing::Values("ch", "en"));
