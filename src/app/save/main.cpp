// agency-save: the save inspector.
//   agency-save dump FILE        the decoded graph as JSON on stdout
//   agency-save recode IN OUT    decode IN and encode it again into OUT
//   agency-save check FILE       decode FILE and check it as the game's save
//   agency-save export FILE      the save as one line of text on stdout
//   agency-save import TEXT DIR  the save in the text file TEXT becomes DIR's save
//   agency-save --help

#include "app/save/SaveDump.h"

#include "data/DataInit.h"
#include "data/LoadReport.h"
#include "save/SaveBackups.h"
#include "save/SaveCodec.h"
#include "save/SaveFile.h"
#include "save/SaveRecords.h"
#include "save/SaveText.h"

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "platform/FolderLock.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace {

// Also the status for a folder in use, design tables that do not load, and an exception caught in
// main.
constexpr int kExitUsage = 1;
constexpr int kExitRefused = 2;

// Goes to stdout with status 0 when asked for, and to stderr with status 1 when the arguments fit
// no command. Keep it in step with the argument counts tested in run().
const char* kHelp =
	"usage: agency-save dump FILE\n"
	"       agency-save recode IN OUT\n"
	"       agency-save check FILE [--tables DIR]\n"
	"       agency-save export FILE [--tables DIR]\n"
	"       agency-save import TEXTFILE DIR [--tables DIR]\n"
	"       agency-save --help\n"
	"\n"
	"dump    print the save's object graph as JSON: every object with its id and\n"
	"        full type name; a shared object is printed once, then as {\"$ref\": id}\n"
	"recode  decode IN and encode it again into OUT (OUT is replaced only when\n"
	"        IN decodes and the new file is complete); refused while a game uses\n"
	"        OUT's folder\n"
	"check   decode FILE and check it as the game's save (the root, exactly the\n"
	"        game's records in order, every record's shape and values); prints one\n"
	"        line: what the save holds, or why the game would refuse it (and a line\n"
	"        for each fault the game repairs as it loads, such as furniture off the\n"
	"        floor going back to the bag); the table\n"
	"        ids the records name are checked against the design tables in DIR\n"
	"        (default content/tables)\n"
	"\n"
	"export  print FILE as one line of save text (a header, the version, the\n"
	"        bytes in base64 and a checksum) to copy into the game's settings or\n"
	"        keep; a file the game would refuse is exported all the same, with a\n"
	"        warning on stderr, so that it can still be rescued\n"
	"import  read a line of save text from TEXTFILE, check it exactly as the game\n"
	"        checks a save file, and only then make it the save of the data folder\n"
	"        DIR (DIR/save.bytes; the file it replaces stays as save.bytes.bak and\n"
	"        in DIR/backups); a bad text or a save the game would refuse replaces\n"
	"        nothing; refused while a game uses DIR\n"
	"\n"
	"exit status: 0 done, 1 usage or file error, 2 the save was refused (the\n"
	"reason and its byte offset are printed on stderr)\n";

// On false the reason has already been printed, so callers only return their status.
bool readFile(const std::string& path, std::vector<uint8_t>& out)
{
	// With an error code, a missing file becomes a message here instead of an exception.
	std::error_code ec;
	auto size = std::filesystem::file_size(path, ec);
	if (ec) {
		std::cerr << "agency-save: " << path << ": " << ec.message() << "\n";
		return false;
	}
	// The reader refuses anything this large anyway; do not read it all in.
	if (size > nrbf::Limits{}.maxFileBytes) {
		// Hands back one byte more than the limit and reports success, so the refusal comes from
		// the reader or the caller's own size check. For dump that means status 2, not the status
		// of a file error.
		out.assign(static_cast<std::size_t>(nrbf::Limits{}.maxFileBytes) + 1, 0);
		return true;
	}
	std::ifstream in(path, std::ios::binary);
	if (!in) {
		std::cerr << "agency-save: " << path << ": cannot open\n";
		return false;
	}
	out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	return true;
}

// Returns 0 or the exit status to pass on, with the message already printed. The graph in the
// result is for use only after a 0.
int decode(const std::string& path, nrbf::ReadResult& result)
{
	std::vector<uint8_t> bytes;
	if (!readFile(path, bytes))
		return kExitUsage;
	result = nrbf::Reader::read(bytes);
	if (!result.ok()) {
		std::cerr << "agency-save: " << path << ": refused at byte " << result.error->offset << ": "
		          << result.error->message << "\n";
		return kExitRefused;
	}
	return 0;
}

int dump(const std::string& path)
{
	nrbf::ReadResult r;
	if (int status = decode(path, r))
		return status;
	std::cout << SaveDump::toJson(r.graph).dump(1) << "\n";
	return 0;
}

