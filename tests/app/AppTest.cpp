// The program's command line and the headless runner, run in-process.

#include "app/AppMain.h"
#include "app/DebugPanelKeys.h"
#include "app/AppOptions.h"

#include "core/StartupTrace.h"

#include "platform/FolderLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <cstdlib>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the whole program inside the test process, with string streams in place of the console.
// Statics therefore carry over from one run to the next, and a test that changes one has to see it
// put back.
class AppTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// Only the name is prepared. A test that puts a file or a lock in the folder creates it
		// first; the plain headless run starts without it and still finds its preferences there.
		folder = fs::temp_directory_path() / ("agency-app-" + std::to_string(::getpid()));
		fs::remove_all(folder);
	}
	void TearDown() override
	{
		// One test installs a sink that throws. Left in place, it would make the start-up of later
		// runs in this process fail too.
		StartupTrace::SetSink({});
		fs::remove_all(folder);
	}
	int run(std::vector<std::string> arguments)
	{
		// Cleared on each call, so the checks see the text of the latest run only.
		out.str("");
		err.str("");
		return AppMain::Run(arguments, out, err);
	}

	fs::path folder;
	std::ostringstream out;
	std::ostringstream err;
};

} // namespace

TEST_F(AppTest, OptionsParseStrictly)
{
	struct Case {
		std::vector<std::string> arguments;
		bool ok;
	};
	const Case cases[] = {
		{{"--headless", "--seconds", "2.5", "--seed", "7", "--data-dir", "/tmp/x", "--debug"}, true},
		{{"--seconds=3"}, true},
		{{"--seconds", "12abc"}, false},
		{{"--seconds", "-1"}, false},
		{{"--seconds"}, false},
		{{"--seed", "-3"}, false},
		{{"--headless=yes"}, false},
		{{"--screenshot", "a.png", "--seconds", "2"}, true},
		{{"--screenshot"}, false},
		{{"--screenshot", "a.png", "--script", "s.txt"}, false},
		{{"--script", "s.txt", "--headless"}, true},
		{{"stray"}, false},
		{{"--time-url", "https://time.example.com/now"}, true},
		{{"--time-url=http://127.0.0.1:8080/t"}, true},
		{{"--time-url", "http://time.example.com/now"}, false},
		{{"--time-url", "ftp://time.example.com/now"}, false},
		{{"--time-url"}, false},
		{{"--headless", "--autoplay", "--taps-per-second", "2.5", "--csv", "run.csv"}, true},
		{{"--autoplay", "--taps-per-second", "fast"}, false},
		{{"--autoplay", "--taps-per-second", "31"}, false},
		{{"--csv", "run.csv"}, false},
		{{"--taps-per-second", "3"}, false},
		{{"--autoplay", "--script", "s.txt"}, false},
		{{"--autoplay", "--csv"}, false},
	};
	for (const Case& c : cases) {
		std::string error;
		auto options = AppOptions::Parse(c.arguments, error);
		EXPECT_EQ(options.has_value(), c.ok) << c.arguments[0] << " " << error;
		// A refusal has to give a reason; for an accepted line the text is not checked.
		if (!c.ok) {
			EXPECT_FALSE(error.empty());
		}
	}
	std::string error;
	auto options = AppOptions::Parse({"--headless", "--seconds", "2.5", "--seed", "7", "--content", "c"}, error);
	// Stops the test here, as the lines below dereference the result.
	ASSERT_TRUE(options);
	EXPECT_TRUE(options->headless);
	// An exact comparison works because 2.5 has an exact binary form.
	EXPECT_EQ(options->seconds, 2.5);
	EXPECT_EQ(options->seed, 7u);
	EXPECT_EQ(options->content, fs::path("c"));
}

TEST_F(AppTest, HelpListsEveryOption)
{
	EXPECT_EQ(run({"--help"}), AppMain::kExitOk);
	for (const char* option : {"--help", "--headless", "--seconds", "--seed", "--data-dir", "--content", "--check-content",
			 "--debug", "--time-url"})
		EXPECT_NE(out.str().find(option), std::string::npos) << option;
}

TEST_F(AppTest, HelpSaysWhatTheDebugSwitchDoes)
{
	EXPECT_EQ(run({"--help"}), AppMain::kExitOk);
	const std::string text = out.str();
	const std::size_t at = text.find("--debug");
	ASSERT_NE(at, std::string::npos);
	// Cuts out the rest of the line that holds the first "--debug", so the effects must all stand
	// on that one line. If no line break follows, substr stops at the end of the text.
	const std::string line = text.substr(at, text.find('\n', at) - at);
	// Built from the number of panels, so adding one makes this test fail until the help text
	// names the new last key.
	const std::string keys = "keys 1-" + std::to_string(DebugPanelKeys::kPanels.size());
	for (const std::string& effect : {std::string("log lines"), std::string("test panel"), std::string("ads paid at once"), keys,
			 std::string("wipes the preferences")})
		EXPECT_NE(line.find(effect), std::string::npos) << effect << " in: " << line;
	EXPECT_EQ(line.find("release build"), std::string::npos) << "no build kind turns the switch off";
}

