// SPDX-License-Identifier: MIT
#include <Entry.h>
#include <Looper.h>
#include <Message.h>
#include <Node.h>
#include <NodeMonitor.h>
#include <Path.h>
#include <String.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestEnvironment.h"
#include "storage/NodeMonitorTable.h"

namespace {

// Keeps every node monitor message it gets, for the test thread to wait
// on. The wait's limit only keeps a broken build from hanging.
class Collector : public BLooper {
public:
	Collector() :
		BLooper("node monitor collector")
	{
		Run();
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != B_NODE_MONITOR) {
			BLooper::MessageReceived(message);
			return;
		}
		std::lock_guard<std::mutex> lock(fLock);
		fMessages.push_back(*message);
		fChanged.notify_all();
	}

	// The first message not yet taken that matches; false when none came.
	bool Take(const std::function<bool(const BMessage&)>& matches,
		BMessage* found = NULL)
	{
		std::unique_lock<std::mutex> lock(fLock);
		bool came = fChanged.wait_for(lock, std::chrono::seconds(20), [&] {
			for (size_t i = 0; i < fMessages.size(); i++) {
				if (matches(fMessages[i])) {
					if (found != NULL)
						*found = fMessages[i];
					fMessages.erase(fMessages.begin() + i);
					return true;
				}
			}
			return false;
		});
		return came;
	}

	std::vector<BMessage> Messages()
	{
		std::lock_guard<std::mutex> lock(fLock);
		return fMessages;
	}

	void Close()
	{
		stop_watching(BMessenger(this));
		if (Lock())
			Quit();
	}

private:
	std::mutex fLock;
	std::condition_variable fChanged;
	std::vector<BMessage> fMessages;
};


int64
Int64(const BMessage& message, const char* name)
{
	int64 value = 0;
	message.FindInt64(name, &value);
	return value;
}


std::function<bool(const BMessage&)>
Opcode(int32 opcode, const char* name = NULL)
{
	return [=](const BMessage& message) {
		if (message.GetInt32("opcode", -1) != opcode)
			return false;
		return name == NULL || BString(message.GetString("name", "")) == name;
	};
}


std::function<bool(const BMessage&)>
Attribute(const char* attr, int32 cause)
{
	return [=](const BMessage& message) {
		return message.GetInt32("opcode", -1) == B_ATTR_CHANGED
			&& BString(message.GetString("attr", "")) == attr
			&& message.GetInt32("cause", -1) == cause;
	};
}


ino_t
InodeOf(const std::string& path)
{
	struct stat st;
	return lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}


void
WriteBytes(const std::string& path, const std::string& bytes, int flags)
{
	int fd = open(path.c_str(), O_WRONLY | O_CREAT | flags, 0644);
	ASSERT_GE(fd, 0);
	ASSERT_EQ(write(fd, bytes.data(), bytes.size()), (ssize_t)bytes.size());
	close(fd);
}


class NodeMonitorTest : public testing::Test {
protected:
	void SetUp() override
	{
		fFolder = TestEnvironment::MakeScratchDir("monitor");
		fFile = fFolder + "/document";
		WriteBytes(fFile, "first", O_TRUNC);
		fCollector = new Collector();
	}

	void TearDown() override { fCollector->Close(); }

	// Watches the node at path, opened as a program would.
	status_t Watch(const std::string& path, uint32 flags)
	{
		BNode node(path.c_str());
		node_ref ref;
		status_t status = node.GetNodeRef(&ref);
		if (status != B_OK)
			return status;
		return watch_node(&ref, flags, BMessenger(fCollector));
	}

	std::string fFolder;
	std::string fFile;
	Collector* fCollector;
};


TEST_F(NodeMonitorTest, AttributesAddedChangedAndRemovedAreNamed)
{
	ASSERT_EQ(Watch(fFile, B_WATCH_ATTR), B_OK);
	ino_t node = InodeOf(fFile);

	ASSERT_EQ(setxattr(fFile.c_str(), "user.Mail:subject", "CSTRa", 5, 0), 0);
	BMessage message;
	ASSERT_TRUE(
		fCollector->Take(Attribute("Mail:subject", B_ATTR_CREATED), &message));
	EXPECT_EQ(message.what, (uint32)B_NODE_MONITOR);
	EXPECT_EQ(Int64(message, "node"), (int64)node);

	ASSERT_EQ(setxattr(fFile.c_str(), "user.Mail:subject", "CSTRb", 5, 0), 0);
	ASSERT_TRUE(fCollector->Take(Attribute("Mail:subject", B_ATTR_CHANGED)));

	ASSERT_EQ(removexattr(fFile.c_str(), "user.Mail:subject"), 0);
	ASSERT_TRUE(fCollector->Take(Attribute("Mail:subject", B_ATTR_REMOVED)));

	// A change of the permission bits is no attribute change, and a
	// watcher of attributes alone is not told of it: the next message is
	// the next attribute's.
	ASSERT_EQ(chmod(fFile.c_str(), 0600), 0);
	ASSERT_EQ(setxattr(fFile.c_str(), "user.next", "CSTRc", 5, 0), 0);
	ASSERT_TRUE(fCollector->Take(Attribute("next", B_ATTR_CREATED)));
	EXPECT_TRUE(fCollector->Messages().empty());
}


