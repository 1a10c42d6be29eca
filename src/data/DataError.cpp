/*
 * Turns the place and cause of a table mistake into one exception message, and keeps the parts as
 * separate fields.
 */
#include "data/DataError.h"

#include <fmt/format.h>

// The base class is initialised before the members, so Describe reads the strings before the later
// initialisers move them away.
DataError::DataError(std::string file, int line, std::optional<int32_t> rowId, std::string field, std::string reason)
	: std::runtime_error(Describe(file, line, rowId, field, reason))
	, file(std::move(file))
	, line(line)
	, rowId(rowId)
	, field(std::move(field))
	, reason(std::move(reason))
{
}

std::string DataError::Describe(const std::string& file, int line, std::optional<int32_t> rowId,
	const std::string& field, const std::string& reason)
{
	std::string text = file;
	if (line > 0)
		text += fmt::format(":{0}", line);
	if (rowId)
		text += fmt::format(": row {0}", *rowId);
	if (!field.empty())
		text += fmt::format(": field {0}", field);
	text += ": ";
	text += reason;
	return text;
}
