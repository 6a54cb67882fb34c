// SPDX-License-Identifier: MIT
#include "app/LaunchRoster.h"

#include <AppDefs.h>
#include <Application.h>
#include <Entry.h>
#include <Looper.h>
#include <Message.h>
#include <Roster.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "ScopedVariables.h"

#include <limits.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "display/DisplayChooser.h"

using BPrivate::LaunchRoster;


namespace {

const uid_t kNobody = 65534;


// Keeps a copy of every message it is sent, for the test to wait on.
class Recorder : public BLooper {
public:
	void MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> lock(fLock);
		fMessages.push_back(*message);
		fChanged.notify_all();
	}

	// The wait's limit only keeps a broken build from hanging.
	std::vector<BMessage> WaitForCount(size_t count)
	{
		std::unique_lock<std::mutex> lock(fLock);
		fChanged.wait_for(lock, std::chrono::seconds(20),
			[&] { return fMessages.size() >= count; });
		return fMessages;
	}

	// clang-format off
private:
	std::mutex				fLock;
	std::condition_variable	fChanged;
	std::vector<BMessage>	fMessages;
};
// clang-format on


struct ProbeResult {
	int status = -1;
	std::string errors;
};


// Starts the probe as a later start of the program, with these arguments
// after its own name, in that folder, and collects its standard error.
ProbeResult
RunProbe(const std::vector<std::string>& arguments, const std::string& folder)
{
	std::vector<std::string> strings = {TARNIX_LAUNCH_PROBE};
	strings.insert(strings.end(), arguments.begin(), arguments.end());
	std::vector<char*> argv;
	for (std::string& argument : strings)
		argv.push_back(argument.data());
	argv.push_back(nullptr);

	ProbeResult result;
	int errors[2];
	if (pipe(errors) != 0)
		return result;
	pid_t child = fork();
	if (child == 0) {
		dup2(errors[1], STDERR_FILENO);
		close(errors[0]);
		if (chdir(folder.c_str()) == 0)
			execv(argv[0], argv.data());
		_exit(127);
	}
	close(errors[1]);
	char buffer[512];
	ssize_t got;
	while ((got = read(errors[0], buffer, sizeof(buffer))) > 0)
		result.errors.append(buffer, got);
	close(errors[0]);
	int status = 0;
	waitpid(child, &status, 0);
	result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	return result;
}


sockaddr_un
AddressOf(const BString& name, socklen_t* length)
{
	sockaddr_un address = {};
	address.sun_family = AF_UNIX;
	memcpy(address.sun_path + 1, name.String(), name.Length());
	*length = (socklen_t)(offsetof(sockaddr_un, sun_path) + 1 + name.Length());
	return address;
}


// A child process of the user nobody that runs `work` and hands back the
// byte it returns. `work` gets a descriptor to tell the parent it is
// ready. The child makes no allocation: the parent is threaded.
class NobodyChild {
public:
	template<typename Work> bool Start(Work work)
	{
		int result[2];
		int ready[2];
		if (pipe(result) != 0 || pipe(ready) != 0)
			return false;
		fChild = fork();
		if (fChild == 0) {
			close(result[0]);
			close(ready[0]);
			if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
				_exit(1);
			char byte = work(ready[1]);
			ssize_t written = write(result[1], &byte, 1);
			_exit(written == 1 ? 0 : 1);
		}
		close(result[1]);
		close(ready[1]);
		fResult = result[0];
		fReady = ready[0];
		return fChild > 0;
	}

	bool WaitUntilReady()
	{
		char byte;
		return read(fReady, &byte, 1) == 1;
	}

	// The child's byte, once it ended; -1 when it wrote none.
	int Result()
	{
		char byte;
		int answer = read(fResult, &byte, 1) == 1 ? (unsigned char)byte : -1;
		waitpid(fChild, nullptr, 0);
		return answer;
	}

	~NobodyChild()
	{
		close(fResult);
		close(fReady);
	}

	// clang-format off
private:
	pid_t	fChild = -1;
	int		fResult = -1;
	int		fReady = -1;
};
// clang-format on


class LaunchRosterTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// A name of its own per test: a listener that was just told to
		// stop may still hold the last test's.
		static int sCount = 0;
		fSignature.SetToFormat("application/x-vnd.tarnix-launch-test-%d-%d",
			(int)getpid(), ++sCount);
		setenv("TARNIX_LAUNCH_SIGNATURE", fSignature.String(), 1);
		fFolder = TestEnvironment::MakeScratchDir("launch");
		char resolved[PATH_MAX];
		if (realpath(fFolder.c_str(), resolved) != nullptr)
			fFolder = resolved;
		fRecorder = new Recorder;
		fRecorder->Run();
	}

	void TearDown() override
	{
		LaunchRoster::Unregister();
		if (fRecorder->Lock())
			fRecorder->Quit();
	}

	bool RegisterFirst()
	{
		return LaunchRoster::Register(fSignature.String(), B_EXCLUSIVE_LAUNCH,
			BMessenger(fRecorder));
	}

	// clang-format off
	BString		fSignature;
	std::string	fFolder;
	Recorder*	fRecorder = nullptr;
};
// clang-format on


TEST_F(LaunchRosterTest, ALaterStartHandsOverItsArgumentsAndFolder)
{
	ASSERT_FALSE(RegisterFirst());

	ProbeResult withArguments = RunProbe({"one file", "--flag", ""}, fFolder);
	EXPECT_EQ(withArguments.status, 0) << withArguments.errors;
	EXPECT_EQ(withArguments.errors, "");
	ProbeResult bare = RunProbe({}, fFolder);
	EXPECT_EQ(bare.status, 0) << bare.errors;

	std::vector<BMessage> messages = fRecorder->WaitForCount(2);
	ASSERT_EQ(messages.size(), 2u);
	const BMessage& argv = messages[0];
	EXPECT_EQ(argv.what, (uint32)B_ARGV_RECEIVED);
	EXPECT_EQ(argv.GetInt32("argc", 0), 4);
	const char* expected[] = {TARNIX_LAUNCH_PROBE, "one file", "--flag", ""};
	for (int32 i = 0; i < 4; i++) {
		const char* argument = nullptr;
		ASSERT_EQ(argv.FindString("argv", i, &argument), B_OK) << i;
		EXPECT_STREQ(argument, expected[i]) << i;
	}
	EXPECT_STREQ(argv.GetString("cwd", ""), fFolder.c_str());

	// Without arguments the running copy is asked to come forward.
	EXPECT_EQ(messages[1].what, (uint32)B_SILENT_RELAUNCH);
	EXPECT_TRUE(messages[1].IsEmpty());
}


// Another user may bind the name first (the abstract namespace has no
// permissions); such a listener learns nothing, and the start runs.
TEST_F(LaunchRosterTest, AListenerOfAnotherUserIsNotARunningCopy)
{
	if (getuid() != 0)
		GTEST_SKIP() << "needs root to start a process of another user";

	socklen_t length;
	sockaddr_un address = AddressOf(LaunchRoster::NameFor(fSignature.String(),
										B_EXCLUSIVE_LAUNCH),
		&length);
	NobodyChild squatter;
	ASSERT_TRUE(squatter.Start([&](int readyFD) -> char {
		int fd = socket(AF_UNIX, SOCK_STREAM, 0);
		if (bind(fd, (const sockaddr*)&address, length) != 0
			|| listen(fd, 4) != 0)
			return 'b';
		ssize_t told = write(readyFD, "r", 1);
		(void)told;
		struct pollfd wait = {fd, POLLIN, 0};
		if (poll(&wait, 1, 20000) != 1)
			return 't';
		int connection = accept(fd, nullptr, nullptr);
		char buffer[256];
		ssize_t heard = 0;
		ssize_t got;
		while ((got = read(connection, buffer, sizeof(buffer))) > 0)
			heard += got;
		return heard == 0 ? '0' : 'x';
	}));
	ASSERT_TRUE(squatter.WaitUntilReady());

	ProbeResult result = RunProbe({"secret-file"}, fFolder);
	EXPECT_EQ(result.status, 3);
	EXPECT_NE(result.errors.find("another user (uid 65534)"), std::string::npos)
		<< result.errors;
	EXPECT_NE(result.errors.find("without single launch"), std::string::npos);
	EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1)
		<< result.errors;

	EXPECT_EQ(squatter.Result(), '0')
		<< "the listener of another user was sent something";
}


