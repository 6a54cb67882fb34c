// SPDX-License-Identifier: MIT
#include <Message.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "SettingsFile.h"
#include "TestEnvironment.h"
#include "ViewerSettings.h"


// The host reads what Tarnix Prefs saves, through the same reader: the
// names and folder come from one place, a hard-linked document whose
// rewrite was cut short is read from the whole copy kept beside it, and
// reading never creates a document.
TEST(ViewerSettingsTest, ReadsWhatThePreferencesSave)
{
	std::string folder = TestEnvironment::ConfigHome() + "/kelvaro/Tarnix";
	std::string path = folder + "/" + kLabelFile;

	BMessage read;
	read.AddString("stale", "x");
	EXPECT_EQ(ReadViewerSettings(kLabelFile, &read), B_ENTRY_NOT_FOUND);
	EXPECT_TRUE(read.IsEmpty());
	EXPECT_NE(access(path.c_str(), F_OK), 0);

	SettingsFile saved(kLabelFile, kSettingsFolder, kSettingsDirectory);
	saved.AddString("META:count", "Count");
	ASSERT_EQ(saved.Save(), B_OK);
	ASSERT_EQ(ReadViewerSettings(kLabelFile, &read), B_OK);
	EXPECT_STREQ(read.GetString("META:count", ""), "Count");

	// A rewrite in place of a linked file leaves the old content beside
	// it until it is done; meanwhile the file itself may be half written.
	ASSERT_EQ(link(path.c_str(), (folder + "/second-link").c_str()), 0);
	ASSERT_EQ(rename(path.c_str(), (folder + "/.labels.old").c_str()), 0);
	ASSERT_TRUE(TestEnvironment::WriteFile(path, "half a docu"));
	ASSERT_EQ(ReadViewerSettings(kLabelFile, &read), B_OK);
	EXPECT_STREQ(read.GetString("META:count", ""), "Count");

	ASSERT_EQ(unlink((folder + "/.labels.old").c_str()), 0);
	EXPECT_NE(ReadViewerSettings(kLabelFile, &read), B_OK);
	EXPECT_TRUE(read.IsEmpty());
}
