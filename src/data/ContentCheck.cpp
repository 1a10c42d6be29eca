#include "data/ContentCheck.h"

#include "data/DataInit.h"
#include "data/LanguageData.h"
#include "data/LanguageManager.h"
#include "data/LoadReport.h"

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

} // namespace

int ContentCheck::Run(const std::filesystem::path& contentFolder, std::ostream& out)
{
	LoadReport report(LoadReport::Mode::Collect);
	try {
		DataInit::Load(contentFolder / "tables", report);
		checkTexts(report);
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
		out << fmt::format("{0} problem(s) in {1}\n", problems.size(), (contentFolder / "tables").string());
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
