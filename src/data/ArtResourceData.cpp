/*
 * Loads the picture names by art id and then passes the finished dictionary to ArtResourceManager,
 * which answers the lookups.
 */
#include "data/ArtResourceData.h"

#include "data/ArtResourceManager.h"
#include "data/RowScope.h"

const std::vector<TableColumn<ArtResourceItem>>& ArtResourceItem::Columns()
{
	static const std::vector<TableColumn<ArtResourceItem>> columns = {
		{"id", &ArtResourceItem::id},
		{"url", &ArtResourceItem::url},
	};
	return columns;
}

void ArtResourceData::Init(LoadReport& report)
{
	dic.clear();
	LoadRows<ArtResourceItem>(report, [&](const ArtResourceItem& row, const RowScope& at) {
		if (row.url.empty())
			throw at.Error("url", "empty; an art row names a picture");
		dic.insert(row.id, ArtResourceInfo{row.id, row.url});
	});
	// Comes after the loop because the manager is given the dictionary as a whole, not row by row.
	ArtResourceManager::Instance().itemDic = dic;
}
