// SPDX-License-Identifier: MIT
#include <Alert.h>
#include <Button.h>
#include <File.h>
#include <Looper.h>
#include <Message.h>
#include <Node.h>
#include <NodeMonitor.h>
#include <String.h>
#include <TypeConstants.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <condition_variable>
#include <mutex>
#include <string>

#include <gtest/gtest.h>

#include "AttributeRow.h"
#include "AttributeSheet.h"
#include "AttributeView.h"
#include "HostFixture.h"
#include "HostWindow.h"
#include "LiveSettings.h"
#include "OffscreenWindow.h"
#include "SettingsNames.h"
#include "TestEnvironment.h"
#include "app/AppWindowList.h"

namespace fs = std::filesystem;

namespace {

// Counts the node monitor messages it gets; the test waits on them to
// know that the window, which watched the same node first, has been sent
// its own.
class Witness : public BLooper {
public:
	Witness() :
		BLooper("witness")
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
		fCount++;
		fNames.push_back(message->GetString("name", ""));
		fChanged.notify_all();
	}

	int32 Count()
	{
		std::lock_guard<std::mutex> lock(fLock);
		return fCount;
	}

	// Waits for a message beyond the first count, about an entry of that
	// name when one is given.
	bool WaitBeyond(int32 count, const char* name = nullptr)
	{
		std::unique_lock<std::mutex> lock(fLock);
		return fChanged.wait_for(lock, std::chrono::seconds(20), [&] {
			for (size_t i = count; i < fNames.size(); i++) {
				if (name == nullptr || fNames[i] == name)
					return true;
			}
			return false;
		});
	}

