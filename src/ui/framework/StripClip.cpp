/*
 * Turns an effect asset into checked strip data and plays it as a component. LoadEffect fetches
 * the asset and Parse validates its description against the PNG's real size, so playback can rely
 * on at least one frame, a positive rate and frames that lie inside the picture. A clip shares the
 * immutable strip and keeps its own position in it: setStrip resets, play starts, update advances
 * by time and drawSelf cuts out the current frame.
 */
#include "ui/framework/StripClip.h"

#include "assets/AssetData.h"
#include "assets/AssetManager.h"
#include "assets/PathUtil.h"
#include "ui/framework/WindowAccess.h"

#include "toolkit/Canvas.h"

#include "platform/Log.h"
#include "platform/NumberText.h"

#include <fmt/format.h>

#include <map>
#include <optional>
#include <sstream>

namespace {

constexpr std::string_view kTag = "UI";
// A strip longer than this is a mistake in the art, not an effect.
constexpr int kMaxFrames = 256;

// Strips only trailing carriage returns and spaces, so files with Windows line ends parse alike. A
// tab stays, which keeps a row with an empty value splittable.
std::string_view Trimmed(std::string_view text)
{
	while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
		text.remove_suffix(1);
	return text;
}

} // namespace

std::shared_ptr<const StripFrames> StripClip::Parse(std::string key, const AssetData& asset, std::string* error)
{
	auto refuse = [error](std::string reason) -> std::shared_ptr<const StripFrames> {
		if (error)
			*error = std::move(reason);
		return nullptr;
	};
	const auto description = asset.files.find("frames.txt");
	if (description == asset.files.end())
		return refuse("no frames.txt beside the strip");
	std::map<std::string, std::string, std::less<>> fields;
	const std::string text(description->second.begin(), description->second.end());
	std::istringstream lines(text);
	std::string line;
	int number = 0;
	while (std::getline(lines, line)) {
		++number;
		const std::string_view row = Trimmed(line);
		if (row.empty() || row.front() == '#')
			continue;
		const std::size_t tab = row.find('\t');
		if (tab == std::string_view::npos)
			return refuse(fmt::format("frames.txt line {0}: no tab between name and value", number));
		// The first tab splits the row and a repeated name keeps its last value. Unknown names are
		// stored but not looked at.
		fields[std::string(row.substr(0, tab))] = std::string(row.substr(tab + 1));
	}
	// A missing field and one that does not parse both come back empty, so the checks below refuse
	// them with the same message.
	auto whole = [&fields](std::string_view name) -> std::optional<int32_t> {
		const auto found = fields.find(name);
		return found == fields.end() ? std::nullopt : platform::NumberText::parseInt32(found->second);
	};
	StripFrames strip;
	const std::optional<int32_t> count = whole("frames");
	const std::optional<int32_t> width = whole("width");
	const std::optional<int32_t> height = whole("height");
	const std::optional<int32_t> loop = whole("loop");
	const auto fps = fields.find("fps");
	float rate = 0;
	if (fps != fields.end())
		rate = platform::NumberText::parseFloat(fps->second).value_or(0.0f);
	if (!count || *count < 1 || *count > kMaxFrames)
		return refuse(fmt::format("frames.txt: \"frames\" must be a whole number from 1 to {0}", kMaxFrames));
	if (!width || *width < 1 || !height || *height < 1)
		return refuse("frames.txt: \"width\" and \"height\" must be whole numbers above 0");
	// Written as a negated comparison so that NaN is refused too. The upper limit keeps a frame at
	// about a millisecond or longer, which bounds the catch-up loop in update.
	if (!(rate > 0) || rate > 1000)
		return refuse("frames.txt: \"fps\" must be a number above 0");
	if (!loop || (*loop != 0 && *loop != 1))
		return refuse("frames.txt: \"loop\" must be 0 or 1");
	const std::optional<std::pair<int, int>> size = toolkit::Picture::pngSize(asset.bytes);
	if (!size)
		return refuse("the strip is not a PNG picture");
	// The picture must be exactly one row of frames: 8 frames of 64 x 32 need a strip of 512 x 32.
	if (size->first != *count * *width || size->second != *height)
		return refuse(fmt::format("the strip is {0} x {1}, its description makes it {2} x {3}", size->first,
			size->second, *count * *width, *height));
	strip.frames = *count;
	strip.width = *width;
	strip.height = *height;
	strip.fps = rate;
	strip.loop = *loop == 1;
	strip.picture.key = std::move(key);
	strip.picture.width = size->first;
	strip.picture.height = size->second;
	// The bytes are copied, so the strip does not depend on how long the asset is kept.
	strip.picture.png = std::make_shared<const std::vector<uint8_t>>(asset.bytes);
	return std::make_shared<const StripFrames>(std::move(strip));
}

std::shared_ptr<const StripFrames> StripClip::LoadEffect(std::string_view name)
{
	AssetManager* assets = WindowAccess::Assets();
	const std::shared_ptr<const AssetData> asset =
		assets ? assets->LoadAsset(PathUtil::GetEffectPrefabPath(name), AssetType::Picture) : nullptr;
	if (!asset) {
		platform::Log::warning(kTag, "effect {0} is not in the content; it is not shown", name);
		return nullptr;
	}
	std::string error;
	std::shared_ptr<const StripFrames> strip = Parse("Effect/" + std::string(name), *asset, &error);
	if (!strip)
		platform::Log::warning(kTag, "effect {0} is refused: {1}", name, error);
	return strip;
}

void StripClip::setStrip(std::shared_ptr<const StripFrames> value)
{
	frames = std::move(value);
	current = 0;
	elapsed = 0;
	isPlaying = false;
}

void StripClip::play()
{
	current = 0;
	elapsed = 0;
	// Without a strip the clip stays stopped and hidden.
	isPlaying = frames != nullptr;
	setVisible(isPlaying);
}

void StripClip::stop()
{
	isPlaying = false;
	setVisible(false);
}

void StripClip::update(float dt)
{
	Component::update(dt);
	if (!isPlaying || !frames)
		return;
	// Time left over is carried to the next update, and a long step may pass several frames: at 10
	// fps a step of 0.25 s advances two frames and keeps 0.05 s.
	elapsed += dt;
	const float frameTime = 1.0f / frames->fps;
	while (isPlaying && elapsed >= frameTime) {
		elapsed -= frameTime;
		if (current + 1 < frames->frames) {
			++current;
		} else if (frames->loop) {
			current = 0;
		} else {
			// The last frame gets its full time before this; stop clears isPlaying, which also
			// ends the loop.
			stop();
		}
	}
}

void StripClip::drawSelf(toolkit::Canvas& canvas, const toolkit::DrawState& state)
{
	if (!frames || !isPlaying)
		return;
	// Frame 3 of a strip with frames 64 wide is cut from x = 192. It is drawn over the component's
	// whole size, so a clip sized differently scales it.
	const toolkit::Rect source{static_cast<float>(current * frames->width), 0, static_cast<float>(frames->width),
		static_cast<float>(frames->height)};
	canvas.drawPicture(frames->picture, source, {0, 0, width(), height()}, toolkit::Color::white().withAlpha(state.alpha),
		state.gray);
}

// No point counts as a hit on the clip.
bool StripClip::hitsSelf(toolkit::Vec2) const
{
	return false;
}
