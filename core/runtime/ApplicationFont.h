#pragma once

#include <QString>
#include <QStringList>

// The application font: the fonts shipped in the installation's fonts folder
// are offered to Qt, then the family is chosen from the player's setting or,
// without one, from the configured list of this platform.
namespace ApplicationFont {

// Offers every regular file of `folder` to Qt's font database; the families
// of the files Qt accepted, in no particular order.
QStringList RegisterFonts(const QString& folder);

// The families to try, in order: the player's family alone when set,
// otherwise the "font" members of "mac"'s entries "1", "2", ... of the
// configured JSON document, up to the first gap (at most 99).
QStringList Candidates(const QString& playerFamily, const QString& configuredFamilies);

// Sets the family of each candidate the font database knows, in turn, so the
// last known one wins; returns it, or an empty text when none was known.
QString Apply(const QStringList& candidates);

// The three steps with the installation's folder, setting and configuration.
void SetDefaultFont();

} // namespace ApplicationFont
