// SPDX-License-Identifier: MIT
/* A library that image_fixture needs. */
int
fixture_dep_value(void)
{
	return 7;
}
