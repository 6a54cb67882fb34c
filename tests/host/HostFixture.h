// SPDX-License-Identifier: MIT
#ifndef HOST_FIXTURE_H
#define HOST_FIXTURE_H

#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "AddOnCatalog.h"
#include "AttributeRules.h"
#include "AttributeSheet.h"
#include "TemplateOrder.h"
#include "OffscreenWindow.h"

class AttributeRow;
class BView;
class HostWindow;


// One attribute as the file system holds it.
// clang-format off
struct StoredAttribute {
	uint32				type;
	std::string			bytes;
	// clang-format on

	bool operator==(const StoredAttribute& other) const
	{
		return type == other.type && bytes == other.bytes;
	}
};

typedef std::map<std::string, StoredAttribute> AttributeMap;

std::ostream& operator<<(std::ostream& stream,
	const StoredAttribute& attribute);

std::string Int32Bytes(int32 value);
// One attribute of each kind the add-ons show.
const AttributeMap& SampleAttributes();
AttributeMap ReadAttributes(const std::string& path);


// A real file holding the sample attributes, and the add-ons the build
// made, loaded in their default order.
// clang-format off
class HostFileTest : public testing::Test {
protected:
	void SetUp() override;

	// Writes more attributes to the file.
			void		WriteAttributes(const AttributeMap& attributes);

	std::string						fPath;
	AddOnCatalog					fCatalog;
	AttributeRules					fRules;
	TemplateOrder					fTemplates;
};
// clang-format on


// The host's window on that file, on the offscreen display; a test may
// add attributes to the file before the window reads it.
// clang-format off
class HostWindowTest : public HostFileTest {
protected:
	void SetUp() override;
	void TearDown() override;

	virtual	AttributeMap ExtraAttributes() const { return {}; }
	virtual	HostWindow*	MakeHost(BRect frame, AttributeSheet* sheet);

			AttributeRow* Row(const char* name);
	// The value control of a row's view, and a point inside it near its
	// right end, in window coordinates.
			BView*		ValueControl(const char* name);
			BPoint		NearRightEnd(BView* view);
			void		ClickIn(const char* name);
			void		ClickSave();
			std::string	Status();
			bool		SaveEnabled();

	std::unique_ptr<AttributeSheet>	fSheet;
	HostWindow*						fHost = nullptr;
	std::unique_ptr<OffscreenWindow> fWindow;
};
// clang-format on

#endif // HOST_FIXTURE_H
