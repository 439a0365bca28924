/*
 * Writes one key of a profile file through the shared ini writer and returns a report text, or an
 * empty text after a critical message when the write throws.
 */
#include "filemanager/ini_masque.h"

#include "platform/boites.h"
#include "platform/erreur.h"
#include "platform/ini.h"

namespace Module2 {
QString ecrire_ini(const QString& fichier, const QString& section, const QString& cle, const QString& valeur) {
    try {
        ini::ecrire(fichier, section, cle, valeur, QByteArrayLiteral("\r\n"));
    } catch (const Erreur&) {
        MsgBox(QStringLiteral("erreur lors de l'écriture"), boites::Critique);
        // The empty text is the failure signal: Command6_Click then shows no success message and
        // leaves its button enabled.
        return QString();
    }
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    return QStringLiteral("Ok - Ecriture de la ") + cle + QStringLiteral(" dans la ") + section +
           QStringLiteral(" du fichier : ") + crlf2 + fichier + crlf2 + QStringLiteral("Valeur de la clé = ") + valeur;
}
}  // namespace Module2
