#include "ui/live/RoomBackdrop.h"

#include "assets/AssetData.h"
#include "assets/AssetManager.h"
#include "assets/PathUtil.h"
#include "ui/framework/WindowAccess.h"

#include "ui/framework/UIStage.h"

#include "toolkit/Canvas.h"

#include "platform/Log.h"

#include <cmath>
#include <numbers>

namespace {

constexpr std::string_view kTag = "UI";

double Fraction(double value)
{
	return value - std::floor(value);
}

} // namespace

bool RoomBackdrop::Read(std::string_view path, std::string key, toolkit::Picture& into)
{
	AssetManager* assets = WindowAccess::Assets();
	const std::shared_ptr<const AssetData> asset = assets ? assets->LoadAsset(path, AssetType::Picture) : nullptr;
	if (!asset)
		return false;
	const std::optional<std::pair<int, int>> size = toolkit::Picture::pngSize(asset->bytes);
	if (!size) {
		platform::Log::warning(kTag, "{0} is not a PNG picture; it is not shown", path);
		return false;
	}
	into.key = std::move(key);
	into.width = size->first;
	into.height = size->second;
	into.png = std::make_shared<const std::vector<uint8_t>>(asset->bytes);
	return true;
}

void RoomBackdrop::Show(std::string_view attributeName)
{
	if (attributeName == shownName)
		return;
	shownName = std::string(attributeName);
	current = nullptr;
	if (attributeName.empty())
		return;
	auto found = read.find(attributeName);
	if (found == read.end()) {
		Pictures pictures;
		if (!Read(PathUtil::GetBgAniPrefabPath(attributeName), "BgAni/" + shownName, pictures.backdrop))
			platform::Log::warning(kTag, "the live-room backdrop {0} is not in the content", attributeName);
		Read(PathUtil::GetBgAtlasPath(attributeName), "BgAniSprite/" + shownName, pictures.particles);
		found = read.emplace(shownName, std::move(pictures)).first;
	}
	current = &found->second;
}

RoomBackdrop::RoomBackdrop()
{
	// The particles rise from where they would stand had the start built the room's window.
	if (const UIStage* stage = UIStage::Existing())
		time = stage->SinceWindowsBuilt();
}

void RoomBackdrop::update(float dt)
{
	Component::update(dt);
	time += dt;
}

void RoomBackdrop::drawSelf(toolkit::Canvas& canvas, const toolkit::DrawState& state)
{
	if (!current)
		return;
	const toolkit::Color tint = toolkit::Color::white();
	if (current->backdrop.png) {
		// Matched to the width, like the rest of the screen; a taller screen shows more floor.
		// The picture stays put under the particles: a layer of its own the canvas may keep.
		const float scale = width() / static_cast<float>(current->backdrop.width);
		canvas.beginLayer(this);
		canvas.drawPicture(current->backdrop,
			{0, 0, static_cast<float>(current->backdrop.width), static_cast<float>(current->backdrop.height)},
			{0, 0, width(), static_cast<float>(current->backdrop.height) * scale}, tint.withAlpha(state.alpha), state.gray);
		canvas.endLayer();
	}
	const toolkit::Picture& strip = current->particles;
	if (!strip.png || strip.height <= 0 || strip.width < strip.height)
		return;
	const int cells = strip.width / strip.height;
	const float cell = static_cast<float>(strip.height);
	// Each particle rises from below the stage to the top on its own period and sways as it
	// goes; spread by the golden ratio so no two start together.
	for (int i = 0; i < kParticles; ++i) {
		const double period = 7.0 + 1.5 * (i % 4);
		const double phase = Fraction(time / period + i * 0.618);
		const float size = 30.0f + 10.0f * static_cast<float>(i % 3);
		const float x = width() * static_cast<float>(Fraction(0.08 + i * 0.381)) +
			18.0f * static_cast<float>(std::sin(2 * std::numbers::pi * (phase * 2 + i * 0.3)));
		const float y = height() * static_cast<float>(1.0 - phase * 1.1);
		const float alpha = 0.55f * static_cast<float>(std::sin(std::numbers::pi * phase));
		const int at = i % cells;
		canvas.drawPicture(strip, {static_cast<float>(at) * cell, 0, cell, cell}, {x - size / 2, y - size / 2, size, size},
			tint.withAlpha(state.alpha * alpha), state.gray);
	}
}

bool RoomBackdrop::hitsSelf(toolkit::Vec2) const
{
	return false;
}
