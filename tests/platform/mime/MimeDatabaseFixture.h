// SPDX-License-Identifier: MIT
#ifndef MIME_DATABASE_FIXTURE_H
#define MIME_DATABASE_FIXTURE_H

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

// A small MIME database made for one test: a system folder and a user
// folder, each with a "types" list and per-type files, and the database
// and locale variables pointed at them. Every variable a test sets is put
// back afterwards.
class MimeDatabaseFixture : public ::testing::Test {
protected:
	void SetUp() override;
	void TearDown() override;

	// Sets (or, given nullptr, unsets) a variable until the test ends.
	void SetVariable(const char* name, const char* value);
	// Unsets every locale variable: the untranslated texts are wanted.
	void ClearLocale();

	void WriteTypes(const std::string& folder, const std::string& lines);
	void WriteTypeFile(const std::string& folder, const std::string& type,
		const std::string& body);

	// The same, in the system or the user database folder.
	std::string SystemMime() const { return fSystem + "/mime"; }
	std::string UserMime() const { return fUser + "/mime"; }

	// clang-format off
	std::string	fRoot;
	std::string	fSystem;
	std::string	fUser;

private:
	std::map<std::string, std::optional<std::string>> fSaved;
};
// clang-format on

// The XML of a type whose children are the given elements.
std::string MimeTypeXml(const std::string& type, const std::string& children);

#endif // MIME_DATABASE_FIXTURE_H
