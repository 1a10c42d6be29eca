/*
 * Keeps typed key-value settings in memory, backed by one small text file. open() takes the file
 * whole or not at all: one that cannot be read or parsed is moved aside and the values start
 * empty. Setters change the map and go through written(), which saves at once for keys on the
 * flush list; other changes wait for a call to save(). save() writes a temporary file and renames
 * it over the real one, so a failed write leaves the old contents in place.
 */
#include "platform/Preferences.h"

#include "platform/Log.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace platform {

namespace {

// The first line must match this exactly, or parse() refuses the file.
constexpr std::string_view kHeader = "agency-preferences 1";

// A raw newline would end the record, since parse() reads line by line. Doubling the backslash
// lets unescape() tell a typed backslash and n from a newline: a, newline, b is stored as the four
// characters a\nb.
std::string escape(std::string_view text)
{
	std::string out;
	for (char c : text) {
		if (c == '\\')
			out += "\\\\";
		else if (c == '\n')
			out += "\\n";
		else if (c == '\r')
			out += "\\r";
		else
			out += c;
	}
	return out;
}

// Gives nullopt for an unknown escape or a lone backslash at the end, which makes parse() refuse
// the whole file.
std::optional<std::string> unescape(std::string_view text)
{
	std::string out;
	for (std::size_t i = 0; i < text.size(); ++i) {
		char c = text[i];
		if (c != '\\') {
			out += c;
			continue;
		}
		if (++i == text.size())
			return std::nullopt;
		switch (text[i]) {
		case '\\': out += '\\'; break;
		case 'n': out += '\n'; break;
		case 'r': out += '\r'; break;
		default: return std::nullopt;
		}
	}
	return out;
}

bool syncAndClose(int fd)
{
	bool ok = ::fsync(fd) == 0;
	// close comes first in the expression so that the descriptor is released even when fsync
	// failed.
	return ::close(fd) == 0 && ok;
}

bool writeAll(int fd, const std::string& data)
{
	std::size_t done = 0;
	while (done < data.size()) {
		ssize_t n = ::write(fd, data.data() + done, data.size() - done);
		if (n < 0) {
			if (errno == EINTR)
				continue;
			return false;
		}
		// write may take fewer bytes than asked, so the next round goes on from here.
		done += static_cast<std::size_t>(n);
	}
	return true;
}

// A plain file of at most kMaxBytes, read without blocking: a FIFO or a
// device in its place must not hold the start, nor a huge file fill memory.
bool readSmallFile(const std::filesystem::path& file, std::string& out)
{
	int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
	if (fd < 0)
		return false;
	struct stat info {};
	// Checks the opened descriptor rather than the path, so the file examined is the one read.
	if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > Preferences::kMaxBytes) {
		::close(fd);
		return false;
	}
	char buffer[4096];
	for (;;) {
		ssize_t n = ::read(fd, buffer, sizeof buffer);
		if (n < 0 && errno == EINTR)
			continue;
		// The size is counted again because the file may grow after fstat. Only end of file, n ==
		// 0, is a success.
		if (n <= 0 || out.size() + static_cast<std::size_t>(n) > static_cast<std::size_t>(Preferences::kMaxBytes)) {
			::close(fd);
			return n == 0;
		}
		out.append(buffer, static_cast<std::size_t>(n));
	}
}

} // namespace

bool Preferences::open(const std::filesystem::path& file)
{
	path = file;
	values.clear();
	damaged.reset();
	changed = false;
	std::error_code missing;
	// symlink_status does not follow links, so a dangling link counts as present and is handled as
	// damaged. A missing file is a normal first start with no values.
	if (!std::filesystem::exists(std::filesystem::symlink_status(file, missing)))
		return true;
	std::string content;
	if (readSmallFile(file, content) && parse(content))
		return true;

	// parse() may have stored entries before it met the bad line.
	values.clear();
	std::filesystem::path aside = file;
	aside += ".damaged";
	// Steps past the copies of earlier failures: prefs.damaged, then prefs.damaged.1, and so on up
	// to .999.
	for (int n = 1; std::filesystem::exists(aside) && n < 1000; ++n) {
		aside = file;
		aside += ".damaged." + std::to_string(n);
	}
	std::error_code error;
	std::filesystem::rename(file, aside, error);
	if (error) {
		Log::always(LogLevel::Warning, "Prefs",
			fmt::format("damaged preferences {0} could not be moved aside ({1}); starting from defaults",
				file.string(), error.message()));
		// Keep the damaged file where it is rather than write over it.
		path.clear();
	} else {
		damaged = aside;
		Log::always(LogLevel::Warning, "Prefs",
			fmt::format("damaged preferences {0} kept as {1}; starting from defaults", file.string(), aside.string()));
	}
	return false;
}

const std::filesystem::path& Preferences::file() const
{
	return path;
}

const std::optional<std::filesystem::path>& Preferences::damagedCopy() const
{
	return damaged;
}

