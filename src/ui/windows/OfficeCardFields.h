#pragma once

// The fields an office card fills: the name, the description, the item's picture and quality
// frame with its bonus line, and for a streamer the head, level, rank frame and skill line. The
// selection window's item card and the card of a placed content carry the same names, so both
// are filled here the same way (and as the bag's card fills them).

#include <cstdint>
#include <string>

namespace toolkit {
class Component;
}
class Hero;
class Item;
class WindowParts;

class OfficeCardFields {
public:
	static constexpr int32_t kEffectText = 5007;
	static constexpr int32_t kActiveText = 104;
	static constexpr int32_t kPassiveText = 105;

	// `withHero`: the card has the streamer's fields too.
	void Bind(toolkit::Component* card, WindowParts& parts, bool withHero);
	void FillItem(const Item& item);
	void FillHero(const Hero& hero);
	// The open streamer card follows its streamer's rank and level.
	void RefreshHeroLevel(const Hero& hero);

	static int32_t HeroLevel(const Hero& hero);

private:
	toolkit::Component* txtName = nullptr;
	toolkit::Component* labelIntroduce = nullptr;
	toolkit::Component* loaderItem = nullptr;
	toolkit::Component* loaderQualityItem = nullptr;
	toolkit::Component* labelItemSkill = nullptr;
	toolkit::Component* loaderHero = nullptr;
	toolkit::Component* textLv = nullptr;
	toolkit::Component* loaderQualityHero = nullptr;
	toolkit::Component* labelHeroSkill = nullptr;
};
