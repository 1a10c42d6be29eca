#include "bot/AutoPlayer.h"

#include "battle/BattleManager.h"
#include "battle/Monster.h"
#include "battle/MonsterAttribute.h"
#include "bot/OfficeLook.h"
#include "core/MessageData.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "develop/LeaderManager.h"
#include "develop/Talent.h"
#include "develop/TalentManager.h"
#include "economy/Item.h"
#include "economy/ItemManager.h"
#include "economy/ItemType.h"
#include "economy/RaffleManager.h"
#include "economy/ShopManager.h"
#include "game/GameEnter.h"
#include "game/GameManager.h"
#include "goals/Achivement.h"
#include "goals/AchivementManager.h"
#include "goals/Archive.h"
#include "goals/ArchiveManager.h"
#include "goals/Task.h"
#include "goals/TaskManager.h"
#include "hero/Hero.h"
#include "hero/HeroAttribute.h"
#include "hero/HeroManager.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "office/Cell.h"
#include "office/MapManager.h"
#include "office/TileInfo.h"
#include "time/TimeClock.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIStage.h"
#include "ui/live/ChallengeView.h"
#include "ui/windows/BattleWin.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/TouchEvent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

namespace {

constexpr std::string_view kTag = "Bot";
// Streamers stand every other row, three to a row, so most of them work while each keeps a
// ring of free cells for its furniture; the office's columns run from -2 to 2, its top row is 5.
constexpr std::array<int32_t, 3> kSpotColumns{-2, 0, 2};
constexpr int32_t kTopSpotRow = 4;
constexpr int32_t kOfficeTopRow = 5;
constexpr int32_t kOfficeMinX = -2;
constexpr int32_t kOfficeMaxX = 2;
constexpr int32_t kSpotRowStep = 2;
// Cells of a streamer's ring kept free for a codex set while other furniture is placed.
constexpr std::size_t kRingReserve = 3;
// Live-room kills seen before the bot trusts its fight estimate.
constexpr int64_t kKillsBeforeFighting = 20;
// A lost fight is tried again only once the team hits this much harder.
constexpr double kRetryAttackGain = 1.25;
// Operations of one kind per look through the menus, so one look never runs away.
constexpr int kMaxRepeats = 200;
// An accepted task not finished in this long is refused, so its slot gets a new one.
constexpr double kTaskPatienceSeconds = 1800.0;
// Saving up for furniture waits at most this long for the income to reach its price.
constexpr double kSavingHorizonSeconds = 600.0;
constexpr double kIncomeSmoothing = 0.2;
// Views kept back from levelling streamers outside the team, as a share of the balance.
constexpr double kOutsideTeamShare = 0.5;

GameManager* Game()
{
	return GameManager::Existing();
}

BattleManager* Battle()
{
	return BattleManager::Existing();
}

int64_t Balance(int32_t id)
{
	GameManager* game = Game();
	return game && game->itemMgr() ? game->itemMgr()->Count(id) : 0;
}

void Send(std::string_view key, const MessageData& data)
{
	if (GameManager* game = Game(); game && game->MessageMgr())
		game->MessageMgr()->Send(key, data);
}

void Send(std::string_view key)
{
	if (GameManager* game = Game(); game && game->MessageMgr())
		game->MessageMgr()->Send(key);
}

float AttackOf(const Hero& hero)
{
	return hero.heroAttribute ? hero.heroAttribute->Attack() : 0.0f;
}

} // namespace

void AutoPlayer::Configure(const BotSettings& value)
{
	settings = value;
}

const AutoPlayer::Counters& AutoPlayer::counters() const
{
	return count;
}

bool AutoPlayer::Ready() const
{
	GameManager* game = Game();
	MapManager* map = MapManager::Existing();
	TimeClock* clock = TimeClock::Existing();
	return game && game->isInitOk && Battle() && map && map->IsRebuilt() && clock && clock->OfflineDone();
}

bool AutoPlayer::InLiveRoom() const
{
	BattleManager* battle = Battle();
	return !battle || battle->curState == BattleType::Normal;
}

bool AutoPlayer::TutorialDone() const
{
	return tutorialDone;
}

std::string AutoPlayer::TutorialMoment() const
{
	return tutorial && !tutorialDone ? tutorial->Moment() : std::string();
}

// Between two frames, as a finger touches what the last frame drew: the touch is read at the
// start of the next frame, before anything has moved on.
void AutoPlayer::AfterFrame()
{
	if (tutorialDone || !Ready())
		return;
	if (!tutorial)
		tutorial = std::make_unique<GuideFollower>(engine());
	if (tutorial->Frame())
		return;
	tutorialDone = true;
	platform::Log::info(kTag, "the tutorial is behind; {0} game seconds in", engine().time());
}

