// The managers take the loaders' dictionaries at Init, and every skill row of the shipped
// tables finds its buff definition.

#include "buff/BuffManager.h"
#include "buff/ItemBuffManager.h"
#include "buff/SkillManager.h"
#include "data/BuffsData.h"
#include "data/DataInit.h"
#include "data/ItemBuffData.h"
#include "data/SkillData.h"
#include "economy/Reports.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(HandOffTest, ManagersTakeTheShippedTables)
{
	// The folder is static and has to be set before Init reads the tables, and the tables have to
	// be loaded before the managers take them over.
	DataInit::tablesFolder = std::filesystem::path(AGENCY_SOURCE_DIR) / "content" / "tables";
	DataInit data;
	data.Init();
	BuffManager buffs;
	SkillManager skills;
	ItemBuffManager items;
	buffs.Init();
	skills.Init();
	items.Init();
	// The second stage starts only once all three managers have finished Init.
	buffs.InitLater();
	skills.InitLater();

	ASSERT_GT(BuffsData::Instance().dic.size(), 0u);
	EXPECT_EQ(buffs.itemDic.size(), BuffsData::Instance().dic.size());
	// Asserted because the loop below walks both containers in step, and a shorter list would be
	// indexed past its end.
	ASSERT_EQ(buffs.buffList.size(), buffs.itemDic.size());
	std::size_t i = 0;
	for (const auto& [id, row] : buffs.itemDic) {
		const BuffBase& def = buffs.buffList[i++];
		EXPECT_EQ(def.BuffID, id);
		EXPECT_EQ(static_cast<int32_t>(def.BuffType), row.buffType);
		EXPECT_EQ(def.Num, row.data);
		EXPECT_FLOAT_EQ(def.Time, static_cast<float>(row.time));
	}
	EXPECT_EQ(skills.itemDic.size(), SkillData::Instance().dic.size());
	for (const auto& [id, skill] : skills.itemDic)
		EXPECT_NE(buffs.GetBuffBase(skill.buffId), nullptr) << "skill " << id;
	EXPECT_EQ(items.itemDic.size(), ItemBuffData::Instance().dic.size());
	// No line here sets these links, so the managers' own start-up did. They point at locals,
	// hence the reset before those go.
	EXPECT_NE(HeroLinks::Get().skills, nullptr);
	EXPECT_EQ(HeroLinks::Get().furniture, &items);
	ResetLinks();
}

} // namespace
