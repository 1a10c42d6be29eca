/*
 * Fills and shows the popup that lists the archives active on a hero. Bind looks up the parts and
 * Wire dereferences them, so Wire must come after Bind and Open after both. Open copies the hero's
 * non-null archives into `shown` and sizes the list to match; RenderCell then reads `shown` by
 * cell index and joins each archive with its item rows and its bonus row. Two controllers carry
 * the visible state: `archivePage` for open or closed and `tips` for the help text over it.
 */
#include "ui/windows/CombinationList.h"

#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowParts.h"
#include "ui/live/RoomAttributes.h"

#include "buff/ItemBuffManager.h"
#include "buff/ItemBuffType.h"
#include "buff/ValueType.h"
#include "core/Global.h"
#include "data/ItemData.h"
#include "data/LanguageManager.h"
#include "economy/ItemManager.h"
#include "goals/Archive.h"
#include "hero/Hero.h"

#include "toolkit/Controller.h"
#include "toolkit/List.h"
#include "toolkit/Text.h"

#include "platform/Log.h"

#include <fmt/format.h>

namespace {

// Both the number of "Label_pos" children, named "0" to "7", and the number of low bits of
// `combine` that RenderCell reads.
constexpr int kRingPositions = 8;

// Null covers both a missing buff manager and an unknown id, so RenderCell has one failure case to
// handle.
const ItemBuffInfo* BonusRow(int32_t id)
{
	ItemBuffManager* buffs = WindowAccess::ItemBuffs();
	return buffs ? buffs->itemDic.find(id) : nullptr;
}

} // namespace

void CombinationList::Bind(toolkit::Component* pane, WindowParts& parts)
{
	archivePage = parts.NeedController(pane, "Archive");
	label = parts.Need(pane, "Label_archiveInfo");
	hasArchive = parts.NeedController(label, "hasArchive");
	tips = parts.NeedController(label, "tips");
	list = parts.Need<toolkit::List>(label, "List_archive", "list");
	caption = parts.Need(label, "caption");
	none = parts.Need(label, "none");
	labelTips = parts.Need(label, "Label_tips");
	tipsConfirm = parts.Need(labelTips, "confirm");
	btnTips = parts.Need(label, "Btn_tips");
	btnClose = parts.Need(label, "Btn_close");
	// A list has no cell to inspect while it is empty, so one is made just for this check of its
	// parts, and the list is emptied again afterwards.
	if (list) {
		list->setNumItems(1);
		toolkit::Component* cell = parts.NeedItem(list, 0, "List_archive");
		for (std::string_view name : {"List_item", "Text_effect", "Loader_attribute1", "Loader_attribute2", "Loader_currency", "unit", "Label_pos"})
			parts.Need(cell, name);
		parts.NeedController(cell, "attribute");
		parts.NeedController(cell, "type");
		for (int i = 0; i < kRingPositions; ++i)
			parts.Need(cell, "Label_pos/" + std::to_string(i));
		list->setNumItems(0);
	}
}

void CombinationList::Wire()
{
	btnTips->onClick.add([this](toolkit::Event&) { ShowTips(); });
	tipsConfirm->onClick.add([this](toolkit::Event&) { tips->setSelectedIndex(0); });
	btnClose->onClick.add([this](toolkit::Event&) { Close(); });
	list->itemRenderer = [this](int index, toolkit::Component& cell) { RenderCell(index, cell); };
	caption->setTextId(6135);
	none->setTextId(6131);
	btnTips->setTextId(6130);
	btnClose->setTextId(6129);
	tipsConfirm->setTextId(6118);
	Close();
}

void CombinationList::Open(const Hero& hero)
{
	// Null entries are dropped here, which is what lets RenderCell dereference an entry of `shown`
	// after checking only the index.
	shown.clear();
	for (const std::shared_ptr<Archive>& archive : hero.activeArchives)
		if (archive)
			shown.push_back(archive);
	tips->setSelectedIndex(0);
	hasArchive->setSelectedIndex(shown.empty() ? 1 : 0);
	list->setNumItems(static_cast<int>(shown.size()));
	// The cells are drawn directly as well, so a hero with as many archives as the last one still
	// gets fresh content, whether or not setNumItems calls the renderer.
	for (int i = 0; i < list->numItems(); ++i)
		if (toolkit::Component* cell = list->itemAt(i))
			RenderCell(i, *cell);
	archivePage->setSelectedIndex(1);
}

void CombinationList::ShowTips()
{
	labelTips->setTextId(kTipsText);
	tips->setSelectedIndex(1);
}

