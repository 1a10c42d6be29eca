/*
 * Turns staged art, sounds, UI package files and design tables into the content root. Build first
 * gathers bundles in memory in `pending`, with problems going to the error and warning lists, and
 * stops before touching the output if there are errors. It then writes the bundles and copies the
 * tables, recording each output path in `written`. Stale files are removed last and only after an
 * error-free run, because `written` is what tells a current file from a leftover.
 */
#include "ContentBuilder.h"

#include "BundleWriter.h"
#include "assets/AssetBundleManifest.h"
#include "assets/AssetType.h"
#include "assets/PathUtil.h"
#include "assets/ResourceManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Reads the whole file. An empty file succeeds with no bytes, so callers must test the return
// value and not the size.
bool readFile(const fs::path& path, std::vector<uint8_t>& bytes)
{
	std::ifstream in(path, std::ios::binary);
	if (!in)
		return false;
	bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	return !in.bad();
}

// Regular files below `root`, as sorted generic relative paths. Hidden files
// and editor leftovers are not content.
std::vector<std::string> listFiles(const fs::path& root)
{
	std::vector<std::string> files;
	std::error_code ec;
	if (!fs::is_directory(root, ec))
		return files;
	// With the error code overloads a folder that cannot be read ends the walk instead of
	// throwing.
	for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
		const std::string name = it->path().filename().string();
		if (!name.empty() && (name.front() == '.' || name.back() == '~' || name == "__pycache__")) {
			// Skipping a folder's own entry is not enough: without this call the walk would still
			// go down into it.
			if (it->is_directory(ec))
				it.disable_recursion_pending();
			continue;
		}
		if (it->is_regular_file(ec))
			files.push_back(fs::relative(it->path(), root, ec).generic_string());
	}
	// Directory order is unspecified; sorting makes messages and the choice between clashing files
	// the same on every run.
	std::sort(files.begin(), files.end());
	return files;
}

std::string withoutExtension(const std::string& path)
{
	const std::size_t slash = path.rfind('/');
	const std::size_t dot = path.rfind('.');
	// The dot must belong to the file name and not be its first character: "a.b/c" and "a/.x" stay
	// whole, while "a/b.png" gives "a/b". Without a slash, npos + 1 wraps to 0, so the last test
	// also covers ".x".
	if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
		return path;
	return path.substr(0, dot);
}

std::string fileNameOf(const std::string& path)
{
	const std::size_t slash = path.rfind('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One bundle to be: its files, its dependencies as written, and where it came from.
class PlannedBundle {
public:
	std::string source;
	std::string mainEntry;
	BundleWriter writer;
	std::vector<std::string> dependencies;
};

} // namespace

ContentBuilder::ContentBuilder(Options options)
	: options(std::move(options))
{
}

bool ContentBuilder::IsUIResourceFile(const std::string& relativePath)
{
	const AssetType type = AssetTypeOfFile(relativePath);
	if (type == AssetType::Picture || type == AssetType::Sound)
		return true;
	// Fonts are matched by lower-cased ending, so "Title.TTF" counts; the name must be longer than
	// the extension itself.
	const std::string lower = PathUtil::ToLowerAscii(relativePath);
	for (const char* extension : {".ttf", ".otf", ".ttc"})
		if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, extension) == 0)
			return true;
	return false;
}

bool ContentBuilder::Build()
{
	// All results are reset, so one builder can run again without carrying over messages, counts
	// or paths.
	errorList.clear();
	warningList.clear();
	written.clear();
	bundles = tables = changed = 0;
	if (options.outDirectory.empty()) {
		errorList.push_back("no output directory given");
		return false;
	}
	pending.clear();
	BuildUIPackages();
	BuildAssetBundles();
	// Nothing is written until every source has been read and checked, and a
	// failed build leaves the old output as it was rather than half-replaced.
	if (!errorList.empty())
		return false;
	WritePending();
	CopyTables();
	if (errorList.empty())
		RemoveStaleFiles();
	return errorList.empty();
}

// Writes one file unless the disk already has the same bytes. An unchanged file still returns true
// but does not add to `changed`.
bool ContentBuilder::WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
	std::vector<uint8_t> existing;
	// Normalised the same way as the paths RemoveStaleFiles looks up. Unchanged files must be
	// recorded too, or they would be deleted as stale.
	written.push_back(fs::path(path).lexically_normal().string());
	if (readFile(path, existing) && existing == bytes)
		return true;
	std::error_code ec;
	fs::create_directories(fs::path(path).parent_path(), ec);
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
	if (!out.flush()) {
		errorList.push_back("cannot write " + path);
		return false;
	}
	++changed;
	return true;
}

