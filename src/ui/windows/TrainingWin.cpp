/*
 * Shows one streamer's numbers, carries out level-up, rank-up and the attribute re-roll, and
 * serves as the confirm step for the team window and the office. OnShown takes the streamer from
 * the roster's selectHero and the set of buttons from the UI manager's lastWin, which openers set
 * beforehand. The roster does the work and gives a reason when it refuses; too few views turns
 * into an ad offer, whose grant comes back on the bus. A re-roll is held in isClear and clearDic
 * until SaveClear passes it to the roster, or CancelClear or hiding drops it. Choices meant for
 * other windows leave as bus messages, after which the window hides.
 */
#include "ui/windows/TrainingWin.h"

#include "ui/framework/GuideSteps.h"
#include "ui/live/RoomAttributes.h"
#include "ui/framework/StripClip.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowParts.h"
#include "ui/live/RoomAttributes.h"
#include "ui/framework/RefusalText.h"

#include "ads/AdEvent.h"
#include "ads/AdManager.h"
#include "battle/BattleManager.h"
#include "battle/BattleType.h"
#include "buff/BuffManager.h"
#include "buff/Skill.h"
#include "buff/SkillManager.h"
#include "buff/SkillType.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "economy/ItemManager.h"
#include "hero/FloatToInt.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"
#include "office/MapManager.h"

#include "platform/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr std::string_view kTag = "TrainingWin";
constexpr std::string_view kEffectName = "TrainingEffect";

// An attribute the map lacks counts as 0, so one without an extra limit simply keeps its base
// limit.
float ValueOf(const HeroAttribute::ValueMap& map, Idiosyncrasy a)
{
	const float* v = map.find(a);
	return v ? *v : 0.0f;
}

// The debug line of a refused level-up, rank-up or re-roll.
void LogRefusal(LevelUpReason reson)
{
	if (reson == LevelUpReason::LeaderLevel)
		platform::Log::info(kTag, "等级不足");
	else if (reson == LevelUpReason::TopLevel)
		platform::Log::info(kTag, "已升到满级");
	else if (reson == LevelUpReason::TooFewViews)
		platform::Log::info(kTag, "材料不够");
	else
		platform::Log::info(kTag, "未知原因");
}

// A reason without a branch of its own, Done included, is logged as unknown.
void LogRefusal(QualityUpReason reson)
{
	if (reson == QualityUpReason::TooFewPiecesOrExperience)
		platform::Log::info(kTag, "材料不够");
	else if (reson == QualityUpReason::TopRank)
		platform::Log::info(kTag, "已达到满阶");
	else
		platform::Log::info(kTag, "未知原因");
}

void LogRefusal(AttributeClearReason reson)
{
	if (reson == AttributeClearReason::TooFewViews)
		platform::Log::info(kTag, "材料不够");
	else
		platform::Log::info(kTag, "未知原因");
}

} // namespace

// listening is set only after the handlers were registered, so a window whose build failed has
// nothing to remove.
TrainingWin::~TrainingWin()
{
	if (!listening)
		return;
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Remove(MessageName::MSG_REFRESHATTRIBUTE, this, &TrainingWin::RefreshHero);
		bus->Remove(MessageName::MSG_TRAININGBYAD, this, &TrainingWin::OnTrainingByAd);
	}
}

std::string_view TrainingWin::WinName() const
{
	return "TrainingWin";
}

std::string_view TrainingWin::PanelName() const
{
	return "03_Bag";
}

std::string_view TrainingWin::Panel() const
{
	return "BagPanel";
}

// The opener's word is not always a window's name: "TeamWin1" asks for the pick buttons and
// "TeamWin2" for those of an occupied slot. Anything else, the empty string included, gets the
// bag's. The result is a page of the clear controller.
int TrainingWin::PageFor(std::string_view lastWin)
{
	if (lastWin == "MainWin")
		return kPageMain;
	if (lastWin == "TeamWin1")
		return kPagePick;
	if (lastWin == "TeamWin2")
		return kPageSlot;
	return kPageBag;
}

