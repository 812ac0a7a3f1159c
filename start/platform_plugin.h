#pragma once
// Qt's platform plugins, looked for where Qt looks and by the keys their
// metadata gives, as Qt finds them.

#include <optional>
#include <string>

// Whether Qt would find a plugin for `platform` ("xcb", "wayland"...), without loading it.
bool PlatformPluginInstalled(const std::string& platform);

// Why the plugin found for `platform` does not load, in Qt's words (the library
// it lacks, for one); none when it loads or is not installed.
std::optional<std::string> PlatformPluginFailure(const std::string& platform);
