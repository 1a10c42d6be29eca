/*
 * Builds the codex records from their raw rows, treating a bad list more mildly than a bad text:
 * the text lookups stand outside the try block, so an error there leaves the lambda before the
 * insert.
 */
#include "data/ArchiveData.h"

#include "data/RowScope.h"

const std::vector<TableColumn<ArchiveItem>>& ArchiveItem::Columns()
{
	static const std::vector<TableColumn<ArchiveItem>> columns = {
		{"id", &ArchiveItem::id},
		{"identName", &ArchiveItem::identName},
		{"name", &ArchiveItem::name},
		{"targetItem", &ArchiveItem::targetItem},
		{"buff", &ArchiveItem::buff},
		{"desc", &ArchiveItem::desc},
		{"reward", &ArchiveItem::reward},
	};
	return columns;
}

void ArchiveData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<ArchiveItem>(report, [&](const ArchiveItem& row, const RowScope& at) {
		ArchiveInfo info;
		info.id = row.id;
		info.name = at.Text("name", row.name);
		info.buffId = row.buff;
		info.desc = at.Text("desc", row.desc);
		try {
			info.targetItem = at.Ids("targetItem", row.targetItem);
			info.reward = at.Rewards("reward", row.reward);
		} catch (const DataError& error) {
			// targetItem may already be filled when the reward fails, so both lists are cleared
			// together.
			info.targetItem.clear();
			info.reward.clear();
			report.warn(error);
		}
		dic.insert(row.id, info);
	});
}
