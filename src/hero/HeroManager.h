#pragma once

// The logic manager of the roster: every streamer the player owns, the ones working in the
// office, and the three paid development operations (level-up, rank-up and the payment of an
// attribute re-roll). Each operation checks its limits first, then reads its cost row, then
// pays through "RemoveItem" and applies the change through the streamer's numbers.
//
// The paid operations say why they were refused through `reson` (LevelUpReason,
// QualityUpReason, AttributeClearReason).
// A duplicate recruit becomes 30 pieces. The acquisition counter "gotOrder" lives in the
// preference store, so it keeps counting across a new game.

#include "core/GameSystem.h"
#include "core/MessageData.h"
#include "data/HeroClearData.h"
#include "data/HeroData.h"
#include "data/LevelRateData.h"
#include "data/QualityRateData.h"
#include "economy/IRaffleRoster.h"
#include "hero/AttributeClearReason.h"
#include "hero/Hero.h"
#include "hero/LevelUpReason.h"
#include "hero/QualityUpReason.h"

#include "platform/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <vector>

class HeroManager : public GameSystem, public IRaffleRoster {
public:
	using HeroList = std::vector<std::shared_ptr<Hero>>;

	static constexpr int32_t kDuplicatePices = 30;

	// Lifecycle.
	void Init() override;
	void InitLater() override;
	void InitNex() override;

	// Recruits.
	void AddHero(const MessageData* data);
	void GotPice(int32_t id);
	void GotHero(int32_t id);
	Hero* GetHero(int32_t id) const;
	bool Owns(int32_t heroId) const override;
	std::shared_ptr<Hero> GetHeroRecord(int32_t id) const;

	// Capacity shown by the bag window.
	int32_t HeroCount() const;
	int32_t Capacity() const;
	int32_t CheckBagCapacity() const;
	bool CapacityExpan();

	// Lists.
	void DicToList();
	void ChangeHeroState(int32_t id, bool isLiving);
	void CheckHeroIsLiving();
	void ChangeBagHeroShowList(bool isWork);
	void HeroSortLevel(bool isUp);
	void HeroSortByGotOrder(bool isUp);

	// Paid development.
	bool LevelUp(int32_t id, LevelUpReason& reson, bool isByAd);
	bool QualityUp(int32_t id, QualityUpReason& reson);
	bool AttributeClear(int32_t id, AttributeClearReason& reson, bool isByAd);
	int32_t GetClearCost(int32_t value) const;
	// Keeps a paid re-roll's draw: applies it, the battle recomputes, the task is reported and
	// the game saved. False for a streamer the roster does not hold.
	bool KeepClear(int32_t id, const HeroAttribute::DeltaMap& clearDic);

private:
	void Send(std::string_view key);
	void Pay(int32_t id, int32_t nums);

public:
	platform::OrderedMap<int32_t, HeroInfo> itemDic;
	platform::OrderedMap<int32_t, std::shared_ptr<Hero>> heroDic;
	HeroList heroList;
	HeroList heroWorkingList;
	HeroList* bagShowHeroList = &heroList;
	std::shared_ptr<Hero> selectHero;
	platform::OrderedMap<int32_t, LevelRateInfo> levelRateDic;
	platform::OrderedMap<int32_t, QualityRateInfo> qulityRateDic;
	platform::OrderedMap<int32_t, HeroClearInfo> heroClearDic;

private:
	int32_t capacity = 50;
};