TEST_F(NodeMonitorTest, FileRenamedOverAsADocumentIsSaved)
{
	ASSERT_EQ(Watch(fFile, B_WATCH_NAME | B_WATCH_STAT), B_OK);
	ASSERT_EQ(Watch(fFolder, B_WATCH_DIRECTORY), B_OK);
	ino_t folder = InodeOf(fFolder);
	ino_t old = InodeOf(fFile);

	std::string temporary = fFolder + "/.document.tmp";
	WriteBytes(temporary, "second", O_TRUNC);
	ASSERT_EQ(rename(temporary.c_str(), fFile.c_str()), 0);
	ino_t replacement = InodeOf(fFile);

	// The watched file lost its name; the folder lost it and got the new
	// file under that name, through a rename or as a new entry when the
	// temporary file was gone before it was seen.
	BMessage message;
	ASSERT_TRUE(fCollector->Take(
		[&](const BMessage& m) {
			return m.GetInt32("opcode", -1) == B_ENTRY_REMOVED
				&& Int64(m, "node") == (int64)old
				&& !m.HasInt64("from directory");
		},
		&message));
	EXPECT_STREQ(message.GetString("name", ""), "document");
	EXPECT_EQ(Int64(message, "directory"), (int64)folder);

	ASSERT_TRUE(fCollector->Take(
		[&](const BMessage& m) {
			int32 opcode = m.GetInt32("opcode", -1);
			return (opcode == B_ENTRY_MOVED || opcode == B_ENTRY_CREATED)
				&& BString(m.GetString("name", "")) == "document";
		},
		&message));
	EXPECT_EQ(Int64(message, "node"), (int64)replacement);
	if (message.GetInt32("opcode", -1) == B_ENTRY_MOVED) {
		EXPECT_STREQ(message.GetString("from name", ""), ".document.tmp");
		EXPECT_EQ(Int64(message, "from directory"), (int64)folder);
		EXPECT_EQ(Int64(message, "to directory"), (int64)folder);
	} else
		EXPECT_EQ(Int64(message, "directory"), (int64)folder);

	// The old file's watch ended with its name; the new one can be
	// watched in turn.
	ASSERT_EQ(Watch(fFile, B_WATCH_STAT), B_OK);
	WriteBytes(fFile, "third", O_APPEND);
	ASSERT_TRUE(fCollector->Take([&](const BMessage& m) {
		return m.GetInt32("opcode", -1) == B_STAT_CHANGED
			&& Int64(m, "node") == (int64)replacement;
	}));
}


TEST_F(NodeMonitorTest, FileRewrittenInPlaceAsAHardLinkedDocumentIs)
{
	std::string link = fFolder + "/link";
	ASSERT_EQ(::link(fFile.c_str(), link.c_str()), 0);
	ASSERT_EQ(Watch(fFile, B_WATCH_NAME | B_WATCH_STAT), B_OK);
	ino_t node = InodeOf(fFile);

	// The same length, so that only the write itself tells.
	WriteBytes(fFile, "FIRST", O_TRUNC);
	ASSERT_TRUE(fCollector->Take([&](const BMessage& m) {
		return m.GetInt32("opcode", -1) == B_STAT_CHANGED
			&& Int64(m, "node") == (int64)node;
	}));

	// Removing one of two names leaves the node and its watch.
	ASSERT_EQ(unlink(link.c_str()), 0);
	WriteBytes(fFile, "again", O_TRUNC);
	ASSERT_TRUE(fCollector->Take(Opcode(B_STAT_CHANGED)));
	for (const BMessage& message : fCollector->Messages())
		EXPECT_NE(message.GetInt32("opcode", -1), B_ENTRY_REMOVED);
}


