/*
 * Looks up parts by name and records each failed lookup instead of stopping, so one build pass
 * gathers the whole list. A null parent counts as a miss too, so lookups can be chained without
 * checks.
 */
#include "ui/framework/WindowParts.h"

#include "toolkit/List.h"

WindowParts::WindowParts(std::string owner)
	: ownerName(std::move(owner))
{
}

void WindowParts::Note(toolkit::Component* from, std::string_view path, std::string_view kind)
{
	// A missing "icon" under a parent with path "Menu" is noted as "Menu/icon (component)";
	// without a parent path it is just "icon (component)".
	std::string where = from && !from->path().empty() ? from->path() + "/" : std::string();
	missing.push_back(where + std::string(path) + " (" + std::string(kind) + ")");
}

toolkit::Controller* WindowParts::NeedController(toolkit::Component* on, std::string_view name)
{
	toolkit::Controller* found = on ? on->controller(name) : nullptr;
	if (!found)
		Note(on, name, "controller");
	return found;
}

toolkit::Transition* WindowParts::NeedTransition(toolkit::Component* on, std::string_view name)
{
	toolkit::Transition* found = on ? on->transition(name) : nullptr;
	if (!found)
		Note(on, name, "transition");
	return found;
}

toolkit::Component* WindowParts::NeedItem(toolkit::Component* list, int index, std::string_view listName)
{
	// A component that is not a List ends up null here and is noted like a missing item.
	auto* asList = dynamic_cast<toolkit::List*>(list);
	toolkit::Component* item = asList ? asList->itemAt(index) : nullptr;
	if (!item)
		Note(list, std::string(listName) + "[" + std::to_string(index) + "]", "list item");
	return item;
}

std::string WindowParts::Error() const
{
	std::string text = ownerName + ": missing ";
	for (std::size_t i = 0; i < missing.size(); ++i)
		text += (i ? ", " : "") + missing[i];
	return text;
}
