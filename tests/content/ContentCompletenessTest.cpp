// The built content holds every picture, tile and sound that the tables, the
// game's constants and the UI packages refer to: a name that is referred to but
// missing would show as an empty picture or silence in play.

#include "assets/ContentCatalog.h"
#include "assets/ResourceManager.h"
#include "core/Global.h"
#include "data/ArtResourceData.h"
#include "data/DataInit.h"
#include "data/HeroData.h"
#include "data/ItemData.h"
#include "data/LeaderData.h"
#include "data/LoadReport.h"
#include "data/TalentData.h"
#include "economy/ItemType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kBuilt = fs::path(AGENCY_BINARY_DIR) / "content";

std::string Lower(std::string text)
{
	for (char& c : text)
		c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	return text;
}

class ContentCompleteness : public ::testing::Test {
protected:
	void SetUp() override
	{
		// The build always makes the content, so its absence is a fault of the build.
		ASSERT_TRUE(fs::exists(kBuilt / "android" / "android")) << "no built content at " << kBuilt << " (the `content` target)";
		// The tables come from the source tree and the catalog from the build tree; the tests
		// compare one with the other. SetUp runs anew for each test, so the sets always start
		// empty.
		LoadReport report;
		DataInit::Load(fs::path(AGENCY_SOURCE_DIR) / "content" / "tables", report);
		for (const ContentCatalog::Entry& entry : ContentCatalog::Scan(kBuilt.string())) {
			bundles.insert(entry.bundle);
			// Bundle and file are joined with a bar into one key, the form that the lookups for
			// pictures and sounds rebuild.
			files.insert(entry.bundle + "|" + entry.file);
		}
	}

	// "ui://Package/Item" (or Package and Item apart) is a picture or a
	// component of that package.
	bool HasUi(const std::string& package, const std::string& item) const
	{
		// Index 0 stands for an unknown package, which holds nothing.
		int index = ResourceManager::PackageIndex(package);
		if (index == 0)
			return false;
		// The index follows a literal 0, so item x of package 3 is looked for as
		// android/Panelkit/03_res_bundle.res|x.png, and then with the other bundle and extension.
		// One match is enough.
		std::string prefix = "android/Panelkit/0" + std::to_string(index);
		for (const char* name : {"_res_bundle.res|", "_desc_bundle.desc|"}) {
			for (const char* ext : {".png", ".json"}) {
				if (files.count(prefix + name + item + ext))
					return true;
			}
		}
		return false;
	}
	bool HasUiAddress(std::string_view address) const
	{
		std::string text(address);
		const std::string scheme = "ui://";
		// Searching backwards from position 0 can only match at the very start, so this asks
		// whether the address begins with the scheme.
		if (text.rfind(scheme, 0) != 0)
			return false;
		auto slash = text.find('/', scheme.size());
		if (slash == std::string::npos)
			return false;
		return HasUi(text.substr(scheme.size(), slash - scheme.size()), text.substr(slash + 1));
	}
	// An office tile such as "Item_G/item_1101", kept as its own bundle.
	bool HasTile(std::string_view path) const { return bundles.count("android/tile/" + Lower(std::string(path))) != 0; }

	std::set<std::string> bundles;
	std::set<std::string> files;
};

} // namespace

TEST_F(ContentCompleteness, EveryArtIdOfTheTablesHasItsPicture)
{
	std::vector<std::string> missing;
	// Gaps are collected rather than reported singly, so one run gives their number and the first
	// of them. A row with an empty name refers to no picture and is passed over.
	auto need = [&](const std::string& package, const std::string& url, int id) {
		if (!url.empty() && !HasUi(package, url))
			missing.push_back(package + "/" + url + " (row " + std::to_string(id) + ")");
	};
	for (const auto& [id, item] : ItemData::Instance().dic)
		need("Texture_Item", item.url, id);
	for (const auto& [id, hero] : HeroData::Instance().dic) {
		need("Texture_Head", hero.url, id);
		need("Texture_Portrait", hero.portrait, id);
	}
	for (const auto& [id, talent] : TalentData::Instance().dic)
		EXPECT_TRUE(HasUiAddress(std::string(Global::TALENTICON) + std::to_string(id))) << "talent icon " << id;
	for (const auto& [id, row] : ArtResourceData::Instance().dic) {
		// These rows are accepted if the picture is in any of the known packages.
		bool anywhere = false;
		for (std::string_view package : ResourceManager::kPackageNames)
			anywhere = anywhere || HasUi(std::string(package), row.url);
		if (!anywhere)
			missing.push_back("art " + std::to_string(id) + " " + row.url);
	}
	// The message is built only when the check fails, so front() is never called on an empty list.
	EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}

