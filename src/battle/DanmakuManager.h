#pragma once

// What the live room is about and what its viewers write: the room's two content attributes
// (re-rolled when the clock's attribute timer runs out), the texts that match them, the colour
// roll of a new danmaku, and the texts the player buys, which then show up in every room.
//
// An attribute pair is sound only as two different attributes of the fourteen; anything else
// (a level row's list, a pair from an old save) gives no text filter, factor 1 and rate 0.
// Texts are at most twelve code points of valid UTF-8 without control characters, both the
// ones typed and the ones loaded.

#include "battle/MakeDanmakuReason.h"
#include "core/SceneSingleton.h"
#include "data/DanmakuData.h"
#include "hero/Idiosyncrasy.h"
#include "time/IClockDanmaku.h"

#include "platform/OrderedMap.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DanmakuManager : public SceneSingleton<DanmakuManager>, public IClockDanmaku {
public:
	static constexpr std::string_view kName = "DanmakuManager";
	static constexpr int32_t kMaxTextLength = 12;

	// Hands over the table and the saved state, then rolls the first pair.
	void Setup(const platform::OrderedMap<int32_t, DanmaKuInfo>& table, std::vector<DanmaKuInfo> own,
		std::vector<int32_t> savedPair);

	void InitDanmaku() override;
	void DanmakuContentInit();
	std::string GetDanmaku();
	int32_t GetDanmakuQaulityRate();
	float GetRate(int32_t quality) const;
	bool MakeDanmaku(const std::string& text, MakeDanmakuReason& reson, bool isByAd);
	int32_t GetDanmakuCost() const;
	DanmaKuInfo GetExDanmaku(const std::string& text);

	// The pair in force for the battle running now (empty when it is not a sound pair).
	std::vector<Idiosyncrasy> CurAttribute() const;
	static bool IsSoundPair(const std::vector<int32_t>& pair);
	static bool IsSoundText(std::string_view text);
	// The pair of draws a (1..14) and b (1..13).
	static std::array<int32_t, 2> PairOf(int32_t a, int32_t b);

public:
	platform::OrderedMap<int32_t, DanmaKuInfo> itemDic;
	std::vector<DanmaKuInfo> danmakus;
	std::vector<DanmaKuInfo> ownDanmakus;
	std::vector<int32_t> normalAttribute;
	std::vector<int32_t> challengeAttribute;
	std::vector<int32_t> levelAttribute;
	std::vector<std::string> curDanmakuList;
	bool isFrist = true;

protected:
	void OnSingletonCreate() override;

private:
	bool keepSavedPair = false;
};
