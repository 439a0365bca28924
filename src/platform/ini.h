#pragma once
// Profile (INI) files, one set of rules for every one the programs write: the settings store
// and the tag mask file.
//
// Form: "[section]" headers (the name ends at the first "]"; what follows it, such as a
// comment, is ignored) and "key=value" lines; lines starting with ";" or "#" are comments.
// Lines end in LF, CR LF or a lone CR. Names compare without regard to case and to the spaces
// at their ends (in a section name, around each "/" too); the spelling first written is kept.
// In values "\" is written "\\", a line feed "\n" and a carriage return "\r". A key written
// twice in its section reads as its later line, which is the one a write changes.
//
// Encoding, line by line: a line reads as UTF-8 when it is valid UTF-8, else as Windows-1252
// (older files, hand edits). A byte order mark counts only at the start of the file; anywhere
// else U+FEFF is a character like any other.
//
// A write changes only the line of the key it sets: its text up to the "=" stays, spacing
// included, and the line keeps its encoding when the new line, so written, reads back as meant
// (a Windows-1252 line stays so while the page holds the value); otherwise the whole line is
// written as UTF-8, its key's text unchanged. A new key goes after its section's last entry
// with that line's end, a new section at the end of the file after an empty line; new text is
// UTF-8. Every other byte of the file stays.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

namespace ini {

class Fichier {
public:
    // fin_nouvelle: the line end of lines added to a file that has none yet.
    explicit Fichier(const QByteArray& contenu = QByteArray(), const QByteArray& fin_nouvelle = "\n");

    // The value of the key, or nullptr when the file has no such entry.
    const QString* valeur(const QString& section, const QString& cle) const;
    // The file's content with the key set (names as given, see noms_valides).
    QByteArray avec_valeur(const QString& section, const QString& cle, const QString& valeur) const;

private:
    struct Entree {
        QString valeur;
        int ligne = -1;  // the line of the file that holds it
    };
    struct Section {
        QHash<QString, Entree> entrees;  // by folded key
        int derniere_ligne = -1;         // its header or last entry in its last block: where a new key goes
    };
    const Section* trouver(const QString& section) const;

    QVector<QByteArray> lignes_;  // each with its own line end, as on disk
    QVector<Section> sections_;
    QHash<QString, int> index_;  // folded section name -> position in sections_
    QByteArray fin_;  // the line end of added lines where no neighbour gives one
};

// Names a file can hold: a section without "]" or line end, a key without "=" or line end and
// not starting with "[", ";" or "#"; neither empty.
bool noms_valides(const QString& section, const QString& cle);

// Sets one key in the file at `chemin` (made when missing) and replaces it safely (throws
// Erreur: 5 for names it cannot hold, else the file's own error).
void ecrire(const QString& chemin, const QString& section, const QString& cle, const QString& valeur,
            const QByteArray& fin_nouvelle);

}  // namespace ini