TEST_F(ContentCompleteness, EveryFixedAddressOfTheGameIsThere)
{
	struct Series {
		std::string_view prefix;
		int first;
		int last;
	};
	// Both ends are included and the number is appended to the prefix, so a range of 1 to 5 checks
	// five addresses. A longer series in the game needs its last number raised here.
	const Series series[] = {
		{Global::HEROQUALITY, 1, 5},
		{Global::ITEMQUALITY, 1, 5},
		{Global::DANMAKUQUALITY, 1, 5},
		{Global::DANMAKUBG, 1, 5},
		{Global::DANMAKUDECORATE, 1, 13},
		{Global::SMALLBROKEN, 1, 6},
		{Global::BIGBROKEN, 1, 6},
	};
	for (const Series& s : series) {
		for (int i = s.first; i <= s.last; ++i)
			EXPECT_TRUE(HasUiAddress(std::string(s.prefix) + std::to_string(i))) << s.prefix << i;
	}
	// A sound is a bundle of its own holding one file of the same name, both in lower case, with
	// .mp3 added to the file.
	for (std::string_view sound : {Global::MainBGM, Global::LiveBGM, Global::BossBGM, Global::ShopBGM,
			 Global::SuceessSound, Global::FaileSound, Global::RecycleSound, Global::TileEditorSound,
			 Global::BattleStartSound, Global::AttackSound, std::string_view("click_sound")})
		EXPECT_TRUE(files.count("android/voice/" + Lower(std::string(sound)) + "|" + Lower(std::string(sound)) + ".mp3"))
			<< "sound " << sound;
}

TEST_F(ContentCompleteness, EveryOfficeTileIsThere)
{
	EXPECT_TRUE(HasTile(Global::EXPANDTILE));
	for (const auto& [id, item] : ItemData::Instance().dic) {
		const std::string number = std::to_string(id);
		// The item's type decides which tiles its id needs: furniture one for standing and one for
		// dragging, a floor one, and a wall one for each of its three sides. Other types are not
		// checked for a tile.
		switch (static_cast<ItemType>(item.type)) {
		case ItemType::ornament:
			EXPECT_TRUE(HasTile(std::string(Global::ITEMTILE) + number)) << "placed furniture " << id;
			EXPECT_TRUE(HasTile(std::string(Global::ITEMTILEEX) + number)) << "dragged furniture " << id;
			break;
		case ItemType::floor:
			EXPECT_TRUE(HasTile(std::string(Global::FLOORTILE) + number)) << "floor " << id;
			break;
		case ItemType::wall:
			for (std::string_view wall : {Global::TOPWALL, Global::LEFTWALL, Global::RIGHTWALL})
				EXPECT_TRUE(HasTile(std::string(wall) + number)) << wall << id;
			break;
		default:
			break;
		}
	}
	for (const auto& [id, hero] : HeroData::Instance().dic) {
		EXPECT_TRUE(HasTile(std::string(Global::HEROTILE) + std::to_string(id))) << "placed streamer " << id;
		EXPECT_TRUE(HasTile(std::string(Global::HEROTILEEX) + std::to_string(id))) << "dragged streamer " << id;
	}
}

// Every "ui://" address written in a UI package's description names a picture
// or component that the built packages hold.
TEST_F(ContentCompleteness, EveryAddressInTheUiPackagesResolves)
{
	// A match stops at the first character that is not a letter, digit or underscore, so a closing
	// quote ends the address.
	const std::regex address(R"(ui://[A-Za-z0-9_]+/[A-Za-z0-9_]+)");
	std::vector<std::string> missing;
	for (const auto& entry : fs::recursive_directory_iterator(fs::path(AGENCY_SOURCE_DIR) / "content" / "ui")) {
		if (entry.path().extension() != ".json")
			continue;
		std::ifstream in(entry.path());
		// The extra parentheses around the first argument keep this from being parsed as a
		// function declaration.
		std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		// The iterator refers to both the text and the expression without copying them, so they
		// must outlive the loop.
		for (auto it = std::sregex_iterator(text.begin(), text.end(), address); it != std::sregex_iterator(); ++it) {
			if (!HasUiAddress(it->str()))
				missing.push_back(entry.path().filename().string() + ": " + it->str());
		}
	}
	EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}
