/*
 * Checks the text scripts that replay input: parse turns lines into commands, and run plays them
 * on a root. Time, key presses and screenshots go out through the Host callbacks, so the test
 * supplies its own and records what arrives.
 */
#include "Helpers.h"

#include <toolkit/Button.h>
#include <toolkit/InputScript.h>

#include <gtest/gtest.h>

using namespace toolkit;
using testing_toolkit::make;

TEST(InputScript, ParsesEveryCommandAndNamesTheBadLine)
{
	std::string error;
	auto commands = InputScript::parse(
		"# replay\nwait 1.5\ntap 320 600\ntap @Lable_system/Btn_bag\ndrag 100 800 100 300 0.5\n"
		"longpress 10 20 1.2\nkey back\ntext 你好 世界\nscreenshot out.png\n",
		error);
	ASSERT_TRUE(commands) << error;
	// Nine lines, of which the leading # line is a comment and yields no command. Index 2 is
	// therefore the second tap, whose path is stored without the @.
	ASSERT_EQ(commands->size(), 8u);
	EXPECT_EQ((*commands)[2].path, "Lable_system/Btn_bag");
	EXPECT_EQ((*commands)[3].to, (Vec2{100, 300}));
	EXPECT_FLOAT_EQ((*commands)[4].seconds, 1.2f);
	EXPECT_EQ((*commands)[6].text, "你好 世界");

	for (const char* bad : {"wait", "wait -1", "wait abc", "tap 1", "drag 1 2 3", "jump 1", "screenshot"}) {
		EXPECT_FALSE(InputScript::parse(std::string("wait 1\n") + bad, error)) << bad;
		EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
	}
}

TEST(InputScript, PlaysTapsOnPathsAndLongPressesAtAFixedStep)
{
	Root root;
	Component* bar = root.addChild(make("Lable_system", 0, 1000, 640, 120));
	auto* bag = bar->add(make<Button>("Btn_bag", 400, 0, 120, 120));
	int clicks = 0, presses = 0;
	bag->onClick.add([&](Event&) { ++clicks; });
	bag->onLongPress.add([&](Event&) { ++presses; });
	int frames = 0;
	std::vector<std::string> shots, keys;
	InputScript::Host host;
	// The callback has to update the root itself, as this is how the root's time moves on during
	// the run.
	host.frame = [&](float dt) {
		++frames;
		root.update(dt);
	};
	host.screenshot = [&](const std::string& f) {
		shots.push_back(f);
		return true;
	};
	host.key = [&](const std::string& k) { keys.push_back(k); };
	std::string error;
	// The button covers 400..520 by 1000..1120, so the long press lands on its centre. It must not
	// count as a second click.
	auto commands = InputScript::parse("wait 1\ntap @Lable_system/Btn_bag\nlongpress 460 1060 1\nkey f5\nscreenshot a.png", error);
	ASSERT_TRUE(commands);
	ASSERT_TRUE(InputScript::run(*commands, root, host, 1.0f / 60, error)) << error;
	EXPECT_EQ(clicks, 1);
	EXPECT_EQ(presses, 1);
	EXPECT_EQ(shots, (std::vector<std::string>{"a.png"}));
	EXPECT_EQ(keys, (std::vector<std::string>{"f5"}));
	// The sum is 2.1 s, or 126 frames of 1/60 s.
	EXPECT_NEAR(root.time(), 1 + 0.05 + 1 + 3.0 / 60, 1e-3);

	// Parsing does not look the path up, so the missing component is reported only by run.
	auto missing = InputScript::parse("tap @Lable_system/Btn_shop", error);
	EXPECT_FALSE(InputScript::run(*missing, root, host, 1.0f / 60, error));
	EXPECT_EQ(error, "line 1: no component Lable_system/Btn_shop");
}
