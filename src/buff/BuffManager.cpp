/*
 * Turns buff table rows into definitions, starts them on characters and keeps the damage factors
 * that hits read. A start runs from DoBuff to the builder of the buff's type. The builder asks
 * IsAdd to roll the chance and update a running instance, and only then may make a new BuffData,
 * which DoBuff hands to the character's HeroBuff. Init has to run before InitLater, because the
 * definitions are built from the rows it loads. Many call-backs capture this manager, and some a
 * pointer to the definition as well, so both must outlive the instances that use them.
 */
#include "buff/BuffManager.h"

#include "buff/HeroBuff.h"
#include "buff/IBuffBattle.h"
#include "buff/Skill.h"
#include "core/LogUtil.h"
#include "hero/Character.h"
#include "hero/HeroAttribute.h"

#include "platform/Engine.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Set by each constructor, so the newest manager wins; an older one being destroyed later leaves
// it alone.
BuffManager* current = nullptr;

// Empty pieces are dropped, so ";3;;5" gives "3" and "5". The pieces are views into the caller's
// text and are valid only while that text lives.
std::vector<std::string_view> SplitCell(std::string_view content)
{
	std::vector<std::string_view> pieces;
	while (!content.empty()) {
		const auto cut = content.find(';');
		// With no separator left, cut is npos and substr takes the whole rest as the last piece.
		const std::string_view piece = content.substr(0, cut);
		if (!piece.empty())
			pieces.push_back(piece);
		if (cut == std::string_view::npos)
			break;
		content.remove_prefix(cut + 1);
	}
	return pieces;
}

// The enum casts are unchecked, so a row can carry a value that no enumerator has; for BuffType,
// the default case in DoBuff turns such a row away.
BuffBase FromRow(const BuffInfo& row)
{
	BuffBase base;
	base.BuffID = row.id;
	base.TriggerType = static_cast<TriggerType>(row.triggerType);
	base.BuffCalculate = static_cast<BuffCalculateType>(row.calculateType);
	base.BuffOverlap = static_cast<BuffOverlap>(row.buffOverlap);
	base.BuffShutDownType = static_cast<BuffShutDownType>(row.shutDownType);
	base.BuffType = static_cast<BuffType>(row.buffType);
	base.probability = row.probability;
	base.Num = row.data;
	base.MaxLimit = row.maxLimit;
	base.Time = static_cast<float>(row.time);
	base.AttackTarget = static_cast<AttackTarget>(row.attackTarget);
	base.EffectTarget = static_cast<EffectTarget>(row.effectTarget);
	base.CallFrequency = row.interval;
	for (int32_t value : row.attribute)
		base.attribute.push_back(static_cast<Idiosyncrasy>(value));
	return base;
}

bool IsDanmaku(const Character* hero)
{
	return hero && hero->charcterType == CharcterType::monster;
}

} // namespace

BuffManager::BuffManager()
{
	current = this;
}

BuffManager::~BuffManager()
{
	if (current == this)
		current = nullptr;
}

BuffManager* BuffManager::Current()
{
	return current;
}

void BuffManager::Init()
{
	itemDic = BuffsData::Instance().dic;
}

void BuffManager::InitLater()
{
	CreateBuff();
}

// Rebuilding replaces every element, so pointers from GetBuffBase and the definition pointers held
// by running call-backs do not survive this call.
void BuffManager::CreateBuff()
{
	buffList.clear();
	buffList.reserve(itemDic.size());
	for (const auto& [id, row] : itemDic)
		buffList.push_back(FromRow(row));
}

// The result points into buffList and is null for an unknown id, which DoBuff accepts and ignores.
BuffBase* BuffManager::GetBuffBase(int32_t buffId)
{
	for (BuffBase& base : buffList)
		if (base.BuffID == buffId)
			return &base;
	return nullptr;
}

void BuffManager::DoBuff(Character* hero, int32_t buffId)
{
	DoBuff(hero, GetBuffBase(buffId));
}

