// SPDX-License-Identifier: MIT
#include <Node.h>

#include <File.h>

#include <gtest/gtest.h>

#include <limits.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TestEnvironment.h"

using namespace TestEnvironment;


namespace {

// Checks that a node's lock has one holder at a time, in this process and between processes, and
// that it ends with Unlock, Unset or the node's destruction. For the second process a probe
// program is started on the same file, and its exit code is compared with these values, so both
// programs must agree on them.
enum ProbeResult {
	kProbeLocked = 0,
	kProbeBusy = 1,
};


// The probe program is built next to this test program.
std::string
ProbePath()
{
	char self[PATH_MAX];
	// readlink adds no terminator, so the string below is built from the returned length.
	ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
	if (length < 0)
		return std::string();
	std::string path(self, length);
	return path.substr(0, path.rfind('/')) + "/node_lock_probe";
}


// Exit code of the probe run on path, or -1 when it could not run.
int
RunProbe(const std::string& path)
{
	std::string probe = ProbePath();
	char* argv[] = {(char*)probe.c_str(), (char*)path.c_str(), nullptr};
	pid_t child;
	if (posix_spawn(&child, probe.c_str(), nullptr, nullptr, argv, environ)
		!= 0)
		return -1;
	int status;
	// Waiting for the exit means the probe no longer holds the lock when this returns. A probe
	// ended by a signal has no exit code and gives -1.
	if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
		return -1;
	return WEXITSTATUS(status);
}


class NodeLockTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fPath = MakeScratchDir("lock") + "/node";
		ASSERT_TRUE(WriteFile(fPath, "data"));
	}

	// clang-format off
	std::string	fPath;
};
// clang-format on

} // namespace


TEST_F(NodeLockTest, SecondHolderInThisProcessIsBusy)
{
	BNode first(fPath.c_str());
	BFile second(fPath.c_str(), B_READ_WRITE);
	ASSERT_EQ(first.Lock(), B_OK);
	EXPECT_EQ(second.Lock(), B_BUSY);
	// The lock does not nest: the holder itself is refused a second time.
	EXPECT_EQ(first.Lock(), B_BUSY);

	// A copy has a lock of its own, so it is refused too.
	BNode copy(first);
	ASSERT_EQ(copy.InitCheck(), B_OK);
	EXPECT_EQ(copy.Lock(), B_BUSY);

	ASSERT_EQ(first.Unlock(), B_OK);
	EXPECT_EQ(second.Lock(), B_OK);
	EXPECT_EQ(second.Unlock(), B_OK);
}


TEST_F(NodeLockTest, EndsWithUnsetAndDestruction)
{
	BNode holder(fPath.c_str());
	BNode other(fPath.c_str());
	ASSERT_EQ(holder.Lock(), B_OK);
	holder.Unset();
	EXPECT_EQ(other.Lock(), B_OK);
	// Without this the next holder would find the file busy.
	ASSERT_EQ(other.Unlock(), B_OK);

	{
		BNode scoped(fPath.c_str());
		ASSERT_EQ(scoped.Lock(), B_OK);
	}
	EXPECT_EQ(other.Lock(), B_OK);
}


TEST_F(NodeLockTest, AnotherProcessSeesTheLock)
{
	// Shows first that the probe runs and finds the file free; otherwise a -1 could not be told
	// from a lock problem.
	ASSERT_EQ(RunProbe(fPath), kProbeLocked) << "probe: " << ProbePath();

	BNode node(fPath.c_str());
	ASSERT_EQ(node.Lock(), B_OK);
	EXPECT_EQ(RunProbe(fPath), kProbeBusy);

	ASSERT_EQ(node.Unlock(), B_OK);
	EXPECT_EQ(RunProbe(fPath), kProbeLocked);
}


TEST_F(NodeLockTest, Errors)
{
	BNode node(fPath.c_str());
	EXPECT_EQ(node.Unlock(), B_BAD_VALUE);

	BNode unset;
	EXPECT_EQ(unset.Lock(), B_FILE_ERROR);
	EXPECT_EQ(unset.Unlock(), B_FILE_ERROR);

	BNode missing((fPath + ".missing").c_str());
	EXPECT_EQ(missing.InitCheck(), B_ENTRY_NOT_FOUND);
	// After the failed open the node has no file, so Lock answers as for an unset node and does
	// not repeat the earlier error.
	EXPECT_EQ(missing.Lock(), B_FILE_ERROR);
}