TEST_F(NodeMonitorTest, FolderEntriesComeGoAndMove)
{
	std::string other = TestEnvironment::MakeScratchDir("monitor-other");
	std::string unwatched = TestEnvironment::MakeScratchDir("monitor-away");
	ASSERT_EQ(Watch(fFolder, B_WATCH_DIRECTORY), B_OK);
	ASSERT_EQ(Watch(other, B_WATCH_DIRECTORY), B_OK);
	ino_t folder = InodeOf(fFolder);
	ino_t otherFolder = InodeOf(other);
	ino_t node = InodeOf(fFile);

	std::string created = fFolder + "/created";
	WriteBytes(created, "", O_TRUNC);
	BMessage message;
	ASSERT_TRUE(fCollector->Take(Opcode(B_ENTRY_CREATED, "created"), &message));
	EXPECT_EQ(Int64(message, "directory"), (int64)folder);
	EXPECT_EQ(Int64(message, "node"), (int64)InodeOf(created));

	ino_t createdNode = InodeOf(created);
	ASSERT_EQ(unlink(created.c_str()), 0);
	ASSERT_TRUE(fCollector->Take(Opcode(B_ENTRY_REMOVED, "created"), &message));
	EXPECT_EQ(Int64(message, "node"), (int64)createdNode);

	// Between two watched folders: one message, with both.
	std::string moved = other + "/moved";
	ASSERT_EQ(rename(fFile.c_str(), moved.c_str()), 0);
	ASSERT_TRUE(fCollector->Take(Opcode(B_ENTRY_MOVED, "moved"), &message));
	EXPECT_EQ(Int64(message, "node"), (int64)node);
	EXPECT_EQ(Int64(message, "from directory"), (int64)folder);
	EXPECT_EQ(Int64(message, "to directory"), (int64)otherFolder);
	EXPECT_STREQ(message.GetString("from name", ""), "document");

	// Out to a folder nobody watches, and back in from it.
	std::string away = unwatched + "/away";
	ASSERT_EQ(rename(moved.c_str(), away.c_str()), 0);
	ASSERT_TRUE(fCollector->Take(Opcode(B_ENTRY_REMOVED, "moved"), &message));
	EXPECT_EQ(Int64(message, "directory"), (int64)otherFolder);
	ASSERT_EQ(rename(away.c_str(), fFile.c_str()), 0);
	ASSERT_TRUE(
		fCollector->Take(Opcode(B_ENTRY_CREATED, "document"), &message));
	EXPECT_EQ(Int64(message, "node"), (int64)node);

	for (const BMessage& left : fCollector->Messages())
		ADD_FAILURE() << "unexpected opcode " << left.GetInt32("opcode", -1);
}


// The kernel tells a folder's watch about its entries' writes too; they
// are not the folder's.
TEST_F(NodeMonitorTest, AnEntrysWritesAreNotItsFoldersStat)
{
	ASSERT_EQ(Watch(fFolder, B_WATCH_STAT | B_WATCH_DIRECTORY), B_OK);
	WriteBytes(fFile, "more", O_APPEND);
	ASSERT_EQ(chmod(fFile.c_str(), 0600), 0);
	WriteBytes(fFolder + "/sentinel", "", O_TRUNC);
	ASSERT_TRUE(fCollector->Take(Opcode(B_ENTRY_CREATED, "sentinel")));
	for (const BMessage& message : fCollector->Messages())
		ADD_FAILURE() << "unexpected opcode " << message.GetInt32("opcode", -1);
}


TEST_F(NodeMonitorTest, WatchedFileIsFollowedWhereItMovesAndUntilItGoes)
{
	std::string elsewhere
		= TestEnvironment::MakeScratchDir("monitor-elsewhere");
	ASSERT_EQ(Watch(fFile, B_WATCH_NAME), B_OK);
	int32 watched = BPrivate::NodeMonitorTable::Default().CountWatchedNodes();

	std::string moved = elsewhere + "/renamed";
	ASSERT_EQ(rename(fFile.c_str(), moved.c_str()), 0);
	BMessage message;
	ASSERT_TRUE(fCollector->Take(Opcode(B_ENTRY_MOVED, "renamed"), &message));
	EXPECT_EQ(Int64(message, "from directory"), (int64)InodeOf(fFolder));
	EXPECT_EQ(Int64(message, "to directory"), (int64)InodeOf(elsewhere));
	EXPECT_STREQ(message.GetString("from name", ""), "document");
	// The message leads to where the file is now.
	entry_ref ref((dev_t)message.GetInt32("device", 0),
		(ino_t)Int64(message, "to directory"), message.GetString("name", ""));
	BPath path;
	ASSERT_EQ(BEntry(&ref).GetPath(&path), B_OK);
	EXPECT_EQ(std::string(path.Path()), moved);

	ASSERT_EQ(unlink(moved.c_str()), 0);
	ASSERT_TRUE(fCollector->Take(Opcode(B_ENTRY_REMOVED, "renamed"), &message));
	EXPECT_EQ(Int64(message, "directory"), (int64)InodeOf(elsewhere));
	EXPECT_EQ(BPrivate::NodeMonitorTable::Default().CountWatchedNodes(),
		watched - 1);
}


