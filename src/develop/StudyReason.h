#pragma once

// Why a talent study was refused (TalentManager::Study's reson); Done when it went through. The
// window offers a study only for an unlocked talent below its top level, so the last three are
// the rule's own checks.

#include <cstdint>

enum class StudyReason : int32_t {
	Done = 0,
	TooFewSkillPoints = 1,
	TopLevel = 2,
	Locked = 3,
	NoData = 4,
};
