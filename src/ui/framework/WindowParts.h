#pragma once

// Looks a window's named parts up once, while the window is built, and keeps
// the list of every name it did not find (with the type it expected), so a
// window whose package lost a part fails its build at the start-up preload
// with all the missing names at once instead of crashing on the first tap.

#include "toolkit/Component.h"
#include "toolkit/Controller.h"
#include "toolkit/Transition.h"

#include <string>
#include <string_view>
#include <vector>

class WindowParts {
public:
	explicit WindowParts(std::string owner);

	// A child by path ("a/b") under `from`; null, and the name noted, when it
	// is missing or not a T.
	template <class T = toolkit::Component>
	T* Need(toolkit::Component* from, std::string_view path, std::string_view kind = "component");
	toolkit::Controller* NeedController(toolkit::Component* on, std::string_view name);
	toolkit::Transition* NeedTransition(toolkit::Component* on, std::string_view name);
	// A list of exactly `count` items (the layouts' fixed cells).
	toolkit::Component* NeedItem(toolkit::Component* list, int index, std::string_view listName);

	bool Ok() const { return missing.empty(); }
	const std::vector<std::string>& Missing() const { return missing; }
	// "BattleWin: missing MonsterWin/lane3 (component), ..."
	std::string Error() const;

private:
	void Note(toolkit::Component* from, std::string_view path, std::string_view kind);

private:
	std::string ownerName;
	std::vector<std::string> missing;
};

template <class T>
T* WindowParts::Need(toolkit::Component* from, std::string_view path, std::string_view kind)
{
	T* found = from ? from->get<T>(path) : nullptr;
	if (!found)
		Note(from, path, kind);
	return found;
}