void AutoPlayer::onFrame()
{
	if (!Ready())
		return;
	// Until the tutorial is behind, the runner's AfterFrame follows it and nothing else is done.
	if (!tutorialDone)
		return;
	if (!roomOpen)
		OpenLiveRoom();
	FollowChallenge();
	Tap();
	// The menus are looked at on the player's clock: a panel that pauses the game does not
	// stop the player from reading it.
	if (engine().unscaledTime() >= nextThink) {
		nextThink = engine().unscaledTime() + settings.thinkSeconds;
		if (InLiveRoom())
			Think();
	}
}

// What showing the battle window does: the room is shown, the team's battle buffs start and
// the live spawner runs.
void AutoPlayer::OpenLiveRoom()
{
	if (settings.throughWindow) {
		// As the player gets there: the battle panel, whose window opens the room when shown.
		UIManager* ui = UIManager::Instance();
		PanelManager* panels = PanelManager::Existing();
		// Until the packages are read there is no window to go to.
		if (!ui || !panels || !ui->GetWindow("BattleWin") || touchDown)
			return;
		// The title first: its start button, tapped.
		if (platform::SceneObject* title = engine().find("GameEnter"))
			if (GameEnter* enter = title->get<GameEnter>(); enter && enter->View() && enter->View()->visible())
				if (toolkit::Component* start = enter->View()->child("start"); start && start->visible()) {
					Touch(start);
					return;
				}
		if (!ui->IsShowing("BattleWin")) {
			// The main window's way into the live room.
			if (!ui->IsShowing("MainWin"))
				return;
			panels->GoToPanel("BattlePanel");
			ui->CloseWind("MainWin");
		}
		roomOpen = ui->IsShowing("BattleWin");
		if (roomOpen)
			platform::Log::info(kTag, "the battle window is up; taps {0} a second on its labels", settings.tapsPerSecond);
		return;
	}
	BattleManager* battle = Battle();
	battle->isShowBattle = true;
	battle->EnterBattle();
	battle->NormalInit();
	roomOpen = true;
	platform::Log::info(kTag, "the live room is open; taps {0} a second", settings.tapsPerSecond);
}

// The taps a second asks for, spread over the frames; each goes to the danmaku lowest on the
// screen (furthest along its scroll), the one about to get away.
void AutoPlayer::Tap()
{
	BattleManager* battle = Battle();
	if (windowHit.released)
		CountWindowHit();
	if (touchDown) {
		// The finger comes up a frame after it went down, as a tap does.
		engine().input().pushTouch({platform::TouchPhase::End, 0, touchX, touchY});
		touchDown = false;
		windowHit.released = windowHit.monster != nullptr;
		return;
	}
	// A finger on the window keeps its pace while a panel stops the game's time.
	tapsDue += settings.tapsPerSecond * (settings.throughWindow ? engine().unscaledDeltaTime() : engine().deltaTime());
	if (settings.throughWindow && tapsDue >= 1.0 && !touchDown && TapChallengePanels()) {
		tapsDue -= 1.0;
		return;
	}
	while (tapsDue >= 1.0) {
		tapsDue -= 1.0;
		int32_t lowest = 0;
		double furthest = -1.0;
		for (const auto& [label, object] : battle->MonsterDic()) {
			const DanmakuLabel* at = battle->LabelOf(label);
			if (at && at->progress > furthest) {
				furthest = at->progress;
				lowest = label;
			}
		}
		if (furthest < 0)
			continue;
		if (settings.throughWindow) {
			// One finger: a tap takes two frames, so taps due meanwhile wait their turn.
			if (!touchDown)
				TapOnWindow(lowest);
			tapsDue = std::min(tapsDue, 1.0);
			break;
		}
		++count.taps;
		const bool live = InLiveRoom();
		Monster* monster = battle->AttackResponse(lowest);
		if (!monster || !live)
			continue;
		damageSum += monster->lastFinalDamage;
		++damageHits;
		if (monster->monsterAttribute && monster->monsterAttribute->Hp() <= 0) {
			++count.liveKills;
			qualitySum += monster->Quality();
		}
	}
}

BattleWin* AutoPlayer::ShownBattleWin() const
{
	UIManager* ui = UIManager::Instance();
	return ui && ui->IsShowing("BattleWin") ? dynamic_cast<BattleWin*>(ui->GetWindow("BattleWin")) : nullptr;
}

