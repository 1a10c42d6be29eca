#pragma once

// Builds the content root the game loads: the ten UI package bundle pairs,
// one bundle per staged sprite, tile, effect or sound, the manifest bundle with
// every bundle's dependencies, and a copy of the design tables. The layout it
// reads and writes is described in tools/content/README.md.
//
// The builder owns "<out>/android" and "<out>/tables": files there that this
// build did not write are removed, so a deleted source leaves no stale bundle.
// Every problem names the file it is about; any error fails the build.

#include "BundleWriter.h"

#include <string>
#include <utility>
#include <vector>

class ContentBuilder {
public:
	class Options {
	public:
		std::string uiDirectory;     // content/ui
		std::string artDirectory;    // <stage>/art
		std::string soundDirectory;  // <stage>/sound
		std::string tablesDirectory; // content/tables
		std::string outDirectory;    // the content root
	};

	explicit ContentBuilder(Options options);

	// True when everything was written; errors() says what went wrong.
	bool Build();

	const std::vector<std::string>& errors() const { return errorList; }
	const std::vector<std::string>& warnings() const { return warningList; }
	// Bundles written (or found unchanged), tables copied, files replaced.
	int bundleCount() const { return bundles; }
	int tableCount() const { return tables; }
	int changedCount() const { return changed; }

	// Whether a file belongs in a UI package's resource bundle (pictures,
	// sounds, fonts) rather than its description bundle.
	static bool IsUIResourceFile(const std::string& relativePath);

private:
	void BuildUIPackages();
	void BuildAssetBundles();
	void WritePending();
	void CopyTables();
	void RemoveStaleFiles();
	bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes);

private:
	Options options;
	std::vector<std::string> errorList;
	std::vector<std::string> warningList;
	std::vector<std::pair<std::string, BundleWriter>> pending;
	std::vector<std::string> written;
	int bundles = 0;
	int tables = 0;
	int changed = 0;
};
