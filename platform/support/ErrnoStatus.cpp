// SPDX-License-Identifier: MIT
#include "ErrnoStatus.h"

#include <cerrno>


namespace BPrivate {


status_t
StatusFromErrno(int error)
{
	switch (error) {
		case 0:
			return B_OK;
		case ENOMEM:
			return B_NO_MEMORY;
		case EACCES:
			return B_PERMISSION_DENIED;
		case EINTR:
			return B_INTERRUPTED;
		case EIO:
			return B_IO_ERROR;
		case EBUSY:
			return B_BUSY;
		case EFAULT:
			return B_BAD_ADDRESS;
		case ETIMEDOUT:
			return B_TIMED_OUT;
		case EAGAIN:
			return B_WOULD_BLOCK;
		case EBADF:
			return B_FILE_ERROR;
		case EEXIST:
			return B_FILE_EXISTS;
		case EINVAL:
			return B_BAD_VALUE;
		case ENAMETOOLONG:
			return B_NAME_TOO_LONG;
		case ENOENT:
			return B_ENTRY_NOT_FOUND;
		case EPERM:
			return B_NOT_ALLOWED;
		case ENOTDIR:
			return B_NOT_A_DIRECTORY;
		case EISDIR:
			return B_IS_A_DIRECTORY;
		case ENOTEMPTY:
			return B_DIRECTORY_NOT_EMPTY;
		case ENOSPC:
			return B_DEVICE_FULL;
		case EDQUOT:
			return B_DEVICE_FULL;
		case EROFS:
			return B_READ_ONLY_DEVICE;
		case EMFILE:
			return B_NO_MORE_FDS;
		case EXDEV:
			return B_CROSS_DEVICE_LINK;
		case ELOOP:
			return B_LINK_LIMIT;
		case ENOEXEC:
			return B_NOT_AN_EXECUTABLE;
		case EPIPE:
			return B_BUSTED_PIPE;
		case ENOTSUP:
			return B_NOT_SUPPORTED;
		case ENODATA:
			return B_ENTRY_NOT_FOUND;

		case E2BIG:
			return B_POSIX_ERROR(1);
		case ECHILD:
			return B_POSIX_ERROR(2);
		case EDEADLK:
			return B_POSIX_ERROR(3);
		case EFBIG:
			return B_POSIX_ERROR(4);
		case EMLINK:
			return B_POSIX_ERROR(5);
		case ENFILE:
			return B_POSIX_ERROR(6);
		case ENODEV:
			return B_POSIX_ERROR(7);
		case ENOLCK:
			return B_POSIX_ERROR(8);
		case ENOSYS:
			return B_POSIX_ERROR(9);
		case ENOTTY:
			return B_POSIX_ERROR(10);
		case ENXIO:
			return B_POSIX_ERROR(11);
		case ESPIPE:
			return B_POSIX_ERROR(12);
		case ESRCH:
			return B_POSIX_ERROR(13);
		case EDOM:
			return B_POSIX_ERROR(16);
		case ERANGE:
			return B_POSIX_ERROR(17);
		case EPROTOTYPE:
			return B_POSIX_ERROR(18);
		case EPROTONOSUPPORT:
			return B_POSIX_ERROR(19);
		case EPFNOSUPPORT:
			return B_POSIX_ERROR(20);
		case EAFNOSUPPORT:
			return B_POSIX_ERROR(21);
		case EADDRINUSE:
			return B_POSIX_ERROR(22);
		case EADDRNOTAVAIL:
			return B_POSIX_ERROR(23);
		case ENETDOWN:
			return B_POSIX_ERROR(24);
		case ENETUNREACH:
			return B_POSIX_ERROR(25);
		case ENETRESET:
			return B_POSIX_ERROR(26);
		case ECONNABORTED:
			return B_POSIX_ERROR(27);
		case ECONNRESET:
			return B_POSIX_ERROR(28);
		case EISCONN:
			return B_POSIX_ERROR(29);
		case ENOTCONN:
			return B_POSIX_ERROR(30);
		case ESHUTDOWN:
			return B_POSIX_ERROR(31);
		case ECONNREFUSED:
			return B_POSIX_ERROR(32);
		case EHOSTUNREACH:
			return B_POSIX_ERROR(33);
		case ENOPROTOOPT:
			return B_POSIX_ERROR(34);
		case ENOBUFS:
			return B_POSIX_ERROR(35);
		case EINPROGRESS:
			return B_POSIX_ERROR(36);
		case EALREADY:
			return B_POSIX_ERROR(37);
		case EILSEQ:
			return B_POSIX_ERROR(38);
		case ENOMSG:
			return B_POSIX_ERROR(39);
		case ESTALE:
			return B_POSIX_ERROR(40);
		case EOVERFLOW:
			return B_POSIX_ERROR(41);
		case EMSGSIZE:
			return B_POSIX_ERROR(42);
		case ENOTSOCK:
			return B_POSIX_ERROR(44);
		default:
			return B_ERROR;
	}
}


// Call this right after the failure, since a later library call may overwrite errno. With errno at
// 0 it returns B_OK.
status_t
LastErrorStatus()
{
	return StatusFromErrno(errno);
}


} // namespace BPrivate
