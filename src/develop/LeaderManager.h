#pragma once

// The logic manager of the mascot leader, Tibi: its level (which caps every streamer's level and
// opens the codex at 40), its level-up paid in experience, and its gift box that refills once an
// hour or early through an ad. The leader window drives it; the clock's countdowns call
// RefreshBox and RefreshAd when they run out.
//
// Reason codes (`reson`) of LevelUp: 0 done, 1 too little experience, 2 the top level.
// OpenBox does nothing unless the box is ready; when the bag cannot take every gift drawn, the
// box does not open (reason 3) and stays ready, so no gift is dropped. The 50-diamond gift of
// reaching level 5 is granted once in a game's life: whether it waits or was given is saved,
// and collecting it saves at once.

#include "core/GameSystem.h"
#include "data/LeaderData.h"
#include "develop/LeaderLevelUpReason.h"
#include "hero/IHeroLeader.h"

#include "platform/OrderedMap.h"

#include <array>
#include <cstdint>
#include <vector>

class LeaderManager : public GameSystem, public IHeroLeader {
public:
	static constexpr int32_t kTopLevel = 100;
	static constexpr int32_t kBoxSeconds = 3600;
	static constexpr int32_t kAdSeconds = 300;
	static constexpr int32_t kLevelFiveDiamonds = 50;
	// The level whose first reaching holds a gift of kLevelFiveDiamonds.
	static constexpr int32_t kGiftLevel = 5;

	// Lifecycle.
	void Init() override;
	void InitNex() override;

	// Level.
	int32_t Level() const override;
	void SetLevel(int32_t value);
	int32_t Exp() const;
	bool LevelUp(LeaderLevelUpReason& reson);
	void ActiveOtherSyster();
	bool CollectLevelFiveGift();

	// Gift box.
	bool GiftPoint() const;
	void SetGiftPoint(bool value);
	static constexpr int32_t kBoxNotReady = 1;
	static constexpr int32_t kBagFull = 3;
	bool OpenBox(std::vector<std::array<int32_t, 2>>& reward);
	bool OpenBox(std::vector<std::array<int32_t, 2>>& reward, int32_t& reson);
	std::array<int32_t, 2> GetReward() const;
	static bool ContainsArray(const std::vector<std::array<int32_t, 2>>& list, const std::array<int32_t, 2>& array,
		int32_t& index);
	void RefreshBox();
	void RefreshAd();
	void ResetBoxByAd();

	// The save hands its three fields back through this, so InitNex knows a save was read.
	void LoadSaved(int32_t level, bool boxReady, bool adReady);
	void LoadLevelFive(bool waiting, bool given);

public:
	platform::OrderedMap<int32_t, LeaderInfo> itemDic;
	bool isBoxReady = false;
	bool isAdReady = false;
	bool isLevelFiveGift = false;
	bool levelFiveGiven = false;

private:
	int32_t TopTableLevel() const;
	void Send(std::string_view key);

private:
	int32_t _level = 1;
	bool giftPoint = false;
	bool isLoaded = false;
};