// Decodes and encodes entirely in memory before touching the disk, so an input that is refused
// leaves OUT as it was.
int recode(const std::string& in, const std::string& out)
{
	nrbf::ReadResult r;
	if (int status = decode(in, r))
		return status;
	nrbf::WriteResult w = nrbf::Writer::write(r.graph);
	if (!w.ok()) {
		std::cerr << "agency-save: cannot encode: " << w.error->message << "\n";
		return kExitRefused;
	}
	// Writing into a game's data folder waits for the game to be closed.
	std::string lockError;
	// A bare file name has an empty parent path, which stands for the current folder. The lock
	// stays in scope until the function returns, so it covers both the write and the rename.
	std::filesystem::path outFolder = std::filesystem::path(out).parent_path();
	std::optional<platform::FolderLock> lock = platform::FolderLock::Take(outFolder.empty() ? "." : outFolder, lockError);
	if (!lock) {
		std::cerr << "agency-save: " << lockError << "\n";
		return kExitUsage;
	}
	// Next to OUT, because a rename cannot cross file systems. The process id keeps two runs
	// apart: for OUT "a/save", process 42 writes "a/save.tmp-42".
	std::string temporary = out + ".tmp-" + std::to_string(::getpid());
	{
		// The inner block closes the file before the rename. A failed open needs no test of its
		// own, since the stream stays failed and the flush reports it.
		std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
		file.write(reinterpret_cast<const char*>(w.bytes.data()), static_cast<std::streamsize>(w.bytes.size()));
		if (!file.flush()) {
			std::cerr << "agency-save: " << temporary << ": cannot write\n";
			return kExitUsage;
		}
	}
	std::error_code ec;
	// Replaces an existing OUT in one step, so a reader finds either the old file or the complete
	// new one.
	std::filesystem::rename(temporary, out, ec);
	if (ec) {
		std::cerr << "agency-save: " << out << ": " << ec.message() << "\n";
		return kExitUsage;
	}
	return 0;
}

// The records check the ids they name against the tables the game loads.
bool loadTables(const std::string& tables)
{
	// Errors are collected rather than handled one by one, and only the first is printed. Call
	// this before SaveText::Check or SaveCodec::Decode, as the commands below do.
	LoadReport report(LoadReport::Mode::Collect);
	DataInit::Load(tables, report);
	if (report.hasErrors()) {
		std::cerr << "agency-save: " << tables << ": the design tables do not load: " << report.errors().front().what()
		          << "\n";
		return false;
	}
	return true;
}

int exportText(const std::string& path, const std::string& tables)
{
	std::vector<uint8_t> bytes;
	if (!readFile(path, bytes))
		return kExitUsage;
	// Catches the oversized buffer from readFile, which would otherwise be exported as a long run
	// of zeros.
	if (bytes.size() > nrbf::Limits{}.maxFileBytes) {
		std::cerr << "agency-save: " << path << ": larger than any save\n";
		return kExitRefused;
	}
	std::string error;
	// Neither failure stops the export or changes its status. If the tables do not load, their own
	// message is printed and the check is skipped. Warnings go to stderr so that stdout holds just
	// the save text.
	if (loadTables(tables) && !SaveText::Check(bytes, error))
		std::cerr << "agency-save: warning: " << path << " is not a save the game loads (" << error
		          << "); exported all the same\n";
	std::cout << SaveText::Export(bytes) << "\n";
	return 0;
}

