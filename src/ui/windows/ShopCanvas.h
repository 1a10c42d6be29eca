#pragma once

// The shop's animation canvas, "ShopCanvas": 640 wide and as tall as the screen is at that
// width, hosted in the window's graph "ani_container" over the shop. It shows the recruit
// animation "bgAni", a frame animation on a scene object of the same name under the engine's
// "ShopCanvas" object; switching that object on plays one pass, and at its end the end hook
// announces "AniPlayEnd" and switches it off. The picture on screen follows the object, so
// nothing shows while it is off.
//
// Without an engine (or with no frames) the canvas cannot animate: Play reports false and the
// caller goes on without the animation.

#include "toolkit/Component.h"
#include "toolkit/Loader.h"

#include <string>
#include <vector>

namespace platform {
class SceneObject;
}
class ShopRecruitAni;

class ShopCanvas : public toolkit::Component {
public:
	static constexpr int kFrames = 12;
	static constexpr int kFramesPerSecond = 10;
	static constexpr float kWidth = 640;
	static constexpr float kPictureSize = 480;

	ShopCanvas();

	// The recruit frames, in order.
	static std::vector<std::string> Frames();
	// Canvas height for a screen of that size (the design height without one).
	static float HeightFor(float screenWidth, float screenHeight);

	// Switches "bgAni" on and starts a pass; false when it cannot run.
	bool Play();
	// Switches it off with no end announced.
	void Stop();
	bool Playing() const;

	void update(float dt) override;

protected:
	bool hitsSelf(toolkit::Vec2 local) const override;

private:
	void BuildScene();

private:
	toolkit::Loader* picture = nullptr;
	platform::SceneObject* bgAni = nullptr;
	ShopRecruitAni* watch = nullptr;
};
