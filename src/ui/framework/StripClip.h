#pragma once

// A frame animation cut from one picture that holds its frames side by side, left to right:
// the content's effect strips ("SkillClick" on a streamer slot when its skill is released).
// An effect bundle carries the strip as its main picture and a "frames.txt" that says how to
// cut it ("frames", "width", "height", "fps", "loop", one tab-separated pair a line, '#'
// lines are comments). A strip that is missing or does not match its description is refused
// with the reason, and the clip then shows nothing; an effect is never worth a failed window.

#include "ui/framework/StripFrames.h"

#include "toolkit/Component.h"

#include <memory>
#include <string>
#include <string_view>

class AssetData;

class StripClip : public toolkit::Component {
public:
	// Reading strips: from an asset's bytes and description (the reason in `error` when it
	// is refused), or the effect `name` from the content bundles (the asset manager keeps
	// what it read).
	static std::shared_ptr<const StripFrames> Parse(std::string key, const AssetData& asset, std::string* error);
	static std::shared_ptr<const StripFrames> LoadEffect(std::string_view name);

	void setStrip(std::shared_ptr<const StripFrames> value);
	const StripFrames* strip() const { return frames.get(); }

	// Playback from the first frame; a strip that does not loop hides itself at its end.
	void play();
	void stop();
	bool playing() const { return isPlaying; }
	int frame() const { return current; }

	void update(float dt) override;

protected:
	void drawSelf(toolkit::Canvas& canvas, const toolkit::DrawState& state) override;
	bool hitsSelf(toolkit::Vec2 local) const override;

private:
	std::shared_ptr<const StripFrames> frames;
	float elapsed = 0;
	int current = 0;
	bool isPlaying = false;
};