void AutoPlayer::Touch(const toolkit::Component* part)
{
	const toolkit::Rect bounds = part->rootBounds();
	touchX = bounds.x + bounds.width / 2;
	touchY = bounds.y + bounds.height / 2;
	engine().input().pushTouch({platform::TouchPhase::Begin, 0, touchX, touchY});
	touchDown = true;
}

void AutoPlayer::TapOnWindow(int32_t label)
{
	BattleWin* win = ShownBattleWin();
	const DanmakuLabel* at = Battle()->LabelOf(label);
	if (!win || !at || at->lane < 0 || at->lane >= BattleWin::kLanes)
		return;
	const toolkit::Component* shown = win->LaneLabel(at->isChallenge, at->lane);
	if (!shown || !shown->visible())
		return;
	// A label partly under the slots or a button is tapped where it shows, or not at all, as a
	// finger would: a touch on the button would press the button.
	UIStage* stage = UIStage::Existing();
	const toolkit::Rect bounds = shown->rootBounds();
	const toolkit::Vec2 centre{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
	toolkit::Component* top = stage ? stage->root().hitTestRoot(centre) : nullptr;
	if (!top || (top != shown && !shown->isAncestorOf(top)))
		return;
	Touch(shown);
	++count.taps;
	if (Monster* monster = Battle()->MonsterOf(label); monster && monster->monsterAttribute)
		windowHit = {monster, label, monster->monsterAttribute->Hp(), false};
}

// The window's tap handler has hit the danmaku (or it was gone): what it dealt, as a tap
// through the room's operation reports it.
void AutoPlayer::CountWindowHit()
{
	const WindowHit hit = windowHit;
	windowHit = {};
	if (!InLiveRoom())
		return;
	Monster& monster = *hit.monster;
	const bool gone = monster.label != hit.label || monster.state == 1 || monster.monsterAttribute->Hp() <= 0;
	if (!gone && monster.monsterAttribute->Hp() >= hit.hp)
		return;
	damageSum += monster.lastFinalDamage;
	++damageHits;
	if (gone) {
		++count.liveKills;
		qualitySum += monster.Quality();
	}
}

bool AutoPlayer::TapChallengePanels()
{
	BattleWin* win = ShownBattleWin();
	ChallengeView* view = win ? win->Challenge() : nullptr;
	if (!view)
		return false;
	// Leaving a fight opens the boss window over the room; the bot goes back to its lanes (its
	// next fight starts as that window's fight button starts one, which closes it too).
	if (view->CurrentStep() == ChallengeView::Step::None)
		if (UIManager* ui = UIManager::Instance(); ui->IsShowing("BossWin")) {
			ui->CloseWind("BossWin");
			return true;
		}
	// The answers are touched where the layout puts them, as a finger would.
	auto touch = [this, win](std::string_view path) {
		if (const toolkit::Component* part = win->contentPane()->find(path))
			Touch(part);
	};
	switch (view->CurrentStep()) {
	case ChallengeView::Step::Dialogue:
	case ChallengeView::Step::TutorialLine:
		touch("Com_dialogue/dialogueMask");
		return true;
	case ChallengeView::Step::Revival:
		// The revival wants an ad; the bot takes the failure instead.
		touch("Label_popupInfo/Btn_back");
		return true;
	case ChallengeView::Step::QuitQuestion:
		touch("Label_popupInfo/Btn_cancel");
		return true;
	case ChallengeView::Step::Reward:
	case ChallengeView::Step::Failed:
		if (fighting) {
			fighting = false;
			if (view->CurrentStep() == ChallengeView::Step::Reward) {
				++count.fightsWon;
				if (fightKey < 0)
					++count.bossesWon;
			} else {
				++count.fightsLost;
				lostAtAttack.set(fightKey, fightAttack);
			}
		}
		touch("reward/Btn_confirm");
		return true;
	default:
		return false;
	}
}

// What the battle window does when a challenge ends: a win shows the reward panel and its
// confirm button leaves; a loss offers a revival for an ad, which the bot declines.
void AutoPlayer::FollowChallenge()
{
	// On the window the challenge's own panels end it; the bot answers them as it taps.
	if (settings.throughWindow)
		return;
	BattleManager* battle = Battle();
	if (!fighting || !battle->challengeOver)
		return;
	fighting = false;
	if (battle->revivalOpen) {
		++count.fightsLost;
		lostAtAttack.set(fightKey, fightAttack);
		platform::Log::info(kTag, "lost fight {0} with attack {1}", fightKey, fightAttack);
		battle->CancelRevival();
	} else {
		++count.fightsWon;
		if (fightKey < 0)
			++count.bossesWon;
		battle->LeaveChallenge();
	}
	Send(MessageName::MSG_REFRESHBATTLEATTRIBUTE);
}

void AutoPlayer::Think()
{
	// The views that came in since the last look, smoothed: what saving up can count on.
	const double earned = static_cast<double>(std::max<int64_t>(0, Balance(ItemManager::kViews) - viewsAfterThink));
	viewsPerSecond = viewsPerSecond * (1.0 - kIncomeSmoothing) + kIncomeSmoothing * earned / settings.thinkSeconds;
	TakeRewards();
	LevelLeader();
	StudyTalents();
	Recruit();
	RankUp();
	BuyGoods();
	LevelStreamers();
	ArrangeTeam();
	FillOffice();
	PlaceFurniture();
	TakeRewards();
	Fight();
	viewsAfterThink = Balance(ItemManager::kViews);
}

void AutoPlayer::TakeRewards()
{
	GameManager* game = Game();
	if (AchivementManager* goals = game->achivementMgr()) {
		for (int i = 0; i < kMaxRepeats; ++i) {
			const AchivementManager::AchivementList list = goals->achivementList;
			bool took = false;
			for (const auto& entry : list)
				if (entry && entry->state == AchivementState::Complete && goals->AchivementFinished(entry)) {
					++count.achievements;
					took = true;
				}
			if (!took)
				break;
		}
	}
	if (ArchiveManager* codex = game->archiveMgr()) {
		const ArchiveManager::ArchiveList list = codex->archiveList;
		for (const auto& entry : list)
			if (entry && entry->state == ArchiveState::UnLock && codex->GetReward(entry))
				++count.codexRewards;
	}
	if (TaskManager* tasks = game->taskMgr()) {
		for (int32_t i = 0; i < TaskManager::kSlots; ++i) {
			tasks->SelectTask(i);
			std::shared_ptr<Task> task = tasks->GetCurTask();
			if (!task)
				continue;
			const std::size_t k = static_cast<std::size_t>(i);
			if (task->state == TaskState::UnAccept && tasks->AcceptTask()) {
				acceptedTask[k] = task.get();
				acceptedAt[k] = engine().unscaledTime();
			} else if (task->state == TaskState::Finished && tasks->TaskEnd()) {
				++count.tasksDone;
			} else if (task->state == TaskState::Accept && acceptedTask[k] == task.get()
				&& engine().unscaledTime() - acceptedAt[k] > kTaskPatienceSeconds) {
				// A task the bot's way of playing never advances (an ad, a re-roll) is given up.
				tasks->DenyTask();
			}
		}
	}
	if (LeaderManager* leader = game->leaderMgr()) {
		if (leader->isBoxReady) {
			std::vector<std::array<int32_t, 2>> reward;
			leader->OpenBox(reward);
		}
		leader->CollectLevelFiveGift();
	}
}

void AutoPlayer::LevelLeader()
{
	LeaderManager* leader = Game()->leaderMgr();
	LeaderLevelUpReason reson = LeaderLevelUpReason::Done;
	for (int i = 0; leader && i < kMaxRepeats && leader->LevelUp(reson); ++i) {
	}
}

// The cheapest talent open to study first, again and again while the points last.
void AutoPlayer::StudyTalents()
{
	TalentManager* talents = Game()->talentMgr();
	if (!talents)
		return;
	for (int i = 0; i < kMaxRepeats; ++i) {
		std::shared_ptr<Talent> cheapest;
		for (const auto& [id, talent] : talents->talentDic)
			if (talent && talent->isUnLock && !talent->IsMax() && talent->Cost() >= 0
				&& (!cheapest || talent->Cost() < cheapest->Cost()))
				cheapest = talent;
		if (!cheapest || Balance(ItemManager::kSkillPoint) <= cheapest->Cost())
			return;
		StudyReason reson = StudyReason::Done;
		if (!talents->Study(*cheapest, reson))
			return;
	}
}

// Diamonds go to draws, ten at a time when they reach, unless the office needs a new row
// first (more streamers than places to work).
void AutoPlayer::Recruit()
{
	GameManager* game = Game();
	RaffleManager* raffle = game->RaffleMgr();
	if (!raffle)
		return;
	if (OfficeNeedsRoom()) {
		MapManager* map = MapManager::Existing();
		ExpanTileReason reason = ExpanTileReason::Done;
		if (map->ExpanTile(reason))
			platform::Log::info(kTag, "bought an office row");
		else if (reason == ExpanTileReason::TooFewDiamonds)
			return;
	}
	for (int i = 0; i < kMaxRepeats; ++i) {
		std::vector<RaffleInfo> reward;
		bool isTip = false;
		RaffleReason reason = RaffleReason::Done;
		bool drawn = false;
		if (Balance(ItemManager::kDiamond) >= RaffleManager::TenthCost(raffle->cost))
			drawn = raffle->RaffleTenth(reward, isTip, reason);
		else if (raffle->isFirst || Balance(ItemManager::kDiamond) >= raffle->cost)
			drawn = raffle->RaffleOnce(reward, isTip, reason);
		if (!drawn) {
			// A full bag: buy room once and try again next time.
			if (reason == RaffleReason::BagFull) {
				CapacityExpanReason expan = CapacityExpanReason::Done;
				game->itemMgr()->CapacityExpan(expan);
				game->heroMgr()->CapacityExpan();
			}
			return;
		}
		++count.draws;
	}
}

void AutoPlayer::RankUp()
{
	HeroManager* heroes = Game()->heroMgr();
	for (const auto& hero : ByAttack()) {
		QualityUpReason reson = QualityUpReason::Done;
		for (int i = 0; i < 5 && heroes->QualityUp(hero->id, reson); ++i)
			++count.rankUps;
	}
}

// Furniture for the codex sets the bag is short of first, then the cheapest other furniture
// while the office has room for it, then the piece pack of a streamer the agency owns.
void AutoPlayer::BuyGoods()
{
	GameManager* game = Game();
	ShopManager* shop = game->shopMgr();
	ArchiveManager* codex = game->archiveMgr();
	ItemManager* items = game->itemMgr();
	if (!shop || !items)
		return;
	auto wantedForSet = [&](int32_t id) {
		if (!codex || items->Count(id) > 0)
			return false;
		for (const auto& entry : codex->GetTargetArchive(id))
			if (entry && entry->state == ArchiveState::Lock)
				return true;
		return false;
	};
	// Slots in buying order: set pieces, then by price.
	std::vector<std::pair<int64_t, int32_t>> order;
	for (int32_t slot = 0; slot < shop->shopGridNums; ++slot) {
		const ItemInfo* row = shop->SlotRow(slot);
		if (!row || shop->goodsState[static_cast<std::size_t>(slot)])
			continue;
		const bool first = row->type == static_cast<int32_t>(ItemType::ornament) && wantedForSet(row->id);
		order.emplace_back((first ? 0 : 1LL << 40) + row->price, slot);
	}
	std::sort(order.begin(), order.end());
	for (const auto& [rank, slot] : order) {
		const ItemInfo* row = shop->SlotRow(slot);
		if (!row)
			continue;
		const int64_t views = Balance(ItemManager::kViews);
		bool wanted = false;
		if (row->type == static_cast<int32_t>(ItemType::ornament))
			wanted = FreeFurnitureCells() > 0;
		else if (row->type == static_cast<int32_t>(ItemType::pice))
			wanted = game->heroMgr()->GetHero(row->id - ItemManager::kPiceOffset) != nullptr
				&& views > 2 * static_cast<int64_t>(row->price);
		if (!wanted || views <= row->price)
			continue;
		BuyGoodsReason reason = BuyGoodsReason::Done;
		const ItemInfo info = *row;
		if (shop->BuyGoods(info, slot, reason))
			++count.purchases;
	}
}

// The team first, lowest level first, one level at a time; the others with what is left
// above a reserve, so furniture still gets bought.
void AutoPlayer::LevelStreamers()
{
	HeroManager* heroes = Game()->heroMgr();
	BattleManager* battle = Battle();
	auto levelLowest = [&](bool team, int64_t keep) {
		for (int i = 0; i < kMaxRepeats; ++i) {
			Hero* lowest = nullptr;
			for (const auto& hero : heroes->heroList)
				if (hero && hero->heroAttribute && battle->IsHeroInBattle(hero->id) == team
					&& (!lowest || hero->heroAttribute->Level() < lowest->heroAttribute->Level()))
					lowest = hero.get();
			if (!lowest)
				return;
			const int32_t* row = nullptr;
			if (const LevelRateInfo* rate = heroes->levelRateDic.find(lowest->heroAttribute->Level()))
				row = &rate->cost;
			if (row && Balance(ItemManager::kViews) - *row < keep)
				return;
			LevelUpReason reson = LevelUpReason::Done;
			if (!heroes->LevelUp(lowest->id, reson, false))
				return;
			++count.levelUps;
		}
	};
	const int64_t saving = FurnitureSaving();
	levelLowest(true, saving);
	levelLowest(false, std::max(saving,
		static_cast<int64_t>(static_cast<double>(Balance(ItemManager::kViews)) * kOutsideTeamShare)));
}

// The price of the cheapest furniture on offer the office has room for: views are saved up
// for it before levels take them, so a patient player furnishes the office as well.
int64_t AutoPlayer::FurnitureSaving() const
{
	GameManager* game = Game();
	ShopManager* shop = game->shopMgr();
	MapManager* map = MapManager::Existing();
	if (!shop || !map || FreeFurnitureCells() == 0)
		return 0;
	int64_t cheapest = 0;
	for (int32_t slot = 0; slot < shop->shopGridNums; ++slot) {
		const ItemInfo* row = shop->SlotRow(slot);
		if (!row || shop->goodsState[static_cast<std::size_t>(slot)] || row->type != static_cast<int32_t>(ItemType::ornament))
			continue;
		if (cheapest == 0 || row->price < cheapest)
			cheapest = row->price;
	}
	// Only what the income reaches soon is worth the wait.
	const double shortfall = static_cast<double>(cheapest - Balance(ItemManager::kViews));
	if (cheapest <= 0 || shortfall > viewsPerSecond * kSavingHorizonSeconds)
		return 0;
	return cheapest + 1;
}

std::size_t AutoPlayer::FreeFurnitureCells() const
{
	MapManager* map = MapManager::Existing();
	const std::vector<Cell> spots = StreamerSpots();
	std::size_t free = 0;
	for (int32_t y = kOfficeTopRow; y >= map->LowestRow(); --y)
		for (int32_t x = kOfficeMinX; x <= kOfficeMaxX; ++x) {
			const Cell cell{x, y, 0};
			if (!map->GetTile(cell) && std::find(spots.begin(), spots.end(), cell) == spots.end())
				++free;
		}
	return free;
}

std::vector<std::shared_ptr<Hero>> AutoPlayer::ByAttack() const
{
	std::vector<std::shared_ptr<Hero>> list;
	for (const auto& hero : Game()->heroMgr()->heroList)
		if (hero && hero->heroAttribute)
			list.push_back(hero);
	std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return AttackOf(*a) > AttackOf(*b); });
	return list;
}

