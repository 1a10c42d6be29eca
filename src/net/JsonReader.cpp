#include "net/JsonReader.h"

#include <fmt/format.h>

#include <vector>

namespace net {

namespace {

using json = nlohmann::json;

// Walks the document once, refusing it past the depth limit, and keeps the
// scalar found at the wanted path. Only objects take part in a path: an array
// on the way means the path is not there.
class LimitedSax {
public:
	LimitedSax(std::vector<std::string_view> wanted, size_t maxDepth)
		: wanted(std::move(wanted)), maxDepth(maxDepth)
	{
	}

	bool null() { return scalar(JsonScalar::Kind::Other, {}); }
	bool boolean(bool) { return scalar(JsonScalar::Kind::Other, {}); }
	bool number_integer(json::number_integer_t value)
	{
		// Only a negative literal arrives here, so a zero was written "-0".
		return scalar(JsonScalar::Kind::Number, value == 0 ? "-0" : std::to_string(value));
	}
	bool number_unsigned(json::number_unsigned_t value)
	{
		// JSON has no leading zeros or '+', so the decimal form is the literal.
		return scalar(JsonScalar::Kind::Number, std::to_string(value));
	}
	bool number_float(json::number_float_t, const json::string_t& literal) { return scalar(JsonScalar::Kind::Number, literal); }
	bool string(json::string_t& value) { return scalar(JsonScalar::Kind::String, value); }
	bool binary(json::binary_t&) { return scalar(JsonScalar::Kind::Other, {}); }
	bool start_object(size_t) { return open(true); }
	bool end_object() { return close(); }
	bool start_array(size_t) { return open(false); }
	bool end_array() { return close(); }
	bool key(json::string_t& name)
	{
		frames.back().key = name;
		// A key written again replaces all that was under it, as in the DOM.
		if (onWantedPath())
			found = JsonScalar{};
		return true;
	}
	bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception&)
	{
		error = fmt::format("not JSON (at byte {0})", position);
		return false;
	}

	std::vector<std::string_view> wanted;
	size_t maxDepth;
	JsonScalar found;
	std::string error;

private:
	struct Frame {
		bool object = false;
		std::string key;
	};

	bool onWantedPath() const
	{
		if (wanted.empty() || frames.size() > wanted.size())
			return false;
		for (size_t i = 0; i < frames.size(); ++i)
			if (!frames[i].object || frames[i].key != wanted[i])
				return false;
		return true;
	}

	bool atWanted() const { return frames.size() == wanted.size() && onWantedPath(); }

	bool scalar(JsonScalar::Kind kind, std::string text)
	{
		if (atWanted()) {
			found.kind = kind;
			found.text = std::move(text);
		}
		return true;
	}

	bool open(bool object)
	{
		if (frames.size() >= maxDepth) {
			error = fmt::format("nested deeper than {0} levels", maxDepth);
			return false;
		}
		frames.push_back(Frame{object, {}});
		return true;
	}

	bool close()
	{
		frames.pop_back();
		return true;
	}

	std::vector<Frame> frames;
};

bool walk(std::string_view text, LimitedSax& sax, const JsonLimits& limits, std::string& error)
{
	if (text.size() > limits.maxBytes) {
		error = fmt::format("larger than {0} bytes", limits.maxBytes);
		return false;
	}
	const bool ok = json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true, false);
	if (!ok)
		error = sax.error.empty() ? "not JSON" : sax.error;
	return ok;
}

} // namespace

std::optional<nlohmann::json> JsonReader::parse(std::string_view text, const JsonLimits& limits, std::string& error)
{
	LimitedSax sax({}, limits.maxDepth);
	if (!walk(text, sax, limits, error))
		return std::nullopt;
	json value = json::parse(text.begin(), text.end(), nullptr, false);
	if (value.is_discarded()) {
		error = "not JSON";
		return std::nullopt;
	}
	return value;
}

std::optional<JsonScalar> JsonReader::scalarAt(std::string_view text, std::initializer_list<std::string_view> path,
	const JsonLimits& limits, std::string& error)
{
	LimitedSax sax(std::vector<std::string_view>(path), limits.maxDepth);
	if (!walk(text, sax, limits, error))
		return std::nullopt;
	return sax.found;
}

} // namespace net