// Parts first, then FinishBuild, then the wiring: the handlers use the parts without testing them,
// so nothing may be hooked up after a failed build.
void TrainingWin::OnInit()
{
	if (!BeginBuild())
		return;
	toolkit::Component* pane = contentPane();
	WindowParts parts{std::string(WinName())};

	clear = parts.NeedController(pane, "clear");
	stageUp = parts.NeedController(pane, "stageUp");
	publicPop = parts.NeedController(pane, "publicPop");
	popup = parts.NeedController(pane, "popup");
	btnLevelUp = parts.Need(pane, "Btn_levelUp");
	levelUpValue = parts.Need(btnLevelUp, "value");
	btnStageUp = parts.Need(pane, "Btn_stageUp");
	stageUpPop = parts.Need(pane, "Label_stageUp");
	stageConfirm = parts.Need(stageUpPop, "Btn_confirm");
	stageCancel = parts.Need(stageUpPop, "Btn_cancel");
	for (int i = 0; i < 2; ++i) {
		ItemView& view = stageItems[i];
		view.label = parts.Need(stageUpPop, "Label_item" + std::to_string(i + 1));
		view.quality = parts.Need(view.label, "quality");
	}
	btnRandom = parts.Need(pane, "Btn_random");
	randomValue = parts.Need(btnRandom, "value");
	btnRepeat = parts.Need(pane, "Btn_repeat");
	btnSave = parts.Need(pane, "Btn_save");
	btnCancel = parts.Need(pane, "Btn_cancel");
	adPop = parts.Need(pane, "PubicPop");
	adTitle = parts.Need(adPop, "title");
	adConfirm = parts.Need(adPop, "Btn_confirm");
	adCancel = parts.Need(adPop, "Btn_cancel");
	tipsPop = parts.Need(pane, "Lable_tipsPopu");
	// Looked up only so that a missing title fails the build; ShowTips fetches it by name without
	// a test.
	parts.Need(tipsPop, "title");
	tipsConfirm = parts.Need(tipsPop, "confirm");
	btnClose = parts.Need(pane, "Btn_popupClose");
	btnSelect = parts.Need(pane, "select");
	btnChange = parts.Need(pane, "change");
	btnUnload = parts.Need(pane, "unload");
	btnPickCancel = parts.Need(pane, "cancel");
	btnSetCancel = parts.Need(pane, "Btn_setCancel");
	btnSet = parts.Need(pane, "Btn_set");
	name = parts.Need(pane, "Txt_name");
	head = parts.Need(pane, "Loader_head");
	attack = parts.Need(pane, "Lable_attack");
	level = parts.Need(pane, "Text_lv");
	qualityHero = parts.Need(pane, "Loader_qualityHero");
	watchRate = parts.Need(pane, "Lable_watchRate");
	reward = parts.NeedController(watchRate, "reward");
	skillDes = parts.Need(pane, "Lable_skillDes");
	// These two are checked for the same reason: RefreshHero uses both children untested.
	parts.Need(skillDes, "name");
	parts.Need(skillDes, "type");
	attributeList = parts.Need<toolkit::List>(pane, "List_attribute", "list");
	effectContainer = parts.Need(pane, "effect_container");
	tipAni.Bind(parts.Need(pane, "Label_waveTips"), parts);

	if (!FinishBuild(parts))
		return;
	GuideSteps::Listen(onGuide, WinName());

	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Register(MessageName::MSG_REFRESHATTRIBUTE, this, &TrainingWin::RefreshHero);
		bus->Register(MessageName::MSG_TRAININGBYAD, this, &TrainingWin::OnTrainingByAd);
		listening = true;
	}

	// The container takes ownership of the clip, and effect only points at it. It takes no
	// touches, so the parts beneath it still get their taps, and it stays hidden until PlayEffect.
	auto strip = std::make_unique<StripClip>();
	strip->setName(std::string(kEffectName));
	strip->setSize(effectContainer->width(), effectContainer->height());
	strip->setTouchable(false);
	strip->setStrip(StripClip::LoadEffect(kEffectName));
	strip->setVisible(false);
	effect = effectContainer->add(std::move(strip));

	auto tap = [](toolkit::Component* button, std::function<void()> action) {
		button->onClick.add([action = std::move(action)](toolkit::Event&) { action(); });
	};
	tap(btnLevelUp, [this] { LevelUp(); });
	tap(btnStageUp, [this] { OpenStageUp(); });
	tap(stageConfirm, [this] { StageUp(); });
	tap(stageCancel, [this] { stageUp->setSelectedIndex(0); });
	// The first draw and a repeat share one path, so each is charged by itself, and a repeat
	// replaces the draw still pending.
	tap(btnRandom, [this] { Clear(); });
	tap(btnRepeat, [this] { Clear(); });
	tap(btnSave, [this] { SaveClear(); });
	tap(btnCancel, [this] { CancelClear(); });
	tap(adConfirm, [this] { WatchAd(); });
	tap(adCancel, [this] { publicPop->setSelectedIndex(0); });
	tap(tipsConfirm, [this] { popup->setSelectedIndex(0); });
	tap(btnClose, [this] { hide(); });
	tap(btnSelect, [this] { Answer(MessageName::MSG_SELECTHERO); });
	tap(btnChange, [this] { Answer(MessageName::MSG_CHANGEHERO); });
	tap(btnUnload, [this] { Answer(MessageName::MSG_UNLOADHERO); });
	tap(btnPickCancel, [this] { hide(); });
	tap(btnSetCancel, [this] { hide(); });
	tap(btnSet, [this] { SetInOffice(); });

	attributeList->itemRenderer = [this](int index, toolkit::Component& item) { RenderAttribute(index, item); };
	for (toolkit::Controller* page : {stageUp, publicPop, popup})
		page->setSelectedIndex(0);
}

