#pragma once

// A small world for the window framework: an engine on the manual clock, the
// three managers the framework needs (made in their start-up order), and the
// packages read from the source tree's content/ui folders. Log lines are
// captured with the debug switch on.

#include "game/GameBoot.h"
#include "game/GameWiring.h"
#include "core/StartupError.h"

#include "assets/GameConfigs.h"
#include "data/DataInit.h"
#include "assets/ResourceManager.h"
#include "save/SaveCenter.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIStage.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include "toolkit/Component.h"
#include "toolkit/Controller.h"
#include "toolkit/Window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

class UiFixture : public ::testing::Test {
public:
	// A window's part found by its path in the layout ("" is the content itself), the way a
	// script or a player's tap reaches it; the windows keep their own pointers private. A
	// missing part, or one of another type, fails the test and gives null.
	template <class T = toolkit::Component>
	static T* Part(const toolkit::Window* win, std::string_view path)
	{
		toolkit::Component* content = win ? win->contentPane() : nullptr;
		toolkit::Component* found = content && path.empty() ? content : (content ? content->find(path) : nullptr);
		T* typed = dynamic_cast<T*>(found);
		if (!typed)
			ADD_FAILURE() << "no part " << (found ? "of that type " : "") << "at \"" << path << "\"";
		return typed;
	}
	// A controller on the part at `path` ("" for the content's own).
	static toolkit::Controller* PartController(const toolkit::Window* win, std::string_view path, std::string_view name)
	{
		toolkit::Component* on = Part(win, path);
		toolkit::Controller* found = on ? on->controller(name) : nullptr;
		if (on && !found)
			ADD_FAILURE() << "no controller \"" << name << "\" on \"" << path << "\"";
		return found;
	}

protected:
	void SetUp() override
	{
		GameBoot::Reset();
		// The world is built without the start-up, which would watch the scene's managers.
		GameWiring::WatchScene();
		platform::Log::setEnabled(true);
		platform::Log::setSink([this](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
		GameConfigs::SetContentDirectory(std::string(AGENCY_SOURCE_DIR) + "/content");
	}
	void TearDown() override
	{
		// A save started by the test may still be writing on its thread; it logs through
		// this fixture's sink and writes into the test's folder, so it finishes first.
		if (SaveCenter* save = SaveCenter::Existing())
			save->WaitForWriter(5.0);
		platform::Log::setSink({});
		platform::Log::setEnabled(false);
		StartupError::Reset();
	}

	// The managers as the start makes them, then the two frames of the UI load.
	void Boot()
	{
		PanelManager::Instance();
		ResourceManager::Instance();
		ui = UIManager::Instance();
		engine.step(0.02);
		engine.step(0.02);
		ASSERT_TRUE(ResourceManager::Instance()->isUILoadOk);
		ASSERT_FALSE(StartupError::Message()) << *StartupError::Message();
	}
	// The whole game started, as a run starts it, on the source tree's content and a fresh data
	// folder named after `name` and the test; returns that folder (the test removes it).
	std::filesystem::path StartGame(std::string_view name)
	{
		const std::filesystem::path source = std::filesystem::path(AGENCY_SOURCE_DIR) / "content";
		std::filesystem::path folder = std::filesystem::temp_directory_path() /
			("agency-" + std::string(name) + "-" + std::to_string(::getpid()) + "-" +
				::testing::UnitTest::GetInstance()->current_test_info()->name());
		std::filesystem::remove_all(folder);
		std::filesystem::create_directories(folder);
		BootSettings boot;
		// The window tests start past the first-run tutorial unless they ask for it; the
		// tutorial's own tests walk it.
		boot.init.isGuide = tutorial;
		boot.dataFolder = folder / "data";
		boot.contentRoot = source;
		DataInit::tablesFolder = source / "tables";
		GameBoot::Start(engine, boot);
		return folder;
	}
	void Step(double seconds)
	{
		engine.step(seconds);
	}
	toolkit::Root& Root() { return UIStage::Instance()->root(); }
	float Alpha(std::string_view win) { return ui->GetWindow(win)->contentPane()->alpha(); }
	bool Logged(std::string_view fragment) const
	{
		for (const std::string& line : lines)
			if (line.find(fragment) != std::string::npos)
				return true;
		return false;
	}

	platform::Engine engine;
	// StartGame runs the first-run tutorial on a new game.
	bool tutorial = false;
	UIManager* ui = nullptr;
	std::vector<std::string> lines;
};
