/*
 * Builds the talent window and keeps it in step with the talent manager. OnInit looks up the parts
 * and wires the handlers; shows, language changes and studies then redraw the tree, the panel and
 * the point count from current data. RenderTalent stores a talent in its list item, a tap on that
 * item passes the talent's id to OpenTalent, and the result is kept in curTalent, which
 * RefreshSkillInfo and Study work on. The redraw methods use the part pointers without null
 * checks, so they need a finished build.
 */
#include "ui/windows/TalentWin.h"

#include "ui/framework/GuideSteps.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowChrome.h"
#include "ui/framework/WindowParts.h"
#include "ui/framework/RefusalText.h"

#include "buff/ValueType.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "develop/LeaderManager.h"
#include "develop/Talent.h"
#include "develop/TalentManager.h"
#include "economy/ItemManager.h"
#include "goals/AchivementManager.h"
#include "goals/GuideManager.h"
#include "hero/FloatToInt.h"

#include "platform/Log.h"

namespace {

constexpr std::string_view kTag = "TalentWin";

// Copies the shared pointer out of the dictionary, so the caller's talent stays alive even if its
// entry is replaced. A missing manager and an unknown id both give null.
std::shared_ptr<Talent> FindTalent(int32_t id)
{
	TalentManager* talents = WindowAccess::Talents();
	std::shared_ptr<Talent>* found = talents ? talents->talentDic.find(id) : nullptr;
	return found ? *found : nullptr;
}

// Level 2 of a talent with maxLevel 5 reads "2/5".
std::string LevelText(const Talent& talent)
{
	return std::to_string(talent.Level()) + "/" + std::to_string(talent.info.maxLevel);
}

} // namespace

TalentWin::~TalentWin()
{
	// Set only after OnInit has registered the handler, so a window whose build ended early has
	// nothing to remove.
	if (!listening)
		return;
	if (MessageManager* bus = MessageManager::Bus())
		bus->Remove(MessageName::MSG_REFRESHTOPINFO, this, &TalentWin::OnRefreshTopInfo);
}

std::string_view TalentWin::WinName() const
{
	return "TalentWin";
}

std::string_view TalentWin::PanelName() const
{
	return "07_Talent";
}

std::string_view TalentWin::Panel() const
{
	return "TalentPanel";
}

// Turns a one-based group and a zero-based position into an id: group 4, index 2 gives 403.
// RenderTalent depends on the dictionary using the same numbering.
int32_t TalentWin::TalentId(int group, int index)
{
	return group * 100 + index + 1;
}

void TalentWin::OnInit()
{
	if (!BeginBuild())
		return;
	toolkit::Component* pane = contentPane();
	WindowParts parts{std::string(WinName())};

	skillInfo = parts.NeedController(pane, "skillInfo");
	tipsPopup = parts.NeedController(pane, "tipsPopup");
	WindowChrome::BindTips(pane, parts, tipAni, topInfo);
	// Leaving for another screen takes the whole talent panel away, the leader under this one too.
	WindowChrome::BindSystemBar(pane, parts, systemBar, SystemBar::kTalent, *this, "LeaderWin");
	btnMain = parts.Need(pane, "Btn_main");
	skillPoint = parts.Need(pane, "Label_skillPoint");
	skillWin = parts.Need(pane, "SkillWin");
	for (int g = 1; g <= kGroups; ++g) {
		// A null list skips only its own items. The lookup goes on through the other groups, and
		// FinishBuild decides at the end.
		toolkit::List* list = parts.Need<toolkit::List>(skillWin, std::to_string(g), "list");
		skillDic[static_cast<std::size_t>(g)] = list;
		if (!list)
			continue;
		const int count = kGroupItems[static_cast<std::size_t>(g - 1)];
		// The items must exist before NeedItem can fetch them. Each one's "lock" controller is
		// asked for here because RenderTalent uses it without a null check.
		list->setNumItems(count);
		for (int i = 0; i < count; ++i) {
			toolkit::Component* item = parts.NeedItem(list, i, std::to_string(g));
			parts.NeedController(item, "lock");
		}
	}

	infoPanel = parts.Need(pane, "Lable_skillInfo");
	infoPage = parts.NeedController(infoPanel, "levelUp");
	infoIcon = parts.Need(infoPanel, "icon");
	infoLevel = parts.Need(infoPanel, "level");
	labelName = parts.Need(infoPanel, "Label_name");
	labelDesc = parts.Need(infoPanel, "Label_desc");
	labelEffect = parts.Need(infoPanel, "Label_effect");
	effectPage = parts.NeedController(labelEffect, "levelUp");
	effect1 = parts.Need(labelEffect, "effect1");
	effect2 = parts.Need(labelEffect, "effect2");
	btnStudy = parts.Need(infoPanel, "Btn_study");
	btnCancel = parts.Need(infoPanel, "Btn_cancel");
	btnConfirm = parts.Need(infoPanel, "Btn_confirm");

	tips = parts.Need(pane, "Label_Tips");
	tipsConfirm = parts.Need(tips, "confirm");

	// Everything below dereferences the looked-up parts directly, so the wiring must stay behind
	// this check.
	if (!FinishBuild(parts))
		return;
	GuideSteps::Listen(onGuide, WinName());

	topInfo.Listen();
	systemBar.Listen();
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Register(MessageName::MSG_REFRESHTOPINFO, this, &TalentWin::OnRefreshTopInfo);
		listening = true;
	}

	WindowChrome::BackToMain(btnMain, *this);
	skillPoint->onClick.add([this](toolkit::Event&) { tipAni.Show(LanguageManager::GetString(kPointTipText)); });
	btnStudy->onClick.add([this](toolkit::Event&) { Study(); });
	btnCancel->onClick.add([this](toolkit::Event&) { CloseSkillInfo(); });
	btnConfirm->onClick.add([this](toolkit::Event&) { CloseSkillInfo(); });
	tipsConfirm->onClick.add([this](toolkit::Event&) { CloseTips(); });

	for (int g = 1; g <= kGroups; ++g) {
		toolkit::List* list = skillDic[static_cast<std::size_t>(g)];
		// The group is captured by value because an index alone is ambiguous: index 0 occurs in
		// every list.
		list->itemRenderer = [this, g](int index, toolkit::Component& item) { RenderTalent(g, index, item); };
		for (int i = 0; i < list->numItems(); ++i) {
			toolkit::Component* item = list->itemAt(i);
			// The talent is read from the item at tap time, not captured, so the tap follows the
			// last RenderTalent. The pointer form of any_cast gives null for empty or differently
			// typed data, and the tap then does nothing.
			item->onClick.add([this, item](toolkit::Event&) {
				if (const auto* talent = std::any_cast<std::shared_ptr<Talent>>(&item->data); talent && *talent)
					OpenTalent((*talent)->info.id);
			});
		}
	}
}