void TrainingWin::OnShown()
{
	// Nothing below runs during the preload, so it neither selects a streamer nor uses up lastWin.
	if (IsPreLoading())
		return;
	UIBase::OnShown();
	HeroManager* roster = WindowAccess::Roster();
	// Opened with nobody selected (straight from the system bar), it trains the roster's first
	// streamer, and selects it so that an ad pays for the one shown.
	if (roster && !roster->selectHero && !roster->heroDic.empty())
		roster->selectHero = roster->heroDic.begin()->second;
	// The window keeps its own pointer, so a later change of selectHero does not switch the
	// streamer on show.
	curHero = roster ? roster->selectHero : nullptr;
	if (!curHero)
		platform::Log::warning(kTag, "the roster is empty; the window shows nobody");
	// Dropped before the list is drawn, or changes drawn for one streamer could appear on
	// another's attributes.
	isClear = false;
	clearDic.clear();
	for (toolkit::Controller* page : {stageUp, publicPop, popup})
		page->setSelectedIndex(0);
	UIManager* ui = UIManager::Instance();
	// Remembered because a pending re-roll moves the controller to its own page, and SaveClear and
	// CancelClear must find the way back.
	openPage = PageFor(ui ? std::string_view(ui->lastWin) : std::string_view());
	// The opener's word holds for this showing only: a later opener that says nothing (the
	// system bar) gets the bag's buttons, not the team window's pick buttons.
	if (ui)
		ui->lastWin.clear();
	clear->setSelectedIndex(openPage);
	if (curHero) {
		head->setIcon(curHero->info.url.empty() ? std::string() : "ui://Texture_Head/" + curHero->info.url);
		// The first reward number serves as a page index and is held to the pages there are: with
		// three pages, 5 shows page 2 and -1 shows page 0. The second number is the watch rate
		// that RefreshHero prints.
		reward->setSelectedIndex(std::clamp(curHero->GetFinalReward()[0], 0, reward->pageCount() - 1));
	}
	RefreshHero();
	RefreshCost();
	// Comes last, so a tutorial step finds the window already drawn.
	onGuide.dispatch(0);
}

// The figures and names this window puts together, in the new language or number style.
void TrainingWin::OnLanguageChanged()
{
	// A hidden window can wait, since OnShown draws everything again.
	if (!isShowing())
		return;
	RefreshHero();
	RefreshCost();
}

void TrainingWin::OnHide()
{
	UIBase::OnHide();
	// A draw left pending is dropped, never applied.
	isClear = false;
	clearDic.clear();
	// A strip cut off halfway must not still be on view at the next showing.
	effect->stop();
	effect->setVisible(false);
}

// In a level or boss fight the window comes and goes at once, with no fade over the paused fight.
bool TrainingWin::ComesAtOnce() const
{
	return WindowAccess::InFight();
}

