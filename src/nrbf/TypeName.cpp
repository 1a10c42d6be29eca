/*
 * Takes type names apart with one recursive cursor parser, compares them part by part and writes
 * them back. Each generic argument goes through the same Parser::parse as the outer name, one
 * level deeper, and matches() and text() follow the same recursion. A name that fails at any level
 * fails as a whole.
 */
#include "nrbf/TypeName.h"

namespace nrbf {

namespace {

// The outermost name is depth 0, so depth 32 still parses and 33 is refused. This bounds the
// recursion, and with it the stack that nested input can use.
constexpr int kMaxDepth = 32;

std::string_view trim(std::string_view s)
{
	while (!s.empty() && s.front() == ' ')
		s.remove_prefix(1);
	while (!s.empty() && s.back() == ' ')
		s.remove_suffix(1);
	return s;
}

// Folds only ASCII A to Z, so the result does not depend on the locale; other bytes must be
// identical.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
	if (a.size() != b.size())
		return false;
	for (std::size_t i = 0; i < a.size(); ++i) {
		char x = a[i], y = b[i];
		if (x >= 'A' && x <= 'Z')
			x = static_cast<char>(x - 'A' + 'a');
		if (y >= 'A' && y <= 'Z')
			y = static_cast<char>(y - 'A' + 'a');
		if (x != y)
			return false;
	}
	return true;
}

class Parser {
public:
	explicit Parser(std::string_view text) : s_(text) {}

	// With `inBrackets` set, success leaves the cursor on the closing ']' for the caller to
	// consume. Otherwise the whole text must have been used up.
	bool parse(TypeName& out, int depth, bool inBrackets);
	bool atEnd() const { return i_ == s_.size(); }

private:
	bool peek(char c) const { return i_ < s_.size() && s_[i_] == c; }
	bool peekAt(std::size_t ahead, char c) const { return i_ + ahead < s_.size() && s_[i_ + ahead] == c; }

	std::string_view s_;
	std::size_t i_ = 0;
};

bool Parser::parse(TypeName& out, int depth, bool inBrackets)
{
	if (depth > kMaxDepth)
		return false;
	std::size_t start = i_;
	while (i_ < s_.size() && s_[i_] != '[' && s_[i_] != ']' && s_[i_] != ',')
		++i_;
	out.name = std::string(trim(s_.substr(start, i_ - start)));
	if (out.name.empty())
		return false;
	// Two brackets open generic arguments, while "[]" or "[," starts an array suffix.
	// "List`1[[System.Int32, mscorlib]][]" gives the name "List`1", one argument with its own
	// library, and the suffix "[]".
	if (peek('[') && peekAt(1, '[')) {
		++i_;
		for (;;) {
			if (!peek('['))
				return false;
			++i_;
			// The reference survives the recursive call, which adds only to the argument's own
			// vector and not to this one.
			TypeName& argument = out.arguments.emplace_back();
			if (!parse(argument, depth + 1, true) || !peek(']'))
				return false;
			++i_;
			if (peek(',')) {
				++i_;
				continue;
			}
			if (!peek(']'))
				return false;
			++i_;
			break;
		}
	}
	while (peek('[') && (peekAt(1, ']') || peekAt(1, ','))) {
		std::size_t suffixStart = i_;
		++i_;
		while (peek(','))
			++i_;
		if (!peek(']'))
			return false;
		++i_;
		out.arraySuffix += s_.substr(suffixStart, i_ - suffixStart);
	}
	if (peek(',')) {
		++i_;
		std::size_t libStart = i_;
		while (i_ < s_.size() && !(inBrackets && s_[i_] == ']'))
			++i_;
		std::string_view whole = s_.substr(libStart, i_ - libStart);
		std::size_t comma = whole.find(',');
		out.library = std::string(trim(whole.substr(0, comma)));
		if (comma != std::string_view::npos)
			out.libraryDetails = std::string(whole.substr(comma));
		if (out.library.empty())
			return false;
	}
	return inBrackets ? peek(']') : atEnd();
}

} // namespace

std::optional<TypeName> TypeName::parse(std::string_view text)
{
	if (text.size() > 4096)
		return std::nullopt;
	Parser parser(text);
	TypeName result;
	if (!parser.parse(result, 0, false))
		return std::nullopt;
	return result;
}

bool TypeName::matches(const TypeName& pattern) const
{
	if (name != pattern.name || arraySuffix != pattern.arraySuffix ||
	    arguments.size() != pattern.arguments.size())
		return false;
	// The test is one-sided: a pattern that names a library does not match a type without one. The
	// rule applies again to each generic argument.
	if (!pattern.library.empty() && !equalsIgnoringCase(library, pattern.library))
		return false;
	for (std::size_t i = 0; i < arguments.size(); ++i)
		if (!arguments[i].matches(pattern.arguments[i]))
			return false;
	return true;
}

bool TypeName::matches(std::string_view pattern) const
{
	std::optional<TypeName> parsed = parse(pattern);
	return parsed && matches(*parsed);
}

// Spacing around the name and library is normalised, so "A ,B" comes back as "A, B".
std::string TypeName::text() const
{
	std::string out = name;
	if (!arguments.empty()) {
		out += '[';
		for (std::size_t i = 0; i < arguments.size(); ++i) {
			if (i)
				out += ',';
			out += '[';
			out += arguments[i].text();
			out += ']';
		}
		out += ']';
	}
	out += arraySuffix;
	if (!library.empty()) {
		out += ", ";
		out += library;
		out += libraryDetails;
	}
	return out;
}

} // namespace nrbf