// The strongest streamers in the open slots: a slot whose streamer is weaker than the best one
// left out gets that one.
void AutoPlayer::ArrangeTeam()
{
	BattleManager* battle = Battle();
	const std::vector<std::shared_ptr<Hero>> best = ByAttack();
	std::size_t next = 0;
	for (int32_t k = 0; k < 3; ++k) {
		const HeroSlot slot = static_cast<HeroSlot>(k);
		const int32_t* state = battle->slotStateDic.find(slot);
		if (!state || *state == 0)
			continue;
		while (next < best.size() && battle->IsHeroInBattle(best[next]->id)) {
			++next;
		}
		if (next >= best.size())
			return;
		Hero* const* occupant = battle->slotHeroDic.find(slot);
		Hero* sitting = occupant ? *occupant : nullptr;
		if (!sitting || AttackOf(*sitting) < AttackOf(*best[next])) {
			battle->ChangeHero(slot, best[next].get());
			++next;
		}
	}
}

std::vector<Cell> AutoPlayer::StreamerSpots() const
{
	MapManager* map = MapManager::Existing();
	std::vector<Cell> spots;
	for (int32_t y = kTopSpotRow; y - 1 >= map->LowestRow(); y -= kSpotRowStep)
		for (int32_t x : kSpotColumns)
			spots.push_back(Cell{x, y, 0});
	return spots;
}