// The steps run from harmless to final: parse the text, load the tables, check the save, test and
// lock the folder, keep a copy of the current save, write. A failure at any step returns before
// the later ones, so keep new checks ahead of the write.
int importText(const std::string& textPath, const std::string& folder, const std::string& tables)
{
	std::vector<uint8_t> raw;
	if (!readFile(textPath, raw))
		return kExitUsage;
	std::string error;
	std::optional<std::vector<uint8_t>> bytes =
		SaveText::Import(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()), error);
	if (!bytes) {
		std::cerr << "agency-save: " << textPath << ": " << error << "; nothing was replaced\n";
		return kExitRefused;
	}
	if (!loadTables(tables))
		return kExitUsage;
	// Gathered during the check but printed only after the write succeeds, so a refused import
	// does not announce repairs.
	std::vector<std::string> repairs;
	if (!SaveText::Check(*bytes, error, &repairs)) {
		std::cerr << "agency-save: " << textPath << ": not a save the game loads: " << error << "; nothing was replaced\n";
		return kExitRefused;
	}
	std::error_code ec;
	// A missing folder simply gives false here; the import does not create one.
	if (!std::filesystem::is_directory(folder, ec)) {
		std::cerr << "agency-save: " << folder << ": not a folder; nothing was replaced\n";
		return kExitUsage;
	}
	// A running game on that folder would save over the import.
	std::string lockError;
	// Held until the function returns, so it covers the copy as well as the write.
	std::optional<platform::FolderLock> lock = platform::FolderLock::Take(folder, lockError);
	if (!lock) {
		std::cerr << "agency-save: " << lockError << "; nothing was replaced\n";
		return kExitUsage;
	}
	SaveFile file(std::filesystem::path(folder) / SaveFile::kFileName);
	SaveBackups backups(file.path());
	// A folder without a save has nothing to keep and goes straight to the write.
	if (std::filesystem::exists(file.path(), ec)) {
		// An empty path means that the copy failed. The import stops there, because the write
		// would replace a save that has no copy.
		std::filesystem::path kept = backups.KeepCopy(file.path(), SaveBackups::Clock::now(), error);
		if (kept.empty()) {
			std::cerr << "agency-save: the current save could not be kept (" << error << "); nothing was replaced\n";
			return kExitUsage;
		}
		std::cout << "the save it replaces is kept as " << kept.string() << "\n";
	}
	if (!file.Write(*bytes, error)) {
		std::cerr << "agency-save: " << error << "; the save is as it was\n";
		return kExitUsage;
	}
	for (const std::string& repair : repairs)
		std::cout << file.path().string() << ": the game will repair at load: " << repair << "\n";
	std::cout << file.path().string() << ": imported, " << bytes->size() << " bytes\n";
	return 0;
}

int check(const std::string& path, const std::string& tables)
{
	std::vector<uint8_t> bytes;
	if (!readFile(path, bytes))
		return kExitUsage;
	// Unlike export, a check cannot go on without the tables, so this ends it with status 1 and no
	// verdict on the save.
	if (!loadTables(tables))
		return kExitUsage;
	std::string error;
	std::vector<std::string> repairs;
	// Decodes against the full list of the game's records in file order. No result means refused,
	// with the reason in the error string; repairs alone do not refuse a save.
	auto records = SaveCodec::Decode(bytes, SaveRecords::InFileOrder(), error, &repairs);
	if (!records) {
		std::cerr << "agency-save: " << path << ": not a save the game loads: " << error << "\n";
		return kExitRefused;
	}
	for (const std::string& repair : repairs)
		std::cout << path << ": repaired at load: " << repair << "\n";
	// The bytes are read a second time as a plain graph, just for the object count in the summary.
	nrbf::ReadResult graph = nrbf::Reader::read(bytes);
	std::string names;
	std::size_t stored = 0;
	for (const auto& record : *records) {
		// Records that are not stored are left out of both the count and the names. Two stored
		// records print as "A, B", and a save with none prints "none".
		if (!record->Stored())
			continue;
		++stored;
		names += (names.empty() ? "" : ", ") + std::string(record->ClassName());
	}
	std::cout << path << ": a save of " << stored << " records (" << (names.empty() ? "none" : names)
	          << "), " << graph.graph.objects.size() << " objects, " << bytes.size() << " bytes\n";
	return 0;
}

int run(int argc, char** argv)
{
	// With no arguments the command is empty, matches nothing below and ends in the usage text.
	std::string command = argc > 1 ? argv[1] : "";
	if (command == "--help" || command == "-h" || command == "help") {
		std::cout << kHelp;
		return 0;
	}
	// Each command also tests its exact argument count, so a missing or extra argument falls
	// through to the usage text.
	if (command == "dump" && argc == 3)
		return dump(argv[2]);
	if (command == "check" && argc == 3)
		return check(argv[2], "content/tables");
	if (command == "check" && argc == 5 && std::string(argv[3]) == "--tables")
		return check(argv[2], argv[4]);
	if (command == "recode" && argc == 4)
		return recode(argv[2], argv[3]);
	std::string tables = "content/tables";
	int args = argc;
	// Removes a trailing "--tables DIR" before arguments are counted: "export FILE --tables DIR"
	// has argc 5 and counts as 3. The pair is recognised only at the very end, and the minimum of
	// 4 keeps the command itself from being taken for the option.
	if (argc >= 4 && std::string(argv[argc - 2]) == "--tables") {
		tables = argv[argc - 1];
		args -= 2;
	}
	if (command == "export" && args == 3)
		return exportText(argv[2], tables);
	if (command == "import" && args == 4)
		return importText(argv[2], argv[3], tables);
	std::cerr << kHelp;
	return kExitUsage;
}

} // namespace

int main(int argc, char** argv)
{
	// Turns an exception from any command, such as a failed allocation, into a message and status
	// 1. Uncaught, it would abort the program.
	try {
		return run(argc, argv);
	} catch (const std::exception& e) {
		std::cerr << "agency-save: " << e.what() << "\n";
		return kExitUsage;
	}
}
