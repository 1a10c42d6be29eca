#pragma once

// A streamer as a record of the save holds it (the roster, a boss slot): the
// checks it must pass before any record is read (its id in the streamer
// table, a live-income row the payout can run on, attributes that are real
// ones, a skill that names its owner and a skill of the table, with a level
// and cool-down in range, the codex sets it carries sound) and the steps that
// make it whole once read. A streamer stored without a skill passes and gets
// its table skill.

#include "hero/Hero.h"

#include <string>

class SavedHero {
public:
	// What is wrong with `hero`, each text starting with `at`; empty when sound.
	static std::string Problem(const std::string& at, const Hero& hero);
	static bool IsAttribute(int32_t value);

	// Loading: the stored skill back in play (a cool-down with no time left is
	// over), or the table's skill for a streamer stored without one.
	static void AdoptSkill(Hero& hero);
	// A streamer outside the roster (a waiting boss): fresh numbers from the
	// table, its skill, its set-up.
	static void AdoptOutsider(Hero& hero);
};
