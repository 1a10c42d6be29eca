#pragma once

// The list of a working streamer's active codex combinations, part of the main window
// ("Label_archiveInfo"): per combination its name, its items, the bonus it gives (an attribute
// bonus with its one or two attribute icons, or an income bonus with its currency and unit) and
// the ring positions around the streamer that its items fill. With none it says so.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace toolkit {
class Component;
class Controller;
class List;
}
class Archive;
class Hero;
class WindowParts;
struct ItemBuffInfo;

class CombinationList {
public:
	static constexpr int32_t kTipsText = 6107;
	static constexpr int32_t kMinuteText = 6108;
	static constexpr int32_t kHourText = 6109;

	void Bind(toolkit::Component* pane, WindowParts& parts);
	void Wire();

	void Open(const Hero& hero);
	void ShowTips();
	void Close();
	bool IsOpen() const;

	// The effect figure of a bonus row: the flat value, or the relative one as a percentage
	// with two decimals.
	static std::string EffectText(const ItemBuffInfo& bonus);
	const std::vector<std::shared_ptr<Archive>>& Shown() const { return shown; }

private:
	void RenderCell(int index, toolkit::Component& cell);

private:
	toolkit::Controller* archivePage = nullptr;
	toolkit::Component* label = nullptr;
	toolkit::Controller* hasArchive = nullptr;
	toolkit::Controller* tips = nullptr;
	toolkit::List* list = nullptr;
	toolkit::Component* caption = nullptr;
	toolkit::Component* none = nullptr;
	toolkit::Component* labelTips = nullptr;
	toolkit::Component* tipsConfirm = nullptr;
	toolkit::Component* btnTips = nullptr;
	toolkit::Component* btnClose = nullptr;

	std::vector<std::shared_ptr<Archive>> shown;
};
