/*
 * Ties a row's position to the conversions done on it, so a bad cell or id surfaces as a DataError
 * that names its source. Packed cells go through PackedText, and parsed turns a refusal into an
 * exception. Text and art ids are checked against the language and art dictionaries, which must
 * therefore be loaded before a table that uses them. LoadRows catches what its build step throws
 * and passes it to the report.
 */
#include "data/RowScope.h"

#include "data/ArtResourceManager.h"
#include "data/LanguageManager.h"

namespace {

// The optional is taken by value so its content can be moved out to the caller; reason is read
// only when the parse failed.
template <class T>
T parsed(const RowScope& at, const std::string& field, std::optional<T> value, const std::string& reason)
{
	if (!value)
		throw at.Error(field, reason);
	return std::move(*value);
}

} // namespace

RowScope::RowScope(std::string file, int line, int32_t id)
	: file(std::move(file))
	, line(line)
	, id(id)
{
}

DataError RowScope::Error(const std::string& field, const std::string& reason) const
{
	return DataError(file, line, id, field, reason);
}

std::vector<int32_t> RowScope::Ids(const std::string& field, const std::string& text) const
{
	std::string reason;
	auto value = PackedText::IdList(text, reason);
	return parsed(*this, field, std::move(value), reason);
}

PackedText::Pairs RowScope::Rewards(const std::string& field, const std::string& text) const
{
	std::string reason;
	auto value = PackedText::RewardList(text, reason);
	return parsed(*this, field, std::move(value), reason);
}

PackedText::Pairs RowScope::Pairs(const std::string& field, const std::string& text) const
{
	std::string reason;
	auto value = PackedText::PairList(text, reason);
	return parsed(*this, field, std::move(value), reason);
}

PackedText::Triples RowScope::Triples(const std::string& field, const std::string& text) const
{
	std::string reason;
	auto value = PackedText::TripleList(text, reason);
	return parsed(*this, field, std::move(value), reason);
}

PackedText::Lists RowScope::Lists(const std::string& field, const std::string& text) const
{
	std::string reason;
	auto value = PackedText::NumberLists(text, reason);
	return parsed(*this, field, std::move(value), reason);
}

std::array<int32_t, 2> RowScope::AttributeValue(const std::string& field, const std::string& text) const
{
	std::string reason;
	auto value = PackedText::AttributeValue(text, reason);
	return parsed(*this, field, std::move(value), reason);
}

std::vector<float> RowScope::Fixed(const std::string& field, const std::string& text) const
{
	std::string reason;
	auto value = PackedText::FixedList(text, reason);
	return parsed(*this, field, std::move(value), reason);
}

std::string RowScope::Text(const std::string& field, int32_t textId) const
{
	if (textId == 0)
		return {};
	// GetString would only log a warning and return an empty text for an unknown id; checking
	// first makes it an error of the row.
	if (!LanguageManager::itemDic.contains(textId))
		throw Error(field, fmt::format("text id {0} is not in LanguageConfig", textId));
	// The returned string is in the language current at load time; a later switch doesn't change
	// it.
	return LanguageManager::GetString(textId);
}

std::vector<int32_t> RowScope::TextIds(const std::string& field, const std::string& text) const
{
	std::string reason;
	// parsed receives reason by reference, so it sees what TextIdList wrote whichever argument is
	// evaluated first.
	auto ids = parsed(*this, field, PackedText::TextIdList(text, reason), reason);
	for (int32_t textId : ids) {
		if (!LanguageManager::itemDic.contains(textId))
			throw Error(field, fmt::format("text id {0} is not in LanguageConfig", textId));
	}
	return ids;
}

std::vector<std::string> RowScope::Texts(const std::string& field, const std::string& text) const
{
	std::vector<std::string> texts;
	// TextIds has already thrown if an id is unknown, so each lookup here finds its text.
	for (int32_t textId : TextIds(field, text))
		texts.push_back(LanguageManager::GetString(textId));
	return texts;
}

std::string RowScope::Art(const std::string& field, int32_t artId) const
{
	if (artId == 0)
		return {};
	if (!ArtResourceManager::Instance().itemDic.contains(artId))
		throw Error(field, fmt::format("art id {0} is not in ArtResourceConfig", artId));
	return ArtResourceManager::Instance().GetResource(artId);
}
