// SPDX-License-Identifier: MIT
#ifndef HOST_APPLICATION_H
#define HOST_APPLICATION_H

#include <Application.h>

class AttributeSheet;

// The reference host: opens one window on the sheet and quits when it is
// closed.
class HostApplication : public BApplication {
public:
							HostApplication(AttributeSheet* sheet);

	virtual	void			ReadyToRun() override;

private:
			AttributeSheet*	fSheet;
};

#endif	// HOST_APPLICATION_H
