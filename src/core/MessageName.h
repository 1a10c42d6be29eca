#pragma once

// The message keys of the bus, one constant per key. Code always names a key
// through its constant; the string is what travels. The comment on each key
// says which MessageData field carries its payload ("none": the sender passes
// no payload, and handlers must not read one).

#include <string_view>

class MessageName {
public:
	// none
	static constexpr std::string_view MSG_TEST = "test";
	// intValue: seconds until the shop refreshes
	static constexpr std::string_view MSG_REFRESHTIME = "refreshTime";
	// none
	static constexpr std::string_view MSG_REFRESHSHOP = "refreshShop";
	// intArray: item id, count, and optionally a third element 1 = also announce it as a battle reward
	static constexpr std::string_view MSG_ADDITEM = "AddItem";
	// intArray: item id, count
	static constexpr std::string_view MSG_REMOVEITEM = "RemoveItem";
	// none
	static constexpr std::string_view MSG_REFRESHBAG = "RefreshBag";
	// none
	static constexpr std::string_view MSG_REFRESHBAGCONTENT = "RefreshBagContent";
	// intValue: hero id
	static constexpr std::string_view MSG_ADDHERO = "AddHero";
	// none
	static constexpr std::string_view MSG_REFRESHHERO = "RefreshHero";
	// none
	static constexpr std::string_view MSG_CREATEMONSTER = "CreateMonster";
	// boolValue: false = boss challenge, true = main-line level
	static constexpr std::string_view MSG_CREATEBOSS = "ChallengeMove";
	// intValue: battle type, 1 = level, 2 = boss challenge (0 = normal live)
	static constexpr std::string_view MSG_BOSSCHANGE = "BossChange";
	// none
	static constexpr std::string_view MSG_REFRESHBOSSHP = "RefreshBossHp";
	// boolValue: false from a boss challenge, true from a level (not read)
	static constexpr std::string_view MSG_GETBOSSREWARD = "GetBossReward";
	// none
	static constexpr std::string_view MSG_REFESHBOSSTIME = "RefreshBossTime";
	// none
	static constexpr std::string_view MSG_CHALLENGEFAILED = "ChallengeFailed";
	// none
	static constexpr std::string_view MSG_REFRESHBATTLEHERO = "RefreshBattleHero";
	// none
	static constexpr std::string_view MSG_REFRESHATTRIBUTE = "RefreshAttribute";
	// none
	static constexpr std::string_view MSG_REFRESHTOPINFO = "RefreshTopInfo";
	// label: the danmaku's label
	static constexpr std::string_view MSG_REFRESHHP = "RefreshHp";
	// none
	static constexpr std::string_view MSG_REFRESHBATTLEATTRIBUTE = "RefeshBattleAttribute";
	// none
	static constexpr std::string_view MSG_REFRESHATTRIBUTETIME = "RefreshAttributeTime";
	// intArray: item id, count
	static constexpr std::string_view MSG_SHOWBATTLEREWARD = "ShowBattleReward";
	// none
	static constexpr std::string_view MSG_REFRESHSKILLCD = "RefreshSkillCD";
	// intValue 1 (not read)
	static constexpr std::string_view MSG_OPENTILEMENU = "OpenTileMenu";
	// none
	static constexpr std::string_view MSG_SELECTHERO = "SelectHero";
	// none
	static constexpr std::string_view MSG_UNLOADHERO = "UnloadHero";
	// none
	static constexpr std::string_view MSG_CHANGEHERO = "ChangeHero";
	// none
	static constexpr std::string_view MSG_CLOSEHEROTILEWIN = "CloseHeroTileWin";
	// none
	static constexpr std::string_view MSG_REFRESHACHIVEMENT = "RefreshAchivement";
	// intPlanarArray: reward rows (item id, count)
	static constexpr std::string_view MSG_SHOWACHIVEMENTREWARD = "ShowAchivementReward";
	// none
	static constexpr std::string_view MSG_EXPANDOFFICE = "ExpandOffice";
	// none
	static constexpr std::string_view MSG_CHANGEHEAD = "ChangeHead";
	// intDic: item id → count
	static constexpr std::string_view MSG_SHOWMAINWINEREWARD = "ShowMainWinReward";
	// intValue: hero slot index
	static constexpr std::string_view MSG_OPENHEROSELECT = "OpenHeroSelect";
	// stringValue: popup text
	static constexpr std::string_view MSG_OPENMAINWINPOPUP = "OpenMainWinPopup";
	// floatArray: x, y of the danmaku label, label height, damage dealt
	static constexpr std::string_view MSG_SHOWDAMAGEWAVE = "ShowDamageWave";
	// intArray: system type (SystemType), 1 = show / 0 = hide
	static constexpr std::string_view MSG_SYSTEMPOINT = "SystemRedPoint";
	// as "SystemRedPoint"
	static constexpr std::string_view MSG_ARCHIVEPOINT = "ArchiveRedPoint";
	// none
	static constexpr std::string_view MSG_REFRESHLEVELLIST = "RefreshLevelList";
	// intValue: seconds until the gift box refreshes
	static constexpr std::string_view MSG_REFRESHBOXTIME = "RefreshBoxTime";
	// none
	static constexpr std::string_view MSG_REFRESHBOX = "RefreshBox";
	// none
	static constexpr std::string_view MSG_REFRESHADBTN = "RefreshAdBtn";
	// none
	static constexpr std::string_view MSG_FINISHEDTASK = "FinishedTask";
	// none
	static constexpr std::string_view MSG_REFRESHTASKTIME = "RefreshTaskTime";
	// intArray (kind, task index) or none: kind 1 from TaskManager.TaskEnd, kind 2 from TaskManager.ResetTask, (0, −1) from TaskManager.DenyTask; none from TaskManager.AcceptTask and Task.Schedule
	static constexpr std::string_view MSG_RESETTASK = "ResetTask";
	// none
	static constexpr std::string_view MSG_BACKFROMLEVEL = "BackFromLevel";
	// intValue: hero id
	static constexpr std::string_view MSG_OPENHEROINFO = "OpenHeroInfo";
	// intValue: placed item's id
	static constexpr std::string_view MSG_OPENITEMINFO = "OpenItemInfo";
	// stringValue: tip text
	static constexpr std::string_view MSG_SHOWWAVETIPS = "ShowWaveTips";
	// none
	static constexpr std::string_view MSG_REFRESHLEADERPOINT = "RefreshLeaderPoint";
	// none
	static constexpr std::string_view MSG_DANMAKUBROKEN = "DanmakuBroken";
	// none
	static constexpr std::string_view MSG_REFRESHADSTATE = "RefreshAdState";
	// intValue: training kind
	static constexpr std::string_view MSG_TRAININGBYAD = "TrainingByAd";
	// none
	static constexpr std::string_view MSG_CHALLENGEWATCHAD = "ChallengeWatchAd";
	// floatValue: hold progress 0 to 1, or −1 = hide
	static constexpr std::string_view MSG_SHOWTILESCHEDULE = "ShowTilleSchedule";
	// none
	static constexpr std::string_view MSG_RESETBOXBYAD = "ResetBoxByAd";
	// none
	static constexpr std::string_view MSG_ANIPLAYEND = "AniPlayEnd";
	// none
	static constexpr std::string_view MSG_ADDDANMAKUBYAD = "AddDanmakuByAd";
	// stringValue: the language the texts were in before the change
	static constexpr std::string_view MSG_CHANGELANGUAGE = "ChangeLanguage";
};