void BuffManager::DoBuff(Character* hero, BuffBase* buff)
{
	if (!buff || !hero || !hero->heroBuff)
		return;
	// Several builders dereference Value() without a check, so a definition with no numbers is
	// stopped here. KillLowGrade passes because its builder reads no number.
	if (buff->Num.empty() && buff->BuffType != BuffType::KillLowGrade) {
		LogUtil::Log("Buff", "{0}-no number for any level", buff->BuffID);
		return;
	}
	// Stays null when the builder declines or when IsAdd has already dealt with the start on a
	// running instance; then nothing is added.
	BuffPtr made;
	switch (buff->BuffType) {
	case BuffType::AddAttack: OnAddAttack(hero, *buff, nullptr, made); break;
	case BuffType::FinalDamage: OnFinalDamage(hero, *buff, nullptr, made); break;
	case BuffType::SpecifyAttack: OnSpecifyAttack(hero, *buff, nullptr, made); break;
	case BuffType::OverlayAttack: OnOverlayAttack(hero, *buff, nullptr, made); break;
	case BuffType::DamageDeepen: OnDamageDeepen(hero, *buff, nullptr, made); break;
	case BuffType::FirsExDamage: OnFirsExDamage(hero, *buff, nullptr, made); break;
	case BuffType::AttributeConvert: OnAttributeConvert(hero, *buff, nullptr, made); break;
	case BuffType::DOT: OnDOT(hero, *buff, nullptr, made); break;
	case BuffType::UniqueSkill: OnUniqueSkill(hero, *buff, nullptr, made); break;
	case BuffType::KillLowGrade: OnKillLowGrade(hero, *buff, nullptr, made); break;
	default: return;
	}
	if (made)
		hero->heroBuff->AddBuff(made);
}

// True means the start is already settled and the builder must stop; false means a new instance is
// needed. The call spends a random draw and may change the running instance, so builders do their
// cheap refusals before it.
bool BuffManager::IsAdd(Character* hero, BuffBase& buff)
{
	// Finished instances still waiting to be dropped by the tick do not count, so a buff can start
	// anew right after it ended.
	BuffPtr existing = hero->heroBuff ? hero->heroBuff->GetRunningBuff(buff.BuffID) : nullptr;
	// The chance depends on the definition's level. Draws lie in [0, 1), so a chance of 1 passes
	// every roll and a chance of 0 passes none.
	const std::optional<float> chance = BuffBase::AtLevel(buff.probability, buff.level);
	if (!chance) {
		LogUtil::Log("Buff", "{0}-no chance for any level", buff.BuffID);
		return true;
	}
	// A failed roll leaves a running instance untouched too: no refreshed time, no layer.
	if (!(DrawChance() < *chance))
		return true;
	if (!existing)
		return false;
	switch (buff.BuffOverlap) {
	// Adds the definition's full time to the instance's present total: 8 seconds with a definition
	// of 5 becomes 13.
	case BuffOverlap::StackedTime: existing->ChangePersistentTime(existing->GetPersistentTime() + buff.Time); break;
	case BuffOverlap::StackedLayer: existing->AddLayer(); break;
	case BuffOverlap::ResterTime: existing->RestTime(); break;
	case BuffOverlap::ResteOverlay: existing->RestOverlay(); break;
	case BuffOverlap::None: break;
	}
	// Runs after whichever overlap rule applied. The layer count comes from the definition, where
	// AttributeTrigger stored it just before this start.
	if (buff.TriggerType == TriggerType::AssignAttribute)
		existing->RestLayer(buff.layer);
	return true;
}

// Pieces that are not integers are left out, so "3;x;5" gives two entries and 5 moves to index 1.
std::vector<Idiosyncrasy> BuffManager::GetAttribute(std::string_view content)
{
	std::vector<Idiosyncrasy> list;
	for (std::string_view piece : SplitCell(content))
		if (auto value = platform::NumberText::parseInt32(piece))
			list.push_back(static_cast<Idiosyncrasy>(*value));
	return list;
}

