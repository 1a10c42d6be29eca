#include "save/ShopSave.h"

#include "save/SaveLinks.h"
#include "save/SaveShapes.h"

#include "core/LogUtil.h"
#include "economy/RaffleManager.h"
#include "economy/ShopManager.h"

namespace {

// Taken from the manager's array type, so a change of its size reaches Validate and Read without
// an edit here.
constexpr std::size_t kSlots = std::tuple_size_v<decltype(ShopManager::goodsState)>;

} // namespace

void ShopSave::Write()
{
	if (ShopManager* shop = SaveLinks::Get().shopMgr) {
		goodsList = shop->goodsList;
		goodsState.assign(shop->goodsState.begin(), shop->goodsState.end());
	}
	if (RaffleManager* raffle = SaveLinks::Get().RaffleMgr) {
		certainlyGet = raffle->certainlyGet;
		isFirst = raffle->isFirst;
	}
}

nrbf::Value ShopSave::Encode(GraphBuilder& b) const
{
	SaveShapes::Declare(b);
	b.declare("ShopSave", {{"goodsList", NetType::listOf(SaveShapes::kItemInfo)}, {"certainlyGet", NetType::int32()},
		{"isFirst", NetType::boolean()}, {"goodsState", NetType::arrayOf(NetType::boolean())}});
	uint32_t o = b.begin(NetType::gameClass("ShopSave"), this);
	std::vector<nrbf::Value> goods;
	for (const ItemInfo& info : goodsList)
		goods.push_back(SaveShapes::ItemInfoValue(b, info));
	nrbf::Value list = b.list(SaveShapes::kItemInfo, std::move(goods));
	nrbf::Value state = SaveShapes::Bools(b, goodsState);
	// The values stand in the order of the fields declared above, as finish is given no names to
	// match them by.
	b.finish(o, {list, nrbf::Value::int32(certainlyGet), nrbf::Value::boolean(isFirst), state});
	return nrbf::Value::object(o);
}

void ShopSave::Decode(GraphReader& r, uint32_t o)
{
	goodsList.clear();
	// An empty list is accepted; a null one is reported as a failure.
	if (auto items = r.list(r.member(o, "goodsList"), SaveShapes::kItemInfo, "ShopSave.goodsList"))
		for (const nrbf::Value& x : *items)
			goodsList.push_back(SaveShapes::ReadItemInfo(r, x, "ShopSave.goodsList"));
	else
		r.fail("ShopSave.goodsList: holds null");
	certainlyGet = r.int32(o, "certainlyGet");
	isFirst = r.boolean(o, "isFirst");
	goodsState = SaveShapes::ReadBools(r, r.member(o, "goodsState"), "ShopSave.goodsState");
}

std::string ShopSave::Validate() const
{
	for (std::size_t i = 0; i < goodsList.size(); ++i)
		if (!ItemData::Instance().dic.contains(goodsList[i].id))
			return "goodsList[" + std::to_string(i) + "]: the item " + std::to_string(goodsList[i].id) +
				" is not in the item table";
	// The flags belong to slots by position, so a count other than the shop's cannot be matched
	// up.
	if (goodsState.size() != kSlots)
		return "goodsState has " + std::to_string(goodsState.size()) + " slots, not " + std::to_string(kSlots);
	if (certainlyGet < 0)
		return "certainlyGet is " + std::to_string(certainlyGet) + ", below 0";
	return {};
}

void ShopSave::Read()
{
	ShopManager* shop = SaveLinks::Get().shopMgr;
	RaffleManager* raffle = SaveLinks::Get().RaffleMgr;
	if (!shop || !raffle) {
		LogUtil::Warning("Save", "the shop record has no manager to go to");
		return;
	}
	shop->goodsList = std::move(goodsList);
	for (std::size_t i = 0; i < kSlots && i < goodsState.size(); ++i)
		shop->goodsState[i] = goodsState[i];
	raffle->certainlyGet = certainlyGet;
	raffle->isFirst = isFirst;
}
