#pragma once

#include <QByteArray>

class IniSettings;

// The keys behind gridPass.grd. Their built-in values are the defaults; the
// section "Cipher" of the settings may replace them, nothing writes them.
namespace SecretSettings {

QByteArray BuiltInScramblerKey();
QByteArray BuiltInStoredPassPhrase();

// The Key of the main window's scrambler (enc1): value "ScramblerKey".
QByteArray ScramblerKey(const IniSettings &settings);
// The scrambled pass phrase of gridPass.grd (the seed pair and 22 character
// pairs): value "StoredPassPhrase".
QByteArray StoredPassPhrase(const IniSettings &settings);

} // namespace SecretSettings