	void Watch(const std::string& path, uint32 flags)
	{
		BNode node(path.c_str());
		node_ref ref;
		ASSERT_EQ(node.GetNodeRef(&ref), B_OK) << path;
		ASSERT_EQ(watch_node(&ref, flags, BMessenger(this)), B_OK);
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
	int32 fCount = 0;
	std::vector<std::string> fNames;
};


std::string
SettingsFolder()
{
	return TestEnvironment::ConfigHome() + "/" + kSettingsFolder;
}


// Saves a document as Tarnix Prefs does: a complete new file renamed over
// the old one.
void
SaveDocument(const char* name, const BMessage& document)
{
	std::string folder = TestEnvironment::ConfigHome();
	for (const char* part : {"/kelvaro", "/Tarnix"})
		mkdir((folder += part).c_str(), 0755);
	ASSERT_EQ(folder, SettingsFolder());
	std::string path = SettingsFolder() + "/" + name;
	std::string temporary = SettingsFolder() + "/." + name + ".tmp";
	{
		BFile file(temporary.c_str(),
			B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
		ASSERT_EQ(file.InitCheck(), B_OK);
		ASSERT_EQ(document.Flatten(&file), B_OK);
	}
	ASSERT_EQ(rename(temporary.c_str(), path.c_str()), 0);
}


// A host window that follows the file and the settings, as the program's
// windows do, with the settings handled by a looper of the test.
class LiveHostTest : public HostFileTest {
protected:
	void SetUp() override
	{
		HostFileTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		// The settings folder exists, as after a first save.
		SaveDocument(kLabelFile, BMessage());
		InstallAddOns();

		fLive = new LiveSettings(TARNIX_ADDON_DIR);
		fSheet.reset(new AttributeSheet(fLive->Current()));
		ASSERT_EQ(fSheet->SetTo(fPath.c_str()), B_OK);
		UseOffscreenDisplay();
		fHost = new HostWindow(BRect(40, 40, 519, 399), fSheet.get());
		fWindow.reset(new OffscreenWindow(fHost));

		fSettingsLooper = new BLooper("settings");
		fSettingsLooper->Lock();
		fSettingsLooper->AddHandler(fLive);
		fSettingsLooper->Unlock();
		fSettingsLooper->Run();
		fLive->AddTarget(BMessenger(fHost));
		fLive->StartWatching();

		fWitness = new Witness();
		fWitness->Watch(fPath, B_WATCH_NAME | B_WATCH_ATTR);
		fWitness->Watch(SettingsFolder(), B_WATCH_DIRECTORY | B_WATCH_NAME);
	}

	void TearDown() override
	{
		if (fWitness != nullptr)
			fWitness->Close();
		if (fSettingsLooper != nullptr) {
			fLive->StopWatching();
			fSettingsLooper->Lock();
			fSettingsLooper->RemoveHandler(fLive);
			fSettingsLooper->Quit();
		}
		fWindow.reset();
		fSheet.reset();
		delete fLive;
		// The next test starts from no settings.
		for (const char* name :
			{kLabelFile, kBanFile, kPluginFile, kTemplateFile})
			unlink((SettingsFolder() + "/" + name).c_str());
	}

	virtual void InstallAddOns() {}

	// Waits until the change made since count reached the window and the
	// window has shown it.
	void WaitForFile(int32 count)
	{
		ASSERT_TRUE(fWitness->WaitBeyond(count));
		fWindow->Settle();
	}

	// The same for the entry of that name in a settings folder: the
	// settings looper takes the notice, then reads the documents once it
	// has taken the rest. (A save's scratch file comes first, and may
	// come alone.)
	void WaitForSettings(int32 count, const char* name)
	{
		ASSERT_TRUE(fWitness->WaitBeyond(count, name));
		BMessage reply;
		for (int i = 0; i < 2; i++)
			BMessenger(fSettingsLooper).SendMessage('sync', &reply);
		fWindow->Settle();
	}

	AttributeView* ViewOf(const char* name)
	{
		for (int32 i = 0; i < fHost->CountRows(); i++) {
			if (strcmp(fHost->RowAt(i)->Name(), name) == 0)
				return fHost->RowAt(i)->View();
		}
		return nullptr;
	}

	bool HasRow(const char* name)
	{
		bool has = false;
		fWindow->Locked([&] { has = ViewOf(name) != nullptr; });
		return has;
	}

	std::string Shown(const char* name)
	{
		std::string value;
		fWindow->Locked([&] {
			AttributeView* view = ViewOf(name);
			if (view != nullptr)
				value.assign(view->Value(), view->Length());
		});
		return value;
	}

	std::string LabelOf(const char* name)
	{
		std::string label;
		fWindow->Locked([&] {
			AttributeView* view = ViewOf(name);
			if (view != nullptr && view->Label() != nullptr)
				label = view->Label();
		});
		return label;
	}

	std::string Note()
	{
		std::string note;
		fWindow->Locked([&] { note = fHost->FileNote(); });
		return note;
	}

	void WriteString(const char* name, const char* value)
	{
		BNode node(fPath.c_str());
		ASSERT_EQ(node.WriteAttr(name, B_STRING_TYPE, 0, value,
					  strlen(value) + 1),
			(ssize_t)strlen(value) + 1);
	}

	std::string RowNames()
	{
		std::string names;
		fWindow->Locked([&] {
			for (int32 i = 0; i < fHost->CountRows(); i++)
				names += std::string(fHost->RowAt(i)->Name()) + " ";
		});
		return names;
	}

	BAlert* OpenAlert()
	{
		for (int32 i = 0; i < BPrivate::AppWindowList::Count(); i++) {
			BAlert* alert
				= dynamic_cast<BAlert*>(BPrivate::AppWindowList::At(i));
			if (alert != nullptr)
				return alert;
		}
		return nullptr;
	}

	void Answer(BAlert* alert, int32 index)
	{
		thread_id alertThread = alert->Thread();
		ASSERT_TRUE(alert->Lock());
		alert->ButtonAt(index)->Invoke();
		alert->Unlock();
		status_t result;
		wait_for_thread(alertThread, &result);
		fWindow->Settle();
	}

	void PressSave()
	{
		BMessenger(fHost).SendMessage(HostWindow::kMsgSave);
		fWindow->Settle();
	}

	// Types at the end of a row's field, as a person does.
	void TypeInto(const char* name, const char* text)
	{
		BPoint where;
		bool found = false;
		fWindow->Locked([&] {
			AttributeView* view = ViewOf(name);
			if (view == nullptr || view->CountChildren() == 0)
				return;
			BView* field = view->ChildAt(0);
			BRect bounds = field->Bounds();
			where = OffscreenWindow::WindowPoint(field,
				BPoint(bounds.right - 6, bounds.top + bounds.Height() / 2));
			found = true;
		});
		ASSERT_TRUE(found) << "no " << name << " among " << RowNames();
		fWindow->Click(where);
		fWindow->Type(text);
		fWindow->Settle();
	}

	LiveSettings* fLive = nullptr;
	BLooper* fSettingsLooper = nullptr;
	Witness* fWitness = nullptr;
	std::unique_ptr<AttributeSheet> fSheet;
	HostWindow* fHost = nullptr;
	std::unique_ptr<OffscreenWindow> fWindow;
};


TEST_F(LiveHostTest, OtherProgramsChangesShow)
{
	int32 seen = fWitness->Count();
	WriteString("META:title", "from outside");
	WaitForFile(seen);
	EXPECT_EQ(Shown("META:title"), "from outside");

	seen = fWitness->Count();
	WriteString("META:added", "new");
	WaitForFile(seen);
	EXPECT_TRUE(HasRow("META:added"));

	seen = fWitness->Count();
	BNode(fPath.c_str()).RemoveAttr("META:added");
	WaitForFile(seen);
	EXPECT_FALSE(HasRow("META:added"));
	EXPECT_EQ(Note(), "");
}


// clang-format off
struct ConflictCase {
	const char*	name;
	int32		answer;
	const char*	stored;
	bool		editKept;
};
// clang-format on

class ConflictTest : public LiveHostTest,
					 public testing::WithParamInterface<ConflictCase> {};


TEST_P(ConflictTest, SaveAsksBeforeReplacingAnOutsideChange)
{
	const ConflictCase& test = GetParam();
	TypeInto("META:title", " mine");
	int32 seen = fWitness->Count();
	WriteString("META:title", "theirs");
	WaitForFile(seen);

	// The edit stays, and the window says why Save will ask.
	EXPECT_EQ(Shown("META:title"), "hello mine");
	EXPECT_NE(Note().find("changed on disk"), std::string::npos) << Note();
	AttributeMap before = ReadAttributes(fPath);
	struct stat statBefore;
	ASSERT_EQ(stat(fPath.c_str(), &statBefore), 0);

	PressSave();
	BAlert* alert = OpenAlert();
	ASSERT_NE(alert, nullptr) << "Save did not ask";
	Answer(alert, test.answer);

	AttributeMap after = ReadAttributes(fPath);
	// The other program wrote its text with a terminating zero byte; the
	// host writes the title as the file first held it, without one.
	EXPECT_EQ(after["META:title"].bytes,
		test.answer == HostWindow::kReplaceTheirs
			? std::string(test.stored)
			: std::string(test.stored) + '\0');
	if (test.answer == HostWindow::kKeepTheirs
		|| test.answer == HostWindow::kCancelSave) {
		// Nothing was written: the file is as the other program left it.
		EXPECT_EQ(after, before);
		struct stat statAfter;
		ASSERT_EQ(stat(fPath.c_str(), &statAfter), 0);
		EXPECT_EQ(statAfter.st_ctim.tv_nsec, statBefore.st_ctim.tv_nsec);
		EXPECT_EQ(statAfter.st_ctim.tv_sec, statBefore.st_ctim.tv_sec);
	}
	EXPECT_EQ(Shown("META:title"), test.editKept ? "hello mine" : "theirs");
}

INSTANTIATE_TEST_SUITE_P(Host, ConflictTest,
	testing::Values(ConflictCase{"KeepTheirs", HostWindow::kKeepTheirs,
						"theirs", false},
		ConflictCase{"Replace", HostWindow::kReplaceTheirs, "hello mine", true},
		ConflictCase{"Cancel", HostWindow::kCancelSave, "theirs", true}),
	[](const testing::TestParamInfo<ConflictCase>& info) {
		return std::string(info.param.name);
	});


TEST_F(LiveHostTest, SavedSettingsReachTheWindowButNotAnEditedRow)
{
	TypeInto("META:title", " edited");
	BMessage labels;
	labels.AddString("META:count", "Count of things");
	labels.AddString("META:title", "Title");
	int32 seen = fWitness->Count();
	SaveDocument(kLabelFile, labels);
	WaitForSettings(seen, kLabelFile);
	EXPECT_EQ(LabelOf("META:count"), "Count of things");
	// The edited row keeps its view, its label and its edit.
	EXPECT_EQ(LabelOf("META:title"), "META:title");
	EXPECT_EQ(Shown("META:title"), "hello edited");

	// A ban does not take the edited row away either, until it is saved.
	BMessage bans;
	bans.AddInt8("META:title", 0);
	bans.AddInt8("META:count", 0);
	seen = fWitness->Count();
	SaveDocument(kBanFile, bans);
	WaitForSettings(seen, kBanFile);
	EXPECT_FALSE(HasRow("META:count"));
	EXPECT_EQ(Shown("META:title"), "hello edited");

	PressSave();
	EXPECT_EQ(ReadAttributes(fPath)["META:title"].bytes,
		std::string("hello edited"));
	EXPECT_FALSE(HasRow("META:title"));
}


// A document with a second name is rewritten in place, not replaced: the
// host follows the file itself too.
TEST_F(LiveHostTest, ADocumentRewrittenInPlaceIsFollowed)
{
	std::string path = SettingsFolder() + "/" + kBanFile;
	SaveDocument(kBanFile, BMessage());
	std::string link = TestEnvironment::Root() + "/bans-elsewhere";
	ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
	int32 seen = fWitness->Count();
	SaveDocument(kLabelFile, BMessage());
	WaitForSettings(seen, kLabelFile);
	fWitness->Watch(path, B_WATCH_STAT);

	// One write of the whole document, as long as the old one or longer.
	BMessage bans;
	bans.AddInt8("META:count", 1);
	ssize_t size = bans.FlattenedSize();
	std::vector<char> bytes(size);
	ASSERT_EQ(bans.Flatten(bytes.data(), size), B_OK);
	int fd = open(path.c_str(), O_WRONLY);
	ASSERT_GE(fd, 0);
	seen = fWitness->Count();
	ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), 0), size);
	close(fd);
	WaitForSettings(seen, "");
	EXPECT_FALSE(HasRow("META:count"));
	unlink(link.c_str());
}


