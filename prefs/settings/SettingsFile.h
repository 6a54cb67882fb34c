#ifndef SETTINGS_FILE_H
#define SETTINGS_FILE_H

#include <FindDirectory.h>
#include <Message.h>
#include <Path.h>

// A settings document: a message bound to one file, which holds exactly the
// message in its flattened form. Load and Save move the whole document.
class SettingsFile : public BMessage {
public:
						SettingsFile(const char* name, const char* base,
							directory_which which = B_USER_SETTINGS_DIRECTORY);
	virtual				~SettingsFile();

			status_t	InitCheck() const;
			status_t	Load();
			status_t	Save() const;

			const char*	Path() const;

private:
			status_t	_BuildPath(const char* name, const char* base,
							directory_which which);
			status_t	_AppendSignatureFolder();
			status_t	_WriteReplacement(const BPath& folder,
							const void* bytes, size_t size) const;

			status_t	fStatus;
			BPath		fPath;
};

#endif	// SETTINGS_FILE_H