TEST_F(NodeMonitorTest, StoppedWatchesSendNothing)
{
	std::string sentinel = fFolder + "/sentinel";
	WriteBytes(sentinel, "", O_TRUNC);
	ASSERT_EQ(Watch(fFile, B_WATCH_ATTR), B_OK);
	ASSERT_EQ(Watch(sentinel, B_WATCH_ATTR), B_OK);

	BNode node(fFile.c_str());
	node_ref ref;
	ASSERT_EQ(node.GetNodeRef(&ref), B_OK);
	ASSERT_EQ(watch_node(&ref, B_STOP_WATCHING, BMessenger(fCollector)), B_OK);

	// Two rounds on the sentinel: whatever the stopped watch might have
	// sent with the first would have come by the second.
	ASSERT_EQ(setxattr(fFile.c_str(), "user.quiet", "CSTRx", 5, 0), 0);
	for (const char* value : {"CSTR1", "CSTR2"}) {
		ASSERT_EQ(setxattr(sentinel.c_str(), "user.tick", value, 5, 0), 0);
		ASSERT_TRUE(fCollector->Take([](const BMessage& m) {
			return BString(m.GetString("attr", "")) == "tick";
		}));
	}
	EXPECT_TRUE(fCollector->Messages().empty());
}


TEST_F(NodeMonitorTest, NodesReachedThroughTheirFolderOrNotAtAll)
{
	// Not open, but an entry of a folder the program has been to.
	BEntry entry(fFile.c_str());
	node_ref ref;
	ASSERT_EQ(entry.GetNodeRef(&ref), B_OK);
	EXPECT_EQ(watch_node(&ref, B_WATCH_STAT, BMessenger(fCollector)), B_OK);

	std::string hidden = TestEnvironment::MakeScratchDir("monitor-hidden");
	std::string file = hidden + "/unknown";
	WriteBytes(file, "", O_TRUNC);
	struct stat st;
	ASSERT_EQ(stat(file.c_str(), &st), 0);
	node_ref unknown(st.st_dev, st.st_ino);
	EXPECT_EQ(watch_node(&unknown, B_WATCH_STAT, BMessenger(fCollector)),
		B_ENTRY_NOT_FOUND);

	EXPECT_EQ(watch_node(NULL, B_WATCH_STAT, BMessenger(fCollector)),
		B_BAD_VALUE);
	EXPECT_EQ(watch_node(&ref, B_WATCH_STAT, BMessenger()), B_BAD_VALUE);
	EXPECT_EQ(watch_node(&ref, B_WATCH_STAT, NULL, NULL), B_BAD_VALUE);
}


TEST_F(NodeMonitorTest, MoreWatchesThanAllowedSaySoOnce)
{
	BPrivate::NodeMonitorTable& table = BPrivate::NodeMonitorTable::Default();
	ASSERT_EQ(Watch(fFile, B_WATCH_ATTR), B_OK);
	table.SetWatchLimit(table.CountWatchedNodes());

	std::vector<std::string> files;
	for (int i = 0; i < 3; i++) {
		files.push_back(fFolder + "/more" + std::to_string(i));
		WriteBytes(files.back(), "", O_TRUNC);
	}
	testing::internal::CaptureStderr();
	std::vector<status_t> results;
	for (const std::string& file : files)
		results.push_back(Watch(file, B_WATCH_ATTR));
	std::string said = testing::internal::GetCapturedStderr();
	table.SetWatchLimit(-1);

	for (status_t result : results)
		EXPECT_EQ(result, B_NO_MORE_FDS);
	EXPECT_NE(said.find("max_user_watches"), std::string::npos) << said;
	EXPECT_EQ(said.find('\n'), said.size() - 1) << said;

	// What was watched before still is.
	ASSERT_EQ(setxattr(fFile.c_str(), "user.still", "CSTRx", 5, 0), 0);
	ASSERT_TRUE(fCollector->Take(Attribute("still", B_ATTR_CREATED)));
}

} // namespace