// ---- drawing ----

std::string TrainingWin::SkillText(const Hero& hero)
{
	// A streamer without a skill gets an empty text. Otherwise the buff number for the skill's
	// level is filled into the skill's description.
	if (!hero.skill)
		return {};
	const Skill& skill = *hero.skill;
	std::string number = "0";
	const BuffManager* buffs = WindowAccess::Buffs();
	const BuffInfo* row = buffs ? buffs->itemDic.find(skill.SkillInfo.buffId) : nullptr;
	// The empty test has to come first, as the clamp below needs an upper bound of at least 1.
	// With the numbers 5, 8 and 12, level 2 reads 8, level 0 reads 5 and level 7 reads 12.
	if (row && !row->data.empty()) {
		// A skill level past the row's last entry reads the last one.
		const std::size_t at = static_cast<std::size_t>(std::clamp(skill.Level(), 1, static_cast<int32_t>(row->data.size())) - 1);
		number = fmt::format("{}", row->data[at]);
	} else {
		platform::Log::warning(kTag, "skill {0} has no buff numbers; its text shows 0", skill.skillId);
	}
	return FillText(skill.SkillInfo.des, {number});
}

// Also the handler of MSG_REFRESHATTRIBUTE; the message's data is not read, so the window redraws
// its own streamer whoever changed. The costs are not part of it and need RefreshCost.
void TrainingWin::RefreshHero(const MessageData*)
{
	if (!curHero || !curHero->heroAttribute)
		return;
	HeroAttribute& numbers = *curHero->heroAttribute;
	name->setText(curHero->info.name);
	attack->setText(std::to_string(FloatToInt::Nearest(numbers.Attack())));
	level->setText(std::to_string(numbers.Level()));
	qualityHero->setIcon("ui://03_Bag/Hero_Quality" + std::to_string(numbers.Quality()));
	watchRate->setText(std::to_string(curHero->GetFinalReward()[1]));
	skillDes->setText(SkillText(*curHero));
	// Without a skill this is false, so the type line shows text 105 beside an empty name.
	const bool active = curHero->skill && curHero->skill->SkillInfo.type == static_cast<int32_t>(SkillType::Active);
	skillDes->child("name")->setText(curHero->skill ? curHero->skill->SkillInfo.name : std::string());
	skillDes->child("type")->setText(LanguageManager::GetString(active ? 104 : 105));
	RefreshList();
}

// Replaces only the changes. RenderAttribute looks at them only while isClear is set, so without a
// pending draw the list looks as before.
void TrainingWin::SetPendingClear(HeroAttribute::DeltaMap changes)
{
	clearDic = std::move(changes);
	RefreshList();
}

void TrainingWin::RefreshList()
{
	// Setting the count draws every entry again, with the pending draw if there is one.
	attributeList->setNumItems(kAttributes);
}

