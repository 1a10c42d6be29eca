/*
 * Keeps one reason for the whole program; later calls to Raise change nothing until Reset.
 */
#include "core/StartupError.h"

#include <utility>

namespace {

std::optional<std::string> reason;

} // namespace

void StartupError::Raise(std::string message)
{
	if (!reason)
		reason = std::move(message);
}

const std::optional<std::string>& StartupError::Message()
{
	return reason;
}

void StartupError::Reset()
{
	reason.reset();
}
