#include "ContentFixture.h"

#include "BundleWriter.h"

#include "assets/AssetBundleLoader.h"
#include "assets/AssetBundleManifest.h"
#include "assets/PathUtil.h"

namespace fs = std::filesystem;

using AssetBundleLoaderTest = ContentFixture;

// Two tiles share one dependency: it is opened once and held open; loading the
// dependency's own asset afterwards reuses the held bundle and leaves it open.
TEST_F(AssetBundleLoaderTest, SharedDependencyOpensOnceAndStaysOpen)
{
	const std::string root = BuildFixture() + "/android";
	AssetBundleLoader loader(root, root + "/android");
	const std::string shared = root + "/atlas/shared";

	const auto standing = loader.LoadAsset(PathUtil::GetScriptableObjPath("Hero_G/hero_1001"), AssetType::Picture);
	ASSERT_TRUE(standing);
	EXPECT_EQ(standing->bytes, ReadAll(Fixture() / "art/sprites/Tile/Hero_G/hero_1001.png"));
	EXPECT_TRUE(loader.AlreadyLoad.count(shared));
	ASSERT_TRUE(loader.FindOpenBundle(shared));

	ASSERT_TRUE(loader.LoadAsset(PathUtil::GetScriptableObjPath("Hero_E/hero_1001"), AssetType::Picture));
	EXPECT_EQ(loader.TimesOpened(shared), 1);

	const auto atlas = loader.LoadAsset(PathUtil::GetSpriteAtlasPath("Shared"), AssetType::Picture);
	ASSERT_TRUE(atlas);
	EXPECT_EQ(atlas->bytes, ReadAll(Fixture() / "art/sprites/Atlas/Shared.png"));
	EXPECT_EQ(loader.TimesOpened(shared), 1);
	ASSERT_TRUE(loader.FindOpenBundle(shared));
	EXPECT_TRUE(loader.FindOpenBundle(shared)->Contains("shared.png"));
	// Target bundles are closed again: a second load opens the file again.
	EXPECT_EQ(loader.TimesOpened(root + "/tile/hero_g/hero_1001"), 1);
	EXPECT_EQ(loader.FindOpenBundle(root + "/tile/hero_g/hero_1001"), nullptr);
	EXPECT_EQ(CountLines("[AssetBundle]加载manifest:"), 1);
}

// No manifest, or one that is damaged: one error, and every bundle loads as if
// it had no dependencies.
TEST_F(AssetBundleLoaderTest, MissingOrDamagedManifestMeansNoDependencies)
{
	const std::string root = BuildFixture() + "/android";
	for (const char* damage : {"missing", "not a zip", "no manifest entry", "bad line"}) {
		SCOPED_TRACE(damage);
		const std::string manifest = root + "/android";
		fs::remove(manifest);
		if (std::string(damage) == "not a zip")
			std::ofstream(manifest) << "PK this is not an archive";
		if (std::string(damage) == "no manifest entry")
			fs::copy_file(root + "/voice/click_sound", manifest);
		if (std::string(damage) == "bad line") {
			BundleWriter writer;
			const std::string text = "tile/hero_g/hero_1001\t../atlas/shared\n";
			writer.Add("AssetBundleManifest", std::vector<uint8_t>(text.begin(), text.end()));
			std::string error;
			ASSERT_TRUE(writer.Write(manifest, error)) << error;
		}
		errors.clear();
		AssetBundleLoader loader(root, manifest);
		EXPECT_TRUE(loader.LoadAsset(PathUtil::GetScriptableObjPath("Hero_G/hero_1001"), AssetType::Picture));
		EXPECT_TRUE(loader.LoadAsset(PathUtil::GetScriptableObjPath("Hero_E/hero_1001"), AssetType::Picture));
		EXPECT_TRUE(loader.AlreadyLoad.empty());
		EXPECT_EQ(errors.size(), 1u);
		if (!errors.empty()) {
			EXPECT_NE(errors.front().find("without dependencies"), std::string::npos) << errors.front();
		}
	}
}

// Missing bundles, missing entries, the wrong kind, damaged archives and paths
// outside the asset root all answer none.
TEST_F(AssetBundleLoaderTest, MissesAnswerNone)
{
	const std::string root = BuildFixture() + "/android";
	AssetBundleLoader loader(root, root + "/android");
	std::ofstream(root + "/voice/damaged") << "PK\x03\x04 truncated";
	fs::copy_file(root + "/voice/click_sound", root + "/voice/renamed");

	EXPECT_FALSE(loader.LoadAsset(root + "/voice/no_such_sound", AssetType::Any));
	EXPECT_FALSE(loader.LoadAsset(root + "/voice/damaged", AssetType::Any));
	EXPECT_FALSE(loader.LoadAsset(root + "/voice/renamed", AssetType::Any)) << "holds no asset named renamed";
	EXPECT_FALSE(loader.LoadAsset(root + "/voice/click_sound", AssetType::Picture));
	EXPECT_TRUE(loader.LoadAsset(root + "/voice/click_sound", AssetType::Sound));
	EXPECT_FALSE(loader.LoadAsset(root + "/voice/../voice/click_sound", AssetType::Any));
	EXPECT_FALSE(loader.LoadAsset(root + "\\..\\android\\voice\\click_sound", AssetType::Any));
	EXPECT_FALSE(loader.LoadAsset(scratch.string() + "/content/tables/HeroConfig.tsv", AssetType::Any));
	EXPECT_FALSE(loader.LoadAsset("", AssetType::Any));
}

// The manifest's text form: transitive dependencies each once, even in a cycle,
// and strict refusal of bad lines.
TEST(AssetBundleManifestTest, DependenciesAreTransitiveAndParsingIsStrict)
{
	const auto manifest = AssetBundleManifest::Parse("# comment\na\tb\tc\nb\td\nc\td\nd\ta\ne\n");
	ASSERT_TRUE(manifest);
	EXPECT_EQ(manifest->GetAllDependencies("a"), (std::vector<std::string>{"d", "b", "c"}));
	EXPECT_TRUE(manifest->GetAllDependencies("e").empty());
	EXPECT_TRUE(manifest->GetAllDependencies("unknown").empty());
	const auto again = AssetBundleManifest::Parse(manifest->ToText());
	ASSERT_TRUE(again);
	EXPECT_EQ(again->ToText(), manifest->ToText());

	for (const char* bad : {"a\t../x\n", "a\nb\na\n", "/abs\n", "a\t\n"}) {
		std::string error;
		EXPECT_FALSE(AssetBundleManifest::Parse(bad, &error)) << bad;
		EXPECT_NE(error.find("manifest line"), std::string::npos) << bad;
	}
}
