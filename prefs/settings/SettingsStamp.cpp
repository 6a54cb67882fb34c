// SPDX-License-Identifier: MIT
#include "SettingsStamp.h"

#include <DataIO.h>

#include <string.h>

#include <algorithm>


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
	for (size_t lane = 0; lane < kLanes; lane++)
		fLanes[lane] = kSeed + lane;
}


// The bytes are taken a block at a time, whatever pieces they come in, so
// a file hashes the same however it was read.
void
SettingsStamp::AddContent(const void* bytes, size_t size)
{
	const uint8* data = (const uint8*)bytes;
	fSize += size;
	if (fPendingBytes > 0) {
		size_t taken = std::min(size, kBlockSize - fPendingBytes);
		memcpy(fPending + fPendingBytes, data, taken);
		fPendingBytes += taken;
		data += taken;
		size -= taken;
		if (fPendingBytes < kBlockSize)
			return;
		_AddBlock(fPending);
		fPendingBytes = 0;
	}
	for (; size >= kBlockSize; data += kBlockSize, size -= kBlockSize)
		_AddBlock(data);
	memcpy(fPending, data, size);
	fPendingBytes = size;
}


void
SettingsStamp::Finish()
{
	memset(fPending + fPendingBytes, 0, kBlockSize - fPendingBytes);
	_AddBlock(fPending);
	fHash = fSize;
	for (size_t lane = 0; lane < kLanes; lane++) {
		fHash = (fHash ^ fLanes[lane]) * kMultiplier;
		fHash ^= fHash >> 29;
	}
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


inline void
SettingsStamp::_AddBlock(const uint8* block)
{
	for (size_t lane = 0; lane < kLanes; lane++) {
		uint64 word;
		memcpy(&word, block + lane * sizeof(uint64), sizeof(word));
		uint64 hash = (fLanes[lane] ^ word) * kMultiplier;
		fLanes[lane] = hash ^ (hash >> 29);
	}
}
