#include "data/ContentCheck.h"

#include "data/DataInit.h"
#include "data/LanguageData.h"
#include "data/LanguageManager.h"
#include "data/LoadReport.h"
#include "data/RaffleData.h"

#include <fmt/format.h>

#include <exception>
#include <string>
#include <vector>

namespace {

// A text shown in one language only is a gap the player would see as a blank.
void checkTexts(LoadReport& report)
{
	const auto& config = LanguageData::Config();
	for (std::size_t i = 0; i < config.DataList.size(); ++i) {
		const LanguageItem& row = config.DataList[i];
		if (row.ch.empty())
			report.fail(DataError(config.FileName(), config.LineOf(i), row.id, "ch", "the Chinese text is empty"));
		if (row.en.empty())
			report.fail(DataError(config.FileName(), config.LineOf(i), row.id, "en", "the English text is empty"));
	}
}

// Text ids the windows name in code. The start copes without them (the text
// is empty), but the player would see the gap.
void checkFixedTexts(LoadReport& report)
{
	std::vector<int32_t> ids;
	auto range = [&](int32_t first, int32_t last) {
		for (int32_t id = first; id <= last; ++id)
			ids.push_back(id);
	};
	range(20, 27);
	range(50, 54);
	range(100, 107);
	range(201, 214);
	range(5000, 5007);
	ids.push_back(22023);
	for (int32_t id : ids) {
		if (!LanguageManager::itemDic.contains(id))
			report.fail(DataError(LanguageData::Config().FileName(), 0, std::nullopt, "id",
				fmt::format("no text {0}; the windows show it", id)));
	}
}

// The free first draw also makes streamer 1004 the player's head picture.
void checkFreeRecruit(LoadReport& report)
{
	const RaffleInfo* free = RaffleData::Instance().dic.find(1004);
	if (free && (free->type != 1 || free->reward != 1004))
		report.fail(DataError(RaffleData::Config().FileName(), 0, 1004, "reward",
			"the free first draw should give streamer 1004, whose head becomes the player's"));
}

} // namespace

int ContentCheck::Run(const std::filesystem::path& contentFolder, std::ostream& out)
{
	LoadReport report(LoadReport::Mode::Collect);
	try {
		DataInit::Load(contentFolder / "tables", report);
		checkTexts(report);
		if (!report.hasErrors()) {
			checkFixedTexts(report);
			checkFreeRecruit(report);
		}
	} catch (const std::exception& error) {
		out << "content check stopped: " << error.what() << '\n';
		return 1;
	}

	std::vector<DataError> problems = report.errors();
	// A codex row the start keeps with empty lists is still a mistake to fix.
	problems.insert(problems.end(), report.warnings().begin(), report.warnings().end());
	if (!problems.empty()) {
		for (const DataError& problem : problems)
			out << problem.what() << '\n';
		return 1;
	}

	std::string summary;
	for (IDataConfig* loader : DataInit::Loaders()) {
		if (!summary.empty())
			summary += ", ";
		summary += fmt::format("{0} {1}", loader->AssetName(), loader->Count());
	}
	out << "tables OK: " << summary << '\n';
	return 0;
}
