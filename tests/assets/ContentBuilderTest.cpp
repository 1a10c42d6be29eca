#include "ContentFixture.h"

#include "assets/AssetManager.h"
#include "assets/ContentCatalog.h"
#include "assets/PathUtil.h"
#include "assets/ResourceManager.h"

#include <algorithm>
#include <map>

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::vector<uint8_t>> snapshot(const fs::path& root)
{
	std::map<std::string, std::vector<uint8_t>> files;
	for (const auto& entry : fs::recursive_directory_iterator(root))
		if (entry.is_regular_file())
			files[fs::relative(entry.path(), root).generic_string()] =
				std::vector<uint8_t>(std::istreambuf_iterator<char>(std::ifstream(entry.path(), std::ios::binary).rdbuf()),
					std::istreambuf_iterator<char>());
	return files;
}

} // namespace

using ContentBuilderTest = ContentFixture;

// A package packed from its source folder and the staged pictures reads back
// file by file through the resource source, split into the two bundles.
TEST_F(ContentBuilderTest, UIPackagesReadBackThroughTheResourceSource)
{
	const std::string root = BuildFixture();
	ResourceManager resources;
	ASSERT_TRUE(resources.LoadUIBundles(root));
	ASSERT_EQ(resources.UIResAB.size(), 10u);
	ASSERT_EQ(resources.UIDesAB.size(), 10u);
	EXPECT_TRUE(fs::exists(fs::path(root) / "android/Panelkit/010_desc_bundle.desc"));

	const auto button = resources.ReadPackageFile("01_Public", "components/Button.xml");
	ASSERT_TRUE(button);
	EXPECT_EQ(*button, ReadAll(Fixture() / "ui/01_Public/components/Button.xml"));
	EXPECT_TRUE(resources.DescBundle(1)->Contains("package.xml"));
	EXPECT_FALSE(resources.DescBundle(1)->Contains("eatOnline.png"));
	EXPECT_TRUE(resources.ResBundle(1)->Contains("eatOnline.png"));
	EXPECT_EQ(resources.ReadPackageFile("Texture_Head", "head_1001.png"), ReadAll(Fixture() / "art/Texture_Head/head_1001.png"));
	EXPECT_TRUE(resources.ReadPackageFile("02_Main", "MainWin.xml"));
	// The hand-made picture wins over the generated one of the same name.
	EXPECT_EQ(resources.ReadPackageFile("01_Public", "icon_views.png"), ReadAll(Fixture() / "ui/01_Public/icon_views.png"));
	// Packages without sources still get a pair of (empty) bundles.
	EXPECT_TRUE(resources.DescBundle(4)->Names().empty());
	EXPECT_FALSE(resources.ReadPackageFile("02_Main", "package.xml"));
	EXPECT_EQ(resources.MakeResourceSource()("02_Main", "MainWin.xml"), resources.ReadPackageFile("02_Main", "MainWin.xml"));

	// Loading again keeps the open bundles and fills only what was missing.
	const AssetBundle* publicDesc = resources.DescBundle(1);
	resources.UIResAB[4].reset();
	EXPECT_TRUE(resources.LoadUIBundles(root));
	EXPECT_EQ(resources.DescBundle(1), publicDesc);
	EXPECT_TRUE(resources.ResBundle(5));

	bool flagDuringPreload = false;
	resources.PreloadPanels([&] { flagDuringPreload = resources.isPreLoad; });
	EXPECT_TRUE(flagDuringPreload);
	EXPECT_TRUE(resources.isUILoadOk);
	EXPECT_FALSE(resources.isPreLoad);

	EXPECT_EQ(ReadAll(fs::path(root) / "tables/HeroConfig.tsv"), ReadAll(Fixture() / "tables/HeroConfig.tsv"));
}

