#pragma once

// The built-in ad service: a short in-game "video" that needs no network. It
// runs for a fixed time driven by update(dt); closing it before the end
// reports Closed and earns nothing.
//
// Unwatched (no page on screen: headless runs, tests of the flow) the end of
// the video reports Earned at once. Watched by the full-screen ad page, the
// end of the video only marks the reward as earned: the page then shows its
// close button, and the close reports Earned, so whatever the reward does
// (a revival resumes the fight) happens once the player is back in the game.
// A page that stops watching with an earned reward waiting reports it, so an
// earned reward is never lost.

#include "ads/AdService.h"

#include <mutex>

class LocalAdService : public AdService {
public:
	static constexpr double kDefaultVideoSeconds = 5.0;

	explicit LocalAdService(double videoSeconds = kDefaultVideoSeconds);

	void initialise(const std::string& appId) override;
	void loadRewardedVideo(const std::string& placementId) override;
	bool isLoaded() const override;
	bool show() override;
	void setListener(Listener listener) override;

	// Advances the running video by real seconds (an ad is not paused with the game).
	void update(double dt);
	// The player's close button: Earned once the video has ended, else Closed.
	void close();
	// A video is on: running, or ended and waiting for its close while watched.
	bool showing() const;
	// The video ended while watched; its close reports the reward.
	bool earned() const;
	double secondsLeft() const;
	double videoLength() const;
	// The ad page is on screen (or gone again).
	void setWatched(bool watched);
	bool isWatched() const;

private:
	void report(AdNotice notice);

	double videoSeconds;
	bool loaded = false;
	bool running = false;
	bool ended = false;
	bool watched = false;
	double left = 0.0;

	std::mutex listenerMutex;
	Listener listener;
};
