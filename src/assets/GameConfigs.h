#pragma once

// The static asset settings, fixed when the program starts: the load mode, the
// platform folder name and the roots every asset path is built from. The
// content directory is where the content builder's output lives (next to the
// game binary, or given with --content); the data directory is the player's
// writable folder.

#include "assets/AssetLoadMode.h"

#include <string>
#include <string_view>

class GameConfigs {
public:
	static AssetLoadMode LoadAssetMode();
	static std::string_view CurPlatformName();
	// The content directory + "/android".
	static std::string StreamingAssetABRootPath();
	// The manifest bundle: the content directory + "/android/android".
	static std::string StreamingAssetManifestPath();
	// The data directory + "/GameRes" (editor mode only).
	static std::string GameResPath();
	static std::string GameResExportPath();

	// Set once at start-up, before the asset manager is made.
	static void SetContentDirectory(std::string directory);
	static void SetDataDirectory(std::string directory);
	static void SetLoadAssetMode(AssetLoadMode mode);
	static const std::string& ContentDirectory();

	// The built content root for a game binary in `binaryDirectory`:
	// "<dir>/content" if it holds a manifest, else "<dir>/../content", else empty.
	static std::string FindContentRoot(const std::string& binaryDirectory);
};
