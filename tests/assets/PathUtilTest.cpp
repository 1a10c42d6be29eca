/*
 * Pins down how asset names become paths, and which names are refused. It is string work on
 * made-up roots such as /game/Content, so no content is built and no folder has to exist. The
 * directories set through GameConfigs are shared by the path builders, so they are set before the
 * first path is asked for.
 */
#include "assets/GameConfigs.h"
#include "assets/PathUtil.h"
#include "assets/ResourceManager.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

// Names from tables and saves: what may become a path below the asset root.
TEST(PathUtilTest, SafeNameTable)
{
	struct Case {
		std::string name;
		bool safe;
	};
	// Two dots are refused only as a whole path part: a..b/c.d passes, Hero_G/.. does not. The s
	// suffix on the last name keeps the embedded null and what follows it; a plain literal would
	// end at "name" and be accepted.
	const Case cases[] = {
		{"click_sound", true},
		{"Hero_G/hero_1001", true},
		{"Other/bg/expand", true},
		{"音乐_bgm", true},
		{"a..b/c.d", true},
		{"", false},
		{"/etc/passwd", false},
		{"..", false},
		{"../save.bytes", false},
		{"Hero_G/../../x", false},
		{"Hero_G/..", false},
		{"Hero_G\\hero_1001", false},
		{"C:evil", false},
		{"name\0tail"s, false},
	};
	for (const Case& c : cases)
		EXPECT_EQ(PathUtil::IsSafeAssetName(c.name), c.safe) << c.name;
}

// Bundle mode lower-cases the folder with the name (ASCII only); editor mode
// appends the extension instead; a refused name builds no path at all.
TEST(PathUtilTest, BuildersLowerCaseAndRefuse)
{
	// The trailing slash is deliberate: the paths expected below still have a single slash after
	// Content.
	GameConfigs::SetContentDirectory("/game/Content/");
	GameConfigs::SetDataDirectory("/data");
	EXPECT_EQ(GameConfigs::StreamingAssetManifestPath(), "/game/Content/android/android");
	EXPECT_EQ(PathUtil::GetAudioClipPath("Main_BGM"), "/game/Content/android/voice/main_bgm");
	EXPECT_EQ(PathUtil::GetScriptableObjPath("Hero_G/hero_1001"), "/game/Content/android/tile/hero_g/hero_1001");
	// This builder joins a fixed prefix to the name inside the atlas folder, so EatOnline ends up
	// as bganispriteeatonline.
	EXPECT_EQ(PathUtil::GetBgAtlasPath("EatOnline"), "/game/Content/android/atlas/bganispriteeatonline");
	EXPECT_EQ(PathUtil::GetBgAniPrefabPath("eatOnline"), "/game/Content/android/bgani/prefab/eatonline");
	EXPECT_EQ(PathUtil::GetEffectPrefabPath("SkillClick"), "/game/Content/android/effect/prefab/skillclick");
	EXPECT_EQ(PathUtil::GetUIPath("GuideWin"), "/game/Content/android/prefabs/ui/guidewin");
	EXPECT_EQ(PathUtil::GetAudioClipPath("音乐I"), "/game/Content/android/voice/音乐i");
	EXPECT_EQ(PathUtil::BuildAssetPath(AssetLoadMode::Editor, "/Voice/", "Main_BGM", ".mp3"), "/data/GameRes/Voice/Main_BGM.mp3");

	for (const std::string& bad : {"../../save"s, "/abs"s, "a\\b"s, "c:x"s, ""s, "x\0y"s})
		EXPECT_EQ(PathUtil::GetAudioClipPath(bad), "") << bad;
	// A prefix in front of the name does not rescue it.
	EXPECT_EQ(PathUtil::GetBgAtlasPath("/../x"), "");

	// Backslashes count as separators here, and both the root and the separator after it are cut
	// off.
	EXPECT_EQ(PathUtil::GetAssetBundleNameWithPath("/r\\voice\\a", "/r"), "voice/a");
	std::vector<std::string> desc, res;
	PathUtil::GetPanelkitResPathAndroid("/c", desc, res);
	ASSERT_EQ(desc.size(), 10u);
	// The file number is a 0 followed by the one-based position, so the tenth name has 010, not
	// 10.
	EXPECT_EQ(res[0], "/c/android/Panelkit/01_res_bundle.res");
	EXPECT_EQ(desc[9], "/c/android/Panelkit/010_desc_bundle.desc");
	// Positions start at 1, which leaves 0 to mean an unknown package. The match is
	// case-sensitive.
	EXPECT_EQ(ResourceManager::PackageIndex("Texture_Portrait"), 10);
	EXPECT_EQ(ResourceManager::PackageIndex("texture_portrait"), 0);
}

// The resource source answers only for the ten packages and safe names.
TEST(PathUtilTest, ResourceSourceRefusesUnsafeNames)
{
	ResourceManager resources;
	for (const char* file : {"../01_res_bundle.res", "/etc/passwd", "a\\b", "c:x"})
		EXPECT_FALSE(resources.ReadPackageFile("01_Public", file)) << file;
	EXPECT_FALSE(resources.ReadPackageFile("../android", "x.png"));
}