// `shown` is kept, so Shown() still returns the last opened list after closing.
void CombinationList::Close()
{
	tips->setSelectedIndex(0);
	archivePage->setSelectedIndex(0);
}

// The null test makes this answer false before Bind has run.
bool CombinationList::IsOpen() const
{
	return archivePage && archivePage->selectedIndex() == 1;
}

// An Absolute row with intValue 30 gives "30"; any other value type reads floatValue as a
// fraction, so 0.125 gives "12.50%".
std::string CombinationList::EffectText(const ItemBuffInfo& bonus)
{
	if (bonus.ValueType == static_cast<int32_t>(ValueType::Absolute))
		return std::to_string(bonus.intValue);
	return fmt::format("{:.2f}%", static_cast<double>(bonus.floatValue) * 100.0);
}

void CombinationList::RenderCell(int index, toolkit::Component& cell)
{
	// The renderer can be called with an index that `shown` does not cover; such a cell is left as
	// it is.
	if (index < 0 || index >= static_cast<int>(shown.size()))
		return;
	const Archive& archive = *shown[static_cast<std::size_t>(index)];
	cell.setText(archive.info.name);
	if (auto* items = cell.get<toolkit::List>("List_item")) {
		items->setNumItems(static_cast<int>(archive.info.targetItem.size()));
		for (int i = 0; i < items->numItems(); ++i) {
			toolkit::Component* button = items->itemAt(i);
			const ItemInfo* row = WindowAccess::ItemRow(archive.info.targetItem[static_cast<std::size_t>(i)]);
			if (!button)
				continue;
			// The set's items are shown, not tapped.
			button->setTouchable(false);
			button->setIcon(row ? WindowAccess::ItemPicture(*row) : std::string());
			if (toolkit::Component* quality = button->child("quality"))
				quality->setIcon(row ? WindowAccess::ItemFrame(row->quality) : std::string());
		}
	}
	const ItemBuffInfo* bonus = BonusRow(archive.info.buffId);
	auto* effect = cell.get<toolkit::Text>("Text_effect");
	toolkit::Controller* kind = cell.controller("type");
	toolkit::Controller* pair = cell.controller("attribute");
	// An archive without a bonus row still shows its name, items and ring; only the figure falls
	// back to 0, and the "type" and "attribute" pages stay untouched.
	if (!bonus) {
		platform::Log::warning("Archive", "combination {0} names bonus row {1}, which does not exist", archive.id, archive.info.buffId);
		if (effect)
			effect->setVar("nums", "0");
	} else {
		if (effect)
			effect->setVar("nums", EffectText(*bonus));
		if (bonus->buffType == static_cast<int32_t>(ItemBuffType::AddAttribute)) {
			const std::vector<int32_t>& attributes = bonus->idiosyncrasy;
			const std::string first = attributes.empty() ? std::string() : RoomAttributes::AttributeName(attributes[0]);
			cell.child("Loader_attribute1")->setIcon(first.empty() ? std::string() : std::string(Global::PUBLICPACKAGE) + first);
			// At most two attributes are drawn: with three in the row the third is ignored, and
			// with one the second loader's icon is emptied.
			const bool two = attributes.size() >= 2;
			pair->setSelectedIndex(two ? 1 : 0);
			const std::string second = two ? RoomAttributes::AttributeName(attributes[1]) : std::string();
			cell.child("Loader_attribute2")->setIcon(second.empty() ? std::string() : std::string(Global::PUBLICPACKAGE) + second);
			kind->setSelectedIndex(1);
		} else if (bonus->buffType == static_cast<int32_t>(ItemBuffType::AddReward)) {
			const ItemInfo* currency = WindowAccess::ItemRow(bonus->reward);
			cell.child("Loader_currency")->setIcon(currency && !currency->url.empty() ? std::string(Global::PUBLICPACKAGE) + currency->url : std::string());
			// Income in kViews or kSubscribe is labelled per minute, and a reward of any other id
			// per hour.
			const bool perMinute = bonus->reward == ItemManager::kViews || bonus->reward == ItemManager::kSubscribe;
			cell.child("unit")->setText(LanguageManager::GetString(perMinute ? kMinuteText : kHourText));
			kind->setSelectedIndex(0);
		}
	}
	// Bit i of `combine` stands for position i: a value of 5 (binary 101) shows positions 0 and 2
	// and hides the other six. Hidden ones are set too, so a reused cell keeps nothing from its
	// previous archive.
	for (int i = 0; i < kRingPositions; ++i)
		if (toolkit::Component* pos = cell.find("Label_pos/" + std::to_string(i)))
			pos->setVisible((archive.combine & (1 << i)) != 0);
}
