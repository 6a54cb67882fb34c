// SPDX-License-Identifier: MIT
#ifndef HOST_APPLICATION_H
#define HOST_APPLICATION_H

#include <Application.h>

class AttributeSheet;

// The reference host: opens one window on the sheet and quits when it is
// closed.
// clang-format off
class HostApplication : public BApplication {
public:
							HostApplication(AttributeSheet* sheet);

	virtual	void			ReadyToRun() override;

private:
			AttributeSheet*	fSheet;
};
// clang-format on

#endif // HOST_APPLICATION_H
