#pragma once

// The live room's parts a test drives, found by their place in the battle window's layout as
// the window finds them: a lane label by its child index in its layer, a streamer slot by its
// item of the slots' list.

#include "UiFixture.h"

#include "ui/live/BattleSlots.h"
#include "ui/windows/BattleWin.h"

#include "toolkit/List.h"
#include "toolkit/ProgressBar.h"

#include <string>
#include <vector>

// The lane `lane` of the challenge's layer or the live room's.
inline BattleWin::Lane LaneParts(const BattleWin* win, bool challenge, int lane)
{
	BattleWin::Lane parts;
	toolkit::Component* layer = UiFixture::Part(win, challenge ? "ChallengeWin" : "MonsterWin");
	parts.label = layer && lane >= 0 && lane < static_cast<int>(layer->numChildren())
		? layer->childAt(static_cast<std::size_t>(lane))
		: nullptr;
	if (!parts.label) {
		ADD_FAILURE() << "no lane " << lane;
		return parts;
	}
	parts.icon = parts.label->child("icon");
	parts.effect = parts.label->child("effect1");
	parts.bg = parts.label->child("bg");
	parts.decorate = parts.label->child("decorate");
	parts.hp1 = parts.label->get<toolkit::ProgressBar>("hp1");
	parts.hp2 = parts.label->get<toolkit::ProgressBar>("hp2");
	return parts;
}

// The streamer slot `k` under the battle menu.
inline BattleSlots::View SlotParts(const BattleWin* win, int k)
{
	BattleSlots::View view;
	auto* list = UiFixture::Part<toolkit::List>(win, "Label_battleMenu/List_battleHero");
	view.item = list ? list->itemAt(k) : nullptr;
	if (!view.item) {
		ADD_FAILURE() << "no slot " << k;
		return view;
	}
	view.state = view.item->controller("state");
	view.icon = view.item->child("icon");
	view.cover = view.item->child("cover");
	view.quality = view.item->child("quality");
	view.skillCd = view.item->child("skillCd");
	view.holder = UiFixture::Part(win, "Label_battleMenu/container" + std::to_string(k + 1));
	view.effect = view.holder ? view.holder->get<StripClip>("SkillClick") : nullptr;
	return view;
}

// Every lane of one layer, in lane order.
inline std::vector<BattleWin::Lane> LayerParts(const BattleWin* win, bool challenge)
{
	std::vector<BattleWin::Lane> lanes;
	for (int i = 0; i < BattleWin::kLanes; ++i)
		lanes.push_back(LaneParts(win, challenge, i));
	return lanes;
}

// The damage numbers' labels, "wave1" up.
inline std::vector<toolkit::Component*> WaveParts(const BattleWin* win)
{
	std::vector<toolkit::Component*> waves;
	for (int i = 1; i <= BattleWin::kWaves; ++i)
		waves.push_back(UiFixture::Part(win, "wave" + std::to_string(i)));
	return waves;
}