void ContentBuilder::BuildUIPackages()
{
	std::vector<std::string> descList;
	std::vector<std::string> resList;
	// Both lists are read below with the same index as kPackageNames, so they must follow its
	// order and be at least as long.
	PathUtil::GetPanelkitResPathAndroid(options.outDirectory, descList, resList);
	std::error_code ec;
	if (fs::is_directory(options.artDirectory, ec)) {
		for (const auto& entry : fs::directory_iterator(options.artDirectory, ec)) {
			const std::string name = entry.path().filename().string();
			// Only a warning: a mistyped folder name would otherwise drop its art without notice.
			if (entry.is_directory(ec) && name != "sprites" && ResourceManager::PackageIndex(name) == 0)
				warningList.push_back("staged art folder " + entry.path().string() + " is neither a UI package nor sprites/; ignored");
		}
	}
	std::string emptyPackages;
	for (std::size_t i = 0; i < ResourceManager::kPackageNames.size(); ++i) {
		const std::string package(ResourceManager::kPackageNames[i]);
		BundleWriter desc;
		BundleWriter res;
		// Maps each relative path to the source that claimed it, so a later duplicate can name the
		// file that hides it.
		std::map<std::string, std::string> origin;
		// Hand-made package files first: a staged picture of the same name loses.
		for (const fs::path& folder : {fs::path(options.uiDirectory) / package, fs::path(options.artDirectory) / package}) {
			// An unset directory option leaves just the package name, whose parent path is empty.
			// Skipping it avoids reading a folder of that name from the working directory.
			if (folder.parent_path().empty() || !fs::is_directory(folder, ec))
				continue;
			for (const std::string& relative : listFiles(folder)) {
				const std::string source = (folder / relative).string();
				if (!PathUtil::IsSafeAssetName(relative)) {
					errorList.push_back(source + ": the name cannot be a package file name (no \"\\\", \":\" or \"..\")");
					continue;
				}
				if (const auto seen = origin.find(relative); seen != origin.end()) {
					warningList.push_back(source + " is shadowed by " + seen->second);
					continue;
				}
				std::vector<uint8_t> bytes;
				if (!readFile(source, bytes)) {
					errorList.push_back("cannot read " + source);
					continue;
				}
				origin[relative] = source;
				(IsUIResourceFile(relative) ? res : desc).Add(relative, std::move(bytes));
			}
		}
		// A package without files still gets both of its bundles below; the names are gathered
		// into a single warning.
		if (origin.empty())
			emptyPackages += (emptyPackages.empty() ? "" : " ") + package;
		pending.emplace_back(resList[i], std::move(res));
		pending.emplace_back(descList[i], std::move(desc));
	}
	if (!emptyPackages.empty())
		warningList.push_back("UI packages without files (their bundles are empty): " + emptyPackages);
}

