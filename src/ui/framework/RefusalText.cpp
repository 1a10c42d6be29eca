#include "ui/framework/RefusalText.h"

#include "data/LanguageManager.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// Each table holds the language table's text id of every reason, indexed by the reason's stored
// number; 0 is no text. The reasons are named in order above each table.

// Done, TooFewViews (the level-up is offered for an ad), TopLevel, LeaderLevel, NoData.
constexpr std::array<int32_t, 5> kLevelUp = {0, 60202, 5001, 60201, 0};
// Done, TooFewPiecesOrExperience, TopRank, -, NoData.
constexpr std::array<int32_t, 5> kQualityUp = {0, 5000, 5002, 0, 0};
// Paid, TooFewViews (the re-roll is offered for an ad), -, -, NoData.
constexpr std::array<int32_t, 5> kAttributeClear = {0, 60203, 0, 0, 0};
// Done, TooFewExperience, TopLevel.
constexpr std::array<int32_t, 3> kLeaderLevelUp = {0, 60215, 60214};
// Done, TooFewSkillPoints, TopLevel, Locked, NoData: only the points are told, the other
// refusals redraw the panel as it now is.
constexpr std::array<int32_t, 5> kStudy = {0, 5000, 0, 0, 0};
// Done, TooFewViews, EmptyText, Unsound.
constexpr std::array<int32_t, 4> kMakeDanmaku = {60218, 60220, 60219, 60221};
// Done, TooFewDiamonds, Limit.
constexpr std::array<int32_t, 3> kExpanTile = {60236, 60237, 60234};
// Done, TooFewDiamonds, Full.
constexpr std::array<int32_t, 3> kCapacityExpan = {60213, 60212, 60211};
// Done, TooFewViews, BagFull, NotOnOffer (the card closes instead).
constexpr std::array<int32_t, 4> kBuyGoods = {0, 60207, 60206, 0};
// Done, TooFewDiamonds, BagFull (asked: a full bag turns draws into pieces), NoRow.
constexpr std::array<int32_t, 4> kRaffle = {0, 5000, 60208, 0};

template <std::size_t N, class Reason>
std::string Text(const std::array<int32_t, N>& table, Reason reason)
{
	const auto index = static_cast<std::size_t>(static_cast<int32_t>(reason));
	const int32_t id = index < N ? table[index] : 0;
	return id != 0 ? LanguageManager::GetString(id) : std::string();
}

} // namespace

std::string RefusalText::Of(LevelUpReason reson) { return Text(kLevelUp, reson); }
std::string RefusalText::Of(QualityUpReason reson) { return Text(kQualityUp, reson); }
std::string RefusalText::Of(AttributeClearReason reson) { return Text(kAttributeClear, reson); }
std::string RefusalText::Of(LeaderLevelUpReason reson) { return Text(kLeaderLevelUp, reson); }
std::string RefusalText::Of(StudyReason reson) { return Text(kStudy, reson); }
std::string RefusalText::Of(ExpanTileReason reason) { return Text(kExpanTile, reason); }
std::string RefusalText::Of(CapacityExpanReason reason) { return Text(kCapacityExpan, reason); }
std::string RefusalText::Of(BuyGoodsReason reason) { return Text(kBuyGoods, reason); }
std::string RefusalText::Of(RaffleReason reason) { return Text(kRaffle, reason); }

// A text the danmaku cannot show, and anything past the table, says so.
std::string RefusalText::Of(MakeDanmakuReason reson)
{
	const std::string text = Text(kMakeDanmaku, reson);
	return text.empty() ? Text(kMakeDanmaku, MakeDanmakuReason::Unsound) : text;
}