bool AutoPlayer::OfficeNeedsRoom() const
{
	MapManager* map = MapManager::Existing();
	std::size_t freeSpots = 0;
	for (const Cell& spot : StreamerSpots())
		if (!map->GetTile(spot))
			++freeSpots;
	std::size_t idle = 0;
	for (const auto& hero : Game()->heroMgr()->heroList)
		if (hero && !map->GetHeroCell(hero->id))
			++idle;
	return idle > freeSpots;
}

void AutoPlayer::FillOffice()
{
	MapManager* map = MapManager::Existing();
	std::vector<Cell> spots = StreamerSpots();
	std::size_t next = 0;
	for (const auto& hero : ByAttack()) {
		if (map->GetHeroCell(hero->id))
			continue;
		while (next < spots.size() && map->GetTile(spots[next]))
			++next;
		if (next >= spots.size())
			return;
		map->curPos = spots[next];
		map->AddHero(hero);
	}
}

// A codex set goes whole into the free ring of a streamer who lacks it; other furniture goes
// where it leaves every streamer a few free ring cells for sets to come.
void AutoPlayer::PlaceFurniture()
{
	GameManager* game = Game();
	MapManager* map = MapManager::Existing();
	ItemManager* items = game->itemMgr();
	ArchiveManager* codex = game->archiveMgr();
	// Only a placement changes what the office and the streamers' ranking answer here.
	OfficeLook look(*map, kOfficeMinX, kOfficeMaxX, kOfficeTopRow);
	const std::vector<Cell> spots = StreamerSpots();
	auto isSpot = [&](const Cell& cell) { return std::find(spots.begin(), spots.end(), cell) != spots.end(); };
	// The streamers at work, strongest first, with the free cells of their rings that are no
	// streamer's place.
	struct Candidate {
		std::shared_ptr<Hero> hero;
		std::vector<Cell> ring;
	};
	std::vector<Candidate> candidates;
	bool candidatesNow = false;
	auto place = [&](int32_t id, const Cell& cell) {
		std::shared_ptr<Item>* record = items->itemGotDic.find(id);
		if (!record || items->Count(id) <= 0)
			return false;
		map->curPos = cell;
		const bool placed = map->AddItem(*record);
		look.Changed();
		candidatesNow = false;
		return placed;
	};

	if (codex) {
		for (const auto& entry : codex->archiveList) {
			if (!entry || entry->info.targetItem.empty())
				continue;
			const auto& set = entry->info.targetItem;
			if (!std::all_of(set.begin(), set.end(), [&](int32_t id) { return items->Count(id) > 0; }))
				continue;
			if (!candidatesNow) {
				candidates.clear();
				for (const auto& hero : ByAttack())
					if (std::optional<Cell> at = look.HeroCell(hero->id)) {
						const std::span<const Cell> free = look.FreeRing(*at);
						Candidate candidate{hero, {free.begin(), free.end()}};
						std::erase_if(candidate.ring, isSpot);
						candidates.push_back(std::move(candidate));
					}
				candidatesNow = true;
			}
			for (const Candidate& candidate : candidates) {
				const auto& held = candidate.hero->activeArchives;
				const bool has = std::any_of(held.begin(), held.end(), [&](const auto& one) { return one && one->id == entry->id; });
				if (has || candidate.ring.size() < set.size())
					continue;
				for (std::size_t i = 0; i < set.size(); ++i)
					place(set[i], candidate.ring[i]);
				break;
			}
		}
	}

	// The cells that take a loose piece now, top row first, as positions in that walk; the
	// same for every piece until one is placed.
	std::vector<Cell> walk;
	for (int32_t y = kOfficeTopRow; y >= map->LowestRow(); --y)
		for (int32_t x = kOfficeMinX; x <= kOfficeMaxX; ++x)
			walk.push_back(Cell{x, y, 0});
	auto openCells = [&] {
		std::vector<std::size_t> open;
		for (std::size_t k = 0; k < walk.size(); ++k) {
			const Cell& cell = walk[k];
			if (look.Taken(cell) || isSpot(cell))
				continue;
			const std::span<const Cell> heroes = look.RoundHeroes(cell);
			if (std::all_of(heroes.begin(), heroes.end(), [&](const Cell& near) { return look.FreeRing(near).size() > kRingReserve; }))
				open.push_back(k);
		}
		return open;
	};
	std::optional<std::vector<std::size_t>> open;
	std::vector<int32_t> loose;
	for (const auto& [id, item] : items->itemGotDic)
		if (item && item->info.type == static_cast<int32_t>(ItemType::ornament) && items->Count(id) > 0)
			loose.push_back(id);
	// A piece of a codex set whose reward is not taken yet waits for its set.
	auto inOpenSet = [&](int32_t id) {
		return codex && std::any_of(codex->archiveList.begin(), codex->archiveList.end(), [&](const auto& entry) {
			if (!entry || entry->state == ArchiveState::GetReward)
				return false;
			const std::vector<int32_t>& target = entry->info.targetItem;
			return std::find(target.begin(), target.end(), id) != target.end();
		});
	};
	for (int32_t id : loose) {
		if (inOpenSet(id))
			continue;
		if (!open)
			open = openCells();
		// Each open cell after the last one tried, in the walk, while the piece lasts.
		for (std::size_t from = 0; items->Count(id) > 0;) {
			const auto next = std::lower_bound(open->begin(), open->end(), from);
			if (next == open->end())
				break;
			from = *next + 1;
			place(id, walk[*next]);
			open = openCells();
		}
	}
}