TEST_F(LiveHostTest, SettingsFolderDeletedAndMadeAgainIsFollowed)
{
	BMessage labels;
	labels.AddString("META:count", "Count");
	int32 seen = fWitness->Count();
	SaveDocument(kLabelFile, labels);
	WaitForSettings(seen, kLabelFile);
	ASSERT_EQ(LabelOf("META:count"), "Count");

	seen = fWitness->Count();
	fs::remove_all(SettingsFolder());
	WaitForSettings(seen, "Tarnix");
	EXPECT_EQ(LabelOf("META:count"), "META:count");

	// The host now waits for the folder in the one above it, and then
	// watches it again.
	fWitness->Watch(TestEnvironment::ConfigHome() + "/kelvaro",
		B_WATCH_DIRECTORY);
	seen = fWitness->Count();
	ASSERT_EQ(mkdir(SettingsFolder().c_str(), 0755), 0);
	WaitForSettings(seen, "Tarnix");
	fWitness->Watch(SettingsFolder(), B_WATCH_DIRECTORY);
	labels.ReplaceString("META:count", "Count again");
	seen = fWitness->Count();
	SaveDocument(kLabelFile, labels);
	WaitForSettings(seen, kLabelFile);
	EXPECT_EQ(LabelOf("META:count"), "Count again");
}