void TrainingWin::RenderAttribute(int index, toolkit::Component& item)
{
	if (!curHero || !curHero->heroAttribute)
		return;
	HeroAttribute& numbers = *curHero->heroAttribute;
	// The list has a fixed number of entries, but a streamer only as many attributes as iLimitName
	// holds; the entries past its end are hidden.
	const bool has = index >= 0 && index < static_cast<int>(numbers.iLimitName.size());
	item.setVisible(has);
	if (!has)
		return;
	const Idiosyncrasy a = numbers.iLimitName[static_cast<std::size_t>(index)];
	const std::string enumName = RoomAttributes::AttributeName(static_cast<int>(a));
	item.child("icon")->setIcon(enumName.empty() ? std::string() : "ui://01_Public/" + enumName);
	// The name's text id is the attribute's number plus 200: attribute 3 reads text 203.
	item.setText(LanguageManager::GetString(static_cast<int32_t>(a) + 200));

	const int32_t cur = FloatToInt::Nearest(ValueOf(numbers.IdiosyncrasyDic(), a));
	// The limits are added before rounding: 10.4 and 0.4 make 10.8 and show as 11, where rounding
	// each first would give 10.
	const int32_t cap = FloatToInt::Nearest(ValueOf(numbers.iLimitDic, a) + ValueOf(numbers.exLimit, a));
	auto* curValue = item.get<toolkit::ProgressBar>("curValue");
	auto* addValue = item.get<toolkit::ProgressBar>("addValue");
	toolkit::Controller* entry = item.controller("clear");
	if (!curValue || !addValue || !entry) {
		platform::Log::warning(kTag, "an attribute entry lacks curValue, addValue or clear");
		return;
	}
	curValue->setMax(cap);
	curValue->setValue(cur);
	if (toolkit::Component* text = curValue->child("text"))
		text->setText(std::to_string(cur) + "/" + std::to_string(cap));
	addValue->setMax(cap);
	// With no pending draw, or one that leaves this attribute out, the entry goes back to its
	// plain look. That reset is needed because entries keep what an earlier draw put on them.
	const int32_t* change = isClear ? clearDic.find(a) : nullptr;
	if (!change) {
		addValue->setValue(0);
		entry->setSelectedIndex(0);
		return;
	}
	const int32_t e = *change;
	toolkit::Controller* addType = addValue->controller("addType");
	// The gap between the two bars is the change. From 40, a change of -5 puts addValue at 40 and
	// curValue at 35; a change of +5 leaves curValue at 40 and puts addValue at 45. The text keeps
	// the present 40 in both cases. A change of 0 takes the second branch and reads "+0".
	if (e < 0) {
		if (addType)
			addType->setSelectedIndex(1);
		entry->setSelectedIndex(2);
		item.child("reduce")->setText(std::to_string(e));
		addValue->setValue(cur);
		// Held at 0, so a value of 3 with a change of -5 does not give the bar -2.
		curValue->setValue(std::max(cur + e, 0));
	} else {
		if (addType)
			addType->setSelectedIndex(0);
		entry->setSelectedIndex(1);
		item.child("add")->setText("+" + std::to_string(e));
		addValue->setValue(cur + e);
	}
}

void TrainingWin::RefreshCost()
{
	HeroManager* roster = WindowAccess::Roster();
	if (!curHero || !curHero->heroAttribute || !roster)
		return;
	// The price follows from the attribute total, so it has to be worked out again once a draw is
	// kept, as SaveClear does.
	const std::string clearCost = std::to_string(roster->GetClearCost(curHero->heroAttribute->GetAttributeTotal()));
	randomValue->setText(clearCost);
	// Another draw costs what the first did: the attributes have not changed yet.
	if (toolkit::Component* repeatValue = btnRepeat->child("value"))
		repeatValue->setText(clearCost);
	// The row is found by the present level and holds the price of leaving it.
	const LevelRateInfo* row = roster->levelRateDic.find(curHero->heroAttribute->Level());
	// The top level has no cost row: there is nothing left to pay for.
	levelUpValue->setText(row ? std::to_string(row->cost) : std::string("-"));
}

void TrainingWin::PlayEffect()
{
	effect->setVisible(true);
	effect->play();
}

void TrainingWin::ShowTips(std::string_view text)
{
	tipsPop->child("title")->setText(std::string(text));
	popup->setSelectedIndex(1);
}

// Type 1 is a level-up and 2 a re-roll. It is stored until the player confirms, when WatchAd turns
// it into the kind of ad to ask for.
void TrainingWin::ShowAdPop(int type, std::string_view title)
{
	trainingType = type;
	adTitle->setText(std::string(title));
	publicPop->setSelectedIndex(1);
}

// ---- level-up and rank-up ----

void TrainingWin::LevelUp()
{
	HeroManager* roster = WindowAccess::Roster();
	if (!curHero || !roster)
		return;
	LevelUpReason reson = LevelUpReason::Done;
	// The last argument says whether an ad has paid: false here, true in OnTrainingByAd. On a
	// refusal the roster's reason comes back in reson.
	if (roster->LevelUp(curHero->id, reson, false)) {
		platform::Log::info(kSucTag, "升级成功");
		// Only the costs are redrawn here; the figures follow when MSG_REFRESHATTRIBUTE reaches
		// RefreshHero.
		RefreshCost();
		PlayEffect();
		return;
	}
	// Too few views offers the level-up for an ad.
	const std::string text = RefusalText::Of(reson);
	// Only a lack of views can be made up for by an ad. Other refusals show a tip if they have a
	// text, and each one is logged.
	if (reson == LevelUpReason::TooFewViews)
		ShowAdPop(1, text);
	else if (!text.empty())
		ShowTips(text);
	LogRefusal(reson);
}