TEST_F(AppTest, HeadlessRunBootsRunsQuitsAndSummarises)
{
	EXPECT_EQ(run({"--headless", "--seconds", "3", "--seed", "1", "--data-dir", folder.string()}), AppMain::kExitOk)
		<< err.str();
	// 3 s in 150 frames is a fixed step of 0.02 s, so the count does not depend on the machine's
	// speed.
	EXPECT_NE(out.str().find("headless: 3.00 game seconds, 150 frames"), std::string::npos) << out.str();
	EXPECT_TRUE(fs::exists(folder / "preferences.txt")) << "the quit path saves the preferences";
}

// The first copy's lock is held here; the second copy names the folder and the holder, exits
// non-zero and has touched nothing in it.
TEST_F(AppTest, ASecondCopyOnTheSameDataFolderSaysItIsInUseAndExits)
{
	fs::create_directories(folder);
	std::string error;
	// The holder is this very process, which is why the message is expected to name getpid().
	std::optional<platform::FolderLock> first = platform::FolderLock::Take(folder, error);
	ASSERT_TRUE(first) << error;
	// Headless and autoplay runs are both tried, as each has to respect the lock.
	for (const std::vector<std::string>& second : {std::vector<std::string>{"--headless", "--seconds", "3"},
			 std::vector<std::string>{"--autoplay", "--seconds", "3"}}) {
		SCOPED_TRACE(second.front());
		std::vector<std::string> arguments = second;
		arguments.insert(arguments.end(), {"--data-dir", folder.string()});
		EXPECT_EQ(run(arguments), AppMain::kExitStartupError);
		EXPECT_NE(err.str().find("the data folder " + folder.string() + " is in use by another copy of the game (process " +
					  std::to_string(::getpid()) + ")"),
			std::string::npos)
			<< err.str();
		EXPECT_FALSE(fs::exists(folder / "save.bytes"));
		EXPECT_FALSE(fs::exists(folder / "preferences.txt"));
	}
	// Gives the lock up. The same folder then works, which also shows that the two refused runs
	// left no lock of their own behind.
	first.reset();
	EXPECT_EQ(run({"--headless", "--seconds", "3", "--data-dir", folder.string()}), AppMain::kExitOk) << err.str();
}

// A run whose saves could not be written is not a success.
TEST_F(AppTest, AHeadlessRunWhoseSavesFailExitsWithItsOwnStatus)
{
	::setenv("AGENCY_SAVE_FAIL", "1", 1);
	// The variable is set for this one run and removed before the checks, so later runs in the
	// process can save again.
	const int status = run({"--headless", "--seconds", "3", "--data-dir", folder.string()});
	::unsetenv("AGENCY_SAVE_FAIL");
	EXPECT_EQ(status, AppMain::kExitSaveFailed);
	EXPECT_NE(err.str().find("save(s) could not be written; the last one failed too: No space left on device"),
		std::string::npos)
		<< err.str();
	EXPECT_FALSE(fs::exists(folder / "save.bytes"));
}

TEST_F(AppTest, AutoplayWritesItsCsvAndSummarisesOrSaysWhyItCannot)
{
	const fs::path shipped = fs::path(AGENCY_SOURCE_DIR) / "content";
	fs::create_directories(folder);
	const fs::path csv = folder / "run.csv";
	EXPECT_EQ(run({"--headless", "--autoplay", "--seconds", "120", "--seed", "3", "--csv", csv.string(), "--content",
				  shipped.string()}),
		AppMain::kExitOk)
		<< err.str();
	// rfind with position 0 can only match at the very start, so this asks whether the output
	// begins with the text.
	EXPECT_EQ(out.str().rfind("autoplay: 120 game seconds, ", 0), 0u) << out.str();
	std::ifstream in(csv);
	const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	// 120 s give rows at 0, 60 and 120 s, and the header makes four. Line breaks are counted, so
	// the last row must end with one as well.
	EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << "the header and minutes 0, 1 and 2";

	// The parent folder is missing and is not created for the player; the run ends with the
	// start-up status instead.
	EXPECT_EQ(run({"--autoplay", "--seconds", "1", "--csv", (folder / "no-such-folder" / "run.csv").string(),
				  "--content", shipped.string()}),
		AppMain::kExitStartupError);
	EXPECT_NE(err.str().find("cannot write the CSV file"), std::string::npos) << err.str();
}

