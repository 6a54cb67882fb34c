// SPDX-License-Identifier: MIT
#ifndef PANEL_HARNESS_H
#define PANEL_HARNESS_H

#include <Message.h>
#include <View.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ListTestWindow.h"

class EditableCLV;


// A settings document of the test's settings folder, written and read
// through the real settings document.
void WriteDocument(const char* file, const BMessage& document);
BMessage ReadDocument(const char* file);
std::string DocumentPath(const char* file);

// The fields of a document as text, in order: "name=value|value" with
// int32 and int8 values in decimal and strings as they are, and
// "name:type" for any other type.
std::string DocumentText(const BMessage& document);

// The top-level rows of a list as their first cells, separated by
// commas.
std::string RowsOf(EditableCLV* list);

// The texts of the alerts on show, oldest first; CloseAlerts answers
// them all.
std::vector<std::string> AlertTexts();
void CloseAlerts();
// Chooses a button of the one alert on show and waits until it is gone.
void AnswerAlert(int32 button);


// A panel in a shown window on the offscreen display, driven the way the
// preferences window drives it: the two commands by message, the list by
// keys and mouse. Every test starts with an empty settings folder.
// clang-format off
class PanelTest : public ::testing::Test {
protected:
	void			SetUp() override;
	void			TearDown() override;

	// A fresh window with the panel the maker makes, which reads its
	// document now.
	void			Open(const std::function<BView*(BRect)>& make);
	void			Locked(const std::function<void()>& function);
	void			Send(uint32 command);
	EditableCLV*	List(const char* name);
	void			SelectRow(EditableCLV* list, int32 index);
	void			DragRow(EditableCLV* list, int32 from, int32 onto);

	std::unique_ptr<ListTestWindow> fWindow;
	BView*			fPanel = nullptr;
};
// clang-format on

#endif // PANEL_HARNESS_H
