/*
 * Keeps the attribute pair the live room is about and turns it into what a new danmaku says and
 * what quality it has. Setup comes first: it fills the text pool and runs InitDanmaku, which
 * settles the normal pair, reports it to the buffs, rebuilds the matching texts and then announces
 * the change. Readers go through CurAttribute, which picks the pair by the battle's current state.
 * The text list is a cache of that choice, so DanmakuContentInit has to run again whenever the
 * state, a pair or the pool changes.
 */
#include "battle/DanmakuManager.h"

#include "battle/BattleLinks.h"
#include "battle/BattleManager.h"
#include "buff/BuffManager.h"
#include "core/Global.h"
#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "develop/LeaderManager.h"
#include "develop/TalentManager.h"
#include "economy/ItemManager.h"
#include "time/TimeClock.h"

#include "platform/Log.h"

#include <algorithm>

namespace {

constexpr std::string_view kTag = "Danmaku";

std::string Joined(const std::vector<Idiosyncrasy>& pair)
{
	std::string text;
	for (std::size_t i = 0; i < pair.size(); ++i)
		text += (i ? "," : "") + std::to_string(static_cast<int32_t>(pair[i]));
	return text;
}

} // namespace

void DanmakuManager::OnSingletonCreate()
{
	if (TimeClock* clock = BattleLinks::Get().clock)
		clock->links.danmaku = this;
}

bool DanmakuManager::IsSoundPair(const std::vector<int32_t>& pair)
{
	return pair.size() == 2 && pair[0] >= 1 && pair[0] <= 14 && pair[1] >= 1 && pair[1] <= 14 && pair[0] != pair[1];
}

// Decodes the UTF-8 by hand and counts code points, not bytes, against the limit. An empty text
// passes, so callers that need content test for that themselves.
bool DanmakuManager::IsSoundText(std::string_view text)
{
	int32_t points = 0;
	for (std::size_t i = 0; i < text.size();) {
		const auto c = static_cast<unsigned char>(text[i]);
		std::size_t length = 0;
		uint32_t code = 0;
		if (c < 0x80) {
			length = 1;
			code = c;
		} else if ((c & 0xE0) == 0xC0) {
			length = 2;
			code = c & 0x1F;
		} else if ((c & 0xF0) == 0xE0) {
			length = 3;
			code = c & 0x0F;
		} else if ((c & 0xF8) == 0xF0) {
			length = 4;
			code = c & 0x07;
		} else {
			return false;
		}
		// Must come before the continuation bytes are read, or a sequence cut off at the end would
		// index past the text.
		if (i + length > text.size())
			return false;
		for (std::size_t k = 1; k < length; ++k) {
			const auto next = static_cast<unsigned char>(text[i + k]);
			if ((next & 0xC0) != 0x80)
				return false;
			code = (code << 6) | (next & 0x3F);
		}
		// The smallest code point each sequence length may carry, indexed by length. The bytes C0
		// AF decode to 0x2F, which is below 0x80 for two bytes, so that overlong form is refused.
		// Surrogates and values past 0x10FFFF fail here too.
		static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
		if (code < kMin[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
			return false;
		if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0))
			return false;
		i += length;
		++points;
	}
	return points <= kMaxTextLength;
}

void DanmakuManager::Setup(const platform::OrderedMap<int32_t, DanmaKuInfo>& table, std::vector<DanmaKuInfo> own,
	std::vector<int32_t> savedPair)
{
	itemDic = table;
	danmakus.clear();
	for (const auto& [id, info] : itemDic)
		danmakus.push_back(info);
	ownDanmakus.clear();
	for (DanmaKuInfo& info : own) {
		if (!IsSoundText(info.content) || info.content.empty()) {
			platform::Log::warning(kTag, "a saved danmaku text is not sound and is dropped");
			continue;
		}
		// The copy has to be taken before the next line moves the text out of info.
		ownDanmakus.push_back(info);
		danmakus.push_back(std::move(info));
	}
	keepSavedPair = IsSoundPair(savedPair);
	if (!savedPair.empty() && !keepSavedPair)
		platform::Log::warning(kTag, "the saved room attributes are not two attributes; rolled again");
	if (keepSavedPair)
		normalAttribute = savedPair;
	isFrist = true;
	InitDanmaku();
}

// Since b is 1 to 13, the second attribute can never land on a again. Draws 10 and 9 give 19 % 14
// = 5, while 10 and 4 give 0, which stands for 14.
std::array<int32_t, 2> DanmakuManager::PairOf(int32_t a, int32_t b)
{
	const int32_t second = (a + b) % 14;
	return {a, second == 0 ? 14 : second};
}

void DanmakuManager::InitDanmaku()
{
	platform::Random& rng = MathUtil::Source();
	// Both draws are made even when the saved pair is kept, so the shared random source advances
	// equally either way.
	const int32_t a = rng.range(1, 15);
	const int32_t b = rng.range(1, 14);
	const std::array<int32_t, 2> pair = PairOf(a, b);
	// A saved pair survives only the first call after Setup; later calls replace it with the roll.
	if (!(isFrist && keepSavedPair))
		normalAttribute = {pair[0], pair[1]};
	if (BattleLinks::Get().buffMgr)
		BattleLinks::Get().buffMgr->AttributeTrigger(CurAttribute());
	DanmakuContentInit();
	platform::Log::info(kTag, "curAtrribute:{0}", Joined(CurAttribute()));
	if (MessageManager::Bus())
		MessageManager::Bus()->Send(MessageName::MSG_REFRESHBATTLEATTRIBUTE);
	isFrist = false;
}

