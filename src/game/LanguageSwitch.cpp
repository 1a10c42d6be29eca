/*
 * Changes the language of a running game by rewriting the texts already held in tables and
 * objects, so no table has to be loaded again. SwitchLanguage moves LanguageManager over first,
 * then RetranslateRecords rewrites the records in place, then the choice is stored, and the bus
 * message goes out last, when listeners can read finished texts. Retranslator knows which fields
 * of each record kind are texts, and its row overloads let the same loops serve tables, lists and
 * live objects. A manager that does not exist yet is skipped.
 */
#include "game/LanguageSwitch.h"

#include "battle/DanmakuManager.h"
#include "buff/Skill.h"
#include "buff/SkillManager.h"
#include "core/GameManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/GuideData.h"
#include "data/LanguageManager.h"
#include "develop/LeaderManager.h"
#include "develop/Talent.h"
#include "develop/TalentManager.h"
#include "economy/Item.h"
#include "economy/ItemManager.h"
#include "economy/ShopManager.h"
#include "goals/Achivement.h"
#include "goals/AchivementManager.h"
#include "goals/Archive.h"
#include "goals/ArchiveManager.h"
#include "goals/Task.h"
#include "goals/TaskManager.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace {

// One place per kind of record says which of its texts came from the table.
struct Retranslator {
	// Borrowed, not copied: the string must outlive the Retranslator, which here lives only for
	// one RetranslateRecords call.
	const std::string& from;

	void text(std::string& value) const { value = LanguageManager::Retranslate(value, from); }
	void texts(std::vector<std::string>& values) const
	{
		for (std::string& value : values)
			text(value);
	}

	void row(ItemInfo& r) const
	{
		text(r.name);
		text(r.des);
		text(r.skillDes);
	}
	void row(HeroInfo& r) const
	{
		text(r.name);
		text(r.des);
	}
	void row(SkillInfo& r) const
	{
		text(r.name);
		text(r.des);
	}
	void row(DanmaKuInfo& r) const { text(r.content); }
	void row(TalentInfo& r) const
	{
		text(r.name);
		text(r.desc);
		text(r.effectDes);
	}
	void row(AchivementInfo& r) const { text(r.name); }
	void row(LevelInfo& r) const
	{
		texts(r.desc);
		text(r.title);
		texts(r.dialogue);
	}
	void row(LeaderInfo& r) const { text(r.talk); }
	void row(TaskInfo& r) const
	{
		text(r.name);
		text(r.desc);
		text(r.talk);
	}
	void row(ArchiveInfo& r) const
	{
		text(r.name);
		text(r.desc);
	}
	void row(GuideInfo& r) const { texts(r.talk); }

	// Works on a map whose values are rows. The value's type picks the row overload, so a new kind
	// of record needs its overload before its table can be walked.
	template <class Map>
	void rows(Map& dic) const
	{
		for (auto& entry : dic)
			row(entry.second);
	}

	// A streamer holds its own row and its skill's row, so rewriting the tables alone would leave
	// it in the old language. The skill may be absent.
	void hero(Hero& h) const
	{
		row(h.info);
		text(h.platform);
		if (h.skill)
			row(h.skill->SkillInfo);
	}
	template <class List>
	void heroes(List& list) const
	{
		for (auto& h : list)
			if (h)
				hero(*h);
	}
	template <class List>
	void objects(List& list) const
	{
		for (auto& o : list)
			if (o)
				row(o->info);
	}
};

} // namespace

LanguageSwitch::LanguageSwitch(GameManager& game, platform::Preferences& preferences)
	: game(game), preferences(preferences)
{
}

bool LanguageSwitch::SwitchLanguage(const std::string& language)
{
	// Copied before the change, because afterwards CurrentLanguage names the new language while
	// the records still hold texts in the old one.
	const std::string from = LanguageManager::CurrentLanguage();
	// Asking for the language in use, or for one ChangeLanguage refuses, ends here: no record is
	// rewritten, nothing is stored and no message is sent.
	if (language == from || !LanguageManager::ChangeLanguage(language))
		return false;
	RetranslateRecords(game, from);
	// The choice holds from the next start on as well, whatever happens to the
	// rest of this run.
	if (!preferences.setString("language", language) || !preferences.save())
		platform::Log::warning("Language", "the language choice {0} could not be stored", language);
	// A failed store above does not stop the switch: the message still goes out, carrying the
	// language that was left, and the caller still gets true.
	if (MessageManager* bus = game.MessageMgr())
		bus->Send(MessageName::MSG_CHANGELANGUAGE, MessageData(from));
	return true;
}

void LanguageSwitch::RetranslateRecords(GameManager& game, const std::string& from)
{
	const Retranslator r{from};
	if (ItemManager* items = game.itemMgr()) {
		r.rows(items->itemDic);
		for (ItemInfo& info : items->piceList)
			r.row(info);
		for (auto* list : {&items->itemGotList, &items->itemOrnamentList, &items->itemFloorList,
				 &items->itemWallList, &items->itemPiceList})
			for (auto& item : *list)
				if (item)
					r.row(item->info);
	}
	if (HeroManager* heroes = game.heroMgr()) {
		r.rows(heroes->itemDic);
		// The working list holds the same streamers as the roster.
		r.heroes(heroes->heroList);
	}
	if (SkillManager* skills = game.skillMgr())
		r.rows(skills->itemDic);
	if (ShopManager* shop = game.shopMgr()) {
		for (ItemInfo& info : shop->goodsList)
			r.row(info);
		r.row(shop->piceInfo);
	}
	if (TalentManager* talents = game.talentMgr()) {
		r.rows(talents->itemDic);
		// The values here are pointers to talents rather than rows, so each one is reached through
		// its own info.
		for (auto& entry : talents->talentDic)
			if (entry.second)
				r.row(entry.second->info);
	}
	if (AchivementManager* achivements = game.achivementMgr()) {
		r.rows(achivements->itemDic);
		r.objects(achivements->achivementList);
	}
	if (LevelManager* levels = game.levelMgr()) {
		r.rows(levels->itemDic);
		for (auto& chapter : levels->levelList)
			r.objects(chapter.second);
	}
	if (LeaderManager* leader = game.leaderMgr())
		r.rows(leader->itemDic);
	if (TaskManager* tasks = game.taskMgr()) {
		r.rows(tasks->itemDic);
		r.objects(tasks->curTasks);
	}
	if (ArchiveManager* archives = game.archiveMgr()) {
		r.rows(archives->itemDic);
		r.objects(archives->archiveList);
	}
	// The guide reads its steps from the loader's dictionary.
	r.rows(GuideData::Instance().dic);
	if (DanmakuManager* danmaku = DanmakuManager::Existing()) {
		r.rows(danmaku->itemDic);
		r.texts(danmaku->curDanmakuList);
	}
}
