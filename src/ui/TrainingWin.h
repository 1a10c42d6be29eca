#pragma once

// The training window: level-up, rank-up and attribute re-rolls of one streamer. Its content comes with its own
// subsystem; here it takes its place in the window framework: its name,
// package and panel, so the start-up preload builds it.

#include "ui/UIBase.h"

class TrainingWin : public UIBase {
public:
	std::string_view WinName() const override;
	std::string_view PanelName() const override;
	std::string_view Panel() const override;

protected:
	void OnShown() override;
};
