// SPDX-License-Identifier: MIT
#ifndef PATH_STRING_H
#define PATH_STRING_H

#include <string>

namespace BPrivate {

// Lexical work on path strings; nothing here looks at the disk.

// "dir" and "leaf" joined by exactly one slash.
std::string JoinPath(const std::string& dir, const std::string& leaf);

// A relative path prefixed with the current folder.
std::string AbsolutePath(const std::string& path);

// Resolves "." and "..", and folds repeated slashes; ".." at the root
// stays at the root. Expects an absolute path.
std::string NormalizePath(const std::string& path);

// Drops trailing slashes, keeping a lone "/".
std::string TrimTrailingSlashes(const std::string& path);

// The parts before and after the last slash of a trimmed absolute path;
// the parent of "/x" is "/", and "/" has no leaf.
std::string ParentOf(const std::string& path);
std::string LeafOf(const std::string& path);

} // namespace BPrivate

#endif // PATH_STRING_H