// Cells hold ten-thousandths: "5000;12500" gives 0.5 and 1.25. Unreadable pieces are left out,
// which shifts the later ones forward.
std::vector<float> BuffManager::GetFloatValue(std::string_view content)
{
	std::vector<float> list;
	for (std::string_view piece : SplitCell(content))
		if (auto value = platform::NumberText::parseFloat(piece))
			list.push_back(*value / 10000.0f);
	return list;
}

// The builders. Each instance keeps what it applied in a total its own call-backs share, so
// its finish takes off exactly what is still on.

void BuffManager::OnAddAttack(Character* hero, BuffBase& buff, BuffPtr, BuffPtr& _bd)
{
	_bd = nullptr;
	std::shared_ptr<HeroAttribute> attribute = hero->heroAttribute;
	// The attribute check stands first so that a character without attributes neither spends a
	// draw nor refreshes anything.
	if (!attribute || IsAdd(hero, buff))
		return;
	const float v = *buff.Value();
	const int32_t id = buff.BuffID;
	// Shared by all copies of the lambda, so start, layer changes and finish work on one total.
	// With v = 10, a start and two added layers make 30, one removed layer leaves 20, and the
	// finish takes off 20.
	auto applied = std::make_shared<float>(0.0f);
	auto add = [attribute, applied, v, id](float delta) {
		attribute->AddBuffAttack(delta);
		*applied += delta;
		LogUtil::Log("Buff", "{0}-curAttack:{1}", id, attribute->Attack());
	};
	_bd = BuffData::Create(
		buff, {}, [add, v](BuffData&) { add(v); }, [add, v](BuffData&) { add(-v); });
	_bd->OnStart = [add, v] { add(v); };
	_bd->OnFinsh = [add, applied] { add(-*applied); };
}

void BuffManager::OnFinalDamage(Character* hero, BuffBase& buff, BuffPtr, BuffPtr& _bd)
{
	_bd = nullptr;
	if (IsAdd(hero, buff))
		return;
	// Fixed when the instance is built: a value of 0.1 with 3 layers gives 0.3. Both call-backs
	// hold this copy, so the finish subtracts what the start added even if the definition's layer
	// has changed since.
	const float amount = *buff.Value() * static_cast<float>(buff.layer);
	const int32_t id = buff.BuffID;
	_bd = BuffData::Create(buff, {});
	_bd->OnStart = [this, amount, id] {
		_finalDamage += amount;
		LogUtil::Log("Buff", "{0}-Buff is Start", id);
	};
	_bd->OnFinsh = [this, amount, id] {
		_finalDamage -= amount;
		LogUtil::Log("Buff", "{0}-Buff is Over", id);
	};
}

void BuffManager::OnSpecifyAttack(Character* hero, BuffBase& buff, BuffPtr, BuffPtr& _bd)
{
	_bd = nullptr;
	// A definition with the Default target is refused before the roll, so it costs no draw.
	if (buff.AttackTarget == AttackTarget::Default || IsAdd(hero, buff))
		return;
	// The call-back keeps the definition instead of a number, so each attack reads the value for
	// the level of that moment. The definition must stay in place while the instance lives.
	BuffBase* def = &buff;
	auto attack = [this, def] {
		if (!battle)
			return;
		const float attackValue = battle->TotalAttack() * def->Value().value_or(0.0f);
		std::vector<Character*> targets = Danmaku();
		if (targets.empty())
			return;
		// One index is drawn below the list size; the empty check above guarantees that there is
		// something to pick. Every other target kind hits the whole list.
		if (def->AttackTarget == AttackTarget::Random) {
			battle->SkillAttack(*targets[static_cast<std::size_t>(DrawIndex(static_cast<int32_t>(targets.size())))], attackValue);
			return;
		}
		for (Character* target : targets)
			battle->SkillAttack(*target, attackValue);
	};
	const int32_t id = buff.BuffID;
	// A Once buff attacks from OnStart and gets no repeating call-back. The others hand the attack
	// to Create, and their OnStart merely logs.
	if (buff.BuffCalculate == BuffCalculateType::Once) {
		_bd = BuffData::Create(buff, {});
		_bd->OnStart = attack;
		return;
	}
	_bd = BuffData::Create(buff, attack);
	_bd->OnStart = [id] { LogUtil::Log("Buff", "{0}-Buff is Start", id); };
	_bd->OnFinsh = [id] { LogUtil::Log("Buff", "{0}-Buff is Over", id); };
}

