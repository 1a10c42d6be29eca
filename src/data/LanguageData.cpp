/*
 * Turns the language rows into records keyed by text id, with their line breaks restored, and
 * hands the finished dictionary to LanguageManager for lookups.
 */
#include "data/LanguageData.h"

#include "data/LanguageManager.h"
#include "data/RowScope.h"

const std::vector<TableColumn<LanguageItem>>& LanguageItem::Columns()
{
	static const std::vector<TableColumn<LanguageItem>> columns = {
		{"id", &LanguageItem::id},
		{"ch", &LanguageItem::ch},
		{"en", &LanguageItem::en},
	};
	return columns;
}

namespace {

// A table cell holds one line; "\n" in it stands for a line break.
std::string lineBreaks(const std::string& cell)
{
	std::string text;
	text.reserve(cell.size());
	for (std::size_t i = 0; i < cell.size(); ++i) {
		// A backslash at the end of the cell, or before anything but n, stays as typed.
		if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
			text += '\n';
			++i;
		} else {
			text += cell[i];
		}
	}
	return text;
}

} // namespace

void LanguageData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<LanguageItem>(report, [&](const LanguageItem& row, const RowScope&) {
		dic.insert(row.id, LanguageInfo{row.id, lineBreaks(row.ch), lineBreaks(row.en)});
	});
	LanguageManager::itemDic = dic;
}
