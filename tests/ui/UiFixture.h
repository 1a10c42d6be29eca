#pragma once

// A small world for the window framework: an engine on the manual clock, the
// three managers the framework needs (made in their start-up order), and the
// packages read from the source tree's content/ui folders. Log lines are
// captured with the debug switch on.

#include "core/GameBoot.h"
#include "core/StartupError.h"

#include "assets/GameConfigs.h"
#include "assets/ResourceManager.h"
#include "save/SaveCenter.h"
#include "ui/PanelManager.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/UIStage.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class UiFixture : public ::testing::Test {
protected:
	void SetUp() override
	{
		GameBoot::Reset();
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
	UIManager* ui = nullptr;
	std::vector<std::string> lines;
};