void TalentWin::OnShown()
{
	// A preload show ends here, before any redraw, guide step or button marking.
	if (IsPreLoading())
		return;
	UIBase::OnShown();
	// The bar takes taps again when the show animation has ended.
	WindowChrome::Shown(topInfo, systemBar);
	// Red points are lit on the first real show only; pointsLit is not reset on hide.
	if (!pointsLit) {
		pointsLit = true;
		LightRedPoints();
	}
	RefreshTalents();
	topInfo.Refresh();
	RefreshSkillPoint();
	Guide(kGuideOpened);
	MarkOwnButton(true);
}

// The figures and names this window puts together, in the new language or number style.
void TalentWin::OnLanguageChanged()
{
	if (!isShowing())
		return;
	RefreshTalents();
	topInfo.Refresh();
	RefreshSkillPoint();
}

// Besides unmarking the button, this closes the study panel and the tips, so the next show starts
// with both controllers on page 0 and no current talent.
void TalentWin::OnHide()
{
	UIBase::OnHide();
	WindowChrome::Hidden(topInfo, systemBar);
	MarkOwnButton(false);
	CloseSkillInfo();
	CloseTips();
}

void TalentWin::OnShowComplete()
{
	systemBar.SetTouchable(true);
}

void TalentWin::MarkOwnButton(bool current)
{
	WindowChrome::MarkCurrent(systemBar, SystemBar::kTalent, current);
}

void TalentWin::LightRedPoints()
{
	WindowChrome::LightRedPoints(systemBar);
}

void TalentWin::Guide(int step)
{
	if (!WindowAccess::GuideFinished())
		onGuide.dispatch(step);
}

// ---- the tree ----

void TalentWin::RefreshTalents()
{
	for (int g = 1; g <= kGroups; ++g) {
		toolkit::List* list = skillDic[static_cast<std::size_t>(g)];
		// The count is set back to the group's fixed size, then each item is rendered directly, so
		// the redraw does not depend on the list calling its itemRenderer.
		list->setNumItems(kGroupItems[static_cast<std::size_t>(g - 1)]);
		for (int i = 0; i < list->numItems(); ++i)
			if (toolkit::Component* item = list->itemAt(i))
				RenderTalent(g, i, *item);
	}
}

void TalentWin::RenderTalent(int group, int index, toolkit::Component& item)
{
	const int32_t id = TalentId(group, index);
	std::shared_ptr<Talent> talent = FindTalent(id);
	// An id the manager does not know is logged and the item keeps whatever it showed before.
	if (!talent) {
		platform::Log::error(kTag, "{0} is not exist", id);
		return;
	}
	// The stored type must remain exactly std::shared_ptr<Talent>, since the tap handler casts to
	// that type and ignores anything else.
	item.data = talent;
	item.setIcon(std::string(Global::TALENTICON) + std::to_string(id));
	toolkit::Controller* lock = item.controller("lock");
	if (talent->isUnLock) {
		item.setText(LevelText(*talent));
		lock->setSelectedIndex(1);
	} else {
		lock->setSelectedIndex(0);
	}
}

