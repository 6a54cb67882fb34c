// Until the preferences window exists, the program shows that the settings
// documents work: it adds one label to the "labels" document, saves it,
// reads it back into a second document and prints what the file holds.

#include <SettingsFile.h>

#include <stdio.h>


int
main()
{
	SettingsFile document("labels", "kelvaro/Tarnix");
	if (document.InitCheck() != B_OK) {
		fprintf(stderr, "tarnix-prefs: no settings folder (status 0x%08x)\n",
			(unsigned)document.InitCheck());
		return 1;
	}

	document.Load();
	document.RemoveName("BEOS:TYPE");
	document.AddString("BEOS:TYPE", "File Type");

	status_t status = document.Save();
	if (status != B_OK) {
		fprintf(stderr, "tarnix-prefs: could not save %s (status 0x%08x)\n",
			document.Path(), (unsigned)status);
		return 1;
	}

	SettingsFile readBack("labels", "kelvaro/Tarnix");
	status = readBack.Load();
	printf("%s: %s (status 0x%08x)\n", readBack.Path(),
		status == B_OK ? "read back" : "not read", (unsigned)status);
	readBack.PrintToStream();
	return status == B_OK ? 0 : 1;
}
