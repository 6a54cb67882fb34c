// SPDX-License-Identifier: MIT
#include "PathString.h"

#include <limits.h>
#include <unistd.h>

#include <vector>


namespace BPrivate {


// Joins, cleans and splits slash-separated paths as plain text, each function returning a new
// string. A ".." just drops the part before it, so symbolic links are not considered. AbsolutePath
// is the one that asks the system, for the current folder.
std::string
JoinPath(const std::string& dir, const std::string& leaf)
{
	if (leaf.empty())
		return dir;
	if (dir.empty())
		return leaf;

	std::string joined = dir;
	if (joined.back() != '/')
		joined += '/';
	// "/a/" and "//b" give "/a/b"; a leaf of slashes alone adds nothing.
	size_t start = leaf.find_first_not_of('/');
	if (start != std::string::npos)
		joined.append(leaf, start, std::string::npos);
	return joined;
}


std::string
AbsolutePath(const std::string& path)
{
	if (!path.empty() && path[0] == '/')
		return path;

	char cwd[PATH_MAX];
	// getcwd() fails if, say, the folder was removed; the path then starts at the root.
	if (getcwd(cwd, sizeof(cwd)) == NULL)
		return "/" + path;
	return JoinPath(cwd, path);
}


std::string
NormalizePath(const std::string& path)
{
	std::vector<std::string> parts;
	size_t start = 0;
	while (start <= path.size()) {
		size_t end = path.find('/', start);
		if (end == std::string::npos)
			end = path.size();
		std::string part = path.substr(start, end - start);
		// For "/a/./b//../c" the parts grow to a, b; ".." removes b, and c makes it "/a/c".
		if (part == "..") {
			if (!parts.empty())
				parts.pop_back();
		} else if (!part.empty() && part != ".")
			parts.push_back(part);
		start = end + 1;
	}

	std::string normalized;
	for (const std::string& part : parts)
		normalized += "/" + part;
	return normalized.empty() ? std::string("/") : normalized;
}


std::string
TrimTrailingSlashes(const std::string& path)
{
	std::string trimmed = path;
	while (trimmed.size() > 1 && trimmed.back() == '/')
		trimmed.pop_back();
	return trimmed;
}


std::string
ParentOf(const std::string& path)
{
	size_t slash = path.rfind('/');
	if (slash == std::string::npos)
		return std::string();
	// Skips a whole run of slashes: in "/a//b" the last slash is at 3 and the parent ends at 1,
	// giving "/a".
	size_t end = path.find_last_not_of('/', slash);
	if (end == std::string::npos)
		return "/";
	return path.substr(0, end + 1);
}


std::string
LeafOf(const std::string& path)
{
	size_t slash = path.rfind('/');
	if (slash == std::string::npos)
		return path;
	return path.substr(slash + 1);
}


} // namespace BPrivate
