// SPDX-License-Identifier: MIT
#ifndef CHAT_ACCOUNTS_VIEW_H
#define CHAT_ACCOUNTS_VIEW_H

#include <String.h>

#include <map>
#include <string.h>
#include <vector>

#include "AttributeLayout.h"
#include "AttributeView.h"
#include "ConnectionList.h"

class BBitmap;
class BTextControl;
struct entry_ref;

// One installed chat protocol: its mini icon, the height of its row and,
// once the view is attached, the field holding its account.
// clang-format off
struct icon_info {
	BBitmap*		icon = NULL;
	float			extent = 0;
	BTextControl*	control = NULL;
};
// clang-format on

// Shows the "IM:connections" attribute as one row per installed chat
// protocol: the protocol's icon (or name) left of the divider, a field with
// its account right of it. The protocols are read once, when the view is
// made, from the IM kit's protocol folder.
// clang-format off
class ChatAccountsView : public AttributeView {
public:
							ChatAccountsView(const char* name,
								const char* label, uint32 type,
								const char* value, uint32 length);
	virtual					~ChatAccountsView();

	virtual	void			AttachedToWindow() override;
	virtual	void			Draw(BRect updateRect) override;
	virtual	void			GetPreferredSize(float* width, float* height)
								override;
	virtual	void			SetEnabled(bool enabled) override;

	virtual	void			SetAlignment(alignment label, alignment value)
								override;
	virtual	void			GetAlignment(alignment* label, alignment* value)
								override;
	virtual	void			SetDivider(float divider) override;
	virtual	float			Divider() const override;

	virtual	uint32			Length() override;
	virtual	const char*		Value() override;
	virtual	bool			HasChanged() override;
	virtual	status_t		SetValue(const char* value, uint32 length)
								override;

			BBitmap*		MakeIcon(entry_ref ref, const char* attribute,
								uint32 type);
			void			MakeRawValue();
			void			CalculateOffsets();
	// clang-format on

private:
	// Protocols in ascending byte order of their names.
	struct NameOrder {
		bool operator()(const BString& a, const BString& b) const
		{
			return strcmp(a.String(), b.String()) < 0;
		}
	};
	// clang-format off
	typedef std::map<BString, icon_info*, NameOrder> ProtocolCache;

			void			_ReadProtocols();
			void			_AddFields();
			void			_ApplyStoredValue();
			const char*		_StoredText() const { return fStored.data(); }
			bool			_IsShown(const BString& protocol) const;

			ProtocolCache	fCache;
			// 4 plus the extent of every protocol read, so that the
			// preferred height covers all the rows.
			float			fIconExtent = 4;
			AttributeLayout	fLayout;
			BString			fLabel;
			BString			fName;
			// The value last set, followed by one zero byte.
			std::vector<char> fStored;
			uint32			fStoredLength = 0;
			BString			fRebuilt;
			// The stored value's entries, as read into the fields.
			ConnectionList	fConnections;
			// Set once the fields exist; the view is attached once in its
			// life and keeps its fields until it is destroyed.
			bool			fAttached = false;
};
// clang-format on

#endif // CHAT_ACCOUNTS_VIEW_H
