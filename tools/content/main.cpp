// agency-content: builds the game's content root, or lists what one holds.
//
//   agency-content --ui content/ui --art STAGE/art --sound STAGE/sound
//                  --tables content/tables --out build/content
//   agency-content --list build/content

#include "ContentBuilder.h"
#include "assets/ContentCatalog.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

// Prints to stderr and returns 2, so main can exit with `return usage()`; a bad command line stays
// distinct from a failed build or empty listing, which exit with 1.
int usage()
{
	std::fprintf(stderr,
		"usage: agency-content --ui DIR --art DIR --sound DIR --tables DIR --out DIR\n"
		"       agency-content --list CONTENT_ROOT\n");
	return 2;
}

} // namespace

int main(int argc, char** argv)
{
	ContentBuilder::Options options;
	std::string listRoot;
	for (int i = 1; i < argc; ++i) {
		const std::string flag = argv[i];
		// Every flag needs a value. With `--ui a --out`, argc is 4 and `--out` sits at i = 3, so 3
		// + 1 >= 4 ends in usage.
		if (i + 1 >= argc)
			return usage();
		// Advancing i here makes the loop step by pairs. The value is taken as is, even if it
		// starts with `--`, and a repeated flag overwrites the earlier one.
		const std::string value = argv[++i];
		if (flag == "--ui")
			options.uiDirectory = value;
		else if (flag == "--art")
			options.artDirectory = value;
		else if (flag == "--sound")
			options.soundDirectory = value;
		else if (flag == "--tables")
			options.tablesDirectory = value;
		else if (flag == "--out")
			options.outDirectory = value;
		else if (flag == "--list")
			listRoot = value;
		else
			return usage();
	}
	// Listing wins over any build flags given alongside it, and nothing is built.
	if (!listRoot.empty()) {
		const auto entries = ContentCatalog::Scan(listRoot);
		if (entries.empty()) {
			std::fprintf(stderr, "agency-content: no built content in %s\n", listRoot.c_str());
			return 1;
		}
		ContentCatalog::Print(entries, std::cout);
		return 0;
	}
	// Only the output directory is checked here; the other directories may reach the builder
	// empty.
	if (options.outDirectory.empty())
		return usage();

	ContentBuilder builder(options);
	const bool ok = builder.Build();
	// Messages are printed before ok is tested, so a failed build still reports them.
	for (const std::string& warning : builder.warnings())
		std::fprintf(stderr, "agency-content: warning: %s\n", warning.c_str());
	for (const std::string& error : builder.errors())
		std::fprintf(stderr, "agency-content: error: %s\n", error.c_str());
	if (!ok)
		return 1;
	std::printf("agency-content: %d bundles (%d changed), %d tables in %s\n", builder.bundleCount(),
		builder.changedCount(), builder.tableCount(), options.outDirectory.c_str());
	return 0;
}