std::vector<Idiosyncrasy> DanmakuManager::CurAttribute() const
{
	const std::vector<int32_t>* pair = &normalAttribute;
	if (BattleManager* battle = BattleManager::Existing()) {
		if (battle->curState == BattleType::Level)
			pair = &levelAttribute;
		else if (battle->curState == BattleType::Boss)
			pair = &challengeAttribute;
	}
	// Level and challenge lists are filled from outside, so the range is checked before the casts.
	if (!IsSoundPair(*pair))
		return {};
	return {static_cast<Idiosyncrasy>((*pair)[0]), static_cast<Idiosyncrasy>((*pair)[1])};
}

// One shared attribute is enough for a text to match, and it is listed once even if both match. An
// unsound pair leaves the list empty, and GetDanmaku then returns an empty text.
void DanmakuManager::DanmakuContentInit()
{
	const std::vector<Idiosyncrasy> cur = CurAttribute();
	curDanmakuList.clear();
	for (const DanmaKuInfo& info : danmakus) {
		const bool matches = std::any_of(info.type.begin(), info.type.end(), [&](int32_t t) {
			return std::find(cur.begin(), cur.end(), static_cast<Idiosyncrasy>(t)) != cur.end();
		});
		if (matches)
			curDanmakuList.push_back(info.content);
	}
}

std::string DanmakuManager::GetDanmaku()
{
	if (curDanmakuList.empty())
		return {};
	std::string text = curDanmakuList[static_cast<std::size_t>(MathUtil::Source().range(0, static_cast<int32_t>(curDanmakuList.size())))];
	// Stored texts spell a line break as a backslash and an n, because IsSoundText refuses a real
	// newline.
	for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
		text.replace(at, 2, "\n");
	return text;
}

float DanmakuManager::GetRate(int32_t quality) const
{
	const std::vector<Idiosyncrasy> cur = CurAttribute();
	const TalentManager* talents = BattleLinks::Get().talentMgr;
	if (cur.size() != 2 || !talents)
		return 0.0f;
	// The better rate of the two attributes counts; they are not added.
	return std::max(talents->GetQualityRate(cur[0], quality), talents->GetQualityRate(cur[1], quality));
}

int32_t DanmakuManager::GetDanmakuQaulityRate()
{
	// One draw is compared with stacked bands, so a higher rate in one band shifts those after it.
	// With all rates at 0 the bands end at 0.1, 0.112, 0.118 and 0.12: a draw of 0.115 gives 4 and
	// 0.5 falls through to 1.
	const float u = MathUtil::Source().value();
	const float g = GetRate(0) + 0.1f;
	const float b = GetRate(1) + 0.012f;
	const float p = GetRate(2) + 0.006f;
	const float o = GetRate(3) + 0.002f;
	if (u < g)
		return 2;
	if (u < g + b)
		return 3;
	if (u < g + b + p)
		return 4;
	if (u < g + b + p + o)
		return 5;
	return 1;
}

int32_t DanmakuManager::GetDanmakuCost() const
{
	const int32_t level = BattleLinks::Get().leaderMgr ? BattleLinks::Get().leaderMgr->Level() : 0;
	return static_cast<int32_t>(Global::DANMAKUCOST) + 1000 * level;
}

DanmaKuInfo DanmakuManager::GetExDanmaku(const std::string& text)
{
	DanmaKuInfo info;
	info.id = 0;
	info.content = text;
	// All fourteen attributes are listed, so a bought text matches whichever sound pair is in
	// force.
	info.type = {4, 14, 1, 9, 2, 5, 10, 7, 3, 11, 12, 8, 13, 6};
	// Only the player's own list is extended here; the caller adds the returned record to the full
	// pool.
	ownDanmakus.push_back(info);
	return info;
}

bool DanmakuManager::MakeDanmaku(const std::string& text, MakeDanmakuReason& reson, bool isByAd)
{
	if (text.empty()) {
		reson = MakeDanmakuReason::EmptyText;
		return false;
	}
	if (!IsSoundText(text)) {
		reson = MakeDanmakuReason::Unsound;
		return false;
	}
	if (!isByAd) {
		const int64_t views = BattleLinks::Get().itemMgr ? BattleLinks::Get().itemMgr->Count(1) : 0;
		const int32_t price = GetDanmakuCost();
		// Holding exactly the price is not enough; at least one must be left over.
		if (price >= views) {
			reson = MakeDanmakuReason::TooFewViews;
			return false;
		}
		danmakus.push_back(GetExDanmaku(text));
		MessageManager::Bus()->Send(MessageName::MSG_REMOVEITEM, MessageData(std::vector<int32_t>{1, price}));
	} else {
		danmakus.push_back(GetExDanmaku(text));
	}
	reson = MakeDanmakuReason::Done;
	return true;
}