std::string
Framed(const std::string& payload, uint32 length)
{
	std::string bytes((const char*)&length, sizeof(length));
	return bytes + payload;
}


std::string
Flattened(const BMessage& message)
{
	std::string bytes(message.FlattenedSize(), '\0');
	message.Flatten(bytes.data(), bytes.size());
	return bytes;
}


// Sends bytes to the name as a raw client and returns the one-byte
// answer, or -1 when the connection ended without one.
int
SendRaw(const sockaddr_un& address, socklen_t length, const std::string& bytes)
{
	int fd = socket(AF_UNIX, SOCK_STREAM, 0);
	if (connect(fd, (const sockaddr*)&address, length) != 0) {
		close(fd);
		return -2;
	}
	ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
	(void)sent;
	shutdown(fd, SHUT_WR);
	char answer;
	int result = read(fd, &answer, 1) == 1 ? answer : -1;
	close(fd);
	return result;
}


// Nothing but a well-formed message of a later start of the same user
// reaches the application: the first message it gets is the probe's.
TEST_F(LaunchRosterTest, OnlyWellFormedHandOversOfTheSameUserAreTaken)
{
	ASSERT_FALSE(RegisterFirst());
	socklen_t length;
	sockaddr_un address = AddressOf(LaunchRoster::NameFor(fSignature.String(),
										B_EXCLUSIVE_LAUNCH),
		&length);

	BMessage argv(B_ARGV_RECEIVED);
	argv.AddInt32("argc", 2);
	argv.AddString("argv", "program");
	argv.AddString("argv", "file");
	BMessage wrongCount(argv);
	wrongCount.ReplaceInt32("argc", 5);
	BMessage noArguments(B_ARGV_RECEIVED);
	noArguments.AddInt32("argc", 0);
	BMessage otherCommand(B_QUIT_REQUESTED);
	std::string valid = Flattened(argv);

	struct Case {
		const char* what;
		std::string bytes;
	} const cases[] = {
		{"nothing", ""},
		{"a zero length", Framed("", 0)},
		{"a length past the limit", Framed("", 64u << 20)},
		{"fewer bytes than announced", Framed(valid, valid.size() + 10)},
		{"bytes that are no message", Framed("not a message", 13)},
		{"another command", Framed(Flattened(otherCommand), 0)},
		{"argc that is not the count", Framed(Flattened(wrongCount), 0)},
		{"no arguments", Framed(Flattened(noArguments), 0)},
	};
	for (const Case& test : cases) {
		std::string bytes = test.bytes;
		if (bytes.size() > 4 && *(const uint32*)bytes.data() == 0) {
			uint32 size = bytes.size() - 4;
			memcpy(bytes.data(), &size, 4);
		}
		EXPECT_EQ(SendRaw(address, length, bytes), 'n') << test.what;
	}

	if (getuid() == 0) {
		// A start of another user is not heard, however well formed.
		std::string framed = Framed(valid, valid.size());
		NobodyChild stranger;
		ASSERT_TRUE(stranger.Start([&](int) -> char {
			int fd = socket(AF_UNIX, SOCK_STREAM, 0);
			if (connect(fd, (const sockaddr*)&address, length) != 0)
				return 'c';
			ssize_t sent = send(fd, framed.data(), framed.size(), MSG_NOSIGNAL);
			(void)sent;
			char reply = 'e';
			if (read(fd, &reply, 1) != 1)
				reply = 'e';
			return reply;
		}));
		EXPECT_EQ(stranger.Result(), 'n');
	}

	ProbeResult result = RunProbe({}, fFolder);
	EXPECT_EQ(result.status, 0) << result.errors;
	std::vector<BMessage> messages = fRecorder->WaitForCount(1);
	ASSERT_FALSE(messages.empty());
	EXPECT_EQ(messages[0].what, (uint32)B_SILENT_RELAUNCH);
	EXPECT_EQ(SendRaw(address, length, Framed(valid, valid.size())), 'y');

	// Files handed over as entries are taken too, as the platform hands
	// dropped or opened files to RefsReceived().
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(fFolder.c_str(), &ref), B_OK);
	BMessage refs(B_REFS_RECEIVED);
	refs.AddRef("refs", &ref);
	std::string flatRefs = Flattened(refs);
	EXPECT_EQ(SendRaw(address, length, Framed(flatRefs, flatRefs.size())), 'y');
	messages = fRecorder->WaitForCount(3);
	ASSERT_EQ(messages.size(), 3u);
	entry_ref received;
	EXPECT_EQ(messages[2].FindRef("refs", &received), B_OK);
	EXPECT_EQ(received, ref);
}


