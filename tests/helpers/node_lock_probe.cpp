// SPDX-License-Identifier: MIT
// Tries to take the node lock of a file from a second process and tells
// the result by its exit code: 0 locked, 1 busy, 2 other lock error,
// 3 the node did not open, 4 bad arguments.
#include <Node.h>

#include <stdio.h>


int
main(int argc, char** argv)
{
	if (argc != 2) {
		fprintf(stderr, "usage: %s path\n", argv[0]);
		return 4;
	}

	BNode node(argv[1]);
	if (node.InitCheck() != B_OK)
		return 3;

	status_t status = node.Lock();
	if (status == B_OK)
		return 0;
	return status == B_BUSY ? 1 : 2;
}
