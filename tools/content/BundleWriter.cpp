/*
 * Collects named byte blocks and turns them into a zip archive, first in memory and then on disk.
 * Encode builds the whole archive in a libzip buffer and copies it out; Write calls Encode,
 * compares the result with the existing file and replaces that file only when the bytes differ.
 * The sorted map of entries fixes their order, and constant times, attributes and compression
 * settings keep the output repeatable.
 */
#include "BundleWriter.h"

#include "assets/AssetType.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// 1980-01-01 00:00:00, the first moment a zip timestamp can say.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;
// External attributes carry the Unix mode in their upper 16 bits: a regular file with permissions
// 0644. The unsigned literal keeps the shift from overflowing a signed int.
constexpr zip_uint32_t kUnixFileMode = 0100644u << 16;

// Reads the whole file. An empty file succeeds with no bytes; false means it could not be opened
// or reading broke off.
bool readFile(const fs::path& path, std::vector<uint8_t>& bytes)
{
	std::ifstream in(path, std::ios::binary);
	if (!in)
		return false;
	bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	return !in.bad();
}

} // namespace

void BundleWriter::Add(const std::string& name, std::vector<uint8_t> bytes)
{
	entries[name] = std::move(bytes);
}

bool BundleWriter::Contains(const std::string& name) const
{
	return entries.count(name) != 0;
}

std::size_t BundleWriter::Count() const
{
	return entries.size();
}

bool BundleWriter::Encode(std::vector<uint8_t>& out, std::string& error) const
{
	out.clear();
	// libzip writes no file for an archive without entries; an empty bundle is
	// still a bundle the game opens, so it gets the bare end record.
	if (entries.empty()) {
		out = {'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
		return true;
	}
	zip_error_t zipError;
	zip_error_init(&zipError);
	zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zipError);
	if (!target) {
		error = zip_error_strerror(&zipError);
		zip_error_fini(&zipError);
		return false;
	}
	zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &zipError);
	if (!archive) {
		error = zip_error_strerror(&zipError);
		zip_source_free(target);
		zip_error_fini(&zipError);
		return false;
	}
	// The opened archive owns `target` and releases it on close or discard. This extra reference
	// keeps the buffer alive for reading back, and each path below must free it once.
	zip_source_keep(target);
	for (const auto& [name, bytes] : entries) {
		// The 0 leaves ownership of the bytes here. libzip reads them only in zip_close, so
		// `entries` must stay unchanged until then.
		zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
		const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
		if (index < 0) {
			// A successful add hands the source to the archive; after a failed one it is still
			// ours to free.
			if (source)
				zip_source_free(source);
			// The message belongs to the archive, so it is copied before zip_discard.
			error = "cannot add " + name + ": " + zip_strerror(archive);
			zip_discard(archive);
			zip_source_free(target);
			zip_error_fini(&zipError);
			return false;
		}
		const auto entry = static_cast<zip_uint64_t>(index);
		// Pictures and sounds are compressed already; deflating them again only
		// costs time at every load.
		const AssetType type = AssetTypeOfFile(name);
		const bool store = type == AssetType::Picture || type == AssetType::Sound;
		zip_set_file_compression(archive, entry, store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
		zip_file_set_dostime(archive, entry, kDosTime, kDosDate, 0);
		zip_file_set_external_attributes(archive, entry, 0, ZIP_OPSYS_UNIX, kUnixFileMode);
	}
	// Compression and writing happen here, so errors in entry data can first appear at this point.
	// A failed close leaves the archive open, hence the discard.
	if (zip_close(archive) != 0) {
		error = std::string("cannot write the archive: ") + zip_strerror(archive);
		zip_discard(archive);
		zip_source_free(target);
		zip_error_fini(&zipError);
		return false;
	}
	zip_stat_t stat;
	bool ok = zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0;
	if (ok) {
		out.resize(static_cast<std::size_t>(stat.size));
		ok = zip_source_read(target, out.data(), out.size()) == static_cast<zip_int64_t>(out.size());
		zip_source_close(target);
	}
	if (!ok)
		error = "cannot read the written archive back";
	zip_source_free(target);
	zip_error_fini(&zipError);
	return ok;
}

bool BundleWriter::Write(const std::string& path, std::string& error, bool* changed) const
{
	std::vector<uint8_t> bytes;
	if (!Encode(bytes, error)) {
		error = path + ": " + error;
		return false;
	}
	std::vector<uint8_t> existing;
	if (readFile(path, existing) && existing == bytes) {
		if (changed)
			*changed = false;
		return true;
	}
	std::error_code ec;
	fs::create_directories(fs::path(path).parent_path(), ec);
	// Written beside the target and then renamed, so a failed write leaves the old bundle in
	// place. The inner block closes the stream before the rename.
	const std::string temporary = path + ".partial";
	{
		std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
		out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
		if (!out.flush()) {
			error = "cannot write " + temporary;
			return false;
		}
	}
	fs::rename(temporary, path, ec);
	if (ec) {
		error = "cannot replace " + path + ": " + ec.message();
		fs::remove(temporary, ec);
		return false;
	}
	if (changed)
		*changed = true;
	return true;
}