bool
IsActive(BWindow* window)
{
	window->Lock();
	bool active = window->IsActive();
	window->Unlock();
	return active;
}


bool
Eventually(const std::function<bool()>& condition)
{
	for (int i = 0; i < 5000; i++) {
		if (condition())
			return true;
		snooze(1000);
	}
	return condition();
}


// A program that takes no arguments (Tarnix Prefs) comes to the front
// for a later start, with arguments or without: the application's own
// hooks bring its first shown window forward.
TEST_F(LaunchRosterTest, ARunningProgramComesForwardForALaterStart)
{
	ASSERT_EQ(BPrivate::OpenDisplay(BPrivate::kDisplayOffscreen), B_OK);
	std::promise<void> started;
	std::thread application([&] {
		BApplication app(fSignature.String());
		started.set_value();
		app.Run();
	});
	started.get_future().wait();
	ASSERT_FALSE(LaunchRoster::Register(fSignature.String(), B_EXCLUSIVE_LAUNCH,
		be_app_messenger));

	BWindow* first
		= new BWindow(BRect(0, 100, 99, 199), "first", B_TITLED_WINDOW, 0);
	BWindow* second
		= new BWindow(BRect(200, 100, 299, 199), "second", B_TITLED_WINDOW, 0);
	first->Show();
	second->Show();
	const std::vector<std::string> starts[] = {{"a-file"}, {}};
	for (const std::vector<std::string>& arguments : starts) {
		SCOPED_TRACE(arguments.size());
		second->Lock();
		second->Activate(true);
		second->Unlock();
		ASSERT_TRUE(Eventually([&] { return !IsActive(first); }));
		ProbeResult result = RunProbe(arguments, fFolder);
		EXPECT_EQ(result.status, 0) << result.errors;
		EXPECT_TRUE(Eventually([&] { return IsActive(first); }));
	}

	for (BWindow* window : {first, second}) {
		window->Lock();
		window->Quit();
	}
	be_app_messenger.SendMessage(B_QUIT_REQUESTED);
	application.join();
}

// One instance per display: a Wayland display's name is a socket of the
// user's runtime folder, so one name in two runtime folders is two
// displays; and a name too long for the socket address is still one of
// its own, not the start of another's.
TEST(LaunchRosterNameTest, EveryDisplayAndProgramHasANameOfItsOwn)
{
	ScopedVariables variables;
	variables.Set("DISPLAY", nullptr);
	variables.Set("WAYLAND_DISPLAY", "wayland-1");

	const char* signature = "application/x-vnd.test-name";
	variables.Set("XDG_RUNTIME_DIR", "/run/user/a");
	BString first = LaunchRoster::NameFor(signature, B_EXCLUSIVE_LAUNCH);
	variables.Set("XDG_RUNTIME_DIR", "/run/user/b");
	BString second = LaunchRoster::NameFor(signature, B_EXCLUSIVE_LAUNCH);
	EXPECT_NE(first, second);
	EXPECT_EQ(LaunchRoster::NameFor(signature, B_EXCLUSIVE_LAUNCH), second);

	std::string prefix = "application/x-vnd." + std::string(120, 'p');
	BString longA
		= LaunchRoster::NameFor((prefix + "-a").c_str(), B_EXCLUSIVE_LAUNCH);
	BString longB
		= LaunchRoster::NameFor((prefix + "-b").c_str(), B_EXCLUSIVE_LAUNCH);
	EXPECT_LE(longA.Length(), LaunchRoster::kMostNameLength);
	EXPECT_NE(longA, longB);
}


} // namespace
