// SPDX-License-Identifier: MIT
#ifndef _APP_FILE_INFO_H
#define _APP_FILE_INFO_H

#include <SupportDefs.h>

// Kinds of release in an application's version resource.
enum info_variety {
	B_DEVELOPMENT_VERSION = 0,
	B_ALPHA_VERSION,
	B_BETA_VERSION,
	B_GAMMA_VERSION,
	B_GOLDEN_MASTER_VERSION,
	B_FINAL_VERSION
};

#define B_APPV_DEVELOPMENT B_DEVELOPMENT_VERSION
#define B_APPV_ALPHA B_ALPHA_VERSION
#define B_APPV_BETA B_BETA_VERSION
#define B_APPV_GAMMA B_GAMMA_VERSION
#define B_APPV_GOLDEN_MASTER B_GOLDEN_MASTER_VERSION
#define B_APPV_FINAL B_FINAL_VERSION

// The application's version resource, byte for byte.
// clang-format off
struct version_info {
	uint32	major;
	uint32	middle;
	uint32	minor;
	uint32	variety;
	uint32	internal;
	char	short_info[64];
	char	long_info[256];
};
// clang-format on

// Type codes of the application resources.
#define B_APP_FLAGS_TYPE 'APPF'
#define B_VERSION_INFO_TYPE 'APPV'

#endif // _APP_FILE_INFO_H