// Plans sprites and sounds first and reads the .deps files afterwards, so a dependency may name
// any planned asset whatever the order of the files. Bundle names are lower-cased, so sources that
// differ only in case meet under one name.
void ContentBuilder::BuildAssetBundles()
{
	std::map<std::string, PlannedBundle> planned;
	std::map<std::string, fs::path> depsFiles;

	// Claims a bundle name for a source, or records an error and returns null if the name is
	// unusable or taken. The returned pointer stays valid as more bundles are added, since map
	// nodes do not move.
	auto plan = [&](const std::string& bundleName, const std::string& source) -> PlannedBundle* {
		if (!PathUtil::IsSafeAssetName(bundleName)) {
			errorList.push_back(source + ": the name cannot be an asset name (no \"\\\", \":\" or \"..\")");
			return nullptr;
		}
		auto [it, inserted] = planned.try_emplace(bundleName);
		if (!inserted) {
			errorList.push_back(source + " and " + it->second.source + " both become the bundle " + bundleName +
				" (files of one asset go together in a <name>.bundle folder)");
			return nullptr;
		}
		it->second.source = source;
		return &it->second;
	};

	const fs::path sprites = fs::path(options.artDirectory) / "sprites";
	std::set<std::string> folderBundles;
	for (const std::string& relative : listFiles(sprites)) {
		const fs::path source = sprites / relative;
		// The first ".bundle/" splits the path: "fx/Boom.bundle/parts/a.png" gives the folder
		// "fx/Boom", the bundle "fx/boom" and the inner path "parts/a.png".
		const std::size_t marker = relative.find(".bundle/");
		if (marker != std::string::npos) {
			// A file inside "<name>.bundle/": part of one bundle made of a folder.
			const std::string folder = relative.substr(0, marker);
			const std::string bundleName = PathUtil::ToLowerAscii(folder);
			// Only the first file of a folder claims the name; the rest join the bundle already
			// planned.
			if (folderBundles.insert(bundleName).second && !plan(bundleName, (sprites / (folder + ".bundle")).string()))
				continue;
			const auto it = planned.find(bundleName);
			// If the claim failed, the name is missing or belongs to another source. The folder's
			// remaining files are then skipped, so they neither mix into that bundle nor repeat
			// the error.
			if (it == planned.end() || it->second.source != (sprites / (folder + ".bundle")).string())
				continue;
			const std::string inner = relative.substr(marker + std::string(".bundle/").size());
			std::vector<uint8_t> bytes;
			if (!readFile(source, bytes)) {
				errorList.push_back("cannot read " + source.string());
				continue;
			}
			it->second.writer.Add(PathUtil::ToLowerAscii(inner), std::move(bytes));
			// The main file sits directly in the folder and shares its name: "Boom.png" in
			// "fx/Boom.bundle" matches, "parts/Boom.png" does not.
			if (PathUtil::ToLowerAscii(withoutExtension(inner)) == PathUtil::ToLowerAscii(fileNameOf(folder)))
				it->second.mainEntry = PathUtil::ToLowerAscii(inner);
			continue;
		}
		if (relative.size() > 5 && relative.compare(relative.size() - 5, 5, ".deps") == 0) {
			// Filed under the asset's bundle name, so "fx/Boom.deps" belongs to "fx/boom".
			depsFiles[PathUtil::ToLowerAscii(withoutExtension(relative))] = source;
			continue;
		}
		PlannedBundle* bundle = plan(PathUtil::ToLowerAscii(withoutExtension(relative)), source.string());
		if (!bundle)
			continue;
		std::vector<uint8_t> bytes;
		if (!readFile(source, bytes)) {
			errorList.push_back("cannot read " + source.string());
			continue;
		}
		bundle->mainEntry = PathUtil::ToLowerAscii(fileNameOf(relative));
		bundle->writer.Add(bundle->mainEntry, std::move(bytes));
	}

	// The game asks for "<name>.mp3"; a generator's other renderings of the
	// same sound (a wav it encoded from, say) are left out rather than clashing.
	const fs::path sounds(options.soundDirectory);
	std::vector<std::string> soundFiles = listFiles(sounds);
	// Moves the mp3 files to the front and keeps the sorted order within both groups. Each mp3 is
	// then known before a wav or ogg of the same name comes up.
	std::stable_partition(soundFiles.begin(), soundFiles.end(), [](const std::string& relative) {
		return PathUtil::ToLowerAscii(relative).ends_with(".mp3");
	});
	std::set<std::string> mp3Sounds;
	for (const std::string& relative : soundFiles) {
		const fs::path source = sounds / relative;
		if (AssetTypeOfFile(relative) != AssetType::Sound) {
			warningList.push_back(source.string() + " is not a sound (mp3, ogg, wav); ignored");
			continue;
		}
		const std::string stem = PathUtil::ToLowerAscii(withoutExtension(relative));
		// With "Click.mp3" and "click.wav" the wav is ignored with a warning. An ogg and a wav
		// without an mp3 both reach plan(), where the second is an error.
		if (mp3Sounds.count(stem)) {
			warningList.push_back(source.string() + " has an mp3 beside it; ignored");
			continue;
		}
		if (PathUtil::ToLowerAscii(relative).ends_with(".mp3"))
			mp3Sounds.insert(stem);
		// Subfolders are kept under the prefix, so "ui/Click.mp3" becomes the bundle
		// "voice/ui/click".
		PlannedBundle* bundle = plan("voice/" + PathUtil::ToLowerAscii(withoutExtension(relative)), source.string());
		if (!bundle)
			continue;
		std::vector<uint8_t> bytes;
		if (!readFile(source, bytes)) {
			errorList.push_back("cannot read " + source.string());
			continue;
		}
		bundle->mainEntry = PathUtil::ToLowerAscii(fileNameOf(relative));
		bundle->writer.Add(bundle->mainEntry, std::move(bytes));
	}

	for (const auto& [bundleName, depsFile] : depsFiles) {
		const auto it = planned.find(bundleName);
		if (it == planned.end()) {
			errorList.push_back(depsFile.string() + ": no asset of that name next to it");
			continue;
		}
		std::ifstream in(depsFile);
		std::string line;
		int lineNumber = 0;
		while (std::getline(in, line)) {
			++lineNumber;
			// Removes trailing blanks and the carriage return that getline leaves on files with
			// Windows line ends.
			while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
				line.pop_back();
			if (line.empty() || line.front() == '#')
				continue;
			const std::string dependency = PathUtil::ToLowerAscii(line);
			// A dependency is written as a bundle name without extension, in any case. It must be
			// planned in this build and may not be the asset itself.
			if (!PathUtil::IsSafeAssetName(dependency) || !planned.count(dependency) || dependency == bundleName) {
				errorList.push_back(depsFile.string() + ":" + std::to_string(lineNumber) + ": \"" + line +
					"\" is not another staged asset");
				continue;
			}
			it->second.dependencies.push_back(dependency);
		}
	}

	AssetBundleManifest manifest;
	const fs::path root = fs::path(options.outDirectory) / "android";
	for (auto& [bundleName, bundle] : planned) {
		// Without a main entry the bundle is neither listed in the manifest nor queued for
		// writing.
		if (bundle.mainEntry.empty()) {
			errorList.push_back(bundle.source + ": a .bundle folder needs a file named like the folder (" +
				fileNameOf(bundleName) + ".<ext>)");
			continue;
		}
		manifest.SetDependencies(bundleName, bundle.dependencies);
		// The writer is moved out, so from here on `planned` is good only for its names.
		pending.emplace_back((root / bundleName).string(), std::move(bundle.writer));
	}
	// The UI bundles are listed too, without dependencies, so the manifest names
	// every bundle of the content root.
	for (int i = 1; i <= 10; ++i) {
		const std::string number = "0" + std::to_string(i);
		manifest.SetDependencies("Panelkit/" + number + "_res_bundle.res", {});
		manifest.SetDependencies("Panelkit/" + number + "_desc_bundle.desc", {});
	}
	BundleWriter manifestBundle;
	const std::string text = manifest.ToText();
	manifestBundle.Add(std::string(AssetBundleManifest::kAssetName), std::vector<uint8_t>(text.begin(), text.end()));
	// The manifest is itself a file called "android" inside the android folder, so an asset bundle
	// of that name would have the same path.
	if (planned.count("android"))
		errorList.push_back("a staged asset named \"android\" would replace the manifest");
	else
		pending.emplace_back((root / "android").string(), std::move(manifestBundle));
}

