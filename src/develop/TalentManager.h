#pragma once

// The logic manager of the account-wide talents bought with skill points: it owns the talents,
// carries out a study (one level up, paid through "RemoveItem"), files every talent with an
// effect into the list of its kind, and answers the summed bonuses that the live room, the
// income and the boss challenges ask for.
//
// A study needs a balance greater than the price. It is refused, paying nothing and reporting
// nothing, for an unknown id, a locked talent or one at its top level (`reson` 4, 3, 2; 1 for
// too few skill points).

#include "core/GameSystem.h"
#include "data/TalentData.h"
#include "data/TalentSkillData.h"
#include "develop/LiveReward.h"
#include "develop/StudyReason.h"
#include "develop/Talent.h"
#include "develop/TalentExData.h"
#include "hero/IHeroTalents.h"
#include "hero/Idiosyncrasy.h"

#include "platform/OrderedMap.h"

#include <array>
#include <cstdint>
#include <memory>

class TalentManager : public GameSystem, public IHeroTalents {
public:
	using TalentList = TalentExData::TalentList;

	// Lifecycle.
	void Init() override;
	void InitLater() override;
	void InitNex() override;
	void OnInit();

	// Study.
	bool Study(const Talent& talent);
	bool Study(const Talent& talent, StudyReason& reson);
	void TalentEffect(const std::shared_ptr<Talent>& talent, bool study);

	// Read-outs.
	float AttackLiveEx() const;
	float AttackBossEx() const;
	float DamageLiveEx() const;
	float DamageBossEx() const;
	float NatureOnReward() const override;
	float NatureOffReward() const;
	LiveReward GetLiveReward() const;
	LiveReward BossReward() const;
	int32_t BattleHeroCount() const;
	int32_t BossBattleCount() const;
	int32_t DanmakuCount() const;
	float ProAttackAdd() const;
	bool GetProTalent(float pro) const;
	float GetQualityRate(Idiosyncrasy type, int32_t quality) const;
	int32_t GetSpecialDiamond(const std::array<Idiosyncrasy, 2>& types) const;
	DanmakuSpecialization& danmakuSpecial();

	static int32_t GetIntValue(const TalentList& list);
	static float GetFloatValue(const TalentList& list);
	static std::array<std::array<float, 2>, 4> GetFloatDicValue(const TalentList& list);
	static LiveReward GetRewardValue(const TalentList& list);

	// After a load: talents that newer tables add are merged in, levels clamped to their table.
	void MergeLoaded();

private:
	void FightReward(const std::shared_ptr<Talent>& talent);
	void NatureReward(const std::shared_ptr<Talent>& talent, bool study);
	void SlotSet(const std::shared_ptr<Talent>& talent, bool study);
	void AttackChange(const std::shared_ptr<Talent>& talent);
	void DanmakuControl(const std::shared_ptr<Talent>& talent);
	void SpecialSpecialization(const std::shared_ptr<Talent>& talent);
	static void File(TalentList& list, const std::shared_ptr<Talent>& talent);

public:
	TalentExData data;
	platform::OrderedMap<int32_t, TalentInfo> itemDic;
	platform::OrderedMap<int32_t, TalentSkillInfo> talentSkillDic;
	platform::OrderedMap<int32_t, std::shared_ptr<Talent>> talentDic;
};
