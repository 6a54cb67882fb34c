// SPDX-License-Identifier: MIT
#ifndef HOST_SETTINGS_H
#define HOST_SETTINGS_H

#include <memory>
#include <string>

#include "AddOnCatalog.h"
#include "AttributeRules.h"
#include "TemplateOrder.h"

// One reading of what the viewer's settings say and which add-ons there
// are: the labels and bans, the templates, and the add-ons loaded in the
// plugin order. A reading never changes; a newer one replaces it, and the
// add-ons it loaded stay loaded as long as anything holds it (a row keeps
// the reading its view was made with).
// clang-format off
class HostSettings {
public:
	// Reads the four documents and loads the add-ons of the user add-ons
	// folder, or of fallbackFolder (may be NULL) while that has none.
	// With report, what went wrong goes to standard error.
	static	std::shared_ptr<const HostSettings> Read(
								const char* fallbackFolder, bool report);

			const AddOnCatalog&	Catalog() const { return fCatalog; }
			const AttributeRules& Rules() const { return fRules; }
			const TemplateOrder& Templates() const { return fTemplates; }

	// Whether both readings found the same documents and add-ons.
			bool			SameAs(const HostSettings& other) const;

private:
			void			_LoadAddOns(const char* fallbackFolder,
								bool report);
			void			_ReadDocument(const char* name,
								BMessage* document);

			AddOnCatalog	fCatalog;
			AttributeRules	fRules;
			TemplateOrder	fTemplates;
			std::string		fFingerprint;
};
// clang-format on

typedef std::shared_ptr<const HostSettings> HostSettingsRef;

#endif // HOST_SETTINGS_H