// Revert gives the edit up, and the row then takes the settings of now.
TEST_F(LiveHostTest, RevertGivesUpAnEditKeptFromNewSettings)
{
	TypeInto("META:title", " edited");
	BMessage bans;
	bans.AddInt8("META:title", 1);
	int32 seen = fWitness->Count();
	SaveDocument(kBanFile, bans);
	WaitForSettings(seen, kBanFile);
	ASSERT_EQ(Shown("META:title"), "hello edited");

	AttributeMap before = ReadAttributes(fPath);
	BMessenger(fHost).SendMessage(HostWindow::kMsgRevert);
	fWindow->Settle();
	EXPECT_FALSE(HasRow("META:title"));
	EXPECT_EQ(ReadAttributes(fPath), before);
	bool enabled = true;
	fWindow->Locked([&] { enabled = fHost->RevertButton()->IsEnabled(); });
	EXPECT_FALSE(enabled);
}


TEST_F(LiveHostTest, MovedFileIsSavedWhereItIsOnlyWhenAsked)
{
	TypeInto("META:title", " moved");
	std::string moved = fPath + ".moved";
	int32 seen = fWitness->Count();
	ASSERT_EQ(rename(fPath.c_str(), moved.c_str()), 0);
	WaitForFile(seen);
	EXPECT_NE(Note().find(moved), std::string::npos) << Note();

	// Something else now at the old path is never written.
	ASSERT_TRUE(TestEnvironment::WriteFile(fPath, "another file"));
	PressSave();
	BAlert* alert = OpenAlert();
	ASSERT_NE(alert, nullptr) << "Save did not ask";
	Answer(alert, HostWindow::kSaveWhereItIs);
	EXPECT_EQ(ReadAttributes(moved)["META:title"].bytes,
		std::string("hello moved"));
	EXPECT_TRUE(ReadAttributes(fPath).empty());
}


