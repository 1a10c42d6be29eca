#pragma once

// Owns and advances the running code tweens. The root has one; window code
// reaches it through `Root::tweens()` for label scrolling, bar moves and
// fades. Tweens may be started or killed from inside tween callbacks.

#include "toolkit/Tween.h"

#include <memory>
#include <vector>

namespace toolkit {

class TweenManager {
public:
	// Starting. The reference stays valid until the tween ends.
	Tween& to(float from, float to, float duration);

	// Killing: every tween of a target, or one by id. With `complete` each
	// killed tween jumps to its end and calls its completion handler now.
	int kill(const void* target, bool complete);
	bool killId(uint64_t id, bool complete);
	bool isTweening(const void* target) const;
	std::size_t running() const;

	void update(float dt);

private:
	std::vector<std::unique_ptr<Tween>> tweens;
	uint64_t nextId = 1;
};

} // namespace toolkit