bool Preferences::hasKey(std::string_view key) const
{
	return values.contains(std::string(key));
}

int32_t Preferences::getInt(std::string_view key, int32_t fallback) const
{
	const Value* value = values.find(std::string(key));
	// A string stored under the key also gives the fallback; nothing is converted.
	return value && value->isInt ? value->number : fallback;
}

std::string Preferences::getString(std::string_view key, std::string fallback) const
{
	const Value* value = values.find(std::string(key));
	return value && !value->isInt ? value->text : fallback;
}

bool Preferences::setInt(std::string_view key, int32_t number)
{
	if (!validKey(key)) {
		Log::error("Prefs", "refused key {0}", key);
		return false;
	}
	// An existing key keeps its place in the file, and a string under it becomes a number.
	values.set(std::string(key), Value{true, number, {}});
	written(key);
	return true;
}

bool Preferences::setString(std::string_view key, std::string_view text)
{
	if (!validKey(key)) {
		Log::error("Prefs", "refused key {0}", key);
		return false;
	}
	values.set(std::string(key), Value{false, 0, std::string(text)});
	written(key);
	return true;
}

void Preferences::deleteKey(std::string_view key)
{
	// Deleting does not consult the flush list, so it reaches the disk only with a later save.
	if (values.erase(std::string(key)))
		changed = true;
}

void Preferences::deleteAll()
{
	if (!values.empty())
		changed = true;
	values.clear();
}

void Preferences::setFlushKeys(std::vector<std::string> keys)
{
	flushKeys = std::move(keys);
}

bool Preferences::dirty() const
{
	return changed;
}

bool Preferences::save()
{
	// Empty when a damaged file could not be moved aside; the values then live in memory only.
	if (path.empty())
		return false;
	// A name of this process's own, so that two writers never share one.
	std::filesystem::path temporary = path;
	temporary += ".tmp-" + std::to_string(::getpid());
	std::string data = serialise();
	int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
	if (fd < 0) {
		Log::error("Prefs", "cannot write {0}: {1}", temporary.string(), std::strerror(errno));
		return false;
	}
	bool ok = writeAll(fd, data);
	// The data is synced before the rename, or a crash could leave the real name on incomplete
	// contents.
	ok = syncAndClose(fd) && ok;
	if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
		Log::error("Prefs", "cannot write {0}: {1}", path.string(), std::strerror(errno));
		std::remove(temporary.c_str());
		return false;
	}
	// The rename itself must reach the disk too.
	int folder = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	// The new file is already in place here, so a folder that cannot be opened or synced does not
	// fail the save.
	if (folder >= 0)
		syncAndClose(folder);
	changed = false;
	return true;
}

bool Preferences::validKey(std::string_view key)
{
	// Keys can hold no space or newline, which parse() relies on to find where a key ends.
	if (key.empty() || key.size() > 64)
		return false;
	return std::all_of(key.begin(), key.end(), [](char c) {
		return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.'
			|| c == '-';
	});
}

// Lines: the header, then "i <key> <int>" or "s <key> <escaped text>".
bool Preferences::parse(const std::string& content)
{
	std::istringstream lines(content);
	std::string line;
	if (!std::getline(lines, line) || line != kHeader)
		return false;
	while (std::getline(lines, line)) {
		// The shortest valid line has four characters: a one-letter key with empty text, "s k ".
		if (line.size() < 4 || (line[0] != 'i' && line[0] != 's') || line[1] != ' ')
			return false;
		std::size_t space = line.find(' ', 2);
		if (space == std::string::npos)
			return false;
		// In "i volume 7" the space is at 8, so the key is the 6 characters from 2 and the rest is
		// "7". Later spaces belong to the text.
		std::string key = line.substr(2, space - 2);
		std::string_view rest = std::string_view(line).substr(space + 1);
		// serialise() writes each key once, so a repeated key marks the file as damaged.
		if (!validKey(key) || values.contains(key))
			return false;
		if (line[0] == 'i') {
			auto number = NumberText::parseInt32(rest);
			if (!number)
				return false;
			values.insert(key, Value{true, *number, {}});
		} else {
			auto text = unescape(rest);
			if (!text)
				return false;
			values.insert(key, Value{false, 0, std::move(*text)});
		}
	}
	return true;
}

std::string Preferences::serialise() const
{
	std::string out(kHeader);
	out += '\n';
	// The map walks in insertion order, so loading and saving again keeps the order of the lines.
	for (const auto& [key, value] : values) {
		if (value.isInt)
			out += "i " + key + " " + std::to_string(value.number) + "\n";
		else
			out += "s " + key + " " + escape(value.text) + "\n";
	}
	return out;
}

void Preferences::written(std::string_view key)
{
	// Set before saving because a successful save() clears it; after a failed one it stays true.
	changed = true;
	if (std::find(flushKeys.begin(), flushKeys.end(), key) != flushKeys.end())
		save();
}

} // namespace platform
