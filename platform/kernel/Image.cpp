// SPDX-License-Identifier: MIT
#include <image.h>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include <Errors.h>

#include "storage/HostPath.h"
#include "support/ErrnoStatus.h"


namespace {


// Every loaded add-on by id. Each id holds one reference of the dynamic
// loader's own count, so the same file loaded twice under two ids stays
// loaded until both are unloaded.
// clang-format off
class ImageRegistry {
public:
	static	ImageRegistry&	Default();

			image_id		Add(void* handle);
			void*			Handle(image_id id);
			void*			Remove(image_id id);

private:
			std::mutex		fLock;
			std::map<image_id, void*> fImages;
			image_id		fNextID = 1;
};
// clang-format on


ImageRegistry&
ImageRegistry::Default()
{
	static ImageRegistry registry;
	return registry;
}


image_id
ImageRegistry::Add(void* handle)
{
	std::lock_guard<std::mutex> lock(fLock);
	// Ids are not reused while the process runs, so a stale id stays bad;
	// after the 32-bit range they start over where none is in use.
	while (fNextID <= 0 || fImages.count(fNextID) != 0) {
		if (fNextID <= 0)
			fNextID = 1;
		else
			fNextID++;
	}
	image_id id = fNextID++;
	fImages[id] = handle;
	return id;
}


void*
ImageRegistry::Handle(image_id id)
{
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fImages.find(id);
	return found != fImages.end() ? found->second : NULL;
}


void*
ImageRegistry::Remove(image_id id)
{
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fImages.find(id);
	if (found == fImages.end())
		return NULL;
	void* handle = found->second;
	fImages.erase(found);
	return handle;
}


// The Linux path of an add-on: platform folders through the storage kit's
// mapping, and relative paths from the current folder (dlopen() would
// search the library path for a bare name instead).
std::string
HostAddOnPath(const char* path)
{
	std::string hostPath = BPrivate::HostPath(path);
	if (hostPath[0] == '/')
		return hostPath;

	char* current = getcwd(NULL, 0);
	if (current == NULL)
		return "./" + hostPath;
	std::string absolute = std::string(current) + "/" + hostPath;
	free(current);
	return absolute;
}


// dlopen() reports its failures only as text, so the usual ones are told
// apart before it runs: a missing or unreadable file, and one that is not
// a shared object at all. What fails after that is the loading itself.
status_t
CheckLoadable(const std::string& path)
{
	struct stat info;
	if (stat(path.c_str(), &info) != 0)
		return BPrivate::LastErrorStatus();
	if (!S_ISREG(info.st_mode))
		return B_NOT_AN_EXECUTABLE;

	int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return BPrivate::LastErrorStatus();
	ElfW(Ehdr) header;
	ssize_t count = read(fd, &header, sizeof(header));
	close(fd);
	if (count != (ssize_t)sizeof(header)
		|| memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
		|| header.e_type != ET_DYN)
		return B_NOT_AN_EXECUTABLE;
	return B_OK;
}


bool
SymbolTypeMatches(unsigned char elfType, int32 symbolType)
{
	switch (symbolType) {
		case B_SYMBOL_TYPE_TEXT:
			return elfType == STT_FUNC || elfType == STT_GNU_IFUNC;
		case B_SYMBOL_TYPE_DATA:
			return elfType == STT_OBJECT || elfType == STT_COMMON
				|| elfType == STT_TLS;
		case B_SYMBOL_TYPE_ANY:
			return true;
		default:
			return false;
	}
}


// dlsym() also finds symbols of the libraries an add-on links to; an
// add-on's symbol is only one that the add-on's own object defines.
bool
DefinedBy(void* handle, void* address, int32 symbolType)
{
	struct link_map* imageMap = NULL;
	if (dlinfo(handle, RTLD_DI_LINKMAP, &imageMap) != 0 || imageMap == NULL)
		return false;

	Dl_info info;
	struct link_map* owner = NULL;
	if (dladdr1(address, &info, reinterpret_cast<void**>(&owner),
			RTLD_DL_LINKMAP)
			== 0
		|| owner != imageMap)
		return false;

	void* entry = NULL;
	if (dladdr1(address, &info, &entry, RTLD_DL_SYMENT) == 0 || entry == NULL)
		return symbolType == B_SYMBOL_TYPE_ANY;
	const ElfW(Sym)* symbol = static_cast<const ElfW(Sym)*>(entry);
	return SymbolTypeMatches(ELF64_ST_TYPE(symbol->st_info), symbolType);
}

} // namespace


image_id
load_add_on(const char* path)
{
	if (path == NULL || path[0] == '\0')
		return B_BAD_VALUE;

	std::string hostPath = HostAddOnPath(path);
	status_t status = CheckLoadable(hostPath);
	if (status != B_OK)
		return status;

	void* handle = dlopen(hostPath.c_str(), RTLD_NOW | RTLD_LOCAL);
	if (handle == NULL) {
		// A shared object that does not load: a library it needs is missing
		// or lacks a symbol it uses, or it is built for another machine.
		return B_MISSING_LIBRARY;
	}
	return ImageRegistry::Default().Add(handle);
}


status_t
unload_add_on(image_id image)
{
	void* handle = ImageRegistry::Default().Remove(image);
	if (handle == NULL)
		return B_BAD_IMAGE_ID;
	dlclose(handle);
	return B_OK;
}


status_t
get_image_symbol(image_id image, const char* name, int32 symbolType,
	void** location)
{
	void* handle = ImageRegistry::Default().Handle(image);
	if (handle == NULL)
		return B_BAD_IMAGE_ID;
	if (name == NULL || location == NULL)
		return B_BAD_VALUE;

	dlerror();
	void* address = dlsym(handle, name);
	if (dlerror() != NULL || address == NULL
		|| !DefinedBy(handle, address, symbolType))
		return B_MISSING_SYMBOL;

	*location = address;
	return B_OK;
}
