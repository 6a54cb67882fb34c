// SPDX-License-Identifier: MIT
// Listing and reading every attribute of a file with 100 of them, half
// under the desktop's plain text names (xdg.*) and half typed, through
// BNode as a host does (GetNextAttrName, then GetAttrInfo and ReadAttr for
// each), against a C program making the same calls on the same open file:
// flistxattr for the size of the list and then the list, and for each
// name fgetxattr for the size of the value and then the value. A second
// C peer reads each value in one call into a buffer that is large enough,
// the least a C program can do. The file lies in the temporary folder,
// the file system a user's files are on. Repetitions of the three run
// interleaved, so that the sides of a ratio meet the same machine; the
// ratios of their medians are printed at the end of the run.

#include <Node.h>
#include <TypeConstants.h>

#include <benchmark/benchmark.h>

#include "MedianReporter.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>
#include <vector>


namespace {

const int kAttributeCount = 100;


// The file with its attributes, made once and removed at the end. Short
// names and values, so that all hundred fit in the one block ext4 gives a
// file's attributes.
// clang-format off
class AttributeFile {
public:
	AttributeFile()
	{
		const char* folder = getenv("TMPDIR");
		std::string pattern = std::string(folder != NULL && folder[0] != '\0'
			? folder : "/tmp") + "/tarnix-attr-bench-XXXXXX";
		std::vector<char> path(pattern.begin(), pattern.end());
		path.push_back('\0');
		int fd = mkstemp(path.data());
		if (fd < 0)
			return;
		fPath = path.data();
		fFd = fd;

		BNode node(fPath.c_str());
		char name[16];
		char text[16];
		for (int i = 0; i < kAttributeCount; i++) {
			ssize_t written;
			if (i % 2 == 0) {
				snprintf(name, sizeof(name), "xdg.p%02d", i);
				snprintf(text, sizeof(text), "value-%02d", i);
				written = node.WriteAttr(name, B_STRING_TYPE, 0, text, 8);
			} else {
				snprintf(name, sizeof(name), "t%02d", i);
				int32 value = i;
				written = node.WriteAttr(name, B_INT32_TYPE, 0, &value, 4);
			}
			if (written < 0) {
				fprintf(stderr, "AttributeBench: %s: error %#lx\n", name,
					(unsigned long)(uint32)written);
				fError = true;
			}
		}
	}

	~AttributeFile()
	{
		if (fFd >= 0)
			close(fFd);
		if (!fPath.empty())
			unlink(fPath.c_str());
	}

	bool IsReady() const { return fFd >= 0 && !fError; }
	const char* Path() const { return fPath.c_str(); }
	int Descriptor() const { return fFd; }

private:
	std::string		fPath;
	int				fFd = -1;
	bool			fError = false;
};
// clang-format on


AttributeFile&
File()
{
	static AttributeFile file;
	return file;
}


void
BM_Node(benchmark::State& state)
{
	if (!File().IsReady()) {
		state.SkipWithError("the attributes could not be written");
		return;
	}
	BNode node(File().Path());
	std::vector<char> buffer;
	char name[B_ATTR_NAME_LENGTH];
	for (auto _ : state) {
		node.RewindAttrs();
		size_t total = 0;
		while (node.GetNextAttrName(name) == B_OK) {
			attr_info info;
			if (node.GetAttrInfo(name, &info) != B_OK)
				continue;
			buffer.resize((size_t)info.size);
			ssize_t read = node.ReadAttr(name, info.type, 0, buffer.data(),
				buffer.size());
			if (read > 0)
				total += (size_t)read;
		}
		benchmark::DoNotOptimize(total);
	}
}
BENCHMARK(BM_Node)->UseRealTime();


// Lists the names as a C program does, their size and then the list, and
// reads each user attribute's value with the given call; the bytes read.
template<typename ReadValue>
size_t
ReadEachValue(int fd, ReadValue readValue)
{
	ssize_t size = flistxattr(fd, NULL, 0);
	if (size <= 0)
		return 0;
	char* list = (char*)malloc((size_t)size);
	size = flistxattr(fd, list, (size_t)size);
	size_t total = 0;
	for (ssize_t at = 0; at < size; at += strlen(list + at) + 1) {
		if (strncmp(list + at, "user.", 5) != 0)
			continue;
		ssize_t length = readValue(list + at);
		if (length > 0)
			total += (size_t)length;
	}
	free(list);
	return total;
}


void
BM_SameCallsInC(benchmark::State& state)
{
	int fd = File().Descriptor();
	size_t capacity = 0;
	char* value = NULL;
	for (auto _ : state) {
		size_t total = ReadEachValue(fd, [&](const char* name) {
			ssize_t length = fgetxattr(fd, name, NULL, 0);
			if (length < 0)
				return length;
			if ((size_t)length > capacity) {
				capacity = (size_t)length;
				value = (char*)realloc(value, capacity);
			}
			return fgetxattr(fd, name, value, (size_t)length);
		});
		benchmark::DoNotOptimize(total);
	}
	free(value);
}
BENCHMARK(BM_SameCallsInC)->UseRealTime();


void
BM_OneReadEachInC(benchmark::State& state)
{
	int fd = File().Descriptor();
	char value[512];
	for (auto _ : state) {
		size_t total = ReadEachValue(fd, [&](const char* name) {
			return fgetxattr(fd, name, value, sizeof(value));
		});
		benchmark::DoNotOptimize(total);
	}
}
BENCHMARK(BM_OneReadEachInC)->UseRealTime();


void
PrintSummary(const MedianReporter& reporter)
{
	double node = reporter.Nanoseconds("BM_Node/real_time");
	double same = reporter.Nanoseconds("BM_SameCallsInC/real_time");
	double least = reporter.Nanoseconds("BM_OneReadEachInC/real_time");
	if (node <= 0 || same <= 0 || least <= 0)
		return;
	printf("\nListing and reading %d attributes: BNode %.1f us\n",
		kAttributeCount, node / 1e3);
	printf("  %.2f x the same calls in C (%.1f us)\n", node / same, same / 1e3);
	printf("  %.2f x one read of each value in C (%.1f us)\n", node / least,
		least / 1e3);
	printf("(%s of %d interleaved repetitions)\n", reporter.Figure(),
		reporter.Repetitions());
}

} // namespace


int
main(int argc, char** argv)
{
	if (!InitializeInterleaved(argc, argv, 15))
		return 1;

	MedianReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	PrintSummary(reporter);
	benchmark::Shutdown();
	return 0;
}