// The label reads held over needed, such as "12/20". An id without an item record loses both
// pictures but keeps its count, and piece chooses the package the picture comes from.
void TrainingWin::DrawItem(const ItemView& view, int32_t id, int64_t need, bool piece) const
{
	ItemManager* items = WindowAccess::Items();
	const ItemInfo* info = items ? items->itemDic.find(id) : nullptr;
	const int64_t held = items ? items->Count(id) : 0;
	view.quality->setIcon(info ? "ui://03_Bag/Item_Quality" + std::to_string(info->quality) : std::string());
	const std::string package = piece ? "ui://Texture_Item/" : "ui://01_Public/";
	view.label->setIcon(info && !info->url.empty() ? package + info->url : std::string());
	view.label->setText(std::to_string(held) + "/" + std::to_string(need));
}

void TrainingWin::OpenStageUp()
{
	HeroManager* roster = WindowAccess::Roster();
	if (!curHero || !curHero->heroAttribute || !roster)
		return;
	// With no row for this rank both needs read 0 and the popup opens all the same; whether the
	// rank can rise is settled by QualityUp in StageUp.
	const QualityRateInfo* row = roster->qulityRateDic.find(curHero->heroAttribute->Quality());
	DrawItem(stageItems[0], ItemManager::kExp, row ? row->expCost : 0, false);
	// Each streamer's pieces are an item of their own, whose id is the streamer's id plus a fixed
	// offset.
	DrawItem(stageItems[1], curHero->id + ItemManager::kPiceOffset, row ? row->cost : 0, true);
	stageUp->setSelectedIndex(1);
}

void TrainingWin::StageUp()
{
	HeroManager* roster = WindowAccess::Roster();
	// The popup closes before the outcome is known, so a tip about a refusal does not share the
	// screen with it.
	stageUp->setSelectedIndex(0);
	if (!curHero || !roster)
		return;
	QualityUpReason reson = QualityUpReason::Done;
	// Unlike a level-up, a refused rank-up has no ad to offer; it ends in a tip and a log line.
	if (roster->QualityUp(curHero->id, reson)) {
		platform::Log::info(kSucTag, "升阶成功");
		RefreshCost();
		PlayEffect();
		return;
	}
	if (const std::string text = RefusalText::Of(reson); !text.empty())
		ShowTips(text);
	LogRefusal(reson);
}

// ---- the re-roll ----

void TrainingWin::DrawClear()
{
	// The callers have checked the streamer and had AttributeClear accepted, so nothing is tested
	// here. The result is a set of changes to show, which reach the streamer only through
	// SaveClear.
	clearDic = curHero->heroAttribute->ClearAttribute();
	// Must be set before RefreshList, since the entries ignore clearDic without it.
	isClear = true;
	clear->setSelectedIndex(kPagePending);
	RefreshList();
	platform::Log::info(kSucTag, "洗练成功");
}

void TrainingWin::Clear()
{
	HeroManager* roster = WindowAccess::Roster();
	if (!curHero || !curHero->heroAttribute || !roster)
		return;
	AttributeClearReason reson = AttributeClearReason::Paid;
	// The draw is charged here, not when it is kept, so cancelling gives nothing back. A refusal
	// leaves a draw already pending as it was.
	if (roster->AttributeClear(curHero->id, reson, false)) {
		DrawClear();
		return;
	}
	// Too few views offers the re-roll for an ad.
	if (reson == AttributeClearReason::TooFewViews)
		ShowAdPop(2, RefusalText::Of(reson));
	LogRefusal(reson);
}

void TrainingWin::SaveClear()
{
	HeroManager* roster = WindowAccess::Roster();
	// Without a pending draw there is nothing to keep, so a second tap on save cannot apply the
	// same changes twice.
	if (!isClear || !curHero || !roster)
		return;
	// The changes are copied and the pending state cleared before the roster applies them. If
	// KeepClear sets off a RefreshHero at once, the list would otherwise add the changes to values
	// that already contain them: 40 raised to 45 would show another +5.
	const HeroAttribute::DeltaMap kept = clearDic;
	isClear = false;
	clearDic.clear();
	roster->KeepClear(curHero->id, kept);
	clear->setSelectedIndex(openPage);
	RefreshList();
	RefreshCost();
	PlayEffect();
}

