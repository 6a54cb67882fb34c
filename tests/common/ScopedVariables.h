// SPDX-License-Identifier: MIT
#ifndef SCOPED_VARIABLES_H
#define SCOPED_VARIABLES_H

#include <stdlib.h>

#include <string>
#include <vector>

// Environment variables set for one test and put back as they were when
// the object goes, the last set first, so that a name set twice ends as it
// was before the first.
class ScopedVariables {
public:
	ScopedVariables() = default;
	ScopedVariables(const ScopedVariables&) = delete;
	ScopedVariables& operator=(const ScopedVariables&) = delete;

	~ScopedVariables()
	{
		for (auto saved = fSaved.rbegin(); saved != fSaved.rend(); ++saved) {
			if (saved->wasSet)
				setenv(saved->name.c_str(), saved->value.c_str(), 1);
			else
				unsetenv(saved->name.c_str());
		}
	}

	// Sets the variable, or unsets it when value is null.
	void Set(const char* name, const char* value)
	{
		const char* old = getenv(name);
		fSaved.push_back({name, old != nullptr, old != nullptr ? old : ""});
		if (value != nullptr)
			setenv(name, value, 1);
		else
			unsetenv(name);
	}

private:
	struct Saved {
		std::string name;
		bool wasSet;
		std::string value;
	};
	std::vector<Saved> fSaved;
};

#endif // SCOPED_VARIABLES_H