double AutoPlayer::TapDamage() const
{
	return damageHits > 0 ? damageSum / static_cast<double>(damageHits) : 0.0;
}

bool AutoPlayer::WinnableInTime(double kills, double tapsPerKill) const
{
	BattleManager* battle = Battle();
	const double budget = settings.fightTimeShare * TimeClock::challengeTime;
	return kills * tapsPerKill / settings.tapsPerSecond <= budget && kills * battle->DanmakuSpeed() <= budget;
}

void AutoPlayer::Fight()
{
	// On the window a fight starts from the boss window's fight button, which closes it.
	if (settings.throughWindow)
		if (UIManager* ui = UIManager::Instance(); ui->IsShowing("BossWin"))
			ui->CloseWind("BossWin");
	if (count.liveKills < kKillsBeforeFighting || Battle()->heroList.empty() || TapDamage() <= 0)
		return;
	if (!TryLevel())
		TryBoss();
}

// The furthest open level, as the boss window's fight button starts it, once the estimate
// from the live room says the team collects its goal in time.
bool AutoPlayer::TryLevel()
{
	LevelManager* levels = Game()->levelMgr();
	BattleManager* battle = Battle();
	Level* level = levels ? levels->curMaxLevel : nullptr;
	if (!level || level->state != LevelState::UnLock || level->info.score.empty() || level->info.goal <= 0)
		return false;
	if (const int32_t* lost = lostAtAttack.find(level->id);
		lost && battle->totalAttack < static_cast<int32_t>(*lost * kRetryAttackGain))
		return false;
	const double meanQuality = static_cast<double>(qualitySum) / static_cast<double>(count.liveKills);
	const int32_t quality = std::clamp(static_cast<int32_t>(std::lround(meanQuality)), 1,
		static_cast<int32_t>(level->info.score.size()));
	const double hp = MonsterAttribute::StartHp(quality, level->info.hp);
	const double score = std::max(1, level->info.score[static_cast<std::size_t>(quality - 1)]);
	const double kills = std::ceil(level->info.goal / score);
	if (!WinnableInTime(kills, std::ceil(hp / TapDamage())))
		return false;

	levels->SetSelectLevel(level->id);
	if (!levels->currLevel)
		return false;
	fightKey = level->id;
	fightAttack = battle->totalAttack;
	fighting = true;
	battle->LevelInit(*levels->currLevel);
	Send(MessageName::MSG_BOSSCHANGE, MessageData(static_cast<int32_t>(BattleType::Level)));
	Send(MessageName::MSG_REFRESHBATTLEATTRIBUTE);
	// The opening dialogue is tapped through at once.
	battle->StartLevel();
	battle->StartChallengeClock();
	platform::Log::info(kTag, "fighting level {0} with attack {1}", level->id, battle->totalAttack);
	return true;
}

