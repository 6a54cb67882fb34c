// SPDX-License-Identifier: MIT
#ifndef TEST_ENVIRONMENT_H
#define TEST_ENVIRONMENT_H

#include <string>

// Every test program runs with HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and
// XDG_DATA_DIRS pointing into a temporary folder of its own, made before
// the first test and removed after the last, so no test touches the real
// home. These give the folders of the current run.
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