TEST_F(AppTest, StartUpErrorExitsNonZeroWithItsMessage)
{
	// Stands in for a broken table: the exception is thrown from inside start-up, when the data
	// step is announced. Run must catch it, put its text on the error stream and return a status;
	// an exception that escaped would fail the test.
	StartupTrace::SetSink([](std::string_view note) {
		if (note == "Init DataInit")
			throw std::runtime_error("HeroConfig row 1003 field quality: \"x\" is not a number");
	});
	EXPECT_EQ(run({"--headless", "--seconds", "1", "--data-dir", folder.string()}), AppMain::kExitStartupError);
	EXPECT_NE(err.str().find("HeroConfig row 1003 field quality"), std::string::npos) << err.str();
}

TEST_F(AppTest, BadCommandLineExitsWithUsageStatus)
{
	EXPECT_EQ(run({"--seconds", "soon"}), AppMain::kExitUsage);
	// The message has to name the option at fault, not just refuse the line.
	EXPECT_NE(err.str().find("--seconds"), std::string::npos);
}

TEST_F(AppTest, TheServicesFollowTheSettingsFileAndABadOneIsKept)
{
	fs::create_directories(folder);
	const fs::path settings = folder / "settings.json";
	{
		// The inner block closes the stream, so the text is on disk before the run reads it.
		std::ofstream out(settings);
		out << R"({"analytics":{"enabled":false}})";
	}
	EXPECT_EQ(run({"--headless", "--seconds", "1", "--data-dir", folder.string()}), AppMain::kExitOk) << err.str();
	EXPECT_FALSE(fs::exists(folder / "analytics.jsonl")) << "analytics switched off";

	{
		std::ofstream out(settings);
		// Valid JSON of the wrong type: a string where a boolean belongs. The run must still
		// succeed, with analytics at its default, which is on.
		out << R"({"analytics":{"enabled":"no"}})";
	}
	EXPECT_EQ(run({"--headless", "--seconds", "1", "--data-dir", folder.string()}), AppMain::kExitOk) << err.str();
	// The first run left no such file in this folder, so it can only come from the second.
	EXPECT_TRUE(fs::exists(folder / "analytics.jsonl")) << "a bad file leaves the defaults";
	std::ifstream in(settings);
	std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	// Compared character for character: the player's file must not be overwritten with the
	// defaults.
	EXPECT_EQ(kept, R"({"analytics":{"enabled":"no"}})");
}

// The designer's check reads a content folder's tables: the shipped ones pass
// with a summary, and a copy with one bad cell fails naming the file and row.
TEST_F(AppTest, CheckContentPassesTheShippedTablesAndNamesABadCell)
{
	const fs::path shipped = fs::path(AGENCY_SOURCE_DIR) / "content";
	EXPECT_EQ(run({"--check-content", "--content", shipped.string()}), 0) << out.str();
	// Only the start is fixed; what follows the first table's name may change with the content.
	EXPECT_EQ(out.str().rfind("tables OK: LanguageConfig ", 0), 0u) << out.str();

	fs::create_directories(folder / "tables");
	for (const auto& entry : fs::directory_iterator(shipped / "tables"))
		fs::copy_file(entry.path(), folder / "tables" / entry.path().filename());
	// The second row's level becomes "12abc".
	const fs::path heroes = folder / "tables" / "HeroConfig.tsv";
	std::ifstream in(heroes);
	std::vector<std::string> lines;
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	// Closed before the same file is opened for writing below.
	in.close();
	ASSERT_GE(lines.size(), 3u);
	std::vector<std::string> header, cells;
	std::stringstream headerText(lines[0]), rowText(lines[2]);
	for (std::string cell; std::getline(headerText, cell, '\t');)
		header.push_back(cell);
	for (std::string cell; std::getline(rowText, cell, '\t');)
		cells.push_back(cell);
	// The column is found by its name in the header, so the test still hits the right cell when
	// columns are moved.
	auto level = std::find(header.begin(), header.end(), "level");
	ASSERT_NE(level, header.end());
	cells[static_cast<std::size_t>(level - header.begin())] = "12abc";
	std::string row;
	// A tab goes before each cell but the first, which restores the table's format without an
	// extra column.
	for (std::size_t i = 0; i < cells.size(); ++i)
		row += (i ? "\t" : "") + cells[i];
	lines[2] = row;
	std::ofstream outFile(heroes);
	for (const std::string& line : lines)
		outFile << line << "\n";
	// Flushes the changed table to disk before the check reads it.
	outFile.close();

	// The three searches below ask for the file, the column and the bad value, which together lead
	// a designer to the cell.
	EXPECT_NE(run({"--check-content", "--content", folder.string()}), 0);
	EXPECT_NE(out.str().find("HeroConfig.tsv"), std::string::npos) << out.str();
	EXPECT_NE(out.str().find("level"), std::string::npos) << out.str();
	EXPECT_NE(out.str().find("12abc"), std::string::npos) << out.str();
}
