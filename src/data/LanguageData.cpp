/*
 * Loads the text table and then hands the finished dictionary to LanguageManager, where lookups
 * read it.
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

void LanguageData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<LanguageItem>(report, [&](const LanguageItem& row, const RowScope&) {
		dic.insert(row.id, LanguageInfo{row.id, row.ch, row.en});
	});
	// Assigned after the loop; if the report throws on a bad row, LanguageManager keeps its
	// previous texts.
	LanguageManager::itemDic = dic;
}
