// SPDX-License-Identifier: MIT
#include <ColumnListView.h>
#include <ColumnTypes.h>


// Holds the values that cells show: a string with a stored clipped form and width, or a 32-bit
// integer.
BField::BField()
{
}


BField::~BField()
{
}


// #pragma mark - BStringField


BStringField::BStringField(const char* string) :
	fString(string)
{
}


void
BStringField::SetString(const char* string)
{
	fString = string;
	// The clipped text and the width belonged to the old string, so both are reset with it.
	fClippedString = "";
	fWidth = 0;
}


const char*
BStringField::String() const
{
	return fString.String();
}


void
BStringField::SetClippedString(const char* string)
{
	fClippedString = string;
}


bool
BStringField::HasClippedString() const
{
	// Empty means none, which is how SetString() discards the clipped form.
	return fClippedString.Length() > 0;
}


const char*
BStringField::ClippedString()
{
	return fClippedString.String();
}


void
BStringField::SetWidth(float width)
{
	fWidth = width;
}


float
BStringField::Width()
{
	return fWidth;
}


// #pragma mark - BIntegerField


BIntegerField::BIntegerField(int32 number) :
	fInteger(number)
{
}


void
BIntegerField::SetValue(int32 value)
{
	fInteger = value;
}


int32
BIntegerField::Value()
{
	return fInteger;
}
