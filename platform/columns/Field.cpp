// SPDX-License-Identifier: MIT
#include <ColumnListView.h>
#include <ColumnTypes.h>

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <new>


BField::BField()
{
}


BField::~BField()
{
}


// #pragma mark - BStringField


// A text kept out of the field, followed by its bytes: one too long to
// keep inline, or one with a cut text or a width, which the inline storage
// has no room for.
struct BStringField::Spill {
	char* clipped = NULL;
	float width = 0;

	char* Text() { return reinterpret_cast<char*>(this + 1); }
};

// The storage's last byte: the text is inline or spilled.
static const char kInline = 0;
static const char kSpilled = 1;


BStringField::BStringField(const char* string)
{
	if (string == NULL)
		string = "";
	_SetText(string, strlen(string));
}


BStringField::BStringField(const BStringField& other) :
	BField(other)
{
	fStorage[kStorageSize - 1] = kInline;
	*this = other;
}


BStringField::~BStringField()
{
	_Free();
}


BStringField&
BStringField::operator=(const BStringField& other)
{
	if (this == &other)
		return *this;
	SetString(other.String());
	if (other._IsSpilled()) {
		Spill* spill = other._Spilled();
		if (spill->clipped != NULL)
			SetClippedString(spill->clipped);
		if (spill->width != 0)
			SetWidth(spill->width);
	}
	return *this;
}


// A new text drops the cut one and its width.
void
BStringField::SetString(const char* string)
{
	if (string == NULL)
		string = "";
	// The text may be this field's own, or its cut text.
	if (_IsSpilled() || _IsInline(string)) {
		BString copy(string);
		_Free();
		_SetText(copy.String(), copy.Length());
		return;
	}
	_SetText(string, strlen(string));
}


const char*
BStringField::String() const
{
	if (_IsSpilled())
		return _Spilled()->Text();
	return fStorage;
}


void
BStringField::SetClippedString(const char* string)
{
	Spill* spill = _Spill();
	// Copied before the old one goes, which it may be.
	char* clipped = string != NULL && string[0] != '\0' ? strdup(string) : NULL;
	if (clipped == NULL && string != NULL && string[0] != '\0')
		throw std::bad_alloc();
	free(spill->clipped);
	spill->clipped = clipped;
}


bool
BStringField::HasClippedString() const
{
	return _IsSpilled() && _Spilled()->clipped != NULL;
}


const char*
BStringField::ClippedString()
{
	if (!HasClippedString())
		return "";
	return _Spilled()->clipped;
}


void
BStringField::SetWidth(float width)
{
	if (width == 0 && !_IsSpilled())
		return;
	_Spill()->width = width;
}


float
BStringField::Width()
{
	return _IsSpilled() ? _Spilled()->width : 0;
}


// Whether the text lies in the field's own storage.
bool
BStringField::_IsInline(const char* text) const
{
	uintptr_t address = (uintptr_t)text;
	uintptr_t storage = (uintptr_t)fStorage;
	return address >= storage && address < storage + kStorageSize;
}


bool
BStringField::_IsSpilled() const
{
	return fStorage[kStorageSize - 1] == kSpilled;
}


BStringField::Spill*
BStringField::_Spilled() const
{
	Spill* spill;
	memcpy(&spill, fStorage, sizeof(spill));
	return spill;
}


// Moves an inline text into a block of its own, where a cut text and a
// width have room.
BStringField::Spill*
BStringField::_Spill()
{
	if (_IsSpilled())
		return _Spilled();
	char text[kStorageSize];
	memcpy(text, fStorage, sizeof(text));
	_SetSpilled(text, strlen(text));
	return _Spilled();
}


void
BStringField::_SetText(const char* text, size_t length)
{
	if (length <= kInlineLength) {
		memcpy(fStorage, text, length);
		fStorage[length] = '\0';
		fStorage[kStorageSize - 1] = kInline;
		return;
	}
	_SetSpilled(text, length);
}


void
BStringField::_SetSpilled(const char* text, size_t length)
{
	void* memory = malloc(sizeof(Spill) + length + 1);
	if (memory == NULL)
		throw std::bad_alloc();
	Spill* spill = new (memory) Spill;
	memcpy(spill->Text(), text, length);
	spill->Text()[length] = '\0';
	memcpy(fStorage, &spill, sizeof(spill));
	fStorage[kStorageSize - 1] = kSpilled;
}


void
BStringField::_Free()
{
	if (!_IsSpilled())
		return;
	Spill* spill = _Spilled();
	free(spill->clipped);
	spill->~Spill();
	free(spill);
	fStorage[0] = '\0';
	fStorage[kStorageSize - 1] = kInline;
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