// Staged sprites, effects and sounds land under the lower-case paths the
// builders make, and the listing names each with its kind and size.
TEST_F(ContentBuilderTest, AssetsLandUnderTheBuiltPathsAndAreListed)
{
	const std::string root = BuildFixture();
	fs::create_directories(scratch / "bin");
	EXPECT_EQ(GameConfigs::FindContentRoot((scratch / "bin").string()), fs::canonical(root).string());
	EXPECT_EQ(GameConfigs::FindContentRoot(scratch.string()), fs::canonical(root).string());
	EXPECT_EQ(GameConfigs::FindContentRoot((scratch / "no-such-folder").string()), "");
	AssetManager assets;
	const std::string soundPath = PathUtil::GetAudioClipPath("Click_Sound");
	EXPECT_EQ(soundPath, root + "/android/voice/click_sound");
	const auto sound = assets.LoadAsset(soundPath, AssetType::Sound);
	ASSERT_TRUE(sound);
	// The mp3 is the sound; the wav rendering beside it is left out.
	EXPECT_EQ(sound->bytes, ReadAll(Fixture() / "sound/Click_Sound.mp3"));
	EXPECT_TRUE(sound->files.empty());

	const auto effect = assets.LoadAsset(PathUtil::GetEffectPrefabPath("TrainingEffect"));
	ASSERT_TRUE(effect);
	EXPECT_EQ(effect->name, "trainingeffect.json");
	EXPECT_EQ(effect->type, AssetType::Text);
	ASSERT_TRUE(effect->files.count("frames/f1.png"));
	EXPECT_EQ(effect->files.at("frames/f1.png"), ReadAll(Fixture() / "art/sprites/Effect/Prefab/TrainingEffect.bundle/frames/f1.png"));

	const auto entries = ContentCatalog::Scan(root);
	auto find = [&](const std::string& bundle) {
		return std::find_if(entries.begin(), entries.end(), [&](const ContentCatalog::Entry& e) { return e.bundle == bundle; });
	};
	const auto click = find("android/voice/click_sound");
	ASSERT_NE(click, entries.end());
	EXPECT_EQ(click->file, "click_sound.mp3");
	EXPECT_EQ(click->kind, "sound");
	EXPECT_EQ(click->size, fs::file_size(Fixture() / "sound/Click_Sound.mp3"));
	ASSERT_NE(find("android/tile/hero_g/hero_1001"), entries.end());
	EXPECT_EQ(find("android/android")->kind, "manifest");
	EXPECT_EQ(find("tables/HeroConfig.tsv")->kind, "table");
}

// Rebuilding from unchanged sources, even from a copy with fresh file times,
// gives the same bytes; a rebuild in place rewrites nothing; a removed source
// takes its bundle with it.
TEST_F(ContentBuilderTest, RebuildsAreByteForByteIdentical)
{
	const fs::path copy = scratch / "sources";
	fs::copy(Fixture(), copy, fs::copy_options::recursive);
	ContentBuilder first(OptionsFor(Fixture(), scratch / "a"));
	ContentBuilder second(OptionsFor(copy, scratch / "b"));
	ASSERT_TRUE(first.Build());
	ASSERT_TRUE(second.Build());
	const auto a = snapshot(scratch / "a");
	EXPECT_EQ(a, snapshot(scratch / "b"));
	EXPECT_GT(a.size(), 20u);

	ContentBuilder again(OptionsFor(Fixture(), scratch / "a"));
	ASSERT_TRUE(again.Build());
	EXPECT_EQ(again.changedCount(), 0);

	fs::remove(copy / "sound/Click_Sound.mp3");
	fs::remove(copy / "sound/Click_Sound.wav");
	ContentBuilder fewer(OptionsFor(copy, scratch / "b"));
	ASSERT_TRUE(fewer.Build());
	EXPECT_FALSE(fs::exists(scratch / "b/android/voice/click_sound"));
	EXPECT_TRUE(fs::exists(scratch / "b/android/tile/hero_g/hero_1001"));
}

// Sources that cannot become bundles fail the build with the file named, and
// the content built before stays as it was.
TEST_F(ContentBuilderTest, BadSourcesFailTheBuildAndKeepTheOldOutput)
{
	const fs::path copy = scratch / "sources";
	fs::copy(Fixture(), copy, fs::copy_options::recursive);
	ASSERT_TRUE(ContentBuilder(OptionsFor(copy, scratch / "out")).Build());
	const auto before = snapshot(scratch / "out");

	struct Case {
		const char* file;
		const char* text;
		const char* mentions;
	};
	const Case cases[] = {
		{"art/sprites/Atlas/shared.json", "{}", "both become the bundle atlas/shared"},
		{"art/sprites/Tile/Hero_G/hero_1001.deps", "Atlas/Missing\n", "\"Atlas/Missing\" is not another staged asset"},
		{"art/sprites/Tile/Other/orphan.deps", "Atlas/Shared\n", "no asset of that name"},
		{"art/sprites/Effect/Prefab/Broken.bundle/frame.png", "x", "needs a file named like the folder"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.file);
		const fs::path path = copy / c.file;
		const bool existed = fs::exists(path);
		const std::vector<uint8_t> original = existed ? ReadAll(path) : std::vector<uint8_t>{};
		fs::create_directories(path.parent_path());
		std::ofstream(path, std::ios::binary) << c.text;

		ContentBuilder builder(OptionsFor(copy, scratch / "out"));
		EXPECT_FALSE(builder.Build());
		ASSERT_FALSE(builder.errors().empty());
		EXPECT_NE(builder.errors().front().find(c.mentions), std::string::npos) << builder.errors().front();
		EXPECT_EQ(snapshot(scratch / "out"), before);

		if (existed)
			std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(original.data()), original.size());
		else
			fs::remove_all(path.parent_path().extension() == ".bundle" ? path.parent_path() : path);
	}
	EXPECT_TRUE(ContentBuilder(OptionsFor(copy, scratch / "out")).Build());
}
