// SPDX-License-Identifier: MIT
#include "SettingsStamp.h"

#include <DataIO.h>

#include <string.h>


namespace {

const uint64 kSeed = 0x243f6a8885a308d3ull;
const uint64 kMultiplier = 0x9e3779b97f4a7c15ull;
const size_t kReadStep = 64 * 1024;

} // namespace


void
SettingsStamp::Forget()
{
	*this = SettingsStamp();
}


void
SettingsStamp::SetEmpty()
{
	Forget();
	fKnown = true;
}


void
SettingsStamp::Start(const struct stat& st)
{
	Forget();
	fKnown = true;
	fHasFile = true;
	fDevice = st.st_dev;
	fNode = st.st_ino;
	fHash = kSeed;
}


// The bytes are taken eight at a time, whatever pieces they come in, so
// a file hashes the same however it was read.
void
SettingsStamp::AddContent(const void* bytes, size_t size)
{
	const uint8* data = (const uint8*)bytes;
	fSize += size;
	while (size > 0 && fPendingBytes > 0) {
		fPending |= (uint64)*data++ << (8 * fPendingBytes);
		size--;
		if (++fPendingBytes == 8) {
			_Mix(fPending);
			fPending = 0;
			fPendingBytes = 0;
		}
	}
	while (size >= 8) {
		uint64 word;
		memcpy(&word, data, 8);
		_Mix(word);
		data += 8;
		size -= 8;
	}
	for (; size > 0; size--)
		fPending |= (uint64)*data++ << (8 * fPendingBytes++);
}


void
SettingsStamp::Finish()
{
	_Mix(fPending ^ ((uint64)fPendingBytes << 56));
	_Mix(fSize);
	fPending = 0;
	fPendingBytes = 0;
}


bool
SettingsStamp::Matches(const SettingsStamp& file) const
{
	if (!fKnown || !file.fKnown)
		return true;
	if (fSize == 0 && file.fSize == 0)
		return true;
	return fHasFile == file.fHasFile && fDevice == file.fDevice
		&& fNode == file.fNode && fSize == file.fSize && fHash == file.fHash;
}


status_t
SettingsStamp::Of(BPositionIO& file, const struct stat& st,
	SettingsStamp* stamp)
{
	stamp->Start(st);
	off_t position = file.Seek(0, SEEK_SET);
	if (position < 0)
		return (status_t)position;

	char buffer[kReadStep];
	for (;;) {
		ssize_t read = file.Read(buffer, sizeof(buffer));
		if (read < 0) {
			stamp->Forget();
			return (status_t)read;
		}
		if (read == 0)
			break;
		stamp->AddContent(buffer, read);
	}
	stamp->Finish();
	return B_OK;
}


void
SettingsStamp::_Mix(uint64 word)
{
	fHash = (fHash ^ word) * kMultiplier;
	fHash ^= fHash >> 29;
}
