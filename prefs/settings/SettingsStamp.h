// SPDX-License-Identifier: MIT
#ifndef SETTINGS_STAMP_H
#define SETTINGS_STAMP_H

#include <SupportDefs.h>

#include <sys/stat.h>

class BPositionIO;

// What a document knows of the file it last read or wrote: which file it
// was (device and inode) and what it held (its size and a hash of its
// bytes). A Save compares it with the file at hand to tell whether another
// program changed or replaced the file since.
//
// A stamp is unknown until a read or write sets it, and after a read that
// may have missed content; an unknown stamp matches every file. A path
// that held no file gives an empty stamp, which an empty file matches too:
// there is nothing to lose in either.
// clang-format off
class SettingsStamp {
public:
			void		Forget();
			void		SetEmpty();
			// Starts a stamp of a file: its identity; the content follows.
			void		Start(const struct stat& st);
			void		AddContent(const void* bytes, size_t size);
			// Ends the content, once every byte of the file was added.
			void		Finish();

			bool		IsKnown() const { return fKnown; }
			bool		Matches(const SettingsStamp& file) const;

	// Stamps an open file by reading it from the start to its end.
	static	status_t	Of(BPositionIO& file, const struct stat& st,
							SettingsStamp* stamp);

private:
	static	const size_t kLanes = 4;
	static	const size_t kBlockSize = kLanes * sizeof(uint64);

			void		_AddBlock(const uint8* block);

			bool		fKnown = false;
			bool		fHasFile = false;
			dev_t		fDevice = 0;
			ino_t		fNode = 0;
			uint64		fSize = 0;
			uint64		fHash = 0;
			// Four running hashes of every fourth word, so that the
			// multiplications do not wait for each other.
			uint64		fLanes[kLanes] = {};
			uint8		fPending[kBlockSize] = {};
			uint32		fPendingBytes = 0;
};
// clang-format on

#endif // SETTINGS_STAMP_H
