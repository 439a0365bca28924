#pragma once
// The per-user settings store shared by both programs: strings addressed by application,
// section and key, in one INI file under the user's config folder
// ($XDG_CONFIG_HOME/Sonavel/reglages.ini, usually ~/.config/Sonavel/reglages.ini).
//
// The file is parsed once and parsed again only when it changed on disk (the other program may
// have written it). Its form and how a write edits it are those of every profile file
// (platform/ini.h), with "[application/section]" headers: names compare without regard to
// case, values are kept exactly, a write changes only the line of the key it sets or adds one,
// and every other byte stays. A write replaces the file safely (temporary file + rename) under
// the lock both programs take, after taking in what the other program wrote since; a lock left
// by a program that ended never makes it wait. Everything runs on the GUI thread.
#include <QString>

namespace reglages {
// The stored value, or defaut when the entry is missing (or the file cannot be read).
QString lire(const QString& application, const QString& section, const QString& cle,
             const QString& defaut = QString());
// Stores the value. A failing write is reported by false and otherwise ignored, as the
// callers expect. Names that cannot be stored (empty, a "/" in the application, a "]" or a
// line end in the application or section, an "=" or a line end in the key, a key starting
// with "[", ";" or "#") are refused the same way.
bool ecrire(const QString& application, const QString& section, const QString& cle,
            const QString& valeur);

// The file of the store.
QString chemin_fichier();
// Why the last refused write was refused: the system's error description, or the lock file
// that another program held past the wait.
QString derniere_erreur();
}  // namespace reglages