void TalentWin::RefreshSkillPoint()
{
	skillPoint->setText(std::to_string(WindowAccess::ItemCount(ItemManager::kSkillPoint)));
}

void TalentWin::OnRefreshTopInfo(const MessageData*)
{
	RefreshSkillPoint();
}

// ---- the study panel ----

std::string TalentWin::ValueText(bool absolute, int32_t intValue, float floatValue)
{
	if (absolute)
		return std::to_string(intValue);
	// A fraction becomes a percentage rounded to the nearest whole number: 0.25 reads "25%", and
	// 0.126 becomes 12.6 and reads "13%".
	return std::to_string(FloatToInt::Nearest(floatValue * 100.0f)) + "%";
}

void TalentWin::OpenTalent(int32_t id)
{
	std::shared_ptr<Talent> talent = FindTalent(id);
	if (!talent) {
		platform::Log::error(kTag, "{0} is not exist", id);
		return;
	}
	// Must be set before RefreshSkillInfo, which returns at once without a current talent. The
	// page is switched last, so the panel opens already filled.
	curTalent = talent;
	RefreshSkillInfo();
	skillInfo->setSelectedIndex(1);
}

void TalentWin::RefreshSkillInfo()
{
	if (!curTalent)
		return;
	// A loaded save replaces the talents; the panel follows the one that now has this id.
	if (std::shared_ptr<Talent> now = FindTalent(curTalent->info.id))
		curTalent = now;
	const Talent& talent = *curTalent;
	labelName->setText(talent.info.name);
	labelDesc->setText(talent.info.desc);
	labelEffect->setText(talent.info.effectDes);
	infoIcon->setIcon(std::string(Global::TALENTICON) + std::to_string(talent.info.id));
	infoLevel->setText("Lv." + LevelText(talent));

	// The value type picks which array is shown, integers for an absolute row and floats for a
	// percentage. In both arrays entry 0 is the current value and entry 1 the next.
	const bool absolute = talent.SkillInfo().valueType == static_cast<int32_t>(ValueType::Absolute);
	const std::array<int32_t, 2> ints = talent.IntValue();
	const std::array<float, 2> floats = talent.FloatValue();
	// Locked is the fallback page and gets no cost or values. The same page number drives both the
	// panel and its effect label, so their pages must keep the same order.
	int page = kPageLocked;
	if (talent.isUnLock && !talent.IsMax()) {
		page = kPageStudy;
		btnStudy->setText(std::to_string(talent.Cost()));
		effect1->setText(ValueText(absolute, ints[0], floats[0]));
		effect2->setText(ValueText(absolute, ints[1], floats[1]));
	} else if (talent.isUnLock) {
		page = kPageMax;
		// At the top level the "next" value is the current one.
		effect2->setText(ValueText(absolute, ints[1], floats[1]));
	}
	infoPage->setSelectedIndex(page);
	effectPage->setSelectedIndex(page);
}

void TalentWin::Study()
{
	TalentManager* talents = WindowAccess::Talents();
	// The page check keeps a study from going through while the panel is closed.
	if (!talents || !curTalent || skillInfo->selectedIndex() != 1)
		return;
	StudyReason reson = StudyReason::Done;
	// The manager decides and reports its reason through reson. After a success the whole tree is
	// redrawn, not just this item, because reaching the top level can unlock the next talent.
	if (talents->Study(*curTalent, reson)) {
		RefreshSkillInfo();
		RefreshTalents();
		RefreshSkillPoint();
		return;
	}
	// Only a reason that has a text opens the tips. The others fall through to the redraw below.
	if (const std::string text = RefusalText::Of(reson); !text.empty()) {
		platform::Log::info(kTag, "技能点不够");
		ShowTips(text);
		return;
	}
	// Locked, at its top level or gone since the panel opened: the panel shows what it is now.
	RefreshSkillInfo();
	RefreshTalents();
}

// Serves cancel, confirm and OnHide alike. Dropping curTalent releases this window's hold on the
// talent and makes Study and RefreshSkillInfo return early.
void TalentWin::CloseSkillInfo()
{
	curTalent.reset();
	skillInfo->setSelectedIndex(0);
}

void TalentWin::ShowTips(const std::string& text)
{
	tips->setText(text);
	tipsPopup->setSelectedIndex(1);
}

void TalentWin::CloseTips()
{
	tipsPopup->setSelectedIndex(0);
}
