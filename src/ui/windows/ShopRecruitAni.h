#pragma once

// The recruit animation's end watch. It sits on the animation object next to the frame
// animation and the end hook: the frame animation only stands still on its last frame, so this
// notices the moment a pass it started has run out and calls the end hook, which announces
// "AniPlayEnd" and switches the animation's parent off again.

#include "platform/Behaviour.h"

class AniEndEvent;
class DGTAni;

class ShopRecruitAni : public platform::Behaviour {
public:
	// The two behaviours it drives, on the same object.
	void Bind(DGTAni* animation, AniEndEvent* end);
	// From the first frame: the object's parent must be switched on by the caller.
	void Play();
	// Stops without announcing an end (the window left).
	void Stop();
	bool Watching() const { return watching; }

protected:
	void onFrame() override;

private:
	DGTAni* ani = nullptr;
	AniEndEvent* endEvent = nullptr;
	bool watching = false;
};