void BuffManager::OnOverlayAttack(Character* hero, BuffBase& buff, BuffPtr, BuffPtr& _bd)
{
	_bd = nullptr;
	if (IsAdd(hero, buff))
		return;
	BuffBase* def = &buff;
	const int32_t id = buff.BuffID;
	// Passed as the last call-back of Create, apart from the one for an added layer. The factor is
	// read from the definition at the moment of the burst.
	auto burst = [this, def, hero, id] {
		// A streamer carrying the mark has no last hit to burst from.
		if (!IsDanmaku(hero) || !battle)
			return;
		battle->OverlayBurst(*hero, def->Value().value_or(0.0f));
		LogUtil::Log("Buff", "{0}-叠加满层", id);
	};
	_bd = BuffData::Create(
		buff, {}, [id](BuffData&) { LogUtil::Log("Buff", "{0}-叠加", id); }, {}, burst);
	_bd->OnStart = [id] { LogUtil::Log("Buff", "{0}-叠加", id); };
	_bd->OnFinsh = [id] { LogUtil::Log("Buff", "{0}-结束", id); };
}

void BuffManager::OnDamageDeepen(Character* hero, BuffBase& buff, BuffPtr, BuffPtr& _bd)
{
	_bd = nullptr;
	if (!IsDanmaku(hero) || IsAdd(hero, buff))
		return;
	const float v = *buff.Value();
	auto applied = std::make_shared<float>(0.0f);
	// Records each signed change before passing it to the battle, so the finish can undo the sum.
	// The battle's returned rate is used just for the log. The character is held by raw pointer
	// and must outlive these call-backs.
	auto move = [this, hero, applied](float delta, const char* what) {
		*applied += delta;
		const float rate = battle ? battle->AddDamageRate(*hero, delta) : 0.0f;
		LogUtil::Log("Debug", "{0}{1}", what, rate);
	};
	_bd = BuffData::Create(
		buff, {}, [move, v](BuffData&) { move(v, "Add"); }, [move, v](BuffData&) { move(-v, "reduce"); });
	_bd->OnStart = [move, v] { move(v, "start"); };
	_bd->OnFinsh = [move, applied] { move(-*applied, "end"); };
}

void BuffManager::OnFirsExDamage(Character* hero, BuffBase& buff, BuffPtr, BuffPtr& _bd)
{
	_bd = nullptr;
	if (IsAdd(hero, buff))
		return;
	const float v = *buff.Value();
	const int32_t id = buff.BuffID;
	_bd = BuffData::Create(buff, {});
	// The bonus is keyed by buff id, not by character, so a second holder of the same buff does
	// not raise the sum in GetFirsExDamage.
	_bd->OnStart = [this, id, v] {
		if (!markDamageDic.contains(id))
			markDamageDic.insert(id, v);
	};
	_bd->OnFinsh = [this, id] { markDamageDic.erase(id); };
}

void BuffManager::OnAttributeConvert(Character* hero, BuffBase& buff, BuffPtr, BuffPtr& _bd)
{
	_bd = nullptr;
	std::shared_ptr<HeroAttribute> attribute = hero->heroAttribute;
	if (!attribute || IsAdd(hero, buff))
		return;
	// Only the first listed attribute is converted; an empty list looks up none.
	const Idiosyncrasy a = buff.attribute.empty() ? Idiosyncrasy::none : buff.attribute.front();
	const float* value = attribute->IdiosyncrasyDic().find(a);
	if (!value) {
		LogUtil::Log("Buff", "not exist this attribute:{0},id:{1},buffId:{2}", static_cast<int32_t>(a), attribute->id, buff.BuffID);
		return;
	}
	// Computed once at build time, so later changes of the source attribute do not move it: an
	// attribute of 200 with a value of 0.15 gives 30 attack.
	const float x = *value * *buff.Value();
	auto applied = std::make_shared<float>(0.0f);
	_bd = BuffData::Create(buff, {});
	_bd->OnStart = [attribute, applied, x] {
		attribute->AddBuffAttack(x);
		*applied += x;
	};
	_bd->OnFinsh = [attribute, applied] {
		attribute->AddBuffAttack(-*applied);
		*applied = 0;
	};
}

