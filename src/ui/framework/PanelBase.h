#pragma once

// A panel: one screen of the game (main screen, bag, shop, live room,
// achievements, talents). It names the UI packages it needs, the window it
// opens with and the windows that belong to it; the panel manager enters and
// leaves it. Each panel is a class derived from this one answering its fixed
// properties; the window group can grow when a window of the panel is built
// that the group did not list.

#include <string>
#include <string_view>
#include <vector>

class PanelBase {
public:
	virtual ~PanelBase() = default;

	// The fixed properties.
	virtual std::string_view FirstWinName() const = 0;
	virtual std::string_view PackageName() const = 0;
	virtual const std::vector<std::string>& AssetsGroup() const = 0;
	virtual const std::vector<int>& AssetIndex() const = 0;
	virtual bool IsUnLoad() const;
	std::vector<std::string>& WinGroup() { return winGroup; }
	const std::vector<std::string>& WinGroup() const { return winGroup; }

	// Loads the packages, shows the first window, lets the UI take input again.
	virtual void Enter();
	// Adds the UI packages of AssetIndex that are not loaded yet.
	virtual void LoadAsset();
	virtual void Leave();
	virtual void OnDestroy();

public:
	std::string PanelName;

protected:
	explicit PanelBase(std::vector<std::string> winGroup);

private:
	std::vector<std::string> winGroup;
};
