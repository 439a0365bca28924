#pragma once
// Profile (ini) files of the file manager (the tag mask file), written by the rules of every
// profile file of the program (platform/ini.h): one key at a time, every other byte kept.
#include <QString>

namespace Module2 {
// Writes key = valeur in [section] of the file (made when missing, with CR LF line ends);
// sections and keys compare without regard to case. Returns the report "Ok - Ecriture de la
// ..." or, after the critical message "erreur lors de l'écriture", an empty text.
QString ecrire_ini(const QString& fichier, const QString& section, const QString& cle, const QString& valeur);
}  // namespace Module2
