/*
 * Gives a test an empty folder of its own and a view of what the asset code logs while it runs.
 * BuildFixture packs the checked-in sources with ContentBuilder and makes the result the current
 * content directory, so call it before asking PathUtil or the managers for anything. Afterwards a
 * test looks in scratch for files, and in lines and errors for log output.
 */
#pragma once

// A scratch content root built from tests/fixtures/assets, removed afterwards,
// and a log sink that keeps what the asset code logged.

#include "ContentBuilder.h"
#include "assets/GameConfigs.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

class ContentFixture : public ::testing::Test {
protected:
	void SetUp() override
	{
		static std::atomic<int> counter{0};
		// The process id separates test programs running side by side, and the counter separates
		// tests within one program, as in agency-assets-4242-0 and then agency-assets-4242-1.
		scratch = std::filesystem::temp_directory_path() /
			("agency-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
		std::filesystem::remove_all(scratch);
		std::filesystem::create_directories(scratch);
		platform::Log::setEnabled(true);
		// The sink captures this, so TearDown has to replace it before the fixture goes away. An
		// error line lands in both lists.
		platform::Log::setSink([this](platform::LogLevel level, std::string_view line) {
			lines.emplace_back(line);
			if (level == platform::LogLevel::Error)
				errors.emplace_back(line);
		});
	}

	void TearDown() override
	{
		platform::Log::setSink({});
		platform::Log::setEnabled(false);
		std::filesystem::remove_all(scratch);
	}

	static std::filesystem::path Fixture() { return std::filesystem::path(AGENCY_FIXTURES_DIR) / "assets"; }

	static ContentBuilder::Options OptionsFor(const std::filesystem::path& sources, const std::filesystem::path& out)
	{
		ContentBuilder::Options options;
		options.uiDirectory = (sources / "ui").string();
		options.artDirectory = (sources / "art").string();
		options.soundDirectory = (sources / "sound").string();
		options.tablesDirectory = (sources / "tables").string();
		options.outDirectory = out.string();
		return options;
	}

	// Builds the fixture into <scratch>/content and points the asset roots at it.
	std::string BuildFixture()
	{
		const std::filesystem::path out = scratch / "content";
		ContentBuilder builder(OptionsFor(Fixture(), out));
		// ASSERT_TRUE cannot be used in a function that returns a value, so a failed build is
		// reported here and the caller still gets the path.
		EXPECT_TRUE(builder.Build()) << (builder.errors().empty() ? "" : builder.errors().front());
		GameConfigs::SetContentDirectory(out.string());
		return out.string();
	}

	static std::vector<uint8_t> ReadAll(const std::filesystem::path& path)
	{
		// A file that cannot be opened gives an empty vector, not an error.
		std::ifstream in(path, std::ios::binary);
		return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}

	int CountLines(std::string_view needle) const
	{
		int count = 0;
		for (const std::string& line : lines)
			count += line.find(needle) != std::string::npos ? 1 : 0;
		return count;
	}

	std::filesystem::path scratch;
	std::vector<std::string> lines;
	std::vector<std::string> errors;
};
