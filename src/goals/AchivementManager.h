#pragma once

// The logic manager of achievement chains. Only chain heads are offered at first; taking a
// reward opens the next achievement of its chain, which is measured at once. Every achievement
// measures the agency's current state by its type (how many streamers, how much of a currency,
// ...) when the systems report a change of that type through OnAchivement.
//
// Taking a reward is guarded: the entry must be listed and `Complete`; it is marked before the
// grant, so a second call (or one made from inside the grant) pays nothing. A chain whose next
// id the table lacks ends there with a warning. The count of waiting rewards is only this
// run's: after a restart the red point stays off until something completes again.

#include "core/GameSystem.h"
#include "data/AchivementData.h"
#include "goals/Achivement.h"
#include "goals/AchivementType.h"
#include "goals/SlotType.h"

#include "platform/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class MessageData;

class AchivementManager : public GameSystem {
public:
	using AchivementList = std::vector<std::shared_ptr<Achivement>>;

	// Lifecycle.
	void Init() override;
	void InitLater() override;

	// The chains.
	void AchivementListInit();
	void SortList();
	void OnAchivement(AchivementType type);
	// The bus's "AchivementEvent".
	void OnAchivementEvent(const MessageData* data);
	bool AchivementFinished(const std::shared_ptr<Achivement>& achivement);
	void GetReward(const PackedText::Pairs& reward);
	int32_t ComplelteNums() const;
	void CountComplete();

	// What an achievement of this kind measures now; nothing when the row names no measure.
	std::optional<int64_t> Measure(const Achivement& achivement) const;
	int32_t GetHeroCount(const std::vector<int32_t>& heros) const;

	// The packed texts of the achievement and task tables.
	static std::optional<PackedText::Pairs> GetRewardInfo(std::string_view content);
	static std::optional<std::vector<int32_t>> GetDirHero(std::string_view content);

	// The saved list replaces the built one; empty records are dropped with a warning.
	void LoadSaved(AchivementList list);

public:
	platform::OrderedMap<int32_t, AchivementInfo> itemDic;
	AchivementList achivementList;
	std::vector<int32_t> lockList;
	// The live room's slot counts (the battle manager fills it): streamer or boss slots.
	std::function<int32_t(SlotType slotType)> slotCount;

private:
	int32_t completeNums = 0;
};