// Writes each queued bundle and carries on after a failure, so one run reports every bundle that
// could not be written.
void ContentBuilder::WritePending()
{
	for (const auto& [path, writer] : pending) {
		std::string error;
		bool replaced = false;
		if (!writer.Write(path, error, &replaced)) {
			errorList.push_back(error);
			continue;
		}
		written.push_back(fs::path(path).lexically_normal().string());
		// Counts unchanged bundles as well; only `changed` depends on whether the file was
		// replaced.
		++bundles;
		changed += replaced ? 1 : 0;
	}
	pending.clear();
}

void ContentBuilder::CopyTables()
{
	std::error_code ec;
	if (options.tablesDirectory.empty() || !fs::is_directory(options.tablesDirectory, ec)) {
		// A missing table folder is a warning, so a build without tables can still succeed.
		warningList.push_back("no design tables at " + options.tablesDirectory);
		return;
	}
	for (const std::string& relative : listFiles(options.tablesDirectory)) {
		// Takes only .tsv files directly in the folder, with at least one character before the
		// extension; others are passed over silently.
		if (relative.find('/') != std::string::npos || relative.size() < 5 ||
			relative.compare(relative.size() - 4, 4, ".tsv") != 0)
			continue;
		std::vector<uint8_t> bytes;
		const fs::path source = fs::path(options.tablesDirectory) / relative;
		if (!readFile(source, bytes)) {
			errorList.push_back("cannot read " + source.string());
			continue;
		}
		if (WriteFile((fs::path(options.outDirectory) / "tables" / relative).string(), bytes))
			++tables;
	}
}

void ContentBuilder::RemoveStaleFiles()
{
	// A set, since each file found on disk is looked up in it.
	const std::set<std::string> keep(written.begin(), written.end());
	std::error_code ec;
	for (const char* folder : {"android", "tables"}) {
		const fs::path base = fs::path(options.outDirectory) / folder;
		if (!fs::is_directory(base, ec))
			continue;
		// Paths are collected first and deleted after the walk, so the iterator does not run over
		// a tree that is changing.
		std::vector<fs::path> stale;
		std::vector<fs::path> folders;
		for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
			if (it->is_directory(ec))
				folders.push_back(it->path());
			else if (!keep.count(it->path().lexically_normal().string()))
				stale.push_back(it->path());
		}
		for (const fs::path& path : stale)
			fs::remove(path, ec);
		// Deepest first, so emptied parents go too.
		std::sort(folders.rbegin(), folders.rend());
		// Descending order puts "a/b" before "a", because a parent sorts ahead of its children.
		// Folders that still hold files stay.
		for (const fs::path& path : folders)
			if (fs::is_empty(path, ec))
				fs::remove(path, ec);
	}
}
