/*
 * Wraps a libzip archive opened read-only and gives access to its entries by name. Open is the way
 * in: it either returns a bundle that owns the archive handle until destruction, or null with a
 * reason. Read relies on Size to bound and size its buffer before inflating, and FindByStem turns
 * a bare asset name into the entry name that Read expects.
 */
#include "assets/AssetBundle.h"

#include "assets/PathUtil.h"

#include <zip.h>

#include <filesystem>
#include <system_error>

std::unique_ptr<AssetBundle> AssetBundle::Open(const std::string& path, std::string* error)
{
	std::error_code ec;
	if (!std::filesystem::is_regular_file(path, ec)) {
		if (error)
			*error = "no bundle file " + path;
		return nullptr;
	}
	int code = 0;
	zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
	if (!archive) {
		if (error) {
			zip_error_t zipError;
			zip_error_init_with_code(&zipError, code);
			*error = "not a readable bundle " + path + ": " + zip_error_strerror(&zipError);
			// Releases what the error object holds, so the text has to be copied into the string
			// first.
			zip_error_fini(&zipError);
		}
		return nullptr;
	}
	// The constructor is private, which make_unique could not reach.
	return std::unique_ptr<AssetBundle>(new AssetBundle(path, archive));
}

AssetBundle::AssetBundle(std::string path, zip* archive)
	: path(std::move(path)), archive(archive)
{
}

AssetBundle::~AssetBundle()
{
	// Discard closes the archive without writing anything back.
	if (archive)
		zip_discard(archive);
}

std::vector<std::string> AssetBundle::Names() const
{
	std::vector<std::string> names;
	const zip_int64_t count = zip_get_num_entries(archive, 0);
	for (zip_int64_t i = 0; i < count; ++i) {
		const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
		// Entries without a readable name are skipped, so positions in the result may differ from
		// archive indices.
		if (name)
			names.emplace_back(name);
	}
	return names;
}

bool AssetBundle::Contains(std::string_view entry) const
{
	const std::string name(entry);
	return zip_name_locate(archive, name.c_str(), ZIP_FL_ENC_GUESS) >= 0;
}

std::optional<uint64_t> AssetBundle::Size(std::string_view entry) const
{
	// libzip wants a NUL-terminated name, which a string_view does not promise.
	const std::string name(entry);
	zip_stat_t stat;
	zip_stat_init(&stat);
	// The size field means something only when its valid bit is set.
	if (zip_stat(archive, name.c_str(), ZIP_FL_ENC_GUESS, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
		return std::nullopt;
	return stat.size;
}

std::optional<std::vector<uint8_t>> AssetBundle::Read(std::string_view entry) const
{
	const std::optional<uint64_t> size = Size(entry);
	// Tested before the buffer is allocated; an entry of exactly kMaxEntryBytes still passes.
	if (!size || *size > kMaxEntryBytes)
		return std::nullopt;
	const std::string name(entry);
	// Held from opening the entry until it is closed, so reads of one bundle do not interleave.
	const std::lock_guard<std::mutex> turn(reading);
	zip_file_t* file = zip_fopen(archive, name.c_str(), ZIP_FL_ENC_GUESS);
	if (!file)
		return std::nullopt;
	std::vector<uint8_t> bytes(static_cast<std::size_t>(*size));
	// A corrupt entry may inflate to fewer bytes than its header claims (or fail
	// its checksum): that is a failed read, not a short asset.
	const zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
	// An empty entry skips the read and succeeds as 0 equals 0, giving an empty vector rather than
	// none. A read error returns -1, which matches no size.
	const bool complete = got == static_cast<zip_int64_t>(bytes.size());
	zip_fclose(file);
	if (!complete)
		return std::nullopt;
	return bytes;
}

std::string AssetBundle::FindByStem(std::string_view stem) const
{
	const std::string wanted = PathUtil::ToLowerAscii(stem);
	for (const std::string& name : Names()) {
		const std::size_t slash = name.rfind('/');
		std::string_view base = slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1);
		// Only the last extension goes: "Click_Sound.mp3" matches the stem "click_sound", but
		// "a.b.png" needs "a.b". With several matches, the first in archive order wins.
		const std::size_t dot = base.rfind('.');
		if (dot != std::string_view::npos)
			base = base.substr(0, dot);
		// Only top-level entries name the bundle's asset; nested ones are its parts.
		if (slash == std::string::npos && PathUtil::ToLowerAscii(base) == wanted)
			return name;
	}
	return {};
}