void BuffManager::OnDOT(Character* hero, BuffBase& buff, BuffPtr, BuffPtr& _bd)
{
	_bd = nullptr;
	if (!IsDanmaku(hero) || IsAdd(hero, buff))
		return;
	BuffBase* def = &buff;
	const int32_t id = buff.BuffID;
	// There is no OnStart, so all damage comes from this repeating call-back. Team attack and
	// value are read afresh each time: 500 attack at 0.2 makes a hit of 100.
	_bd = BuffData::Create(buff, [this, def, hero, id] {
		if (!battle)
			return;
		battle->DotAttack(*hero, def->Value().value_or(0.0f) * battle->TotalAttack());
		LogUtil::Log("Buff", "{0}-DOT伤害", id);
	});
}

void BuffManager::OnUniqueSkill(Character* hero, BuffBase& buff, BuffPtr, BuffPtr& _bd)
{
	_bd = nullptr;
	if (IsAdd(hero, buff))
		return;
	BuffBase* def = &buff;
	// Used both at the start and as the repeating call-back, because FinalHit spends the factor on
	// a special hit and the next call has to arm it again. A negative value arms an outright kill.
	auto arm = [this, def] {
		specialDamage = def->Value().value_or(0.0f);
		if (battle)
			battle->SetUniqueSkill(true);
	};
	_bd = BuffData::Create(buff, arm);
	_bd->OnStart = arm;
	// Ending the buff also withdraws a factor that no hit has spent.
	_bd->OnFinsh = [this] {
		specialDamage = 0;
		if (battle)
			battle->SetUniqueSkill(false);
	};
}

// The instance carries no call-backs: its presence is the effect, found by KillLowGradeCount
// through IsContainBuff.
void BuffManager::OnKillLowGrade(Character* hero, BuffBase& buff, BuffPtr, BuffPtr& _bd)
{
	_bd = nullptr;
	if (!hero->heroAttribute || IsAdd(hero, buff))
		return;
	_bd = BuffData::Create(buff, {});
}

// Adds up the bonuses whose buff id is not in mark. With bonuses 7: 0.2 and 9: 0.5 and a mark list
// holding 7, the result is 0.5.
float BuffManager::GetFirsExDamage(const std::vector<int32_t>& mark) const
{
	float sum = 0;
	for (const auto& [id, value] : markDamageDic)
		if (std::find(mark.begin(), mark.end(), id) == mark.end())
			sum += value;
	return sum;
}

// The factors multiply, each bonus as one plus its share. Damage 100 at rate 1, critical 1, final
// bonus 0.2 and first bonus 0.5 gives 100 * 2 * 1.2 * 1.5 = 360.
BuffManager::HitResult BuffManager::FinalHit(float damage, float damageRate, int32_t critical, float firstBonus, bool special)
{
	float total = damage * damageRate * (1.0f + static_cast<float>(critical)) * (1.0f + _finalDamage) * (1.0f + firstBonus);
	HitResult result;
	if (special) {
		// A negative factor is the kill signal, not a reduction. It is spent at once, and the
		// result keeps damage 0 beside the kill flag.
		if (specialDamage < 0.0f) {
			specialDamage = 0;
			result.kill = true;
			return result;
		}
		// With nothing armed the factor is 0 and the special hit counts like an ordinary one.
		// Clearing it afterwards limits one arming to one hit.
		total *= 1.0f + specialDamage;
		specialDamage = 0;
	}
	// Converting a float outside the int32 range is undefined, so the total is clamped first.
	// 2147483520 is the largest float below 2^31; 2147483647 would round up to 2^31 and overflow.
	// In the default rounding mode halves go to the even number, so 2.5 becomes 2.
	result.damage = static_cast<int32_t>(std::nearbyint(std::clamp(total, -2147483520.0f, 2147483520.0f)));
	return result;
}

