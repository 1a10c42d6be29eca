/*
 * Gathers compile-time constants that other code refers to by name instead of repeating the
 * literal. The string views point at string literals, which live as long as the program, so they
 * can be kept or passed on freely. Many address and tile constants are only prefixes that end in a
 * slash or underscore and need a name or number appended.
 */
#pragma once

// The program's named constants: prices, display thresholds, sound names,
// resource-address prefixes and file paths. Values are part of the content's
// contract (UI packages and sound files are named after them).

#include <cstdint>
#include <string_view>

class Global {
public:
	// Equals the 10000 above which MathUtil::GetCurrencyDisplay shortens a number, but that code
	// has its own literal, so changing one leaves the other as it is.
	static constexpr int64_t DANMAKUCOST = 10000;
	// Only the divisor of the K display, not the point where it starts: 5000 is still printed in
	// full. MEGA below is both divisor and threshold.
	static constexpr int64_t KILO = 1000;
	static constexpr int64_t MEGA = 1000000;
	static constexpr int32_t ArchiveLimitLevel = 40;

	// Background music.
	static constexpr std::string_view MainBGM = "main_bgm";
	static constexpr std::string_view LiveBGM = "live_bgm";
	static constexpr std::string_view BossBGM = "challenge_bgm";
	static constexpr std::string_view ShopBGM = "shopping_bgm";

	// Sound effects.
	static constexpr std::string_view SuceessSound = "success_sound";
	// The strings must match the content's names letter for letter, odd spellings included.
	static constexpr std::string_view FaileSound = "faile_sound";
	static constexpr std::string_view RecycleSound = "recycle_sound";
	static constexpr std::string_view TileEditorSound = "tileEditor_sound";
	static constexpr std::string_view BattleStartSound = "battleStart_sound";
	static constexpr std::string_view AttackSound = "attack4_sound";

	// Text.
	static constexpr std::string_view FONT_TYPE = "ZhanKuWenYiTi-2";
	static constexpr std::string_view ArchiveNumber = "No.";

	// UI resource addresses.
	static constexpr std::string_view PUBLICPACKAGE = "ui://01_Public/";
	static constexpr std::string_view TEXTUREITEM = "ui://Texture_Item/";
	static constexpr std::string_view TEXTURHEAD = "ui://Texture_Head/";
	static constexpr std::string_view TEXTUREPORTRAIT = "ui://Texture_Portrait/";
	// Ends without a slash or underscore, as does ITEMQUALITY, so appended text would follow the
	// word directly.
	static constexpr std::string_view HEROQUALITY = "ui://03_Bag/Hero_Quality";
	static constexpr std::string_view ITEMQUALITY = "ui://03_Bag/Item_Quality";
	static constexpr std::string_view TALENTICON = "ui://07_Talent/Talent_";
	// The same package as in TALENTICON, so renaming it means changing both.
	static constexpr std::string_view TALENTPACKAGE = "ui://07_Talent/";
	static constexpr std::string_view DANMAKUQUALITY = "ui://06_Battle/danmaku_";
	static constexpr std::string_view DANMAKUBG = "ui://06_Battle/danmakuBg_";
	static constexpr std::string_view DANMAKUDECORATE = "ui://06_Battle/decorate_";
	static constexpr std::string_view SMALLBROKEN = "ui://06_Battle/smallBroken_";
	static constexpr std::string_view BIGBROKEN = "ui://06_Battle/bigBroken_";

	// Files.
	static constexpr std::string_view SavePath = "/save.bytes";

	// Office tile asset paths.
	static constexpr std::string_view ITEMTILE = "Item_G/item_";
	// Differs from ITEMTILE only in the folder; the hero pair below follows the same pattern.
	static constexpr std::string_view ITEMTILEEX = "Item_E/item_";
	static constexpr std::string_view HEROTILE = "Hero_G/hero_";
	static constexpr std::string_view HEROTILEEX = "Hero_E/hero_";
	static constexpr std::string_view FLOORTILE = "Other/floor_";
	static constexpr std::string_view TOPWALL = "Other/topWall_";
	static constexpr std::string_view LEFTWALL = "Other/leftWall_";
	static constexpr std::string_view RIGHTWALL = "Other/rightWall_";
	static constexpr std::string_view EXPANDTILE = "Other/bg/expand";

	// The platform folder of the content bundles.
	static constexpr std::string_view CurPlatformName() { return "android"; }
};
