// SPDX-License-Identifier: MIT
#ifndef TEST_ENVIRONMENT_H
#define TEST_ENVIRONMENT_H

#include <string>

// Every test runs with HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and
// XDG_DATA_DIRS pointing into an empty temporary folder of its own, made
// before it starts and removed after it ends, so no test touches the real
// home or sees what another test left. These give the folders of the test
// that runs now.
namespace TestEnvironment {

const std::string& Root();
std::string Home();
std::string ConfigHome();
std::string DataHome();
std::string SamplesDir();

// A fresh, empty folder under the root for one test.
std::string MakeScratchDir(const char* prefix);

// Reads a whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
bool WriteFile(const std::string& path, const std::string& bytes);

} // namespace TestEnvironment

#endif // TEST_ENVIRONMENT_H