// Sets the layers of attribute-driven team buffs from the given attributes, then starts or removes
// each buff to match.
void BuffManager::AttributeTrigger(const std::vector<Idiosyncrasy>& list)
{
	if (!battle)
		return;
	const std::vector<Character*> team = battle->Team();
	for (BuffBase* def : battle->TeamBuffList()) {
		if (!def || def->TriggerType != TriggerType::AssignAttribute)
			continue;
		// Counts distinct matches, so repeats on either side add nothing: a definition with 1, 2,
		// 2, 5 against a list of 2, 5, 5 gets 2 layers.
		std::vector<Idiosyncrasy> shared;
		for (Idiosyncrasy a : def->attribute)
			if (std::find(list.begin(), list.end(), a) != list.end() && std::find(shared.begin(), shared.end(), a) == shared.end())
				shared.push_back(a);
		// Has to be stored before DoBuff, since IsAdd and OnFinalDamage read the layer from the
		// definition.
		def->layer = static_cast<int32_t>(shared.size());
		// The first team member whose skill names this buff owns it; without one the definition is
		// skipped, though its layer is already updated.
		Character* owner = nullptr;
		for (Character* member : team)
			if (member && member->skill && member->skill->SkillInfo.buffId == def->BuffID) {
				owner = member;
				break;
			}
		if (!owner)
			continue;
		if (def->layer > 0)
			DoBuff(owner, def);
		else if (owner->heroBuff)
			owner->heroBuff->RemoveBuff(def->BuffID);
	}
}

Character* BuffManager::FindLowerGrade(int32_t quality)
{
	const std::vector<Character*> screen = Danmaku();
	// Goes down one quality at a time and stops at the first that has a candidate. After a death
	// of quality 5 with 1, 3 and 3 on screen, one of the two 3s is drawn. A quality of 1 or less
	// finds nothing.
	for (int32_t q = quality - 1; q > 0; --q) {
		std::vector<Character*> found;
		// The battle is used here without a null check because Danmaku() returns an empty list
		// when there is none, so the body is not reached.
		for (Character* danmaku : screen)
			if (danmaku && danmaku->state != 1 && battle->Quality(*danmaku) == q)
				found.push_back(danmaku);
		if (!found.empty()) {
			LogUtil::Log("Buff", "Lower level danmaku killed");
			return found[static_cast<std::size_t>(DrawIndex(static_cast<int32_t>(found.size())))];
		}
	}
	LogUtil::Log("Buff", "No lower level danmaku found");
	return nullptr;
}

// Counts carriers, not instances: a member with two running instances adds one.
int32_t BuffManager::KillLowGradeCount()
{
	if (!battle)
		return 0;
	int32_t count = 0;
	for (Character* member : battle->Team())
		if (member && member->heroBuff && member->heroBuff->IsContainBuff(BuffType::KillLowGrade))
			++count;
	return count;
}

float BuffManager::DrawChance()
{
	return chanceDraw ? chanceDraw() : Rng().value();
}

// The upper bound is excluded, and callers must pass a count above zero; both callers check for an
// empty list first.
int32_t BuffManager::DrawIndex(int32_t count)
{
	return Rng().range(0, count);
}

// The engine is looked up on every draw, so its random source takes over as soon as one exists;
// until then the manager's own is used.
platform::Random& BuffManager::Rng()
{
	if (platform::Engine* engine = platform::Engine::current())
		return engine->random();
	return ownRandom;
}

std::vector<Character*> BuffManager::Danmaku()
{
	return battle ? battle->Danmaku() : std::vector<Character*>{};
}