TEST_F(LiveHostTest, DeletedFileIsSaidAndNotWritten)
{
	TypeInto("META:title", " lost");
	int32 seen = fWitness->Count();
	ASSERT_EQ(unlink(fPath.c_str()), 0);
	WaitForFile(seen);
	EXPECT_NE(Note().find("deleted"), std::string::npos) << Note();

	// A new file under the old name is another file.
	ASSERT_TRUE(TestEnvironment::WriteFile(fPath, "new"));
	PressSave();
	EXPECT_EQ(OpenAlert(), nullptr);
	EXPECT_TRUE(ReadAttributes(fPath).empty());
	EXPECT_EQ(Shown("META:title"), "hello lost");
}


// The add-ons installed in the user's add-ons folder, where the host
// watches for them.
class InstalledAddOnsTest : public LiveHostTest {
protected:
	void InstallAddOns() override
	{
		fFolder = TestEnvironment::DataHome() + "/add-ons/Tarnix/views";
		fs::create_directories(fFolder);
		for (const auto& entry : fs::directory_iterator(TARNIX_ADDON_DIR))
			fs::copy_file(entry.path(), fFolder / entry.path().filename());
	}

	void TearDown() override
	{
		LiveHostTest::TearDown();
		fs::remove_all(fFolder);
	}

	bool Loaded(const std::string& name)
	{
		std::string maps = TestEnvironment::ReadFile("/proc/self/maps");
		return maps.find((fFolder / name).string()) != std::string::npos;
	}

	fs::path fFolder;
};


TEST_F(InstalledAddOnsTest, AnAddOnThatLeftIsUnloadedOnceItsViewsAreGone)
{
	ASSERT_TRUE(Loaded("Int32View"));
	TypeInto("META:count", "7");

	// The settings' folder is read again, without the add-on; the edited
	// number keeps its view, and with it the add-on.
	int32 seen = fWitness->Count();
	fs::remove(fFolder / "Int32View");
	BMessage labels;
	labels.AddString("META:count", "Count");
	SaveDocument(kLabelFile, labels);
	WaitForSettings(seen, kLabelFile);
	EXPECT_EQ(Shown("META:count"), Int32Bytes(57));
	EXPECT_TRUE(Loaded("Int32View"));

	// Saved, the row takes the settings of now: another add-on, a label.
	PressSave();
	EXPECT_EQ(ReadAttributes(fPath)["META:count"].bytes, Int32Bytes(57));
	EXPECT_EQ(LabelOf("META:count"), "Count");
	EXPECT_FALSE(Loaded("Int32View"));
}

} // namespace
