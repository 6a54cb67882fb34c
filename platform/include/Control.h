// SPDX-License-Identifier: MIT
#ifndef _CONTROL_H
#define _CONTROL_H

#include <Invoker.h>
#include <Message.h>
#include <View.h>

enum {
	B_CONTROL_OFF = 0,
	B_CONTROL_ON = 1
};


// A view that the user sets: it has a label, an integer value, can be
// switched off, and tells its target when it is used (through Invoke()).
// The value is free: B_CONTROL_OFF and B_CONTROL_ON are only the two
// values that on/off controls use.
// clang-format off
class BControl : public BView, public BInvoker {
public:
							BControl(BRect frame, const char* name,
								const char* label, BMessage* message,
								uint32 resizingMode, uint32 flags);
	virtual					~BControl();

	virtual	void			AttachedToWindow() override;
	virtual	void			MakeFocus(bool focus = true) override;
	virtual	void			KeyDown(const char* bytes, int32 numBytes)
								override;

	virtual	void			SetLabel(const char* label);
			const char*		Label() const;

	virtual	void			SetValue(int32 value);
			int32			Value() const;

	virtual	void			SetEnabled(bool enabled);
			bool			IsEnabled() const;

	// Sends a copy of the message (the stored one when NULL) with "when"
	// (the time, int64) and "source" (this control, a pointer) added.
	virtual	status_t		Invoke(BMessage* message = NULL) override;

protected:
			bool			IsTracking() const;
			void			SetTracking(bool tracking);
			void			SetValueNoUpdate(int32 value);

private:
			char*			fLabel = NULL;
			int32			fValue = B_CONTROL_OFF;
			bool			fEnabled = true;
			bool			fTracking = false;
};
// clang-format on

#endif // _CONTROL_H