// The pending changes exist only in this window, so forgetting them is the whole undo.
void TrainingWin::CancelClear()
{
	isClear = false;
	clearDic.clear();
	clear->setSelectedIndex(openPage);
	RefreshList();
}

// ---- the ad ----

void TrainingWin::WatchAd()
{
	publicPop->setSelectedIndex(0);
	if (trainingType != 1 && trainingType != 2)
		return;
	// The ad's purpose is shared state and has to be set before the ad is asked for.
	AdEvent::type = trainingType == 1 ? RwardAdType::HeroLevelUp : RwardAdType::HeroClear;
	AdEvent::adEvent = 0;
	AdManager* ads = WindowAccess::Ads();
	// Granted and Showing are the two good outcomes, and the reward itself is carried out in
	// OnTrainingByAd. Any other result, a missing ad manager included, shows the not-ready
	// message.
	const RewardAdFlow::ShowResult result = ads ? ads->ShowRewardAd() : RewardAdFlow::ShowResult::Unavailable;
	if (result != RewardAdFlow::ShowResult::Granted && result != RewardAdFlow::ShowResult::Showing)
		tipAni.Show(LanguageManager::GetString(kAdNotReady));
}

// The message counts differently from trainingType: 0 is a level-up and 1 a re-roll. Other values
// do nothing.
void TrainingWin::OnTrainingByAd(const MessageData* data)
{
	HeroManager* roster = WindowAccess::Roster();
	if (!data || !roster)
		return;
	// The grant names the streamer the ad was asked for; the window may show another by now.
	const int32_t granted = AdEvent::grantedHeroId;
	if (data->intValue == 0) {
		// A granted id of 0 means that no streamer was named; the selected one is used then, or id
		// 0 if nobody is selected.
		const int32_t id = granted ? granted : (roster->selectHero ? roster->selectHero->id : 0);
		LevelUpReason reson = LevelUpReason::Done;
		if (!roster->LevelUp(id, reson, true))
			platform::Log::info(kTag, "未知原因");
		// Redraws the costs of the streamer on show, who need not be the one that rose. The save
		// is then requested whether or not the level-up went through.
		RefreshCost();
		if (MessageManager* bus = MessageManager::Bus())
			bus->Send(MessageName::MSG_REQUESTSAVE);
		return;
	}
	if (data->intValue != 1 || !curHero || !curHero->heroAttribute)
		return;
	// A draw can be held only for the streamer on show, so a grant for another cannot be used
	// here, while a level-up needs no window and goes to whoever was named.
	if (granted && granted != curHero->id) {
		platform::Log::warning(kTag, "a re-roll ad for streamer {0} arrived while {1} is shown; no draw", granted, curHero->id);
		return;
	}
	AttributeClearReason reson = AttributeClearReason::Paid;
	if (roster->AttributeClear(curHero->id, reson, true))
		DrawClear();
}

// ---- the other windows' actions ----

void TrainingWin::Answer(std::string_view key)
{
	// The message carries no data: the team window acts on the slot and streamer it remembers
	// itself.
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(key);
	hide();
}

void TrainingWin::SetInOffice()
{
	if (!curHero)
		return;
	// A streamer already at work is refused with a tip, and the window stays open.
	if (curHero->isLiving) {
		ShowTips(LanguageManager::GetString(5006));
		return;
	}
	MapManager* office = WindowAccess::Map();
	// A refusal by the office is only logged, and the window stays open so the player can try
	// again or cancel.
	if (!office || !office->AddHero(curHero)) {
		platform::Log::warning(kTag, "the office did not take streamer {0}", curHero->id);
		return;
	}
	// Tells the tile menu to shut its selection window, which is still open from the pick; that
	// also gives the office its touches back. It is sent only after AddHero succeeded, so a
	// refusal leaves the list there for another choice.
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_CLOSEHEROTILEWIN);
	hide();
}
