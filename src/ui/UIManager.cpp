/*
 * Answers false for every window name, without looking at it.
 */
#include "ui/UIManager.h"

bool UIManager::IsShowing(std::string_view winName) const
{
	(void)winName;
	return false;
}
