// SPDX-License-Identifier: MIT
/* A library with one function and one variable of its own, and one
   function that comes from the library it needs. */
extern int fixture_dep_value(void);

int fixture_data = 42;


int
fixture_function(int value)
{
	return value + fixture_dep_value();
}
