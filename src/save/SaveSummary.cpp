/*
 * Decodes a whole save into its records and picks three figures out of them, then formats these as
 * one line of text. OfFile only reads the bytes and hands them to Of, and both report failure in
 * the same way, with loads left false and the reason in problem. Progress therefore looks at loads
 * before it uses any figure.
 */
#include "save/SaveSummary.h"

#include "save/BagSave.h"
#include "save/ChallengeSave.h"
#include "save/SaveCodec.h"
#include "save/SaveFile.h"
#include "save/SaveRecords.h"
#include "save/TalentSave.h"

#include "core/MathUtil.h"
#include "data/LanguageManager.h"
#include "level/Level.h"

#include "nrbf/Limits.h"

#include <chrono>
#include <ctime>

SaveSummary SaveSummary::Of(std::span<const uint8_t> bytes)
{
	SaveSummary summary;
	auto records = SaveCodec::Decode(bytes, SaveRecords::InFileOrder(), summary.problem);
	if (!records)
		return summary;
	summary.loads = true;
	for (const auto& record : *records) {
		if (auto* talent = dynamic_cast<const TalentSave*>(record.get()))
			summary.leaderLevel = talent->level;
		if (auto* challenge = dynamic_cast<const ChallengeSave*>(record.get()); challenge && challenge->curMaxLevel)
			summary.chapter = challenge->curMaxLevel->chapter;
		// The views are the count of the item under key 1; a missing key or a null item leaves
		// them at 0.
		if (auto* bag = dynamic_cast<const BagSave*>(record.get())) {
			if (const std::shared_ptr<Item>* views = bag->currencyDic.find(1); views && *views)
				summary.views = (*views)->nums;
		}
	}
	return summary;
}

SaveSummary SaveSummary::OfFile(const std::filesystem::path& file)
{
	std::string error;
	std::optional<std::vector<uint8_t>> bytes = SaveFile::ReadAll(file, nrbf::Limits{}.maxFileBytes, error);
	if (!bytes) {
		SaveSummary summary;
		summary.problem = error;
		return summary;
	}
	return Of(*bytes);
}

std::string SaveSummary::Progress(bool english) const
{
	// Either language on request: the export names the figures in both.
	auto row = [english](int32_t id, const char* fallback) {
		const LanguageInfo* info = LanguageManager::itemDic.find(id);
		return info ? (english ? info->en : info->ch) : std::string(fallback);
	};
	if (!loads)
		return row(kUnreadableText, "cannot be loaded");
	std::string text = row(kProgressText, "Tibi Lv.{0} · chapter {1} · {2} views");
	// Chapter 0 means that no highest level was stored, and is shown as chapter 1.
	const std::string figures[] = {std::to_string(leaderLevel), chapter > 0 ? std::to_string(chapter) : "1",
		MathUtil::GetCurrencyDisplay(views)};
	// Placeholders are found by their number, so a translation may order them freely or leave one
	// out; only the first occurrence of each is filled.
	for (int i = 0; i < 3; ++i) {
		const std::string key = "{" + std::to_string(i) + "}";
		if (std::size_t at = text.find(key); at != std::string::npos)
			text.replace(at, key.size(), figures[i]);
	}
	return text;
}

std::string SaveSummary::When(std::chrono::system_clock::time_point written)
{
	std::time_t t = std::chrono::system_clock::to_time_t(written);
	std::tm local{};
	localtime_r(&t, &local);
	char text[32];
	std::strftime(text, sizeof text, "%m-%d %H:%M", &local);
	return text;
}
