// The start-up report the measuring script reads: one line, on the first frame the player can
// act on, never before it, in a headless run and in an off-screen drawn one.

#include "app/AppMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class StartupReportTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		folder = fs::temp_directory_path() / ("agency-startup-report-" + std::to_string(::getpid()));
		fs::remove_all(folder);
	}
	void TearDown() override { fs::remove_all(folder); }

	// The report lines of one run.
	std::vector<std::string> Run(std::vector<std::string> arguments)
	{
		std::ostringstream out, err;
		arguments.insert(arguments.end(), {"--report-startup", "--seed", "1", "--data-dir", (folder / "data").string(),
											  "--content", std::string(AGENCY_BINARY_DIR) + "/content"});
		EXPECT_EQ(AppMain::Run(arguments, out, err), AppMain::kExitOk) << err.str();
		std::vector<std::string> lines;
		std::istringstream text(out.str());
		for (std::string line; std::getline(text, line);)
			if (line.rfind("startup:", 0) == 0)
				lines.push_back(line);
		return lines;
	}

	fs::path folder;
};

} // namespace

TEST_F(StartupReportTest, OneLineOnTheFirstInteractiveFrameAndNoneBefore)
{
	const std::regex shape(R"(startup: first interactive frame at (\d+\.\d{3}) s, frame (\d+))");
	const fs::path shot = fs::temp_directory_path() / ("agency-startup-shot-" + std::to_string(::getpid()) + ".png");
	const std::vector<std::vector<std::string>> ways = {{"--headless", "--seconds", "1"}, {"--screenshot", shot.string()}};
	for (const std::vector<std::string>& way : ways) {
		std::vector<std::string> lines = Run(way);
		ASSERT_EQ(lines.size(), 1u) << way[0];
		std::smatch m;
		ASSERT_TRUE(std::regex_match(lines[0], m, shape)) << lines[0];
		EXPECT_GT(std::stod(m[1]), 0.0);
		const int frame = std::stoi(m[2]);
		EXPECT_GT(frame, 1) << "the tables, packages and windows take the first frames";
		// A run that stops one frame short of it never reports.
		fs::remove_all(folder);
		const std::string shorter = std::to_string((frame - 1) * 0.02);
		EXPECT_TRUE(Run({"--headless", "--seconds", shorter}).empty()) << way[0] << " frame " << frame;
		fs::remove_all(folder);
	}
	fs::remove(shot);
}
