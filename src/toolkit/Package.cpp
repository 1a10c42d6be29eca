/*
 * Builds a package from a resource source in one pass, reading the settings first and then sorting
 * each listed file by its ending into component descriptions or pictures. Loading is all or
 * nothing: the first fault sets the error text and drops the half-filled package. The lookups and
 * name lists afterwards only read the two maps, which are separate, so a component and a picture
 * may share a name.
 */
#include "toolkit/Package.h"

#include "toolkit/ResourceSource.h"

#include <fmt/format.h>

namespace toolkit {

namespace {

bool endsWith(std::string_view s, std::string_view suffix)
{
	return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Drops the folder and only the last extension, so "icons/a.b.png" becomes "a.b". Files in
// different folders can therefore end up with the same item name, which the inserts in `load`
// refuse.
std::string stem(std::string_view file)
{
	std::size_t slash = file.rfind('/');
	std::string_view base = slash == std::string_view::npos ? file : file.substr(slash + 1);
	return std::string(base.substr(0, base.rfind('.')));
}

} // namespace

std::unique_ptr<Package> Package::load(std::string name, const ResourceSource& source, std::string& error)
{
	auto package = std::make_unique<Package>();
	package->packageName = name;
	// Without a package.json this stays an empty object, so the `contains` checks below simply
	// find nothing.
	nlohmann::json settings = nlohmann::json::object();
	if (auto bytes = source.read("package.json")) {
		// The final false turns off exceptions: malformed text gives a discarded value, which the
		// next test catches.
		settings = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
		if (settings.is_discarded() || !settings.is_object()) {
			error = fmt::format("{0}/package.json: not a JSON object", name);
			return nullptr;
		}
		if (settings.contains("dependencies")) {
			for (const auto& d : settings["dependencies"]) {
				if (!d.is_string()) {
					error = fmt::format("{0}/package.json: dependencies must be names", name);
					return nullptr;
				}
				package->uses.push_back(d.get<std::string>());
			}
		}
	}
	std::vector<std::string> files = source.list();
	if (files.empty()) {
		error = fmt::format("{0}: the package has no files", name);
		return nullptr;
	}
	for (const std::string& file : files) {
		// Unsafe names are skipped without an error, as are files with other endings further down.
		if (file == "package.json" || !ResourceSource::safeName(file))
			continue;
		std::string item = stem(file);
		if (endsWith(file, ".json")) {
			auto bytes = source.read(file);
			// A file that is listed but cannot be read becomes a null value, which fails the
			// object test below just as bad JSON does.
			nlohmann::json desc = bytes ? nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false)
										: nlohmann::json();
			if (desc.is_discarded() || !desc.is_object()) {
				error = fmt::format("{0}/{1}: not a JSON object", name, file);
				return nullptr;
			}
			if (!package->components.insert(item, std::move(desc))) {
				error = fmt::format("{0}/{1}: a second component named {2}", name, file, item);
				return nullptr;
			}
		} else if (endsWith(file, ".png")) {
			auto bytes = source.read(file);
			// The size is taken while the bytes are still here, since they may be moved away or
			// dropped further down.
			auto size = bytes ? Picture::pngSize(*bytes) : std::nullopt;
			if (!size) {
				error = fmt::format("{0}/{1}: not a readable PNG", name, file);
				return nullptr;
			}
			Picture pic;
			// The key carries the package name so that items of the same name in two packages stay
			// apart.
			pic.key = name + "/" + item;
			pic.width = size->first;
			pic.height = size->second;
			// A source that can read the file again keeps it; the bytes held here would only
			// wait for the texture that is made from them, and be kept beside it.
			if (ResourceSource::Reader again = source.reader(file))
				pic.read = std::move(again);
			else
				pic.png = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
			if (settings.contains("pictures") && settings["pictures"].contains(item)) {
				const auto& ps = settings["pictures"][item];
				if (ps.contains("nineSlice")) {
					const auto& n = ps["nineSlice"];
					if (!n.is_array() || n.size() != 4 || !n[0].is_number() || !n[1].is_number() ||
						!n[2].is_number() || !n[3].is_number()) {
						error = fmt::format("{0}/package.json: pictures.{1}.nineSlice must be [left, top, right, bottom]",
							name, item);
						return nullptr;
					}
					NineSlice s{n[0].get<float>(), n[1].get<float>(), n[2].get<float>(), n[3].get<float>()};
					// Opposite insets may meet but not overlap: in a picture 24 wide, left 12 and
					// right 12 pass, while 13 and 12 are refused.
					if (s.left < 0 || s.top < 0 || s.right < 0 || s.bottom < 0 || s.left + s.right > pic.width ||
						s.top + s.bottom > pic.height) {
						error = fmt::format("{0}/package.json: pictures.{1}.nineSlice does not fit the picture", name, item);
						return nullptr;
					}
					pic.nineSlice = s;
				}
			}
			if (!package->pictures.insert(item, std::move(pic))) {
				error = fmt::format("{0}/{1}: a second picture named {2}", name, file, item);
				return nullptr;
			}
		}
	}
	// This has to wait until every file has been seen, because only then is it known which
	// pictures exist. It turns a misspelt name in the settings into a load error.
	if (settings.contains("pictures")) {
		for (const auto& [item, value] : settings["pictures"].items()) {
			if (!package->pictures.contains(item)) {
				error = fmt::format("{0}/package.json: settings for a missing picture {1}", name, item);
				return nullptr;
			}
		}
	}
	return package;
}

// Null when there is no such component. The pointer refers into this package's own map, so it must
// not be used after the package is gone; `picture` works the same way.
const nlohmann::json* Package::description(std::string_view item) const
{
	return components.find(std::string(item));
}

const Picture* Package::picture(std::string_view item) const
{
	return pictures.find(std::string(item));
}

std::vector<std::string> Package::componentNames() const
{
	std::vector<std::string> names;
	for (const auto& [name, desc] : components)
		names.push_back(name);
	return names;
}

std::vector<std::string> Package::pictureNames() const
{
	std::vector<std::string> names;
	for (const auto& [name, pic] : pictures)
		names.push_back(name);
	return names;
}

} // namespace toolkit
