#include "ContentFixture.h"

#include "assets/AssetManager.h"
#include "assets/PathUtil.h"

#include <thread>

using AssetManagerTest = ContentFixture;

// The cache serves a second request without opening the bundle again, keeps
// the asset under the path as asked, refreshes its time of use, and answers
// none for the wrong kind.
TEST_F(AssetManagerTest, CacheServesRepeatsAndChecksTheKind)
{
	BuildFixture();
	AssetManager assets;
	double now = 5;
	assets.SetClock([&now] { return now; });
	const std::string path = PathUtil::GetAudioClipPath("click_sound");

	const auto first = assets.LoadAsset(path, AssetType::Sound);
	ASSERT_TRUE(first);
	now = 8;
	EXPECT_EQ(assets.LoadAsset(path, AssetType::Sound), first);
	EXPECT_EQ(assets.BundleLoader()->TimesOpened(path), 1);
	ASSERT_TRUE(assets.FindCache(path));
	EXPECT_EQ(assets.FindCache(path)->StartTick, 8);
	EXPECT_EQ(assets.FindCache(path)->CacheName, path);
	EXPECT_FALSE(assets.LoadAsset(path, AssetType::Picture));
	EXPECT_EQ(assets.CacheCount(), 1u);
	EXPECT_EQ(CountLines("[AssetManager]加入缓存:"), 1);
	EXPECT_EQ(CountLines("[AssetManager]初始化 当前加载模式:AssetBundler 定时清理缓冲间隔:10s"), 1);

	// A miss is not cached, so content that appears later can still load.
	EXPECT_FALSE(assets.LoadAsset(PathUtil::GetAudioClipPath("later")));
	EXPECT_EQ(assets.CacheCount(), 1u);

	assets.InitMode(AssetLoadMode::Editor, 10, 9);
	EXPECT_FALSE(assets.LoadAsset(PathUtil::GetAudioClipPath("main_bgm")));
}

// The cache belongs to the main thread: a call from another thread is a
// programming error (an assertion), refused in a build without assertions.
TEST_F(AssetManagerTest, CacheIsMainThreadOnly)
{
	BuildFixture();
	const std::string path = PathUtil::GetAudioClipPath("click_sound");
#ifdef NDEBUG
	AssetManager assets;
	std::shared_ptr<const AssetData> fromWorker;
	std::thread worker([&] { fromWorker = assets.LoadAsset(path); });
	worker.join();
	EXPECT_FALSE(fromWorker);
	EXPECT_EQ(assets.CacheCount(), 0u);
	EXPECT_TRUE(assets.LoadAsset(path));
#else
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_DEATH(
		{
			AssetManager assets;
			std::thread worker([&] { assets.LoadAsset(path); });
			worker.join();
		},
		"main-thread only");
#endif
}
