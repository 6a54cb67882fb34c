// SPDX-License-Identifier: MIT
#ifndef HOST_PATH_H
#define HOST_PATH_H

#include <string>

namespace BPrivate {

// The one place where the platform's folder layout meets the host's.
// Paths under the platform folders that application code names literally
// (/boot/home, /boot/home/config, /boot/home/config/settings, ...) become
// the XDG folders that stand for them; every other path is returned as
// given. The environment is read at each call.
std::string HostPath(const char* path);
std::string HostPath(const std::string& path);

// The host folders behind the mapping, with their XDG defaults.
std::string HomeFolder();
std::string ConfigFolder();
std::string DataFolder();
std::string StateFolder();
std::string TempFolder();
std::string SystemDataFolder();

} // namespace BPrivate

#endif // HOST_PATH_H
