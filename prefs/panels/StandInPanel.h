#ifndef STAND_IN_PANEL_H
#define STAND_IN_PANEL_H

#include <View.h>

// A panel that answers the panel protocol but edits nothing yet: it shows
// its title and counts the Save and Revert commands it receives. A panel
// of the window that has no editor of its own yet is one of these.
class StandInPanel : public BView {
public:
							StandInPanel(BRect frame, const char* name,
								const char* title);

	virtual	void			AttachedToWindow() override;
	virtual	void			Draw(BRect updateRect) override;
	virtual	void			MessageReceived(BMessage* message) override;

			int32			SaveCount() const { return fSaveCount; }
			int32			RevertCount() const { return fRevertCount; }

private:
			void			_DrawCentred(const char* text, float baseline);

			const char*		fTitle;
			int32			fSaveCount = 0;
			int32			fRevertCount = 0;
};

#endif	// STAND_IN_PANEL_H