// A waiting boss whose danmaku (as hard as the live room's) the team kills fast enough.
bool AutoPlayer::TryBoss()
{
	BattleManager* battle = Battle();
	const double meanQuality = static_cast<double>(qualitySum) / static_cast<double>(count.liveKills);
	const int32_t quality = std::clamp(static_cast<int32_t>(std::lround(meanQuality)), 1, 5);
	const int64_t subscribers = Balance(ItemManager::kSubscribe);
	const double hp = MonsterAttribute::StartHp(quality, subscribers / 10 + 80);
	const double kills = std::ceil(25.0 / quality);
	if (!WinnableInTime(kills, std::ceil(hp / TapDamage())))
		return false;
	for (int32_t k = 0; k < BattleManager::kBossSlots; ++k) {
		const int32_t* state = battle->bossSlotDic.find(k);
		std::shared_ptr<Hero>* boss = battle->bossStateDic.find(k);
		if (!state || *state != 1 || !boss || !*boss)
			continue;
		// Bosses are told apart from levels by a negative key.
		const int32_t key = -(*boss)->id;
		if (const int32_t* lost = lostAtAttack.find(key);
			lost && battle->totalAttack < static_cast<int32_t>(*lost * kRetryAttackGain))
			continue;
		fightKey = key;
		fightAttack = battle->totalAttack;
		fighting = true;
		battle->ChallengeInit(*boss);
		Send(MessageName::MSG_BOSSCHANGE, MessageData(static_cast<int32_t>(BattleType::Boss)));
		Send(MessageName::MSG_REFRESHBATTLEATTRIBUTE);
		battle->StartChallengeClock();
		platform::Log::info(kTag, "fighting boss {0} with attack {1}", (*boss)->id, battle->totalAttack);
		return true;
	}
	return false;
}
