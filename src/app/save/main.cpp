// agency-save: the save inspector.
//   agency-save dump FILE        the decoded graph as JSON on stdout
//   agency-save recode IN OUT    decode IN and encode it again into OUT
//   agency-save --help

#include "app/save/SaveDump.h"

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>

namespace {

constexpr int kExitUsage = 1;
constexpr int kExitRefused = 2;

const char* kHelp =
	"usage: agency-save dump FILE\n"
	"       agency-save recode IN OUT\n"
	"       agency-save --help\n"
	"\n"
	"dump    print the save's object graph as JSON: every object with its id and\n"
	"        full type name; a shared object is printed once, then as {\"$ref\": id}\n"
	"recode  decode IN and encode it again into OUT (OUT is replaced only when\n"
	"        IN decodes and the new file is complete)\n"
	"\n"
	"exit status: 0 done, 1 usage or file error, 2 the save was refused (the\n"
	"reason and its byte offset are printed on stderr)\n";

bool readFile(const std::string& path, std::vector<uint8_t>& out)
{
	std::error_code ec;
	auto size = std::filesystem::file_size(path, ec);
	if (ec) {
		std::cerr << "agency-save: " << path << ": " << ec.message() << "\n";
		return false;
	}
	// The reader refuses anything this large anyway; do not read it all in.
	if (size > nrbf::Limits{}.maxFileBytes) {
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
	std::string temporary = out + ".tmp";
	{
		std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
		file.write(reinterpret_cast<const char*>(w.bytes.data()), static_cast<std::streamsize>(w.bytes.size()));
		if (!file.flush()) {
			std::cerr << "agency-save: " << temporary << ": cannot write\n";
			return kExitUsage;
		}
	}
	std::error_code ec;
	std::filesystem::rename(temporary, out, ec);
	if (ec) {
		std::cerr << "agency-save: " << out << ": " << ec.message() << "\n";
		return kExitUsage;
	}
	return 0;
}

int run(int argc, char** argv)
{
	std::string command = argc > 1 ? argv[1] : "";
	if (command == "--help" || command == "-h" || command == "help") {
		std::cout << kHelp;
		return 0;
	}
	if (command == "dump" && argc == 3)
		return dump(argv[2]);
	if (command == "recode" && argc == 4)
		return recode(argv[2], argv[3]);
	std::cerr << kHelp;
	return kExitUsage;
}

} // namespace

int main(int argc, char** argv)
{
	try {
		return run(argc, argv);
	} catch (const std::exception& e) {
		std::cerr << "agency-save: " << e.what() << "\n";
		return kExitUsage;
	}
}
